/*
 * Resolves an encoding label to the encoding it names by a linear search of a constant table, in
 * which each encoding owns one space-separated list of lowercase labels. FindCharsetEncoding trims
 * whitespace from both ends, lowers the label and returns the address of the matching table
 * entry's encoding, which is static. An empty or unknown label gives nullptr. If a label were
 * listed twice, the first group in table order would win.
 */
#include "richview/formats/charset_labels.h"

#include <string>

#include "platform/text.h"

namespace quorix {

namespace {

// One encoding together with every label that maps to it.
struct TLabelGroup {
  TCharsetEncoding Encoding;
  // The labels are lowercase and separated by single spaces, which lets ListHasLabel split on ' '
  // and compare them byte for byte against a lowered input.
  std::string_view Labels;  // apart by spaces
};

// Code pages without a Windows number of their own (ISO 8859-10, -14, -16)
// take the number their neighbours' pattern gives them.
constexpr TLabelGroup kLabelGroups[] = {
    {{"UTF-8", CP_UTF8}, "unicode-1-1-utf-8 unicode11utf8 unicode20utf8 utf-8 utf8 x-unicode20utf8"},
    {{"IBM866", 866}, "866 cp866 csibm866 ibm866"},
    {{"ISO-8859-2", 28592},
     "csisolatin2 iso-8859-2 iso-ir-101 iso8859-2 iso88592 iso_8859-2 iso_8859-2:1987 l2 latin2"},
    {{"ISO-8859-3", 28593},
     "csisolatin3 iso-8859-3 iso-ir-109 iso8859-3 iso88593 iso_8859-3 iso_8859-3:1988 l3 latin3"},
    {{"ISO-8859-4", 28594},
     "csisolatin4 iso-8859-4 iso-ir-110 iso8859-4 iso88594 iso_8859-4 iso_8859-4:1988 l4 latin4"},
    {{"ISO-8859-5", 28595},
     "csisolatincyrillic cyrillic iso-8859-5 iso-ir-144 iso8859-5 iso88595 iso_8859-5 iso_8859-5:1988"},
    {{"ISO-8859-6", 28596},
     "arabic asmo-708 csiso88596e csiso88596i csisolatinarabic ecma-114 iso-8859-6 iso-8859-6-e iso-8859-6-i "
     "iso-ir-127 iso8859-6 iso88596 iso_8859-6 iso_8859-6:1987"},
    {{"ISO-8859-7", 28597},
     "csisolatingreek ecma-118 elot_928 greek greek8 iso-8859-7 iso-ir-126 iso8859-7 iso88597 iso_8859-7 "
     "iso_8859-7:1987 sun_eu_greek"},
    {{"ISO-8859-8", 28598},
     "csiso88598e csisolatinhebrew hebrew iso-8859-8 iso-8859-8-e iso-ir-138 iso8859-8 iso88598 iso_8859-8 "
     "iso_8859-8:1988 visual"},
    {{"ISO-8859-8-I", 38598}, "csiso88598i iso-8859-8-i logical"},
    {{"ISO-8859-10", 28600}, "csisolatin6 iso-8859-10 iso-ir-157 iso8859-10 iso885910 l6 latin6"},
    {{"ISO-8859-13", 28603}, "iso-8859-13 iso8859-13 iso885913"},
    {{"ISO-8859-14", 28604}, "iso-8859-14 iso8859-14 iso885914"},
    {{"ISO-8859-15", 28605}, "csisolatin9 iso-8859-15 iso8859-15 iso885915 iso_8859-15 l9"},
    {{"ISO-8859-16", 28606}, "iso-8859-16"},
    {{"KOI8-R", 20866}, "cskoi8r koi koi8 koi8-r koi8_r"},
    {{"KOI8-U", 21866}, "koi8-ru koi8-u"},
    {{"macintosh", 10000}, "csmacintosh mac macintosh x-mac-roman"},
    {{"windows-874", 874}, "dos-874 iso-8859-11 iso8859-11 iso885911 tis-620 windows-874"},
    {{"windows-1250", 1250}, "cp1250 windows-1250 x-cp1250"},
    {{"windows-1251", 1251}, "cp1251 windows-1251 x-cp1251"},
    {{"windows-1252", 1252},
     "ansi_x3.4-1968 ascii cp1252 cp819 csisolatin1 ibm819 iso-8859-1 iso-ir-100 iso8859-1 iso88591 iso_8859-1 "
     "iso_8859-1:1987 l1 latin1 us-ascii windows-1252 x-cp1252"},
    {{"windows-1253", 1253}, "cp1253 windows-1253 x-cp1253"},
    {{"windows-1254", 1254},
     "cp1254 csisolatin5 iso-8859-9 iso-ir-148 iso8859-9 iso88599 iso_8859-9 iso_8859-9:1989 l5 latin5 "
     "windows-1254 x-cp1254"},
    {{"windows-1255", 1255}, "cp1255 windows-1255 x-cp1255"},
    {{"windows-1256", 1256}, "cp1256 windows-1256 x-cp1256"},
    {{"windows-1257", 1257}, "cp1257 windows-1257 x-cp1257"},
    {{"windows-1258", 1258}, "cp1258 windows-1258 x-cp1258"},
    {{"x-mac-cyrillic", 10017}, "x-mac-cyrillic x-mac-ukrainian"},
    {{"GBK", 936}, "chinese csgb2312 csiso58gb231280 gb2312 gb_2312 gb_2312-80 gbk iso-ir-58 x-gbk"},
    {{"gb18030", 54936}, "gb18030"},
    {{"Big5", 950}, "big5 big5-hkscs cn-big5 csbig5 x-x-big5"},
    {{"EUC-JP", 20932}, "cseucpkdfmtjapanese euc-jp x-euc-jp"},
    {{"ISO-2022-JP", 50220}, "csiso2022jp iso-2022-jp"},
    {{"Shift_JIS", 932}, "csshiftjis ms932 ms_kanji shift-jis shift_jis sjis windows-31j x-sjis"},
    {{"EUC-KR", 949},
     "cseuckr csksc56011987 euc-kr iso-ir-149 korean ks_c_5601-1987 ks_c_5601-1989 ksc5601 ksc_5601 windows-949"},
    {{"replacement", 0}, "csiso2022kr hz-gb-2312 iso-2022-cn iso-2022-cn-ext iso-2022-kr replacement"},
    {{"UTF-16BE", 1201}, "unicodefffe utf-16be"},
    {{"UTF-16LE", 1200}, "csunicode iso-10646-ucs-2 ucs-2 unicode unicodefeff utf-16 utf-16le"},
    {{"x-user-defined", 0}, "x-user-defined"},
};

// The whitespace trimmed from both ends of a label: space, tab, line feed, form feed and carriage
// return. Vertical tab is not among them.
bool IsLabelSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

// Walks the list one space-separated entry at a time and compares whole entries, so "koi" matches
// the entry "koi" but not "koi8" or "koi8-r".
bool ListHasLabel(std::string_view labels, std::string_view label) {
  std::size_t at = 0;
  while (at < labels.size()) {
    std::size_t end = labels.find(' ', at);
    if (end == std::string_view::npos) end = labels.size();
    if (labels.substr(at, end - at) == label) return true;
    // Steps past the separating space. After the last entry, end equals the list's size, so at
    // passes the end and the loop stops.
    at = end + 1;
  }
  return false;
}

}  // namespace

// The label is trimmed before it is lowered, so "  Latin1\t" becomes "latin1" and finds the
// windows-1252 group.
const TCharsetEncoding* FindCharsetEncoding(std::string_view label) {
  while (!label.empty() && IsLabelSpace(label.front())) label.remove_prefix(1);
  while (!label.empty() && IsLabelSpace(label.back())) label.remove_suffix(1);
  // A label made only of spaces trims to empty and is refused here without a search.
  if (label.empty()) return nullptr;
  // Every label in the table is lowercase, so the search compares against a lowered copy.
  const std::string lower = AsciiLowerCase(label);
  // Groups are tried in table order. The pointer returned refers to the static table entry, so it
  // never dangles.
  for (const TLabelGroup& group : kLabelGroups)
    if (ListHasLabel(group.Labels, lower)) return &group.Encoding;
  return nullptr;
}

}  // namespace quorix
