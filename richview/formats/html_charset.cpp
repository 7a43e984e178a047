#include "richview/formats/html_charset.h"

#include <algorithm>

#include "platform/text.h"
#include "richview/formats/charset_labels.h"

namespace quorix {

namespace {

constexpr int kUtf16LE = 1200;
constexpr int kUtf16BE = 1201;

std::string Utf16BytesToUtf8(std::string_view bytes, bool bigEndian) {
  std::u16string units(bytes.size() / 2, u'\0');
  for (std::size_t i = 0; i < units.size(); ++i) {
    const auto a = static_cast<unsigned char>(bytes[2 * i]);
    const auto b = static_cast<unsigned char>(bytes[2 * i + 1]);
    units[i] = static_cast<char16_t>(bigEndian ? (a << 8) | b : (b << 8) | a);
  }
  return Utf16ToUtf8(units);
}

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }
bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether the text has the lower-case word at `at`, in any case.
bool StartsWithNoCase(std::string_view text, std::size_t at, std::string_view word) {
  if (text.size() - at < word.size()) return false;
  for (std::size_t i = 0; i < word.size(); ++i)
    if (AsciiLower(text[at + i]) != word[i]) return false;
  return true;
}

// The markup's own reading of a tag's attributes, as the encoding scan of a
// page does it: names up to "=", values quoted or not.
struct TAttribute {
  std::string Name, Value;
};

// The attribute at `at` (after spaces and slashes); false at the tag's end.
bool NextAttribute(std::string_view page, std::size_t& at, TAttribute& attribute) {
  while (at < page.size() && (IsSpace(page[at]) || page[at] == '/')) ++at;
  if (at >= page.size() || page[at] == '>') return false;
  attribute = {};
  while (at < page.size() && page[at] != '=' && page[at] != '>' && page[at] != '/' && !IsSpace(page[at]))
    attribute.Name += page[at++];
  while (at < page.size() && IsSpace(page[at])) ++at;
  if (at >= page.size() || page[at] != '=') return true;
  ++at;
  while (at < page.size() && IsSpace(page[at])) ++at;
  if (at < page.size() && (page[at] == '"' || page[at] == '\'')) {
    const char quote = page[at++];
    const std::size_t end = std::min(page.find(quote, at), page.size());
    attribute.Value = page.substr(at, end - at);
    at = end + 1;
  } else {
    while (at < page.size() && !IsSpace(page[at]) && page[at] != '>') attribute.Value += page[at++];
  }
  attribute.Name = AsciiLowerCase(attribute.Name);
  return true;
}

// The label after "charset=" in a Content-Type value, or empty.
std::string CharsetOfContentType(std::string_view content) {
  const std::string lower = AsciiLowerCase(content);
  for (std::size_t at = lower.find("charset"); at != std::string::npos; at = lower.find("charset", at)) {
    at += 7;
    while (at < lower.size() && IsSpace(lower[at])) ++at;
    if (at >= lower.size() || lower[at] != '=') continue;
    ++at;
    while (at < lower.size() && IsSpace(lower[at])) ++at;
    if (at < lower.size() && (lower[at] == '"' || lower[at] == '\'')) {
      const char quote = lower[at++];
      const std::size_t end = lower.find(quote, at);
      return end == std::string::npos ? std::string() : lower.substr(at, end - at);
    }
    std::size_t end = at;
    while (end < lower.size() && !IsSpace(lower[end]) && lower[end] != ';') ++end;
    return lower.substr(at, end - at);
  }
  return {};
}

// The charset label a <meta> tag gives, or empty; `at` ends after the tag.
std::string MetaCharset(std::string_view page, std::size_t& at) {
  std::string charset, content;
  bool contentType = false;
  TAttribute attribute;
  while (NextAttribute(page, at, attribute)) {
    if (attribute.Name == "charset" && charset.empty()) charset = attribute.Value;
    else if (attribute.Name == "content" && content.empty()) content = attribute.Value;
    else if (attribute.Name == "http-equiv") contentType = AsciiLowerCase(attribute.Value) == "content-type";
  }
  if (!charset.empty()) return charset;
  return contentType ? CharsetOfContentType(content) : std::string();
}

// Where the element's raw text ends: scripts and styles may spell out a
// <meta> that is not one.
std::size_t SkipRawText(std::string_view page, std::size_t at, std::string_view endTag) {
  for (; (at = page.find('<', at)) != std::string_view::npos; ++at)
    if (StartsWithNoCase(page, at, endTag)) return at;
  return page.size();
}

// The encoding of the page's first <meta> that names one browsers know;
// labels they do not know are passed over, and said.
const TCharsetEncoding* DeclaredEncoding(std::string_view page, std::vector<std::string>& warnings) {
  std::size_t at = 0;
  while ((at = page.find('<', at)) != std::string_view::npos) {
    if (page.compare(at, 4, "<!--") == 0) {
      const std::size_t end = page.find("-->", at + 4);
      at = end == std::string_view::npos ? page.size() : end + 3;
    } else if (StartsWithNoCase(page, at, "<meta") && at + 5 < page.size() &&
               (IsSpace(page[at + 5]) || page[at + 5] == '/')) {
      at += 5;
      const std::string label = MetaCharset(page, at);
      if (label.empty()) continue;
      if (const TCharsetEncoding* encoding = FindCharsetEncoding(label)) return encoding;
      warnings.push_back("the page's charset \"" + label + "\" is not known");
    } else if (StartsWithNoCase(page, at, "<script")) {
      at = SkipRawText(page, at + 7, "</script");
    } else if (StartsWithNoCase(page, at, "<style")) {
      at = SkipRawText(page, at + 6, "</style");
    } else if (at + 1 < page.size() && (IsAsciiLetter(page[at + 1]) || page[at + 1] == '/')) {
      ++at;
      TAttribute attribute;
      while (at < page.size() && IsAsciiLetter(page[at])) ++at;
      while (NextAttribute(page, at, attribute)) {
      }
    } else {
      ++at;
    }
  }
  return nullptr;
}

// The code page of the encoding a page declares, as browsers read pages
// that declare it.
int CodePageOfDeclared(const TCharsetEncoding& encoding) {
  // A page that says UTF-16 without a mark was saved as 8-bit text after all.
  if (encoding.CodePage == kUtf16LE || encoding.CodePage == kUtf16BE) return CP_UTF8;
  // The user-defined encoding is the page author's own font's; browsers
  // read a page declaring it as Windows-1252.
  if (encoding.Name == "x-user-defined") return 1252;
  return encoding.CodePage;
}

}  // namespace

