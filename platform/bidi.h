#pragma once
// The Unicode bidirectional algorithm over one paragraph of text: the
// embedding level of every character, which the layout cuts its drawing
// pieces by and orders a line's pieces with.

#include <cstdint>
#include <string_view>
#include <vector>

namespace quorix {

// The controls that force a direction on what they enclose, and the one that
// ends them.
inline constexpr char16_t kLeftToRightOverride = 0x202D;
inline constexpr char16_t kRightToLeftOverride = 0x202E;
inline constexpr char16_t kPopDirectionalFormatting = 0x202C;

// The direction a paragraph is read in: stated, or that of its first strong
// character (left to right when it has none).
enum class TParagraphDirection { LeftToRight, RightToLeft, FirstStrong };

// Whether the text holds something that reads right to left or changes the
// order explicitly: a right-to-left letter, or an embedding, override or
// isolate control (U+202A-U+202E, U+2066-U+2069). Text without one shows in
// logical order in a left-to-right paragraph, so the algorithm is skipped.
bool NeedsBidiReordering(std::u16string_view text);

// Resolves the levels of a paragraph of text, one per UTF-16 code unit
// (both halves of a surrogate pair take the pair's level), with the
// whitespace before a tab and at the paragraph's end already back at the
// paragraph's level. Characters the algorithm takes out of the text (the
// explicit controls, the boundary neutrals) take the level of what is around
// them. Returns the paragraph's level: 0 left to right, 1 right to left.
int ResolveBidiLevels(std::u16string_view text, TParagraphDirection direction, std::vector<std::uint8_t>& levels);

// Whether text resolved to one level holds something only an override puts
// there: at an odd level (RightToLeft) a left-to-right letter or a digit, at
// an even one a right-to-left letter. A shaper left to its own algorithm would
// turn such text back; it must be told to keep the level's direction.
bool HoldsOverriddenText(std::u16string_view text, bool RightToLeft);

// Whether the character goes back to the paragraph's level when it ends a
// line: whitespace, the isolate controls, and the characters the algorithm
// takes out of the text.
bool IsBidiLineEndWhitespace(char16_t c);

}  // namespace quorix
