#include "richview/formats/html_charset.h"

#include <cctype>

#include "platform/text.h"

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

// The label after "charset=" in the page's first kilobytes, or empty.
std::string DeclaredCharset(std::string_view bytes) {
  const std::string head = AsciiLowerCase(bytes.substr(0, 4096));
  std::size_t at = 0;
  while ((at = head.find("charset", at)) != std::string::npos) {
    at += 7;
    std::size_t i = at;
    while (i < head.size() && std::isspace(static_cast<unsigned char>(head[i]))) ++i;
    if (i >= head.size() || head[i] != '=') continue;
    ++i;
    while (i < head.size() && (std::isspace(static_cast<unsigned char>(head[i])) || head[i] == '"' || head[i] == '\''))
      ++i;
    std::size_t end = i;
    while (end < head.size() && (std::isalnum(static_cast<unsigned char>(head[end])) || head[end] == '-' ||
                                 head[end] == '_' || head[end] == ':' || head[end] == '.'))
      ++end;
    if (end > i) return head.substr(i, end - i);
  }
  return {};
}

}  // namespace

int CodePageOfCharset(std::string_view label) {
  const std::string s = AsciiLowerCase(label);
  if (s == "utf-8" || s == "utf8" || s == "unicode-1-1-utf-8") return CP_UTF8;
  if (s == "utf-16" || s == "utf-16le") return kUtf16LE;
  if (s == "utf-16be") return kUtf16BE;
  // Browsers read every Latin-1 label as Windows-1252, and so do we.
  if (s == "iso-8859-1" || s == "latin1" || s == "l1" || s == "us-ascii" || s == "ascii" || s == "cp1252")
    return 1252;
  if (s.rfind("windows-", 0) == 0) {
    const std::string n = s.substr(8);
    if (n.size() == 4 && n.rfind("125", 0) == 0 && std::isdigit(static_cast<unsigned char>(n[3])))
      return 1250 + (n[3] - '0');
    if (n == "874") return 874;
    return 0;
  }
  if (s.rfind("iso-8859-", 0) == 0) {
    const std::string n = s.substr(9);
    if (n.empty() || n.size() > 2 || !std::isdigit(static_cast<unsigned char>(n[0]))) return 0;
    return 28590 + std::stoi(n);
  }
  if (s == "koi8-r") return 20866;
  if (s == "koi8-u") return 21866;
  if (s == "shift_jis" || s == "sjis" || s == "windows-31j") return 932;
  if (s == "euc-jp") return 20932;
  if (s == "gb2312" || s == "gbk" || s == "gb18030") return 936;
  if (s == "big5") return 950;
  if (s == "euc-kr") return 949;
  return 0;
}

std::string HtmlBytesToUtf8(std::string_view bytes, int& codePage) {
  if (bytes.size() >= 3 && bytes.substr(0, 3) == "\xEF\xBB\xBF") {
    codePage = CP_UTF8;
    return std::string(bytes.substr(3));
  }
  if (bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF")) {
    const bool bigEndian = bytes[0] == '\xFE';
    codePage = bigEndian ? kUtf16BE : kUtf16LE;
    return Utf16BytesToUtf8(bytes.substr(2), bigEndian);
  }
  codePage = CodePageOfCharset(DeclaredCharset(bytes));
  // A page that says UTF-16 without a mark was saved as 8-bit text after all.
  if (codePage == kUtf16LE || codePage == kUtf16BE) codePage = CP_UTF8;
  if (codePage == 0) codePage = IsValidUtf8(bytes) ? CP_UTF8 : 1252;
  if (codePage == CP_UTF8) return std::string(bytes);
  if (!IsCodePageSupported(codePage)) {
    codePage = CP_UTF8;
    return std::string(bytes);
  }
  return Utf16ToUtf8(AnsiToUnicode(bytes, codePage));
}

}  // namespace quorix
