/*
 * Converts text between UTF-16, UTF-8 and 8-bit code pages, with small case-mapping and
 * integer-parsing helpers. Code page conversion goes through TablesFor, which builds each page's
 * tables once and caches them. A single-byte page becomes a byte-to-unit array and a unit-to-byte
 * map, so converting is lookup, while a multi-byte page goes through a fresh iconv converter on
 * every call. UTF-8 is coded by hand, and DecodeUtf8At serves both Utf8ToUtf16 and IsValidUtf8 so
 * they reject the same bytes. The system code page lives in the slot SystemCodePageSetting
 * returns, filled from the environment while it holds 0.
 */
#include "platform/text.h"

#include <iconv.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "platform/mac_code_pages.h"
#include "platform/system_code_page.h"

namespace quorix {

namespace {

// What an 8-bit byte or UTF-8 sequence that does not decode becomes, one unit each time.
constexpr char16_t kReplacement = 0xFFFD;
// What a character with no byte in the target page becomes: exactly one byte per character, a
// surrogate pair included.
constexpr char kDefaultChar = '?';

// Takes QUORIX_CODEPAGE only when all of it is a decimal number from 1 to 99999. So "866" gives
// 866, while "866x", "0", an empty value or no variable fall back to 1251.
int CodePageFromEnvironment() {
  const char* env = std::getenv("QUORIX_CODEPAGE");
  if (env && *env) {
    char* end = nullptr;
    long value = std::strtol(env, &end, 10);
    if (end && *end == '\0' && value > 0 && value < 100000) return static_cast<int>(value);
  }
  return 1251;
}

// The names glibc's iconv knows the code pages by. Windows' numbers that are
// not "CP" followed by the number: the ISO 8859 parts (2859x, 2860x), the Mac
// code pages (100xx; the Mac CJK ones are their platforms' plain encodings)
// and the East Asian pages named by their standards.
struct TCodePageName {
  int CodePage;
  const char* Name;
};

// IconvName scans this in order, so the first entry for a number wins; several numbers share one
// name, as 50220 to 50222 all give ISO-2022-JP.
constexpr TCodePageName kIconvNames[] = {
    {CP_UTF8, "UTF-8"},        {1200, "UTF-16LE"},          {1201, "UTF-16BE"},        {20127, "ASCII"},
    {708, "ISO-8859-6"},       {819, "ISO-8859-1"},         {28591, "ISO-8859-1"},     {28592, "ISO-8859-2"},
    {28593, "ISO-8859-3"},     {28594, "ISO-8859-4"},       {28595, "ISO-8859-5"},     {28596, "ISO-8859-6"},
    {28597, "ISO-8859-7"},     {28598, "ISO-8859-8"},       {38598, "ISO-8859-8"},     {28599, "ISO-8859-9"},
    {28600, "ISO-8859-10"},    {28601, "ISO-8859-11"},      {28603, "ISO-8859-13"},    {28604, "ISO-8859-14"},
    {28605, "ISO-8859-15"},    {28606, "ISO-8859-16"},      {20866, "KOI8-R"},         {21866, "KOI8-U"},
    {936, "CP936"},            {54936, "GB18030"},          {20936, "EUC-CN"},         {950, "CP950"},
    {20932, "EUC-JP"},         {50220, "ISO-2022-JP"},      {50221, "ISO-2022-JP"},    {50222, "ISO-2022-JP"},
    {51932, "EUC-JP"},         {51949, "EUC-KR"},           {1361, "JOHAB"},           {10000, "MACINTOSH"},
    {10001, "SHIFT_JIS"},      {10002, "BIG5"},             {10003, "EUC-KR"},         {10007, "CP10007"},
    {10008, "EUC-CN"},         {10029, "MAC-CENTRALEUROPE"},
};

// A number not in the table becomes "CP" plus the number (1251 gives "CP1251"), and iconv_open
// alone decides whether that name exists.
std::string IconvName(int codePage) {
  for (const TCodePageName& entry : kIconvNames)
    if (entry.CodePage == codePage) return entry.Name;
  return "CP" + std::to_string(codePage);
}

// Lets a unique_ptr close the converter on every return path of the functions that open one.
struct IconvCloser {
  void operator()(iconv_t cd) const { iconv_close(cd); }
};

// One code page's tables. For single-byte code pages every byte maps to one
// UTF-16 unit (or none) and back, so conversion never needs iconv after the
// tables are built; other code pages go through iconv each time.
struct CodePageTables {
  // False only when iconv cannot open the page; conversions to and from such a page then yield
  // empty strings.
  bool supported = false;
  // Stays false for CP_UTF8 as well, whose callers branch off before reading the tables.
  bool singleByte = false;
  std::array<char16_t, 256> toUnicode{};
  // toUnicode is meaningful only where this is true; other bytes decode to U+FFFD.
  std::array<bool, 256> decodable{};
  // Filled only for single-byte pages; multi-byte ones leave it empty.
  std::map<char16_t, unsigned char> fromUnicode;
};

// Ends a conversion: the converters for 1255 and 1258 hold a letter back
// until they see whether combining marks follow; the end of the input is
// where it has to come out.
void FlushHeldBack(iconv_t cd, char*& outp, size_t& outLeft) { iconv(cd, nullptr, nullptr, &outp, &outLeft); }

// Decodes one byte alone. Nullopt when iconv refuses it or it yields anything but exactly one
// UTF-16 unit. EINVAL means iconv wants more bytes, so this byte is a lead byte; the caller shares
// one flag across all 256 bytes, and it is only ever set, never cleared.
std::optional<char16_t> DecodeSingleByte(iconv_t cd, unsigned char byte, bool& multiByte) {
  char in[1] = {static_cast<char>(byte)};
  char16_t out[4];
  char* inp = in;
  size_t inLeft = 1;
  char* outp = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof(out);
  // Resets the converter so no shift state or held-back letter from the previous byte leaks into
  // this one.
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  size_t rc = iconv(cd, &inp, &inLeft, &outp, &outLeft);
  if (rc == static_cast<size_t>(-1)) {
    if (errno == EINVAL) multiByte = true;  // a lead byte: the code page is not single-byte
    return std::nullopt;
  }
  // Without this a held-back letter would show as zero units and its byte would count as
  // undecodable.
  FlushHeldBack(cd, outp, outLeft);
  size_t produced = (sizeof(out) - outLeft) / 2;
  // A byte giving two units cannot go in the one-unit table, so it counts as undecodable.
  if (produced != 1) return std::nullopt;
  return out[0];
}

// Walking from 255 down writes the lowest byte last. If bytes 0x41 and 0xC1 both decoded to
// U+0041, the map would keep 0x41.
void BuildReverseMap(CodePageTables& t) {
  // The first byte that decodes to a unit wins.
  for (int b = 255; b >= 0; --b)
    if (t.decodable[b]) t.fromUnicode[t.toUnicode[b]] = static_cast<unsigned char>(b);
}

// Declared ahead because BuildMacTables and BuildTables call each other.
CodePageTables BuildTables(int codePage);

// A Mac code page iconv lacks: Mac Roman's tables with the bytes it changes.
CodePageTables BuildMacTables(std::span<const TMacByte> differences) {
  CodePageTables t = BuildTables(10000);
  // Mac Roman's reverse map would go stale once bytes change, so it is rebuilt from the patched
  // table below.
  t.fromUnicode.clear();
  for (const TMacByte& d : differences) {
    t.toUnicode[d.Byte] = d.Char;
    t.decodable[d.Byte] = true;
  }
  BuildReverseMap(t);
  return t;
}

CodePageTables BuildTables(int codePage) {
  CodePageTables t;
  // UTF-8 needs no tables; marking it supported is all IsCodePageSupported reads.
  if (codePage == CP_UTF8) {
    t.supported = true;
    return t;
  }
  // A page with a Mac difference list is built from it and never opened by its own number in
  // iconv.
  if (const auto differences = MacCodePageDifferences(codePage); !differences.empty())
    return BuildMacTables(differences);
  iconv_t raw = iconv_open("UTF-16LE", IconvName(codePage).c_str());
  if (raw == reinterpret_cast<iconv_t>(-1)) return t;
  std::unique_ptr<void, IconvCloser> cd(raw);
  t.supported = true;
  bool multiByte = false;
  // Every byte is tried even after a lead byte shows up, but only single-byte pages ever read the
  // results.
  for (int b = 0; b < 256; ++b) {
    auto u = DecodeSingleByte(raw, static_cast<unsigned char>(b), multiByte);
    if (u) {
      t.toUnicode[b] = *u;
      t.decodable[b] = true;
    }
  }
  t.singleByte = !multiByte;
  // Multi-byte pages get no reverse map; UnicodeToAnsi sends them to IconvFromUtf16 instead.
  if (t.singleByte) BuildReverseMap(t);
  return t;
}

// Builds each page's tables under the lock on first request, unsupported pages included, so a
// failed iconv_open is not retried. Entries are never removed, so the returned reference stays
// valid after the lock is released. BuildTables never calls back here, so holding the lock while
// building cannot deadlock.
const CodePageTables& TablesFor(int codePage) {
  static std::mutex mutex;
  static std::map<int, std::unique_ptr<CodePageTables>> cache;
  std::lock_guard<std::mutex> lock(mutex);
  auto& slot = cache[codePage];
  if (!slot) slot = std::make_unique<CodePageTables>(BuildTables(codePage));
  return *slot;
}

// General iconv conversion, one input character at a time on failure so that an
// unconvertible character is replaced rather than ending the conversion.
std::string IconvFromUtf16(std::u16string_view text, int codePage) {
  // A new converter per call; a page iconv cannot open yields "".
  iconv_t raw = iconv_open(IconvName(codePage).c_str(), "UTF-16LE");
  if (raw == reinterpret_cast<iconv_t>(-1)) return {};
  std::unique_ptr<void, IconvCloser> cd(raw);
  std::string result;
  size_t i = 0;
  while (i < text.size()) {
    // A high surrogate followed by a low one is fed as one character. A lone surrogate is fed
    // alone and becomes '?' if iconv refuses it.
    size_t units = 1;
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      units = 2;
    char16_t in[2] = {text[i], units == 2 ? text[i + 1] : u'\0'};
    char out[16];
    char* inp = reinterpret_cast<char*>(in);
    size_t inLeft = units * 2;
    char* outp = out;
    size_t outLeft = sizeof(out);
    size_t rc = iconv(raw, &inp, &inLeft, &outp, &outLeft);
    // An error or unread input both mean the character did not convert. The converter is reset to
    // its initial state before '?' is appended.
    if (rc == static_cast<size_t>(-1) || inLeft != 0) {
      iconv(raw, nullptr, nullptr, nullptr, nullptr);
      result += kDefaultChar;
    } else {
      result.append(out, sizeof(out) - outLeft);
    }
    i += units;
  }
  // A stateful encoding (ISO-2022-JP) returns to ASCII at the end.
  char out[16];
  char* outp = out;
  size_t outLeft = sizeof(out);
  // Passing only an output buffer asks iconv for the closing shift sequence; stateless pages write
  // nothing here.
  iconv(raw, nullptr, nullptr, &outp, &outLeft);
  result.append(out, sizeof(out) - outLeft);
  return result;
}

UnicodeString IconvToUtf16(std::string_view text, int codePage) {
  iconv_t raw = iconv_open("UTF-16LE", IconvName(codePage).c_str());
  if (raw == reinterpret_cast<iconv_t>(-1)) return {};
  std::unique_ptr<void, IconvCloser> cd(raw);
  UnicodeString result;
  result.reserve(text.size());
  // Copied because iconv advances a non-const input pointer.
  std::string input(text);
  char* inp = input.data();
  size_t inLeft = input.size();
  // Converts in 256-unit chunks, appending whatever each pass wrote. E2BIG only means the chunk
  // filled, so the loop resumes where iconv stopped.
  while (inLeft > 0) {
    char16_t out[256];
    char* outp = reinterpret_cast<char*>(out);
    size_t outLeft = sizeof(out);
    size_t rc = iconv(raw, &inp, &inLeft, &outp, &outLeft);
    result.append(out, (sizeof(out) - outLeft) / 2);
    if (rc == static_cast<size_t>(-1)) {
      if (errno == E2BIG) continue;
      // Invalid or incomplete sequence: replace one byte and go on.
      iconv(raw, nullptr, nullptr, nullptr, nullptr);
      result += kReplacement;
      // One bad byte is skipped at a time. A text ending in a lone lead byte gets EINVAL, one
      // U+FFFD, and then the loop ends.
      ++inp;
      --inLeft;
    }
  }
  char16_t out[8];
  char* outp = reinterpret_cast<char*>(out);
  size_t outLeft = sizeof(out);
  FlushHeldBack(raw, outp, outLeft);
  result.append(out, (sizeof(out) - outLeft) / 2);
  return result;
}

}  // namespace

// Reached through a reference, so code holding it can set the page for later calls; writing 0
// makes the next SystemCodePage read the environment again.
int& SystemCodePageSetting() {
  static int codePage = 0;  // 0 = not read yet
  return codePage;
}

int SystemCodePage() {
  int& codePage = SystemCodePageSetting();
  if (codePage == 0) codePage = CodePageFromEnvironment();
  return codePage;
}

// Also builds and caches the page's tables on the first ask.
bool IsCodePageSupported(int codePage) { return TablesFor(codePage).supported; }

AnsiString UnicodeToAnsi(std::u16string_view text, int codePage) {
  if (codePage == CP_UTF8) return Utf16ToUtf8(text);
  const CodePageTables& t = TablesFor(codePage);
  if (!t.supported) return {};
  if (!t.singleByte) return IconvFromUtf16(text, codePage);
  AnsiString result;
  result.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // A valid pair uses up both units for a single '?'; a lone surrogate goes on to the map lookup
    // like any other unit.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      ++i;  // a supplementary character never fits a single-byte code page
      result += kDefaultChar;
      continue;
    }
    auto it = t.fromUnicode.find(c);
    // Each remaining unit gives exactly one byte.
    result += it != t.fromUnicode.end() ? static_cast<char>(it->second) : kDefaultChar;
  }
  return result;
}

