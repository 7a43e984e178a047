/*
 * Turns character codes of the Symbol and Wingdings picture fonts into the Unicode characters
 * those fonts draw. A font family name is matched, ignoring ASCII case, to one of the two fonts. A
 * code then qualifies for mapping either as a byte value or in its private-use form, is reduced to
 * its low byte, and is looked up in that font's table. The tables are searched by binary search,
 * so each one must stay sorted by Code.
 */
#include "richview/formats/symbol_fonts.h"

#include <algorithm>

namespace quorix {

namespace {

// One table entry: the byte the font draws at, and the Unicode character it draws there.
struct TSymbolCode {
  unsigned char Code;
  char16_t Character;
};

// Symbol's letters and signs where they differ from the code's own letter.
constexpr TSymbolCode kSymbol[] = {
    {0x22, u'\u2200'}, {0x24, u'\u2203'}, {0x27, u'\u220B'}, {0x2A, u'\u2217'}, {0x2D, u'\u2212'},
    {0x40, u'\u2245'}, {0x41, u'\u0391'}, {0x42, u'\u0392'}, {0x43, u'\u03A7'}, {0x44, u'\u0394'},
    {0x45, u'\u0395'}, {0x46, u'\u03A6'}, {0x47, u'\u0393'}, {0x48, u'\u0397'}, {0x49, u'\u0399'},
    {0x4A, u'\u03D1'}, {0x4B, u'\u039A'}, {0x4C, u'\u039B'}, {0x4D, u'\u039C'}, {0x4E, u'\u039D'},
    {0x4F, u'\u039F'}, {0x50, u'\u03A0'}, {0x51, u'\u0398'}, {0x52, u'\u03A1'}, {0x53, u'\u03A3'},
    {0x54, u'\u03A4'}, {0x55, u'\u03A5'}, {0x56, u'\u03C2'}, {0x57, u'\u03A9'}, {0x58, u'\u039E'},
    {0x59, u'\u03A8'}, {0x5A, u'\u0396'}, {0x5C, u'\u2234'}, {0x5E, u'\u22A5'}, {0x61, u'\u03B1'},
    {0x62, u'\u03B2'}, {0x63, u'\u03C7'}, {0x64, u'\u03B4'}, {0x65, u'\u03B5'}, {0x66, u'\u03C6'},
    {0x67, u'\u03B3'}, {0x68, u'\u03B7'}, {0x69, u'\u03B9'}, {0x6A, u'\u03D5'}, {0x6B, u'\u03BA'},
    {0x6C, u'\u03BB'}, {0x6D, u'\u03BC'}, {0x6E, u'\u03BD'}, {0x6F, u'\u03BF'}, {0x70, u'\u03C0'},
    {0x71, u'\u03B8'}, {0x72, u'\u03C1'}, {0x73, u'\u03C3'}, {0x74, u'\u03C4'}, {0x75, u'\u03C5'},
    {0x76, u'\u03D6'}, {0x77, u'\u03C9'}, {0x78, u'\u03BE'}, {0x79, u'\u03C8'}, {0x7A, u'\u03B6'},
    {0x7E, u'\u223C'}, {0xA0, u'\u20AC'}, {0xA1, u'\u03D2'}, {0xA2, u'\u2032'}, {0xA3, u'\u2264'},
    {0xA4, u'\u2044'}, {0xA5, u'\u221E'}, {0xA6, u'\u0192'}, {0xA7, u'\u2663'}, {0xA8, u'\u2666'},
    {0xA9, u'\u2665'}, {0xAA, u'\u2660'}, {0xAB, u'\u2194'}, {0xAC, u'\u2190'}, {0xAD, u'\u2191'},
    {0xAE, u'\u2192'}, {0xAF, u'\u2193'}, {0xB0, u'\u00B0'}, {0xB1, u'\u00B1'}, {0xB2, u'\u2033'},
    {0xB3, u'\u2265'}, {0xB4, u'\u00D7'}, {0xB5, u'\u221D'}, {0xB6, u'\u2202'}, {0xB7, u'\u2022'},
    {0xB8, u'\u00F7'}, {0xB9, u'\u2260'}, {0xBA, u'\u2261'}, {0xBB, u'\u2248'}, {0xBC, u'\u2026'},
    {0xBF, u'\u21B5'}, {0xC0, u'\u2135'}, {0xC1, u'\u2111'}, {0xC2, u'\u211C'}, {0xC3, u'\u2118'},
    {0xC4, u'\u2297'}, {0xC5, u'\u2295'}, {0xC6, u'\u2205'}, {0xC7, u'\u2229'}, {0xC8, u'\u222A'},
    {0xC9, u'\u2283'}, {0xCA, u'\u2287'}, {0xCB, u'\u2284'}, {0xCC, u'\u2282'}, {0xCD, u'\u2286'},
    {0xCE, u'\u2208'}, {0xCF, u'\u2209'}, {0xD0, u'\u2220'}, {0xD1, u'\u2207'}, {0xD2, u'\u00AE'},
    {0xD3, u'\u00A9'}, {0xD4, u'\u2122'}, {0xD5, u'\u220F'}, {0xD6, u'\u221A'}, {0xD7, u'\u22C5'},
    {0xD8, u'\u00AC'}, {0xD9, u'\u2227'}, {0xDA, u'\u2228'}, {0xDB, u'\u21D4'}, {0xDC, u'\u21D0'},
    {0xDD, u'\u21D1'}, {0xDE, u'\u21D2'}, {0xDF, u'\u21D3'}, {0xE0, u'\u25CA'}, {0xE1, u'\u2329'},
    {0xE2, u'\u00AE'}, {0xE3, u'\u00A9'}, {0xE4, u'\u2122'}, {0xE5, u'\u2211'}, {0xF1, u'\u232A'},
    {0xF2, u'\u222B'},
};

// Wingdings' bullets, boxes, ticks and arrows as lists use them, and a few
// common pictures; the rest has no character everyone's fonts draw.
constexpr TSymbolCode kWingdings[] = {
    {0x22, u'\u2702'}, {0x28, u'\u260E'}, {0x2A, u'\u2709'}, {0x36, u'\u231B'}, {0x37, u'\u2328'},
    {0x45, u'\u261C'}, {0x46, u'\u261E'}, {0x4A, u'\u263A'}, {0x4C, u'\u2639'}, {0x4E, u'\u2620'},
    {0x52, u'\u263C'}, {0x54, u'\u2744'}, {0x5B, u'\u262F'}, {0x6C, u'\u25CF'}, {0x6D, u'\u274D'},
    {0x6E, u'\u25A0'}, {0x6F, u'\u25A1'}, {0x71, u'\u2751'}, {0x72, u'\u2752'}, {0x73, u'\u2B27'},
    {0x74, u'\u29EB'}, {0x75, u'\u25C6'}, {0x76, u'\u2756'}, {0x77, u'\u2B25'}, {0x78, u'\u2327'},
    {0x7A, u'\u2318'}, {0x9F, u'\u2022'}, {0xA1, u'\u25CB'}, {0xA7, u'\u25AA'}, {0xA8, u'\u25FB'},
    {0xAB, u'\u2605'}, {0xD8, u'\u27A2'}, {0xE8, u'\u2794'}, {0xFB, u'\u2717'}, {0xFC, u'\u2713'},
    {0xFD, u'\u2612'}, {0xFE, u'\u2611'},
};

// lower_bound requires the table to be sorted ascending by Code. A code the table lacks lands on
// the next larger entry, or on the end; that entry's Code differs, so otherwise is returned.
template <std::size_t N>
char16_t Look(const TSymbolCode (&table)[N], unsigned char code, char16_t otherwise) {
  const auto* end = table + N;
  const auto* it = std::lower_bound(table, end, code, [](const TSymbolCode& e, unsigned char c) { return e.Code < c; });
  return it != end && it->Code == code ? it->Character : otherwise;
}

// Only the ASCII letters A to Z are folded to lower case, and the lengths must match, so "SYMBOL"
// matches "Symbol" but "Symbol " with a trailing space does not.
bool SameLetters(std::u16string_view a, std::u16string_view b) {
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 32) : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char16_t x, char16_t y) {
           return lower(x) == lower(y);
         });
}

}  // namespace

