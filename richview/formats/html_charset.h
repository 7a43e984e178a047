#pragma once
// A page's bytes as UTF-8, whatever they were written in: a byte-order mark
// first, then the first <meta charset> (or http-equiv) of the page that names
// an encoding browsers know, converted through the platform's code pages;
// without either, UTF-8 when the bytes are valid UTF-8, else Windows-1252, as
// browsers read such pages. Browsers look for the <meta> in the page's first
// kilobyte, and when the parser meets one further on they read the page again
// from its start in the encoding it names; reading the page once in the
// encoding of its first <meta> comes to the same.
#include <string>
#include <string_view>
#include <vector>

namespace quorix {

// The code page a charset label names ("utf-8", "windows-1251", "latin1",
// "shift_jis", ...); 0 for a label we do not know and for encodings that are
// no code page.
int CodePageOfCharset(std::string_view label);

// The page as UTF-8; codePage is what it was read as. What could not be read
// as the page asks (a label no browser knows, an encoding browsers refuse)
// is said in warnings.
std::string HtmlBytesToUtf8(std::string_view bytes, int& codePage, std::vector<std::string>& warnings);

}  // namespace quorix
