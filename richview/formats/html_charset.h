#pragma once
// A page's bytes as UTF-8, whatever they were written in: a byte-order mark
// first, then the <meta charset> (or http-equiv) near the page's start,
// converted through the platform's code pages; without either, UTF-8 when the
// bytes are valid UTF-8, else Windows-1252, as browsers read such pages.
#include <string>
#include <string_view>

namespace quorix {

// The code page a charset label names ("utf-8", "windows-1251", "latin1",
// "shift_jis", ...); 0 for a label we do not know.
int CodePageOfCharset(std::string_view label);

// The page as UTF-8; codePage is what it was read as.
std::string HtmlBytesToUtf8(std::string_view bytes, int& codePage);

}  // namespace quorix
