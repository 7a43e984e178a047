/*
 * Turns raw lines of the smilies list into the text the builder reads: a "//" comment is cut, the
 * rest trimmed and its spaces removed, and CleanListLines keeps each surviving line with its
 * original number and the forms needed for messages. Group and smiley lines are then told apart
 * and split by the other helpers here.
 */
#include "smilies/list_file.h"

#include <algorithm>

namespace quorix {

namespace {

// Counts tab, carriage return and NUL as well as the space.
bool IsSpaceOrControl(char16_t c) { return c <= 32; }

std::u16string_view TrimSpaceAndControls(std::u16string_view s) {
  while (!s.empty() && IsSpaceOrControl(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpaceOrControl(s.back())) s.remove_suffix(1);
  return s;
}

UnicodeString RemoveSpaces(std::u16string_view s) {
  UnicodeString out(s);
  std::erase(out, u' ');
  return out;
}

}  // namespace

std::u16string_view TrimSpaces(std::u16string_view s) {
  while (!s.empty() && s.front() == u' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == u' ') s.remove_suffix(1);
  return s;
}

std::u16string_view CutListComment(std::u16string_view line) {
  const std::size_t comment = line.find(u"//");
  // A line without "//" is not trimmed here, so a tab at either end stays.
  if (comment == std::u16string_view::npos) return line;
  return TrimSpaceAndControls(line.substr(0, comment));
}

UnicodeString CleanListLine(std::u16string_view line) { return RemoveSpaces(CutListComment(line)); }

std::vector<TListLine> CleanListLines(const std::vector<UnicodeString>& lines) {
  std::vector<TListLine> cleaned;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u16string_view written = CutListComment(lines[i]);
    UnicodeString text = RemoveSpaces(written);
    // Dropped lines still count, so LineNo keeps the number the user sees.
    if (text.empty()) continue;
    // A comment is rare, and then short: the whole line costs little more.
    UnicodeString uncut = written.size() == lines[i].size() ? UnicodeString() : lines[i];
    cleaned.push_back(TListLine{std::move(text), UnicodeString(written), std::move(uncut), static_cast<int>(i + 1)});
  }
  return cleaned;
}

bool IsGroupLine(std::u16string_view line) { return line.size() >= 2 && line.front() == u'[' && line.back() == u']'; }

// Only after IsGroupLine; "[]" gives an empty name.
UnicodeString GroupLineName(std::u16string_view line) { return UnicodeString(line.substr(1, line.size() - 2)); }

TSmileyLineParts SplitSmileyLine(std::u16string_view line) {
  TSmileyLineParts parts;
  const std::size_t bar = line.find(u'|');
  if (bar == std::u16string_view::npos) return parts;
  parts.HasBar = true;
  parts.FileName = UnicodeString(line.substr(0, bar));
  // The code starts two characters after the "|" and stops before the line's
  // last character; "a.gif|" and "a.gif|x" leave nothing between them.
  const std::size_t start = bar + 2;
  if (line.size() > start + 1) parts.Code = UnicodeString(line.substr(start, line.size() - 1 - start));
  return parts;
}

}  // namespace quorix