AnsiString UnicodeToAnsi(std::u16string_view text) { return UnicodeToAnsi(text, SystemCodePage()); }

UnicodeString AnsiToUnicode(std::string_view text, int codePage) {
  if (codePage == CP_UTF8) return Utf8ToUtf16(text);
  const CodePageTables& t = TablesFor(codePage);
  if (!t.supported) return {};
  if (!t.singleByte) return IconvToUtf16(text, codePage);
  UnicodeString result;
  result.reserve(text.size());
  // One unit per byte, so on single-byte pages the output is exactly as long as the input.
  for (unsigned char b : text) result += t.decodable[b] ? t.toUnicode[b] : kReplacement;
  return result;
}

UnicodeString AnsiToUnicode(std::string_view text) { return AnsiToUnicode(text, SystemCodePage()); }

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600, written below as F0 9F
      // 98 80.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    // Byte count by value: below 0x80 one, below 0x800 two (U+00E9 gives C3 A9), below 0x10000
    // three, else four.
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

namespace {

// The code point of the UTF-8 sequence that starts at text[i], and its length
// in bytes; 0 when no valid sequence starts there (a stray continuation byte,
// a sequence cut short, an overlong form, a surrogate, beyond U+10FFFF).
std::size_t DecodeUtf8At(std::string_view text, std::size_t i, char32_t& c) {
  // Needs i < text.size(); both callers loop only while that holds.
  const unsigned char b = static_cast<unsigned char>(text[i]);
  if (b < 0x80) {
    c = b;
    return 1;
  }
  std::size_t len = 0;
  char32_t min = 0;
  if ((b & 0xE0) == 0xC0) {
    len = 2;
    c = b & 0x1F;
    min = 0x80;
  } else if ((b & 0xF0) == 0xE0) {
    len = 3;
    c = b & 0x0F;
    min = 0x800;
  } else if ((b & 0xF8) == 0xF0) {
    len = 4;
    c = b & 0x07;
    min = 0x10000;
  } else {
    // Continuation bytes (10xxxxxx) and F8 to FF cannot start a sequence.
    return 0;
  }
  // A sequence running past the end is invalid as a whole, so the caller replaces just its lead
  // byte.
  if (i + len > text.size()) return 0;
  for (std::size_t k = 1; k < len; ++k) {
    const unsigned char cb = static_cast<unsigned char>(text[i + k]);
    if ((cb & 0xC0) != 0x80) return 0;
    c = (c << 6) | (cb & 0x3F);
  }
  // C0 80 decodes to 0, below min 0x80, so it is rejected as overlong. ED A0 80 decodes to 0xD800,
  // a surrogate. F4 90 80 80 decodes to 0x110000, beyond the limit.
  if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
  return len;
}

}  // namespace

