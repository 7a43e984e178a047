/*
 * Presents the rich view's document to screen readers as one flat text plus a list of "parts", the
 * items a reader can move to. BuildMap walks the items in order, appending each item's text, a tab
 * or an object character, and records where each item's piece starts. Map caches the result until
 * DocumentChanged clears FMapValid or the item count no longer matches. OffsetOf and PositionOf
 * convert between item positions and text offsets through those pieces, and the caret, selection,
 * geometry and child queries all go through them. DocumentChanged diffs the new text against
 * FToldText, which is kept only while accessibility is active, to tell readers what was removed
 * and inserted. The editor subclass uses the editor's caret and adds text replacement.
 */
#include "richview/control/rich_view_accessible.h"

#include <algorithm>

#include "richview/control/control_data.h"
#include "richview/control/item_focus_p.h"
#include "richview/control/rich_view.h"
#include "richview/control/rich_view_edit.h"
#include "richview/document/item_info.h"
#include "richview/layout/character_hit.h"

namespace quorix {

namespace {

// Stands for each item that is neither text nor a tab, so each such item takes exactly one offset
// in the text.
constexpr char16_t kObjectCharacter = u'\uFFFC';

// The items a reader moves to on their own: what takes the keyboard focus
// (links), and pictures.
bool IsPart(const TCustomRVFormattedData& Data, int ItemNo) {
  // A focusable item is a part whatever its style; among the others, only pictures and bullets are
  // parts.
  if (RVItemAllowsFocus(Data, ItemNo)) return true;
  const int style = Data.GetItemStyle(ItemNo);
  return style == rvsPicture || style == rvsBullet;
}

// These are the link styles that draw their own image; Child reports that image as the link's
// picture.
bool HasOwnPicture(int Style) { return Style == rvsHotPicture || Style == rvsHotspot; }

// A Child of -1 and an Offset of 0 are used for events about the whole document; Text carries the
// removed or replaced text when there is any.
void Tell(TControl& Control, TAccessibleEventKind Kind, int Child = -1, int Offset = 0, UnicodeString Text = {}) {
  NotifyAccessible(Control, TAccessibleEvent{Kind, Child, Offset, std::move(Text)});
}

}  // namespace

TRVAccessibleText::TRVAccessibleText(TCustomRichView& View) : FView(View) {}

TRVAccessibleText::~TRVAccessibleText() = default;

UnicodeString TRVAccessibleText::Name() const { return FView.AccessibleName; }

// ---------------------------------------------------------------- the text

void TRVAccessibleText::BuildMap(TMap& Map) const {
  const TRichViewRVData& data = FView.RVData();
  // All three lists are emptied first, so rebuilding into the cached FMap starts from nothing.
  Map.Text.clear();
  Map.Pieces.clear();
  Map.Parts.clear();
  const int count = data.GetItemCount();
  Map.Pieces.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    // The line feed goes before each item that starts a line, never after the last one, so there
    // is no trailing line feed. For example, items "ab" and "cd" with the second on a new line
    // give "ab\ncd", with pieces starting at 0 and 3.
    if (i > 0 && data.IsFromNewLine(i)) Map.Text.push_back(u'\n');
    const int style = data.GetItemStyle(i);
    const int start = static_cast<int>(Map.Text.size());
    // Negative styles are non-text items, and each of them becomes one character.
    if (style >= 0) {
      Map.Text += data.GetItemTextW(i);
    } else {
      Map.Text.push_back(style == rvsTab ? u'\t' : kObjectCharacter);
    }
    // There is one piece per item, pushed in item order, so OffsetOf and Child can index Pieces by
    // item number.
    Map.Pieces.push_back({i, start, static_cast<int>(Map.Text.size()) - start});
    // Parts come out in ascending item order, which the binary search in PartIndexOfItem depends
    // on.
    if (IsPart(data, i)) Map.Parts.push_back(i);
  }
}

const TRVAccessibleText::TMap& TRVAccessibleText::Map() const {
  // An item count that changed behind our back means a change nobody told of.
  if (!FMapValid || static_cast<int>(FMap.Pieces.size()) != FView.RVData().GetItemCount()) {
    // Map is const but rebuilds the mutable FMap in place, so a reference taken earlier sees the
    // rebuilt contents.
    BuildMap(FMap);
    FMapValid = true;
  }
  return FMap;
}

