#pragma once
// The embedding levels of the paragraph being formatted: the bidirectional
// algorithm run once over the paragraph's logical text (its text items one
// after another, any other item as one object replacement character), kept
// per item so that line formatting can cut its pieces where the level
// changes and order each line by the levels.

#include <cstdint>
#include <string_view>
#include <vector>

#include "richview/styles/style_types.h"

namespace quorix {

// What stands for a picture or any other item that is not text.
inline constexpr char16_t kObjectReplacementCharacter = 0xFFFC;

class TRVParagraphLevels {
 public:
  // Forgets the paragraph: every level reads 0.
  void Clear();
  // The paragraph of ItemCount items from FirstItemNo on, shown in logical
  // order: every level 0.
  void Unordered(int FirstItemNo, int ItemCount);
  // The paragraph of items FirstItemNo, FirstItemNo + 1, ... whose texts are
  // Texts (in that order), read as Mode says: left to right or right to left;
  // rvbdUnspecified leaves the paragraph unordered (every level 0), as does a
  // left-to-right paragraph with nothing in it that reads right to left or
  // changes the order.
  void Resolve(int FirstItemNo, const std::vector<std::u16string_view>& Texts, TRVBiDiMode Mode);

  // Whether item ItemNo belongs to the paragraph resolved last.
  bool Holds(int ItemNo) const { return ItemNo >= firstItemNo_ && ItemNo - firstItemNo_ < itemCount_; }
  // Whether any level differs from 0.
  bool Active() const { return active_; }
  int ParagraphLevel() const { return paragraphLevel_; }
  // The level of character Index (0-based) of item ItemNo; of a non-text
  // item with Index 0.
  std::uint8_t Level(int ItemNo, int Index) const;
  // The end (exclusive, at most To) of the run of characters of item ItemNo
  // from From on that share the level of character From.
  int RunEnd(int ItemNo, int From, int To) const;

 private:
  bool active_ = false;
  int paragraphLevel_ = 0;
  int firstItemNo_ = 0;
  int itemCount_ = 0;
  std::vector<int> starts_;  // where each item's text begins; one more at the end
  std::vector<std::uint8_t> levels_;
};

}  // namespace quorix
