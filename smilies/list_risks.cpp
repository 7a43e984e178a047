#include "smilies/list_risks.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <utility>

#include "smilies/list_file.h"

namespace quorix {

namespace {

bool IsHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The pairs of brackets a code is most often written between.
constexpr std::pair<char16_t, char16_t> kBrackets[] = {
    {u'(', u')'}, {u'[', u']'}, {u'{', u'}'}, {u'<', u'>'}, {u'\u00AB', u'\u00BB'}};

char16_t ClosingBracketOf(char16_t c) {
  for (const auto& [opening, closing] : kBrackets) {
    if (c == opening) return closing;
  }
  return 0;
}

char16_t OpeningBracketOf(char16_t c) {
  for (const auto& [opening, closing] : kBrackets) {
    if (c == closing) return opening;
  }
  return 0;
}

// A sign, not a letter or a digit: the same sign on both ends marks a code
// ("*x*", ":x:"), the same letter does not.
bool IsSign(char16_t c) {
  return c > 32 && c < 127 && !(c >= u'0' && c <= u'9') && !(c >= u'a' && c <= u'z') && !(c >= u'A' && c <= u'Z');
}

bool IsSpaceOrControl(char16_t c) { return c <= 32; }

// Whether the two ends of a code look like delimiters. The builder drops
// whatever stands there; what is judged here is whether the author meant it.
void JudgeDelimiters(std::u16string_view code, TCodeChanges& changes) {
  if (code.size() < 2) {
    changes.NoDelimiters = true;
    return;
  }
  const char16_t first = code.front();
  const char16_t last = code.back();
  const char16_t opening = OpeningBracketOf(last);
  const char16_t closing = ClosingBracketOf(first);
  if (opening != 0 && first != opening) {
    changes.MissingOpening = opening;
  } else if (closing != 0 && last != closing) {
    changes.MissingClosing = closing;
  } else if (opening == 0 && closing == 0 && (first != last || !IsSign(first))) {
    changes.NoDelimiters = true;
  }
}

}  // namespace

std::string CodePageName(int codePage) {
  if (codePage >= 1250 && codePage <= 1258) return "Windows-" + std::to_string(codePage);
  return "code page " + std::to_string(codePage);
}

std::string UnknownCodePageReason() {
  const int codePage = SystemCodePage();
  if (IsCodePageSupported(codePage)) return {};
  return "QUORIX_CODEPAGE names " + CodePageName(codePage) + ", which is unknown here: no list can be read in it";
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

TCodeChanges CodeChanges(std::u16string_view fileLine) {
  TCodeChanges changes;
  // What the builder reads, by its own steps.
  const UnicodeString cleaned = CleanListLine(fileLine);
  const TSmileyLineParts parts = SplitSmileyLine(cleaned);
  if (!parts.HasBar) return changes;
  const std::u16string_view read = std::u16string_view(cleaned).substr(cleaned.find(u'|') + 1);
  // What the author wrote: the code up to the comment, and the whole rest of
  // the line. Neither holds a "|" before the code's: the first one is the same.
  const std::u16string_view cut = CutListComment(fileLine);
  const std::u16string_view written = TrimSpaces(cut.substr(cut.find(u'|') + 1));
  const std::u16string_view uncut = TrimSpaces(fileLine.substr(fileLine.find(u'|') + 1));

  // Spaces went before the code's ends were taken; a tab stays, and is one of them.
  if (!read.empty() && IsSpaceOrControl(read.front())) changes.OpeningControl = read.front();
  if (read.size() >= 2 && IsSpaceOrControl(read.back())) changes.ClosingControl = read.back();
  std::u16string_view inner = read;
  while (!inner.empty() && IsSpaceOrControl(inner.front())) inner.remove_prefix(1);
  while (!inner.empty() && IsSpaceOrControl(inner.back())) inner.remove_suffix(1);
  JudgeDelimiters(inner, changes);
  // A code whose end went wrong where a "//" follows was cut by the comment:
  // "(http://x)" reads as "(http:". A wrong start ("8-) // cool") is not the
  // comment's doing.
  const bool endWrong = changes.MissingClosing != 0 || changes.NoDelimiters;
  if (endWrong && uncut.find(u"//") != std::u16string_view::npos) {
    changes.CommentCut = true;
    changes.MissingClosing = 0;
    changes.NoDelimiters = false;
    changes.Written = UnicodeString(uncut);
  } else {
    changes.Written = UnicodeString(written);
  }
  // The ends are trimmed: a space left stands inside the code.
  changes.SpacesRemoved = written.find(u' ') != std::u16string_view::npos;
  changes.Empty = parts.Code.empty();
  return changes;
}

UnicodeString SimilarFileName(std::u16string_view fileName) {
  namespace fs = std::filesystem;
  UnicodeString slashed(fileName);
  std::replace(slashed.begin(), slashed.end(), u'\\', u'/');
  const fs::path path(Utf16ToUtf8(slashed));
  // Part by part: the part as written when it exists, else the first name
  // of its folder, in byte order, that differs from it only in letter case.
  fs::path found;
  std::error_code error;
  for (const fs::path& part : path) {
    if (fs::exists(found / part, error)) {
      found /= part;
      continue;
    }
    const UnicodeString wanted = LowerCase(Utf8ToUtf16(part.string()));
    std::optional<fs::path> match;
    fs::directory_iterator entry(found.empty() ? fs::path(".") : found, error);
    for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
      fs::path name = entry->path().filename();
      if (LowerCase(Utf8ToUtf16(name.string())) == wanted && (!match || name < *match)) match = std::move(name);
    }
    if (!match) return {};
    found /= *match;
  }
  // Only a file that can be packed, and only under another name.
  if (!fs::is_regular_file(found, error) || found.generic_string() == Utf16ToUtf8(fileName)) return {};
  return Utf8ToUtf16(found.generic_string());
}

}  // namespace quorix