UnicodeString TRVAccessibleText::Text() const {
  // What a reader has read is what the next change is told against.
  if (!FToldValid && AccessibilityActive()) {
    // The baseline is taken only on the first read while accessibility is active. A later
    // DocumentChanged then diffs against what a reader actually saw, even if no change had been
    // told yet.
    FToldText = Map().Text;
    FToldParts = static_cast<int>(Map().Parts.size());
    FToldValid = true;
  }
  return Map().Text;
}

int TRVAccessibleText::OffsetOf(const TRVItemPos& Pos) const {
  const TMap& map = Map();
  // An item number outside the map, such as the -1 of a missing caret, gives -1.
  if (Pos.ItemNo < 0 || Pos.ItemNo >= static_cast<int>(map.Pieces.size())) return -1;
  const TPiece& piece = map.Pieces[static_cast<std::size_t>(Pos.ItemNo)];
  // A text item counts from 1 before its first character, others 0 and 1.
  const int into = FView.RVData().GetItemStyle(Pos.ItemNo) >= 0 ? Pos.Offs - 1 : Pos.Offs;
  // For a text piece that starts at 3 and has length 2: Offs 1 gives 3, Offs 3 gives 5, and Offs 0
  // clamps to 3. A non-text piece of length 1 gives its start for Offs 0 and the point after its
  // character for Offs 1.
  return piece.Start + std::clamp(into, 0, piece.Length);
}

TRVItemPos TRVAccessibleText::PositionOf(int Offset) const {
  const TMap& map = Map();
  if (map.Pieces.empty()) return {};
  // Out-of-range offsets are clamped, so any offset past the end lands at the end of the text.
  Offset = std::clamp(Offset, 0, static_cast<int>(map.Text.size()));
  // The last piece that begins at or before the offset; a line end between
  // two pieces belongs to the end of the first.
  auto it = std::upper_bound(map.Pieces.begin(), map.Pieces.end(), Offset,
                             [](int offset, const TPiece& p) { return offset < p.Start; });
  // If no piece starts at or before the offset, the first piece is used.
  const TPiece& piece = it == map.Pieces.begin() ? map.Pieces.front() : *std::prev(it);
  const int into = std::clamp(Offset - piece.Start, 0, piece.Length);
  const bool text = FView.RVData().GetItemStyle(piece.ItemNo) >= 0;
  // This undoes OffsetOf's shift: text items count from 1, so into 0 becomes item offset 1.
  return {piece.ItemNo, text ? into + 1 : into};
}

// ---------------------------------------------------------------- caret and selection

TRVItemPos TRVAccessibleText::CaretPosition() const {
  // A page of links reads from the focused one; a selection from its end.
  const int focused = FView.FocusedItem();
  // A focused link is reported at its offset 0, which OffsetOf maps to the start of the link's
  // piece.
  if (focused >= 0) return {focused, 0};
  return FView.RVData().SelEnd;
}

int TRVAccessibleText::CaretOffset() const {
  const TRVItemPos caret = CaretPosition();
  // With no caret the result is -1, not a clamped offset.
  return caret.ItemNo < 0 ? -1 : OffsetOf(caret);
}

void TRVAccessibleText::SetCaretOffset(int Offset) {
  const TRVItemPos pos = PositionOf(Offset);
  // Here the caret can only be set by focusing an item; offsets that fall on items that cannot
  // take focus are ignored.
  if (RVItemAllowsFocus(FView.RVData(), pos.ItemNo)) FView.SetFocusedItem(pos.ItemNo);
}

std::vector<TAccessibleRange> TRVAccessibleText::Selections() const {
  if (!FView.SelectionExists()) return {};
  const TRichViewRVData& data = FView.RVData();
  // Ordered puts the earlier end first, so the reported range always has Start <= End however the
  // selection was made.
  const TRVItemRange range = TRVItemRange::Ordered(data.SelAnchor, data.SelEnd);
  return {{OffsetOf(range.From), OffsetOf(range.To)}};
}

void TRVAccessibleText::SetSelection(TAccessibleRange Range) {
  const TRVItemPos from = PositionOf(Range.Start);
  const TRVItemPos to = PositionOf(Range.End);
  // Nothing is selected when the start offset maps to no item.
  if (from.ItemNo < 0) return;
  FView.SetSelection(from, to);
}

// ---------------------------------------------------------------- where the text is

