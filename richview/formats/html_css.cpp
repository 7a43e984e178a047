/*
 * Helpers for CSS as it appears in HTML: colors to and from CSS text, lengths and font sizes
 * turned into pixels and points, strings quoted and unescaped, declaration lists split, and a
 * table of rules filed by selector. Each Parse function returns false for text it does not
 * understand and leaves its output untouched in that case. TCssRules::Parse reads each rule's body
 * with ParseCssDeclarations and files the result under ByElement, ByClass or ByElementClass.
 */
#include "richview/formats/html_css.h"

#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>

#include "platform/text.h"

namespace quorix {

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// The number at the start of s; its end in rest.
bool Number(std::string_view s, double& value, std::string_view& rest) {
  // At most 32 characters are copied so that strtod has a terminator to stop at. The range test
  // also rejects NaN, because every comparison with NaN is false. For example, "12.5px" gives a
  // value of 12.5 and leaves "px" in rest.
  std::string buffer(s.substr(0, 32));
  char* end = nullptr;
  value = std::strtod(buffer.c_str(), &end);
  // Lengths beyond any page's (and infinities) are no lengths at all.
  if (end == buffer.c_str() || !(value > -1e6 && value < 1e6)) return false;
  rest = s.substr(static_cast<std::size_t>(end - buffer.c_str()));
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string CssColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  char text[8];
  // Eight bytes hold the '#', six hex digits and the terminator.
  std::snprintf(text, sizeof text, "#%02x%02x%02x", GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  return text;
}

bool ParseCssColor(std::string_view text, TColor& color) {
  const std::string s = AsciiLowerCase(Trim(text));
  if (s == "transparent") {
    color = clNone;
    return true;
  }
  if (!s.empty() && s[0] == '#') {
    int d[6];
    const std::size_t n = s.size() - 1;
    // n counts the digits after '#', and only 3 or 6 are accepted. In the short form each digit is
    // multiplied by 17, so "#f80" gives 255, 136, 0.
    if (n != 3 && n != 6) return false;
    for (std::size_t i = 0; i < n; ++i)
      if ((d[i] = HexDigit(s[i + 1])) < 0) return false;
    color = n == 3 ? RGB(d[0] * 17, d[1] * 17, d[2] * 17) : RGB(d[0] * 16 + d[1], d[2] * 16 + d[3], d[4] * 16 + d[5]);
    return true;
  }
  // Both "rgb(" and "rgba(" match here, and only the first three numbers are read. A percentage is
  // scaled to 255 and rounded, so 50% gives 128. Each part is clamped to 0..255, and the comma
  // between parts is optional. Fewer than three numbers returns false.
  if (s.rfind("rgb", 0) == 0) {
    const std::size_t open = s.find('(');
    if (open == std::string::npos) return false;
    std::string_view rest = std::string_view(s).substr(open + 1);
    int parts[3];
    for (int& part : parts) {
      rest = Trim(rest);
      double value = 0;
      if (!Number(rest, value, rest)) return false;
      if (!rest.empty() && rest[0] == '%') {
        value = value * 255 / 100;
        rest.remove_prefix(1);
      }
      part = value < 0 ? 0 : value > 255 ? 255 : static_cast<int>(value + 0.5);
      rest = Trim(rest);
      if (!rest.empty() && rest[0] == ',') rest.remove_prefix(1);
    }
    color = RGB(parts[0], parts[1], parts[2]);
    return true;
  }
  static const std::pair<const char*, TColor> names[] = {
      {"black", RGB(0, 0, 0)},         {"white", RGB(255, 255, 255)},  {"red", RGB(255, 0, 0)},
      {"green", RGB(0, 128, 0)},       {"blue", RGB(0, 0, 255)},       {"yellow", RGB(255, 255, 0)},
      {"gray", RGB(128, 128, 128)},    {"grey", RGB(128, 128, 128)},   {"silver", RGB(192, 192, 192)},
      {"maroon", RGB(128, 0, 0)},      {"navy", RGB(0, 0, 128)},       {"purple", RGB(128, 0, 128)},
      {"teal", RGB(0, 128, 128)},      {"olive", RGB(128, 128, 0)},    {"lime", RGB(0, 255, 0)},
      {"aqua", RGB(0, 255, 255)},      {"cyan", RGB(0, 255, 255)},     {"fuchsia", RGB(255, 0, 255)},
      {"magenta", RGB(255, 0, 255)},   {"orange", RGB(255, 165, 0)},   {"brown", RGB(165, 42, 42)},
      {"pink", RGB(255, 192, 203)},    {"darkblue", RGB(0, 0, 139)},   {"darkred", RGB(139, 0, 0)},
      {"darkgreen", RGB(0, 100, 0)},   {"lightgray", RGB(211, 211, 211)}, {"lightgrey", RGB(211, 211, 211)},
  };
  // The name must match exactly, after the text is trimmed and lowercased.
  for (const auto& [name, value] : names)
    if (s == name) {
      color = value;
      return true;
    }
  return false;
}

bool ParseCssLength(std::string_view text, double emPixels, double& pixels) {
  text = Trim(text);
  double value = 0;
  std::string_view unit;
  if (!Number(text, value, unit)) return false;
  const std::string u = AsciiLowerCase(Trim(unit));
  // A number without a unit is taken only when it is zero. Units are converted at 96 pixels to the
  // inch, so 12pt gives 16 pixels and 1cm gives about 37.8 pixels.
  if (u == "px" || (u.empty() && value == 0)) pixels = value;
  else if (u == "pt") pixels = value * 4 / 3;
  else if (u == "em" || u == "rem") pixels = value * emPixels;
  else if (u == "in") pixels = value * 96;
  else if (u == "cm") pixels = value * 96 / 2.54;
  else if (u == "mm") pixels = value * 96 / 25.4;
  else return false;
  return true;
}

bool ParseCssFontSize(std::string_view text, int currentPoints, int& points) {
  const std::string s = AsciiLowerCase(Trim(text));
  static const std::pair<const char*, int> keywords[] = {
      {"xx-small", 7}, {"x-small", 8}, {"small", 10}, {"medium", 12}, {"large", 14}, {"x-large", 18}, {"xx-large", 24},
  };
  for (const auto& [name, value] : keywords)
    if (s == name) {
      points = value;
      return true;
    }
  if (s == "larger" || s == "smaller") {
    // The arithmetic is integer, so at 12 points "larger" gives 14 and "smaller" gives 10.
    points = s == "larger" ? currentPoints * 6 / 5 : currentPoints * 5 / 6;
    return true;
  }
  double value = 0;
  std::string_view rest;
  // A percentage is taken of the current size and rounded, so 150% of 12 gives 18. Any other value
  // goes through ParseCssLength with 1em set to the current size in pixels, and the pixels are
  // turned back into points: 2em at 12 points is 32 pixels, which gives 24 points.
  if (!s.empty() && s.back() == '%' && Number(s, value, rest)) {
    points = static_cast<int>(currentPoints * value / 100 + 0.5);
  } else {
    double pixels = 0;
    if (!ParseCssLength(s, currentPoints * 4.0 / 3, pixels)) return false;
    points = static_cast<int>(pixels * 3 / 4 + 0.5);
  }
  // Bounded: a page can ask for any size, the document draws what fits.
  if (points < 1) points = 1;
  if (points > 400) points = 400;
  return true;
}

std::string CssQuotedString(std::string_view utf8) {
  static const char digits[] = "0123456789abcdef";
  // The result is wrapped in single quotes. Control bytes, quotes, backslashes and the characters
  // that could end a declaration, a rule or a tag are hex-escaped, so ';' becomes "\3b ".
  std::string out = "'";
  auto escape = [&out](unsigned code) {
    out += '\\';
    // One or two hex digits are enough, because only single byte values reach this lambda.
    if (code >= 16) out += digits[code >> 4];
    out += digits[code & 15];
    out += ' ';  // ends the escape, whatever follows it
  };
  for (std::size_t i = 0; i < utf8.size(); ++i) {
    const char c = utf8[i];
    const auto byte = static_cast<unsigned char>(c);
    const auto next = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
    // Bytes from 0x80 up pass unchanged, apart from the pairs C2 80 to C2 9F, so multi-byte UTF-8
    // characters stay whole.
    if (byte < 0x20 || byte == 0x7F || std::string_view("'\"\\;,{}<>&").find(c) != std::string_view::npos) {
      escape(byte);
    } else if (byte == 0xC2 && next >= 0x80 && next <= 0x9F) {
      // The controls of the second 128, which an HTML parser does not keep.
      escape(next);
      ++i;
    } else {
      out += c;
    }
  }
  return out + "'";
}

std::string CssUnescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\' || i + 1 == text.size()) {
      out += text[i];
      continue;
    }
    std::size_t end = i + 1;
    char32_t code = 0;
    // An escape takes up to six hex digits, so "\41 B" gives "AB": the code is 0x41, and the
    // single space after it is consumed.
    while (end < text.size() && end < i + 7 && std::isxdigit(static_cast<unsigned char>(text[end]))) {
      const char d = static_cast<char>(std::tolower(static_cast<unsigned char>(text[end++])));
      code = code * 16 + static_cast<char32_t>(d <= '9' ? d - '0' : d - 'a' + 10);
    }
    if (end == i + 1) {  // a character escaped as itself
      out += text[++i];
      continue;
    }
    if (end < text.size() && (text[end] == ' ' || text[end] == '\t' || text[end] == '\n')) ++end;
    // Zero, surrogate values and anything beyond U+10FFFF become U+FFFD. The code point is then
    // built as UTF-16 units because Utf16ToUtf8 takes UTF-16.
    if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) code = 0xFFFD;
    std::u16string unit;
    if (code >= 0x10000) {
      unit += static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10));
      unit += static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF));
    } else {
      unit += static_cast<char16_t>(code);
    }
    out += Utf16ToUtf8(unit);
    // i is set one short of end, because the loop's own increment moves it past the escape.
    i = end - 1;
  }
  return out;
}

