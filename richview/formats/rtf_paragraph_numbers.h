#pragma once
// Paragraph numbers as RTF wrote them before list tables: every numbered
// paragraph carries a {\*\pn ...} group saying its level, how its number is
// written and the text around it. Writers of that time also put the marker
// they drew into a {\pntext ...} group, but older and hand-made files leave
// it out; the reader then makes the marker from the \pn group, counting the
// paragraphs as they come.
#include <array>
#include <string>

namespace quorix {

enum class TRtfNumberStyle { Decimal, UpperLetter, LowerLetter, UpperRoman, LowerRoman };

/// What one paragraph's {\*\pn ...} group says.
struct TRtfPnLevel {
  /// Outline level 1-9 (\pnlvlN), or kBodyLevel for \pnlvlbody.
  int Level = kBodyLevel;
  bool Bullet = false;    ///< \pnlvlblt: a bullet, no number
  bool NoMarker = false;  ///< \pnlvlcont: the paragraph goes on without a marker
  TRtfNumberStyle Style = TRtfNumberStyle::Decimal;
  int Start = 1;            ///< \pnstart
  std::u16string Before;    ///< {\pntxtb ...}: a bullet's character, or the text before a number
  std::u16string After;     ///< {\pntxta ...}: the text after a number

  static constexpr int kBodyLevel = 10;
};

/// Counts numbered paragraphs level by level.
class TRtfPnNumbering {
 public:
  /// The marker of the next paragraph numbered as Level says (empty for
  /// \pnlvlcont); counts it. A level's numbers go on while numbered
  /// paragraphs follow one another; an outline level starts again under
  /// each paragraph of a higher level.
  std::u16string Marker(const TRtfPnLevel& Level);
  /// A paragraph without numbering ends every count.
  void Break();

 private:
  std::array<int, TRtfPnLevel::kBodyLevel + 1> counts_{};  // 0: not counting
};

/// A number written in Style: 4 as "4", "D", "d", "IV" or "iv".
std::u16string RtfNumberText(int Number, TRtfNumberStyle Style);

}  // namespace quorix