TRect TRVAccessibleText::CharacterRect(int Offset) const {
  const TMap& map = Map();
  // Offsets outside the text, and the map's own line feeds, which belong to no item character,
  // have no box.
  if (Offset < 0 || Offset >= static_cast<int>(map.Text.size()) || map.Text[static_cast<std::size_t>(Offset)] == u'\n')
    return {};
  const TRVItemPos pos = PositionOf(Offset);
  TRichViewRVData& data = FView.RVData();
  // Until the document is formatted there are no drawing items and so no geometry.
  if (pos.ItemNo < 0 || data.DrawItems.Count() == 0) return {};
  TRect box;
  if (data.GetItemStyle(pos.ItemNo) < 0) {
    // An item that is not text is one character, so its whole box is the character's box.
    box = RVItemBox(data, pos.ItemNo);
  } else {
    // The character's piece of the item as laid out, and how far along it
    // the character begins and ends.
    int d = -1;
    int offs = 0;
    // The item offset is mapped to the drawing item (the laid-out piece) that holds it and to an
    // offset within that piece. offs - 1 is then the character's index into that piece's ends.
    data.Item2DrawItem(pos.ItemNo, pos.Offs, d, offs);
    if (d < 0) return {};
    std::vector<int> ends = RV_CharacterEnds(data, d);
    int before = offs - 1;
    // Just after the end of one piece is the start of the next.
    if (before >= static_cast<int>(ends.size()) && d + 1 < data.DrawItems.Count() &&
        data.DrawItems[d + 1]->ItemNo == pos.ItemNo) {
      ++d;
      ends = RV_CharacterEnds(data, d);
      before = 0;
    }
    if (before < 0 || before >= static_cast<int>(ends.size())) return {};
    const TRVDrawLineInfo& di = *data.DrawItems[d];
    // ends holds each character's right end measured from the piece's start. For ends {7,14,20}
    // and before 1, the character spans 7 to 14.
    const int from = before == 0 ? 0 : ends[static_cast<std::size_t>(before - 1)];
    const int to = ends[static_cast<std::size_t>(before)];
    // An odd BiDi level means right-to-left: the span is measured back from the piece's right
    // edge. Left-to-right spans start after the piece's leading space.
    const bool rightToLeft = di.BiDiLevel % 2 == 1;
    const int x1 = rightToLeft ? di.Left + di.Width - to : di.Left + di.GetSpaceBefore() + from;
    const int x2 = rightToLeft ? di.Left + di.Width - from : di.Left + di.GetSpaceBefore() + to;
    box = Rect(x1, di.Top, x2, di.Top + di.Height);
  }
  if (box.IsEmpty()) return {};
  // Drawing items are in document coordinates; subtracting the scroll offsets gives client
  // coordinates. OffsetAtPoint adds the offsets back.
  OffsetRect(box, -data.GetHOffs(), -data.GetVOffs());
  return box;
}

int TRVAccessibleText::OffsetAtPoint(TPoint Point) const {
  TRichViewRVData& data = FView.RVData();
  if (data.DrawItems.Count() == 0) return -1;
  // The client point is moved into document coordinates before the hit test.
  const TRVCharacterHit hit = RV_FindCharacterAt(data, Point.X + data.GetHOffs(), Point.Y + data.GetVOffs());
  if (hit.ItemNo < 0) return -1;
  // A negative hit offset is taken as item offset 0; any other hit offset is shifted by one before
  // OffsetOf, the same shift OffsetOf undoes for text items.
  return OffsetOf({hit.ItemNo, hit.Offs < 0 ? 0 : hit.Offs + 1});
}

TAccessibleRange TRVAccessibleText::LineAt(int Offset) const {
  const TMap& map = Map();
  const int length = static_cast<int>(map.Text.size());
  TRichViewRVData& data = FView.RVData();
  // An unformatted document is reported as a single line covering all of the text.
  if (data.DrawItems.Count() == 0) return {0, length};
  const TRVItemPos pos = PositionOf(Offset);
  int d = -1;
  int offs = 0;
  // A text item is located by its offset; any other item by its first drawing item.
  if (data.GetItemStyle(pos.ItemNo) >= 0)
    data.Item2DrawItem(pos.ItemNo, pos.Offs, d, offs);
  else
    data.Item2FirstDrawItem(pos.ItemNo, d);
  if (d < 0) return {0, length};
  int first = d;
  int last = d;
  // first and last are widened to the drawing items that share d's line on screen.
  data.GetScreenLineBounds(d, first, last);
  TRVItemPos start;
  TRVItemPos end;
  // The line runs from the position before its first drawing item to the position after its last
  // one.
  data.DrawItem2Item(first, data.GetOffsBeforeDrawItem(first), start.ItemNo, start.Offs);
  data.DrawItem2Item(last, data.GetOffsAfterDrawItem(last), end.ItemNo, end.Offs);
  TAccessibleRange line{OffsetOf(start), OffsetOf(end)};
  // The line end of the last line of a paragraph is the line's.
  if (line.End < length && map.Text[static_cast<std::size_t>(line.End)] == u'\n') ++line.End;
  return line;
}