UnicodeString Utf8ToUtf16(std::string_view text) {
  UnicodeString out;
  out.reserve(text.size());
  std::size_t i = 0;
  while (i < text.size()) {
    char32_t c = 0;
    const std::size_t len = DecodeUtf8At(text, i, c);
    // Replaces one byte and resyncs at the next. "\xE2\x82" gives two U+FFFD, because the stray 82
    // left after E2 is rejected too.
    if (len == 0) {
      out += kReplacement;
      ++i;
      continue;
    }
    // 0x1F600 minus 0x10000 is 0xF600; 0xF600 >> 10 = 0x3D gives D83D, and the low ten bits 0x200
    // give DE00.
    if (c >= 0x10000) {
      c -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (c >> 10));
      out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
    } else {
      out += static_cast<char16_t>(c);
    }
    i += len;
  }
  return out;
}

// Empty text is valid; the scan stops at the first byte where no sequence starts.
bool IsValidUtf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    char32_t c = 0;
    const std::size_t len = DecodeUtf8At(text, i, c);
    if (len == 0) return false;
    i += len;
  }
  return true;
}

char16_t CharLower(char16_t c) {
  if (c >= u'A' && c <= u'Z') return c + 32;
  // Latin-1 capitals C0 to DE, but not the multiplication sign D7, sit 32 below their small
  // letters.
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  if (c >= 0x410 && c <= 0x42F) return c + 32;
  // Cyrillic 0400 to 040F sit 80 below their small letters: U+0401 gives U+0451.
  if (c >= 0x400 && c <= 0x40F) return c + 80;
  return c;
}