TCssDeclarations ParseCssDeclarations(std::string_view text) {
  TCssDeclarations out;
  while (!text.empty()) {
    const std::size_t end = text.find(';');
    const std::string_view decl = text.substr(0, end);
    // A piece without a colon, or with an empty name, is skipped. Names that repeat are all kept,
    // in the order they appear.
    text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
    const std::size_t colon = decl.find(':');
    if (colon == std::string_view::npos) continue;
    std::string name = AsciiLowerCase(Trim(decl.substr(0, colon)));
    std::string_view value = Trim(decl.substr(colon + 1));
    // The search runs on a lowercased copy. Lowercasing ASCII keeps the length, so the index found
    // is also valid in value, and "!important" is cut off together with everything after it.
    const std::size_t important = AsciiLowerCase(value).find("!important");
    if (important != std::string::npos) value = Trim(value.substr(0, important));
    if (!name.empty()) out.emplace_back(std::move(name), std::string(value));
  }
  return out;
}

// Declarations are appended to any lists that already exist, so across several calls the later
// rules for a selector follow the earlier ones.
void TCssRules::Parse(std::string_view block) {
  while (!block.empty()) {
    // Comments are dropped before the rule is read.
    const std::size_t open = block.find('{');
    if (open == std::string_view::npos) return;
    const std::size_t close = block.find('}', open);
    std::string selectors(block.substr(0, open));
    // A rule that has no '}' takes the rest of the block as its body and ends the loop.
    const std::string_view body = block.substr(open + 1, (close == std::string_view::npos ? block.size() : close) - open - 1);
    block = close == std::string_view::npos ? std::string_view() : block.substr(close + 1);
    for (std::size_t c; (c = selectors.find("/*")) != std::string::npos;) {
      const std::size_t e = selectors.find("*/", c + 2);
      selectors.erase(c, e == std::string::npos ? std::string::npos : e + 2 - c);
    }
    if (selectors.find('@') != std::string::npos) continue;  // at-rules are not ours
    const TCssDeclarations declarations = ParseCssDeclarations(body);
    std::string_view list = selectors;
    while (!list.empty()) {
      const std::size_t comma = list.find(',');
      const std::string selector = AsciiLowerCase(Trim(list.substr(0, comma)));
      list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
      // Only simple selectors are kept: an element name, a ".class", or an element with a class.
      // For "p, div > span, .note", "p" goes to ByElement, "note" goes to ByClass, and "div >
      // span" is skipped.
      if (selector.empty() || selector.find_first_of(" >+~:[*#") != std::string::npos) continue;
      const std::size_t dot = selector.find('.');
      // A selector such as "p.note" is stored whole, as the key in ByElementClass.
      auto& target = dot == std::string::npos ? ByElement[selector]
                     : dot == 0              ? ByClass[selector.substr(1)]
                                             : ByElementClass[selector];
      target.insert(target.end(), declarations.begin(), declarations.end());
    }
  }
}

}  // namespace quorix