void TRVAccessibleText::ScrollToText(TAccessibleRange Range) {
  const TRVItemPos from = PositionOf(Range.Start);
  // Only the start of the range is scrolled into view.
  if (from.ItemNo >= 0) FView.ScrollPositionIntoView(from);
}

// ---------------------------------------------------------------- parts

int TRVAccessibleText::ChildCount() const { return static_cast<int>(Map().Parts.size()); }

TAccessibleChild TRVAccessibleText::Child(int Index) const {
  const TMap& map = Map();
  if (Index < 0 || Index >= static_cast<int>(map.Parts.size())) return {};
  const int item = map.Parts[static_cast<std::size_t>(Index)];
  TRichViewRVData& data = FView.RVData();
  const int style = data.GetItemStyle(item);
  const UnicodeString itemName = data.GetItemTextW(item);
  TAccessibleChild child;
  child.Rect = FView.ClientItemBox(item);
  // This links the child to its object character, or to the start of its text, within Text.
  child.TextOffset = map.Pieces[static_cast<std::size_t>(item)].Start;
  if (RVItemAllowsFocus(data, item)) {
    // A link reads as its hint says where it goes; without one, by its text.
    child.Role = arLink;
    child.Name = data.GetItemHint(&data, item, itemName);
    child.Action = u"jump";
    child.Focused = FView.FocusedItem() == item;
    child.HasPicture = HasOwnPicture(style);
    // The item's text is always given as the picture name, even when HasPicture is false.
    child.PictureName = itemName;
  } else {
    child.Role = arGraphic;
    UnicodeString hint;
    data.GetItem(item)->GetExtraStrProperty(rvespHint, hint);
    // A graphic is named by its item text; when that text is empty, its hint extra property is
    // used instead.
    child.Name = itemName.empty() ? hint : itemName;
  }
  return child;
}

bool TRVAccessibleText::DoChildAction(int Index) {
  const TMap& map = Map();
  if (Index < 0 || Index >= static_cast<int>(map.Parts.size())) return false;
  const int item = map.Parts[static_cast<std::size_t>(Index)];
  TRichViewRVData& data = FView.RVData();
  // Only link parts have an action; pictures report false.
  if (!RVItemAllowsFocus(data, item)) return false;
  data.GetItem(item)->Execute(&data);
  return true;
}

void TRVAccessibleText::FocusChild(int Index) {
  const TMap& map = Map();
  if (Index < 0 || Index >= static_cast<int>(map.Parts.size())) return;
  const int item = map.Parts[static_cast<std::size_t>(Index)];
  // The item is focused first and then scrolled to.
  FView.SetFocusedItem(item);
  FView.ScrollIntoView(item);
}

int TRVAccessibleText::PartIndexOfItem(int ItemNo) const {
  const std::vector<int>& parts = Map().Parts;
  // lower_bound relies on Parts being in ascending order. Items that are not parts, and -1 when
  // nothing is focused, give -1.
  const auto it = std::lower_bound(parts.begin(), parts.end(), ItemNo);
  return it != parts.end() && *it == ItemNo ? static_cast<int>(it - parts.begin()) : -1;
}

// ---------------------------------------------------------------- telling readers