// Only the whole family name counts; a name that merely contains "Symbol" returns None.
TSymbolFont SymbolFontOfName(std::u16string_view Name) {
  if (SameLetters(Name, u"Symbol")) return TSymbolFont::Symbol;
  if (SameLetters(Name, u"Wingdings")) return TSymbolFont::Wingdings;
  return TSymbolFont::None;
}

char16_t SymbolFontCharacter(TSymbolFont Font, char16_t Code) {
  // The private-use form runs from U+F020 to U+F0FF, the byte range 0x20 to 0xFF moved up by
  // 0xF000.
  const bool privateUse = Code >= 0xF020 && Code <= 0xF0FF;
  // A code outside the private-use block comes back unchanged when the font is None or the code
  // lies outside 0x20 to 0xFF. So with None only the private-use form goes on, and it reaches the
  // Symbol table.
  if (!privateUse && (Font == TSymbolFont::None || Code < 0x20 || Code > 0xFF)) return Code;
  // Both forms reduce to the same byte; for example, U+F0B7 and 0xB7 both look up 0xB7.
  const auto byte = static_cast<unsigned char>(Code & 0xFF);
  // For Wingdings, a code the table lacks comes back exactly as given, private-use form included.
  // For Symbol and for None, a private-use code whose byte is below 0x7F and missing from the
  // table becomes the plain byte (for example, U+F031 becomes U+0031); any other miss comes back
  // as given.
  if (Font == TSymbolFont::Wingdings) return Look(kWingdings, byte, Code);
  // Symbol draws the ASCII codes its table leaves out (digits, brackets,
  // punctuation) as themselves.
  return Look(kSymbol, byte, privateUse && byte < 0x7F ? static_cast<char16_t>(byte) : Code);
}

}  // namespace quorix
