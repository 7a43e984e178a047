#pragma once
// The smilies list file "Smilies_serv.txt": cleaning its lines and reading the
// parts of group and smiley lines.

#include <string_view>
#include <vector>

#include "platform/text.h"

namespace quorix {

inline constexpr char SmiliesListFileName[] = "Smilies_serv.txt";

// One line that survived cleaning.
struct TListLine {
  UnicodeString Text;     // cleaned: comment cut, ends trimmed, spaces removed
  UnicodeString Written;  // the same line before its spaces were removed, for messages
  // The line as the file holds it, kept only when a comment was cut from it:
  // otherwise Written is that line already.
  UnicodeString Uncut;
  int LineNo = 0;  // 1-based number of the line in the file as the user sees it

  std::u16string_view FileText() const { return Uncut.empty() ? Written : Uncut; }
};

// The comment step alone: the line cut before its first "//" and trimmed of
// characters up to U+0020 at both ends; a line without "//" is left as it is.
std::u16string_view CutListComment(std::u16string_view line);

// The text without the spaces (U+0020 only) at its two ends.
std::u16string_view TrimSpaces(std::u16string_view s);

// Cuts a "//" comment (then trims characters up to U+0020 from both ends of
// what is left) and removes every space. Other whitespace, such as a tab,
// survives unless that trim took it.
UnicodeString CleanListLine(std::u16string_view line);

// Cleans every line and drops those left empty, keeping each survivor's
// original line number.
std::vector<TListLine> CleanListLines(const std::vector<UnicodeString>& lines);

// "[name]": at least two characters, "[" first and "]" last.
bool IsGroupLine(std::u16string_view line);
UnicodeString GroupLineName(std::u16string_view line);

// The parts of a smiley line name|DcodeD.
struct TSmileyLineParts {
  bool HasBar = false;
  UnicodeString FileName;  // the text before the first "|" (empty without one)
  UnicodeString Code;      // after the "|", without the character that follows it and the line's last one
};
TSmileyLineParts SplitSmileyLine(std::u16string_view line);

}  // namespace quorix
