#include "smilies/list_risks.h"

#include <algorithm>
#include <filesystem>

namespace quorix {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

std::string CodePageName(int codePage) {
  if (codePage >= 1250 && codePage <= 1258) return "Windows-" + std::to_string(codePage);
  return "code page " + std::to_string(codePage);
}

UnicodeString CharactersOutsideCodePage(std::u16string_view text) {
  UnicodeString lost;
  for (std::size_t i = 0; i < text.size();) {
    // A surrogate pair is one character, and becomes one "?".
    const std::size_t units = IsHighSurrogate(text[i]) && i + 1 < text.size() && IsLowSurrogate(text[i + 1]) ? 2 : 1;
    const std::u16string_view character = text.substr(i, units);
    i += units;
    // The conversion the package reader makes, and back: what does not come
    // back is what the table cannot hold.
    if (AnsiToUnicode(UnicodeToAnsi(character)) == character) continue;
    if (std::u16string_view(lost).find(character) == std::u16string_view::npos) lost += character;
  }
  return lost;
}

bool IsUtf8ReadInCodePage(std::string_view bytes, TextFileEncoding encoding) {
  // A system code page of UTF-8 reads such a list as it was meant.
  if (encoding != TextFileEncoding::Ansi || SystemCodePage() == CP_UTF8) return false;
  const bool nonAscii =
      std::any_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  return nonAscii && IsValidUtf8(bytes);
}

TPicturePlace PicturePlace(std::u16string_view fileName) {
  const std::filesystem::path path(Utf16ToUtf8(fileName));
  if (path.is_absolute()) return ppAbsolutePath;
  // "a/../b.gif" stays inside; "a/../../b.gif" does not. Symbolic links are
  // not followed: the name is what a reader of the list sees.
  const std::filesystem::path normal = path.lexically_normal();
  return !normal.empty() && *normal.begin() == ".." ? ppClimbsOut : ppInSetFolder;
}

}  // namespace quorix
