#pragma once
// The smiley theme of a desktop chat client: a folder with a text file named
// "theme" beside its pictures.
//
//   Name=Some theme          header lines before the first section
//   Author=...
//   [default]                sections; [default] is the one a client uses
//   smile.png  :-)  :)       FILE CODE [CODE ...], spaces or tabs between
//   ! secret.png  :secret:   "!" first: hidden from pickers, still a smiley
//   [MSN]                    other sections repeat the pictures with other codes
//
// Lines starting with "#" are comments. The file is UTF-8, or Latin-1 when it
// is not valid UTF-8.

#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"

namespace quorix::tool {

inline constexpr char ThemeFileName[] = "theme";

struct TThemeSmiley {
  int LineNo = 0;  // 1-based line of the theme file
  UnicodeString File;
  std::vector<UnicodeString> Codes;  // at least one
  bool Hidden = false;
};

struct TChatTheme {
  UnicodeString Name;  // the header's Name=, trimmed; empty without one
  // The smilies of the [default] section, or of the first section when there
  // is none, in file order. Lines with a file and no code are not smilies.
  std::vector<TThemeSmiley> Smilies;
};

// Decodes the theme file's bytes: UTF-8 (a byte-order mark is dropped) when
// they are valid UTF-8, otherwise Latin-1.
UnicodeString DecodeThemeText(std::string_view bytes);

TChatTheme ParseChatTheme(std::string_view bytes);

}  // namespace quorix::tool