int CodePageOfCharset(std::string_view label) {
  const TCharsetEncoding* encoding = FindCharsetEncoding(label);
  return encoding ? encoding->CodePage : 0;
}

std::string HtmlBytesToUtf8(std::string_view bytes, int& codePage, std::vector<std::string>& warnings) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    codePage = CP_UTF8;
    return std::string(bytes.substr(3));
  }
  if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
    const bool bigEndian = bytes[0] == '\xFE';
    codePage = bigEndian ? kUtf16BE : kUtf16LE;
    return Utf16BytesToUtf8(bytes.substr(2), bigEndian);
  }
  codePage = 0;
  if (const TCharsetEncoding* encoding = DeclaredEncoding(bytes, warnings)) {
    if (encoding->Name == "replacement") {
      // Browsers show such a page as one replacement character.
      warnings.push_back("the page's encoding \"" + std::string(encoding->Name) +
                         "\" is one browsers do not read; its text is left out");
      return "\xEF\xBF\xBD";
    }
    codePage = CodePageOfDeclared(*encoding);
    if (codePage != CP_UTF8 && !IsCodePageSupported(codePage)) {
      warnings.push_back("the page's encoding " + std::string(encoding->Name) + " cannot be converted here");
      codePage = 0;
    }
  }
  if (codePage == 0) codePage = IsValidUtf8(bytes) ? CP_UTF8 : 1252;
  if (codePage == CP_UTF8) return std::string(bytes);
  return Utf16ToUtf8(AnsiToUnicode(bytes, codePage));
}

}  // namespace quorix