void TRVAccessibleText::DocumentChanged() {
  // This is invalidated first so the Map call below rebuilds even when the item count has not
  // changed.
  FMapValid = false;
  if (!AccessibilityActive()) {
    // Nobody listens: there is nothing to compare the next change with.
    FToldValid = false;
    FCleared = false;
    return;
  }
  const TMap& map = Map();
  const UnicodeString& now = map.Text;
  const int parts = static_cast<int>(map.Parts.size());
  // With no baseline, readers are only told that all of the text and all of the parts changed.
  if (!FToldValid) {
    Tell(FView, aeTextUpdated);
    Tell(FView, aeChildrenChanged);
  } else if (now != FToldText) {
    // What went and what came: the text between the common beginning and the
    // common end.
    const std::size_t limit = std::min(now.size(), FToldText.size());
    std::size_t head = 0;
    while (head < limit && now[head] == FToldText[head]) ++head;
    std::size_t tail = 0;
    while (tail < limit - head && now[now.size() - 1 - tail] == FToldText[FToldText.size() - 1 - tail]) ++tail;
    const UnicodeString removed = FToldText.substr(head, FToldText.size() - head - tail);
    const UnicodeString inserted = now.substr(head, now.size() - head - tail);
    const int at = static_cast<int>(head);
    // When nothing matches at either end, the whole text was replaced; this is told as one update
    // that carries the old text.
    if (!removed.empty() && !inserted.empty() && head == 0 && tail == 0) {
      Tell(FView, aeTextUpdated, -1, 0, removed);
    } else {
      if (!removed.empty()) Tell(FView, aeTextRemoved, -1, at, removed);
      if (!inserted.empty()) Tell(FView, aeTextInserted, -1, at, inserted);
    }
    // Any change of text is also told as a change of children, since object characters may have
    // moved.
    Tell(FView, aeChildrenChanged);
  } else if (parts != FToldParts || FCleared) {
    // A page of smileys built anew for another group reads the same, one
    // object character a smiley: its links are new all the same.
    Tell(FView, aeChildrenChanged);
  }
  // The baseline is refreshed on every active call, including when nothing was told, and a pending
  // clear is used up.
  FToldText = now;
  FToldParts = parts;
  FToldValid = true;
  FCleared = false;
}

void TRVAccessibleText::SelectionChanged() {
  if (!AccessibilityActive()) return;
  // A caret that moves without selecting changes no selection.
  std::vector<TAccessibleRange> now = Selections();
  // FToldSelections starts empty, so the first selection that exists is always told.
  if (now != FToldSelections) Tell(FView, aeSelectionChanged);
  FToldSelections = std::move(now);
  // The caret move is told on every call; a missing caret is reported at offset 0.
  Tell(FView, aeCaretMoved, -1, std::max(CaretOffset(), 0));
}

void TRVAccessibleText::FocusChanged(bool Gained) {
  // Only gaining focus is told. A focused item that is not a part gives no event.
  if (!Gained || !AccessibilityActive()) return;
  const int part = PartIndexOfItem(FView.FocusedItem());
  if (part >= 0) Tell(FView, aeFocus, part);
}

void TRVAccessibleText::FocusedItemChanged() {
  if (!AccessibilityActive()) return;
  const int part = PartIndexOfItem(FView.FocusedItem());
  if (part < 0) return;
  // The focus event needs the control to hold the keyboard focus; the caret move is told either
  // way.
  if (FView.Focused()) Tell(FView, aeFocus, part);
  Tell(FView, aeCaretMoved, -1, std::max(CaretOffset(), 0));
}

// ---------------------------------------------------------------- the editor's

TRVEditAccessibleText::TRVEditAccessibleText(TRichViewEdit& Edit) : TRVAccessibleText(Edit), FEdit(Edit) {}

bool TRVEditAccessibleText::ReadOnly() const { return FEdit.ReadOnly(); }

// The editor's caret replaces the base rule of the focused link or the selection end.
TRVItemPos TRVEditAccessibleText::CaretPosition() const { return FEdit.CaretPos(); }

void TRVEditAccessibleText::SetCaretOffset(int Offset) {
  const TRVItemPos pos = PositionOf(Offset);
  // Unlike the base class, the caret can go to any item the offset maps to.
  if (pos.ItemNo >= 0) FEdit.SetCaretPos(pos);
}

void TRVEditAccessibleText::ReplaceText(TAccessibleRange Range, const UnicodeString& Text) {
  // A read-only editor ignores replacement entirely.
  if (FEdit.ReadOnly()) return;
  const TRVItemPos from = PositionOf(Range.Start);
  const TRVItemPos to = PositionOf(Range.End);
  // When the start maps to no item, the text is inserted at the editor's caret.
  if (from.ItemNo < 0) {
    if (!Text.empty()) FEdit.InsertText(Text);
    return;
  }
  // The range is selected first, so that the insertion or deletion that follows acts on it.
  FEdit.SetSelectionBounds(from.ItemNo, from.Offs, to.ItemNo, to.Offs);
  if (Text.empty()) {
    // Empty text over an empty range changes nothing.
    if (Range.End > Range.Start) FEdit.DeleteSelection();
  } else {
    FEdit.InsertText(Text);
  }
}

}  // namespace quorix
