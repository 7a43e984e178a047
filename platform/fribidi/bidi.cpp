// The bidirectional algorithm on GNU FriBidi, which is included here and
// nowhere else. FriBidi works on code points: the text is widened for it, and
// the levels it gives are spread back over the UTF-16 code units.

#include "platform/bidi.h"

#include <fribidi.h>

namespace quorix {

namespace {

// The code point that starts at text[i], and how many code units it takes.
FriBidiChar CodePointAt(std::u16string_view text, std::size_t i, std::size_t& units) {
  const char16_t c = text[i];
  units = 1;
  if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000) {
    units = 2;
    return 0x10000 + ((static_cast<FriBidiChar>(c) - 0xD800) << 10) + (static_cast<FriBidiChar>(text[i + 1]) - 0xDC00);
  }
  return c;
}

bool MovesText(FriBidiCharType type) {
  // Right-to-left letters, Arabic digits (which take a level of their own)
  // and every explicit embedding, override and isolate control.
  return FRIBIDI_IS_RTL(type) || FRIBIDI_IS_ARABIC(type) || FRIBIDI_IS_EXPLICIT(type) || FRIBIDI_IS_ISOLATE(type);
}

}  // namespace

bool NeedsBidiReordering(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    // Nothing below Hebrew reads right to left or is a control: Latin,
    // Greek and Cyrillic text is decided by this comparison alone.
    if (text[i] < 0x0590) {
      ++i;
      continue;
    }
    std::size_t units = 1;
    const FriBidiChar c = CodePointAt(text, i, units);
    if (MovesText(fribidi_get_bidi_type(c))) return true;
    i += units;
  }
  return false;
}

int ResolveBidiLevels(std::u16string_view text, TParagraphDirection direction, std::vector<std::uint8_t>& levels) {
  FriBidiParType base = FRIBIDI_PAR_ON;
  if (direction == TParagraphDirection::LeftToRight) base = FRIBIDI_PAR_LTR;
  if (direction == TParagraphDirection::RightToLeft) base = FRIBIDI_PAR_RTL;
  levels.clear();
  std::vector<FriBidiChar> codePoints;
  codePoints.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    std::size_t units = 1;
    codePoints.push_back(CodePointAt(text, i, units));
    i += units;
  }
  const auto length = static_cast<FriBidiStrIndex>(codePoints.size());
  std::vector<FriBidiCharType> types(codePoints.size());
  std::vector<FriBidiBracketType> brackets(codePoints.size());
  std::vector<FriBidiLevel> resolved(codePoints.size());
  fribidi_get_bidi_types(codePoints.data(), length, types.data());
  fribidi_get_bracket_types(codePoints.data(), length, types.data(), brackets.data());
  const bool done = length == 0 || fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), length, &base,
                                                                        resolved.data()) != 0;
  const int paragraphLevel = FRIBIDI_DIR_TO_LEVEL(base);
  if (!done) {
    // Out of memory: the paragraph shows in logical order.
    levels.assign(text.size(), static_cast<std::uint8_t>(paragraphLevel));
    return paragraphLevel;
  }
  levels.reserve(text.size());
  std::size_t k = 0;
  for (std::size_t i = 0; i < text.size(); ++k) {
    std::size_t units = 1;
    CodePointAt(text, i, units);
    levels.insert(levels.end(), units, static_cast<std::uint8_t>(resolved[k]));
    i += units;
  }
  return paragraphLevel;
}

bool HoldsOverriddenText(std::u16string_view text, bool RightToLeft) {
  for (std::size_t i = 0; i < text.size();) {
    std::size_t units = 1;
    const FriBidiCharType type = fribidi_get_bidi_type(CodePointAt(text, i, units));
    const bool against = RightToLeft ? (FRIBIDI_IS_LETTER(type) && !FRIBIDI_IS_RTL(type)) || FRIBIDI_IS_NUMBER(type)
                                     : FRIBIDI_IS_LETTER(type) && FRIBIDI_IS_RTL(type);
    if (against) return true;
    i += units;
  }
  return false;
}

bool IsBidiLineEndWhitespace(char16_t c) {
  const FriBidiCharType type = fribidi_get_bidi_type(c);
  return FRIBIDI_IS_EXPLICIT_OR_BN_OR_WS(type) || FRIBIDI_IS_ISOLATE(type);
}

}  // namespace quorix
