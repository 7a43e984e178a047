#pragma once
// What a list risks without failing the build: text the viewer will show
// otherwise than it was written, and pictures packed from outside the set's
// folder. The builder warns about each of them by these rules.

#include <string>
#include <string_view>

#include "platform/files.h"
#include "platform/text.h"

namespace quorix {

// How messages name a code page: "Windows-1251", or "code page 866".
std::string CodePageName(int codePage);

// The characters of text that the system code page cannot hold, each once, in
// the order they first appear. The smilies table keeps group names and codes
// as 8-bit text, where each of them becomes "?".
UnicodeString CharactersOutsideCodePage(std::u16string_view text);

// A list file without a byte-order mark whose bytes are UTF-8 with at least
// one non-ASCII character, while the system code page is not UTF-8: it is
// read in that code page all the same.
bool IsUtf8ReadInCodePage(std::string_view bytes, TextFileEncoding encoding);

// Where a picture file named by a list lies, judged by its name alone.
enum TPicturePlace {
  ppInSetFolder,   // a relative path that stays inside the working directory
  ppAbsolutePath,  // "/home/me/a.gif"
  ppClimbsOut,     // "../a.gif", "pics/../../a.gif"
};
TPicturePlace PicturePlace(std::u16string_view fileName);

}  // namespace quorix
