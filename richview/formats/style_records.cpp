/*
 * Writes and reads the text-style and paragraph-style records as a bare run of fields in one fixed
 * order, with nothing but that order to mark where a field ends. Each Read function must therefore
 * take the same fields, at the same widths and in the same order, as its Write counterpart.
 * Reading bounds each number and enum through the reader's Int, Enum and Count, and each set
 * through ReadSet, naming what is read. Paragraph tab stops are collected first, sorted by
 * position and only then put into the style.
 */
#include "richview/formats/style_records.h"

#include <algorithm>
#include <vector>

namespace quorix {

namespace {

// Bounds of the numbers that size what is drawn: a value outside them is
// damage, not a style anyone draws with.
constexpr int kMaxFontSize = 1000;
// Bounds vertical shifts and character scales, both read as percentages from 0 or 1 up to this
// value.
constexpr int kMaxPercent = 1000;
// Bounds indents, spacing, tab positions and rectangle offsets; kMaxFontSize also bounds character
// spacing and border widths.
constexpr int kMaxDistance = 16384;

// Writes the four sides as 32-bit integers in the order Left, Top, Right, Bottom, which ReadRect
// reads back in the same order.
void WriteRect(TRVByteWriter& out, const TRVRect& r) {
  out.I32(r.Left);
  out.I32(r.Top);
  out.I32(r.Right);
  out.I32(r.Bottom);
}

// Each side may be negative, down to -kMaxDistance, so an offset can move an edge either way.
void ReadRect(TRVByteReader& in, TRVRect& r) {
  r.Left = in.Int(-kMaxDistance, kMaxDistance, "an offset");
  r.Top = in.Int(-kMaxDistance, kMaxDistance, "an offset");
  r.Right = in.Int(-kMaxDistance, kMaxDistance, "an offset");
  r.Bottom = in.Int(-kMaxDistance, kMaxDistance, "an offset");
}

// The offset is taken before the bits are read, so a failure points at the start of the set and
// not past it.
template <class TSetType>
TSetType ReadSet(TRVByteReader& in, unsigned long long mask) {
  const std::size_t at = in.Offset();
  const std::uint32_t bits = in.U32();
  // Any bit outside mask is refused; for example, with mask 0xF the bits 0x12 leave 0x10, so the
  // set fails.
  if ((bits & ~mask) != 0) in.FailAt(at, "a set with members this version does not know");
  return TSetType::FromMask(bits);
}

}  // namespace

// Fields are written in exactly the order ReadTextStyleRecord reads them; enums go as one byte and
// sets as 32-bit masks.
void WriteTextStyleRecord(TRVByteWriter& out, const TFontInfo& s) {
  out.Text(s.StyleName);
  out.Text(s.FontName);
  out.I32(s.Size);
  out.I32(s.Charset);
  out.U32(static_cast<std::uint32_t>(s.Style.ToMask()));
  out.U32(static_cast<std::uint32_t>(s.StyleEx.ToMask()));
  out.I32(s.VShift);
  out.I32(s.Color);
  out.I32(s.BackColor);
  out.I32(s.HoverColor);
  out.I32(s.HoverBackColor);
  out.U32(static_cast<std::uint32_t>(s.HoverEffects.ToMask()));
  out.Bool(s.Jump);
  out.I32(s.JumpCursor);
  out.I32(s.CharScale);
  out.I32(s.CharSpacing);
  // Enums are narrowed to a byte, and the reader bounds them with Enum.
  out.U8(static_cast<std::uint8_t>(s.BiDiMode));
  out.U8(static_cast<std::uint8_t>(s.SubSuperScriptType));
  out.U32(static_cast<std::uint32_t>(s.Protection.ToMask()));
  out.U32(static_cast<std::uint32_t>(s.Options.ToMask()));
  out.U8(static_cast<std::uint8_t>(s.UnderlineType));
  out.I32(s.UnderlineColor);
  out.I32(s.HoverUnderlineColor);
  out.I32(s.NextStyleNo);
  out.Bool(s.Unicode);
}

void ReadTextStyleRecord(TRVByteReader& in, TFontInfo& s) {
  s.StyleName = in.Text("the style's name");
  s.FontName = in.Text("the font's name");
  // A size of zero or less is refused, as is anything above kMaxFontSize.
  s.Size = in.Int(1, kMaxFontSize, "a font size");
  s.Charset = in.I32();
  // Only the low four bits may be set in the style mask, and only the low three in StyleEx.
  s.Style = ReadSet<TFontStyles>(in, 0xF);
  s.StyleEx = ReadSet<TRVFontStylesEx>(in, 0x7);
  // Raised only, as an item's shift (see the item records).
  s.VShift = in.Int(0, kMaxPercent, "a vertical shift");
  s.Color = in.I32();
  s.BackColor = in.I32();
  s.HoverColor = in.I32();
  s.HoverBackColor = in.I32();
  s.HoverEffects = ReadSet<TRVHoverEffects>(in, 0x1);
  s.Jump = in.Bool();
  s.JumpCursor = in.I32();
  s.CharScale = in.Int(1, kMaxPercent, "a character scale");
  s.CharSpacing = in.Int(-kMaxFontSize, kMaxFontSize, "a character spacing");
  // The bound given to Enum is one past the last known value, so any value up to rvbdRightToLeft
  // is accepted.
  s.BiDiMode = static_cast<TRVBiDiMode>(in.Enum(rvbdRightToLeft + 1, "a reading order"));
  s.SubSuperScriptType = static_cast<TRVSubSuperScriptType>(in.Enum(rvsssSuperScript + 1, "a script position"));
  // The mask covers every bit from 0 up to and including rvprStickToBottom's position, so a
  // protection option added after it fails the read.
  s.Protection = ReadSet<TRVProtectOptions>(in, (1u << (rvprStickToBottom + 1)) - 1);
  s.Options = ReadSet<TRVTextOptions>(in, 0x3);
  s.UnderlineType = static_cast<TRVUnderlineType>(in.Enum(rvutThickDashDotDotted + 1, "an underline type"));
  s.UnderlineColor = in.I32();
  s.HoverUnderlineColor = in.I32();
  s.NextStyleNo = in.I32();
  s.Unicode = in.Bool();
}

void WriteParaStyleRecord(TRVByteWriter& out, const TParaInfo& s) {
  out.Text(s.StyleName);
  out.I32(s.FirstIndent);
  out.I32(s.LeftIndent);
  out.I32(s.RightIndent);
  out.I32(s.SpaceBefore);
  out.I32(s.SpaceAfter);
  out.U8(static_cast<std::uint8_t>(s.Alignment));
  out.I32(s.LineSpacing);
  out.U8(static_cast<std::uint8_t>(s.LineSpacingType));
  out.U32(static_cast<std::uint32_t>(s.Options.ToMask()));
  out.U8(static_cast<std::uint8_t>(s.BiDiMode));
  out.U8(static_cast<std::uint8_t>(s.Border.Style));
  out.I32(s.Border.Color);
  out.I32(s.Border.Width);
  out.I32(s.Border.InternalWidth);
  const TRVBooleanRect& v = s.Border.VisibleBorders;
  // The visible sides are packed as Left 1, Top 2, Right 4, Bottom 8; for example, Left and Bottom
  // visible give 9.
  out.U8(static_cast<std::uint8_t>((v.Left ? 1 : 0) | (v.Top ? 2 : 0) | (v.Right ? 4 : 0) | (v.Bottom ? 8 : 0)));
  WriteRect(out, s.Border.BorderOffsets);
  out.I32(s.Background.Color);
  WriteRect(out, s.Background.BorderOffsets);
  // The stop count comes first, then each stop's position, alignment byte and leader, in that
  // order.
  out.U32(static_cast<std::uint32_t>(s.Tabs.Count()));
  for (int i = 0; i < s.Tabs.Count(); ++i) {
    const TRVTabInfo& tab = s.Tabs.Items(i);
    out.I32(tab.GetPosition());
    out.U8(static_cast<std::uint8_t>(tab.Align));
    out.Text(tab.Leader);
  }
  out.I32(s.NextParaNo);
  out.I32(s.DefStyleNo);
}

void ReadParaStyleRecord(TRVByteReader& in, TParaInfo& s) {
  s.StyleName = in.Text("the style's name");
  // A hanging first line may reach back past the left indent, as the
  // readers of other formats and the editor let it: the layout keeps it on
  // the page, so the file keeps what it was given.
  s.FirstIndent = in.Int(-kMaxDistance, kMaxDistance, "a first indent");
  // Unlike the first indent, the left and right indents and the spaces before and after must not
  // be negative.
  s.LeftIndent = in.Int(0, kMaxDistance, "a left indent");
  s.RightIndent = in.Int(0, kMaxDistance, "a right indent");
  s.SpaceBefore = in.Int(0, kMaxDistance, "a space before");
  s.SpaceAfter = in.Int(0, kMaxDistance, "a space after");
  s.Alignment = static_cast<TRVAlignment>(in.Enum(rvaJustify + 1, "an alignment"));
  // Line spacing may be negative, within ±kMaxDistance.
  s.LineSpacing = in.Int(-kMaxDistance, kMaxDistance, "a line spacing");
  s.LineSpacingType = static_cast<TRVLineSpacingType>(in.Enum(rvlsLineHeightExact + 1, "a line spacing type"));
  s.Options = ReadSet<TRVParaOptions>(in, (1u << (rvpaoWidowOrphanControl + 1)) - 1);
  s.BiDiMode = static_cast<TRVBiDiMode>(in.Enum(rvbdRightToLeft + 1, "a reading order"));
  s.Border.Style = static_cast<TRVBorderStyle>(in.Enum(rvbThickOutside + 1, "a border style"));
  s.Border.Color = in.I32();
  // Border width and gap are bounded by the font-size limit, not the distance limit.
  s.Border.Width = in.Int(0, kMaxFontSize, "a border width");
  s.Border.InternalWidth = in.Int(0, kMaxFontSize, "a border gap");
  // Enum(16) accepts 0 through 15, exactly the four side bits that WriteParaStyleRecord packs.
  const int sides = in.Enum(16, "the visible sides of a border");
  s.Border.VisibleBorders.SetValues(sides & 1, sides & 2, sides & 4, sides & 8);
  ReadRect(in, s.Border.BorderOffsets);
  s.Background.Color = in.I32();
  ReadRect(in, s.Background.BorderOffsets);
  // A stop takes at least a position, an alignment and an empty leader.
  const std::uint32_t tabs = in.Count(9, "tab stops");
  struct TStop {
    int Position;
    TRVTabAlign Align;
    UnicodeString Leader;
  };
  // Stops go into a local list, so s.Tabs is cleared only after every stop has been read.
  std::vector<TStop> stops;
  for (std::uint32_t i = 0; i < tabs; ++i) {
    const int position = in.Int(0, kMaxDistance, "a tab position");
    const auto align = static_cast<TRVTabAlign>(in.Enum(rvtaCenter + 1, "a tab alignment"));
    stops.push_back({position, align, in.Text("a tab leader")});
  }
  // Sorted once here, so that stops in any order cost no more than stops in
  // order; of stops at one position the last one read is kept.
  std::stable_sort(stops.begin(), stops.end(), [](const TStop& a, const TStop& b) { return a.Position < b.Position; });
  // Clearing drops any tabs the style held before the read, so only the stops read here remain.
  s.Tabs.Clear();
  for (TStop& stop : stops) s.Tabs.Add(stop.Position, stop.Align, stop.Leader);
  // The next paragraph and default style numbers are taken as read, without a range check.
  s.NextParaNo = in.I32();
  s.DefStyleNo = in.I32();
}

}  // namespace quorix