char16_t CharUpper(char16_t c) {
  if (c >= u'a' && c <= u'z') return c - 32;
  // The division sign F7 is skipped, and FF has no capital within Latin-1, so it stays as it is.
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  if (c >= 0x430 && c <= 0x44F) return c - 32;
  if (c >= 0x450 && c <= 0x45F) return c - 80;
  return c;
}

UnicodeString LowerCase(std::u16string_view text) {
  UnicodeString r(text);
  for (auto& c : r) c = CharLower(c);
  return r;
}

// Bytes from 0x80 up are left alone, so UTF-8 sequences pass through intact.
std::string AsciiLowerCase(std::string_view text) {
  std::string r(text);
  for (char& c : r)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return r;
}

UnicodeString UpperCase(std::u16string_view text) {
  UnicodeString r(text);
  for (auto& c : r) c = CharUpper(c);
  return r;
}

bool TryStrToInt(std::u16string_view text, int& value) {
  size_t i = 0;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
    negative = text[i] == u'-';
    ++i;
  }
  // An empty text or a lone sign fails.
  if (i == text.size()) return false;
  long long v = 0;
  for (; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c < u'0' || c > u'9') return false;
    v = v * 10 + (c - u'0');
    // Stops as soon as the magnitude passes 2147483648, so the long long never overflows however
    // many digits follow. 2147483648 itself is allowed through for "-2147483648".
    if (v > 2147483648LL) return false;
  }
  if (negative) v = -v;
  // This rejects a positive 2147483648; value is written only on success, and leading zeros pass
  // ("007" gives 7).
  if (v > 2147483647LL || v < -2147483648LL) return false;
  value = static_cast<int>(v);
  return true;
}

}  // namespace quorix
