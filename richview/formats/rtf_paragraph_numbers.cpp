/*
 * Turns numbers into marker text and counts old-style numbered paragraphs. RtfNumberText writes a
 * number as digits, repeated letters or roman numerals. TRtfPnNumbering::Marker keeps one running
 * count for each outline level and one for the body level; it advances the count of the level it
 * is given, clears the deeper outline levels, and wraps the number in the level's Before and After
 * text. Break clears every count, so numbering starts again after an unnumbered paragraph.
 */
#include "richview/formats/rtf_paragraph_numbers.h"

#include <algorithm>

namespace quorix {

namespace {

constexpr char16_t kBullet = u'\u2022';

// Greedy: each value is taken as often as it still fits, largest first, so 1994 gives "m", "cm",
// "xc", "iv", which is "mcmxciv". The capitals come from the ASCII lowercase letter minus 32.
std::u16string Roman(int number, bool upper) {
  static const std::pair<int, const char*> kDigits[] = {{1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"},
                                                        {100, "c"},  {90, "xc"},  {50, "l"},  {40, "xl"},
                                                        {10, "x"},   {9, "ix"},   {5, "v"},   {4, "iv"},
                                                        {1, "i"}};
  std::u16string out;
  // Numbers beyond a few thousand have no roman form anyone reads.
  number = std::clamp(number, 1, 3999);
  for (const auto& [value, letters] : kDigits)
    for (; number >= value; number -= value)
      for (const char* c = letters; *c; ++c) out += static_cast<char16_t>(upper ? *c - 32 : *c);
  return out;
}

// 1 "a", 26 "z", 27 "aa", 28 "bb": letters repeat, as word processors count.
std::u16string Letters(int number, bool upper) {
  // The letter is chosen by (number - 1) % 26 and repeated (number - 1) / 26 + 1 times, so 28
  // gives index 1, "b", twice: "bb". The clamp keeps the result at 100 letters or fewer.
  number = std::clamp(number, 1, 26 * 100);
  const auto letter = static_cast<char16_t>((upper ? u'A' : u'a') + (number - 1) % 26);
  return std::u16string(static_cast<std::size_t>((number - 1) / 26 + 1), letter);
}

}  // namespace

std::u16string RtfNumberText(int Number, TRtfNumberStyle Style) {
  switch (Style) {
    case TRtfNumberStyle::UpperLetter: return Letters(Number, true);
    case TRtfNumberStyle::LowerLetter: return Letters(Number, false);
    case TRtfNumberStyle::UpperRoman: return Roman(Number, true);
    case TRtfNumberStyle::LowerRoman: return Roman(Number, false);
    case TRtfNumberStyle::Decimal: break;
  }
  // Decimal comes here, as does any style the switch does not return for. The ASCII digits of
  // std::to_string are widened one by one, so -3 gives "-3".
  std::u16string out;
  for (char c : std::to_string(Number)) out += static_cast<char16_t>(c);
  return out;
}

std::u16string TRtfPnNumbering::Marker(const TRtfPnLevel& Level) {
  if (Level.NoMarker) return {};
  if (Level.Bullet) return Level.Before.empty() ? std::u16string(1, kBullet) : Level.Before;
  // A level outside 1..kBodyLevel is clamped, so the index always falls inside counts_, which has
  // kBodyLevel + 1 entries.
  const auto level = static_cast<std::size_t>(std::clamp(Level.Level, 1, TRtfPnLevel::kBodyLevel));
  int& count = counts_[level];
  // A count of 0 means not counting. The first paragraph takes Start, with a negative start raised
  // to 0, and each later paragraph adds one.
  count = count == 0 ? std::max(Level.Start, 0) : count + 1;
  // Deeper outline levels start again under this paragraph.
  if (level < TRtfPnLevel::kBodyLevel)
    std::fill(counts_.begin() + static_cast<std::ptrdiff_t>(level) + 1, counts_.begin() + TRtfPnLevel::kBodyLevel, 0);
  return Level.Before + RtfNumberText(count, Level.Style) + Level.After;
}

void TRtfPnNumbering::Break() { counts_.fill(0); }

}  // namespace quorix
