/*
 * Turns the bytes of a chat client's theme file into a TChatTheme. DecodeThemeText yields UTF-16
 * text, and ParseChatTheme splits it into lines and chooses one section. Header lines before the
 * first section can give the Name, and each line of the chosen section up to the next section can
 * give a smiley. The helpers treat only spaces and tabs as blanks and fold case for ASCII letters
 * only.
 */
#include "theme_import/chat_theme.h"

#include <optional>

#include "platform/files.h"

namespace quorix::tool {

namespace {

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trim(std::u16string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

std::vector<UnicodeString> Words(std::u16string_view s) {
  std::vector<UnicodeString> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && IsBlank(s[i])) ++i;
    const std::size_t start = i;
    while (i < s.size() && !IsBlank(s[i])) ++i;
    // Runs of blanks and trailing blanks produce no empty words.
    if (i > start) words.emplace_back(s.substr(start, i - start));
  }
  return words;
}

bool EqualsIgnoringAsciiCase(std::u16string_view a, std::u16string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Only A to Z are folded, so non-ASCII letters must match exactly.
    auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view s) {
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    int extra = 0;
    char32_t c = 0;
    char32_t min = 0;
    if (b < 0x80) {
      ++i;
      continue;
    } else if ((b & 0xE0) == 0xC0) {
      extra = 1, c = b & 0x1F, min = 0x80;
    } else if ((b & 0xF0) == 0xE0) {
      extra = 2, c = b & 0x0F, min = 0x800;
    } else if ((b & 0xF8) == 0xF0) {
      extra = 3, c = b & 0x07, min = 0x10000;
    } else {
      return false;
    }
    // Rejects a sequence cut short by the end. For "\xC3" alone, i=0 and extra=1, and 1 >= 1 gives
    // false.
    if (i + static_cast<std::size_t>(extra) >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto t = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
      if ((t & 0xC0) != 0x80) return false;
      c = (c << 6) | (t & 0x3F);
    }
    // The min check rejects overlong forms. For C0 80, c works out to 0, which is below 0x80.
    if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += static_cast<std::size_t>(extra) + 1;
  }
  return true;
}

// "[name]" on a trimmed line: the section's name, trimmed.
std::optional<UnicodeString> SectionName(std::u16string_view line) {
  if (line.size() < 2 || line.front() != u'[' || line.back() != u']') return std::nullopt;
  return UnicodeString(Trim(line.substr(1, line.size() - 2)));
}

}  // namespace

UnicodeString DecodeThemeText(std::string_view bytes) {
  // The byte-order mark is removed before validation, so it never becomes text.
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  if (IsValidUtf8(bytes)) return Utf8ToUtf16(bytes);
  UnicodeString latin1;
  latin1.reserve(bytes.size());
  // Each byte becomes the code point of the same value, so 0xE9 becomes U+00E9.
  for (char b : bytes) latin1 += static_cast<char16_t>(static_cast<unsigned char>(b));
  return latin1;
}

TChatTheme ParseChatTheme(std::string_view bytes) {
  TChatTheme theme;
  const std::vector<UnicodeString> lines = SplitLines(DecodeThemeText(bytes));

  // The section to read: [default], else the first one.
  int sectionLine = -1;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::optional<UnicodeString> name = SectionName(Trim(lines[i]));
    if (!name) continue;
    if (sectionLine < 0) sectionLine = static_cast<int>(i);
    if (EqualsIgnoringAsciiCase(*name, u"default")) {
      sectionLine = static_cast<int>(i);
      break;
    }
  }

  const std::size_t headerEnd = sectionLine < 0 ? lines.size() : static_cast<std::size_t>(sectionLine);
  for (std::size_t i = 0; i < headerEnd; ++i) {
    const std::u16string_view line = Trim(lines[i]);
    // headerEnd can lie past the first section when [default] is not first, so the loop also stops
    // at the first section.
    if (SectionName(line)) break;  // the header ends at the first section, whichever is read
    const std::size_t eq = line.find(u'=');
    // A later Name= replaces an earlier one.
    if (eq != std::u16string_view::npos && EqualsIgnoringAsciiCase(Trim(line.substr(0, eq)), u"Name")) {
      theme.Name = UnicodeString(Trim(line.substr(eq + 1)));
    }
  }
  if (sectionLine < 0) return theme;

  for (std::size_t i = static_cast<std::size_t>(sectionLine) + 1; i < lines.size(); ++i) {
    std::u16string_view line = Trim(lines[i]);
    if (SectionName(line)) break;
    if (line.empty() || line.front() == u'#') continue;
    TThemeSmiley smiley;
    // i counts from 0, so 1 is added to give the line number.
    smiley.LineNo = static_cast<int>(i) + 1;
    if (line.front() == u'!') {
      smiley.Hidden = true;
      // Blanks between "!" and the file name are allowed.
      line = Trim(line.substr(1));
    }
    std::vector<UnicodeString> words = Words(line);
    if (words.size() < 2) continue;  // a file with no code: no smiley
    smiley.File = words.front();
    smiley.Codes.assign(words.begin() + 1, words.end());
    theme.Smilies.push_back(std::move(smiley));
  }
  return theme;
}

}  // namespace quorix::tool
