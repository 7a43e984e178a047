/*
 * Turns the read-only viewer into an editor by adding caret placement and blinking, key and mouse
 * navigation, typing, input-method composition, item insertion, style changes and undo/redo. Every
 * document change goes through Edit. Edit runs a function against a TRVEditRecorder, files the
 * recorded undo operation in the history as one step together with the selection before and after,
 * and then calls AfterChange to reformat the touched items and place the caret. Composition text
 * is inserted through its own recorder, and its undo operation is held apart in FPreeditRemoval.
 * DropPreedit applies that operation before keys, clicks, focus loss and edits, so a composition
 * never reaches the history. The caret is SelEnd clamped to its item. A pending text style lasts
 * only while the caret stays at FPendingAt, and FCaretColumn keeps the horizontal place across
 * vertical moves.
 */
#include "richview/control/rich_view_edit.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "platform/input.h"
#include "platform/text.h"
#include "richview/control/caret_steps.h"
#include "richview/control/control_data.h"
#include "richview/control/rich_view_accessible.h"
#include "richview/control/undo_history.h"
#include "richview/document/break_item.h"
#include "richview/document/document_edits.h"
#include "richview/document/picture_items.h"
#include "richview/document/tab_item.h"
#include "richview/layout/character_hit.h"
#include "richview/styles/rv_style.h"

namespace quorix {

TRichViewEdit::TRichViewEdit(TWinControl* parent)
    : TRichView(parent), FHistory(std::make_unique<TRVUndoHistory>()) {
  SetAccessibleText(std::make_unique<TRVEditAccessibleText>(*this));
  SetAcceptsInputMethod(true);
  SetAcceptDrops(true);
}

// Stops both timers this control starts.
TRichViewEdit::~TRichViewEdit() {
  KillTimer(kRVCaretTimer);
  KillTimer(kRVDropScrollTimer);
}

void TRichViewEdit::ClearTemporal() {
  TRichView::ClearTemporal();
  // The composition went with the document.
  FPreeditRemoval.reset();
  // Undo steps hold item positions of the document just cleared.
  ClearUndo();
  FPendingTextStyle = -1;
  FCaretColumn = -1;
}

void TRichViewEdit::SetReadOnly(bool Value) {
  // The composition is removed before the flag is set, and read-only turns the input method off.
  if (Value) DropPreedit();
  FReadOnly = Value;
  SetAcceptsInputMethod(!Value);
}

void TRichViewEdit::SetModified(bool Value) {
  // AfterChange later recomputes FModified from the history's saved point, so the history must
  // agree with this flag.
  FModified = Value;
  FHistory->SetSaved(Value);
}

int TRichViewEdit::UndoLimit() const { return FHistory->Limit(); }

void TRichViewEdit::SetUndoLimit(int Value) { FHistory->SetLimit(Value); }

bool TRichViewEdit::CanUndo() const { return FHistory->CanUndo(); }

bool TRichViewEdit::CanRedo() const { return FHistory->CanRedo(); }

// ---------------------------------------------------------------- the caret

TRVItemPos TRichViewEdit::CaretPos() const {
  const TRichViewRVData& data = RVData();
  const int count = data.GetItemCount();
  if (count == 0) return {};
  const TRVItemPos end = data.SelEnd;
  if (end.ItemNo < 0 || end.ItemNo >= count) return {0, data.GetOffsBeforeItem(0)};
  return {end.ItemNo, std::clamp(end.Offs, data.GetOffsBeforeItem(end.ItemNo), data.GetOffsAfterItem(end.ItemNo))};
}

void TRichViewEdit::SetCaretPos(TRVItemPos Pos) { MoveCaret(Pos, Pos); }

int TRichViewEdit::CurTextStyleNo() const {
  const TRVItemPos caret = CaretPos();
  // A style applied with no selection holds only while the caret has not moved from where it was
  // applied.
  if (FPendingTextStyle >= 0 && caret == FPendingAt) return FPendingTextStyle;
  if (caret.ItemNo < 0) return 0;
  const TRichViewRVData& data = RVData();
  // The style of the text before the caret: at a text item's start, the
  // text item before it on the line, if any.
  int item = caret.ItemNo;
  if (data.GetItemStyle(item) >= 0 && caret.Offs <= 1 && item > 0 && !data.IsFromNewLine(item) &&
      data.GetItemStyle(item - 1) >= 0)
    --item;
  // A non-text item such as a tab gives its associated text style, else style 0. For example, a
  // caret at offset 1 of text item 5 that continues the line of text item 4 takes item 4's style.
  if (data.GetItemStyle(item) >= 0) return data.GetItem(item)->StyleNo;
  const int associated = data.GetItem(item)->GetAssociatedTextStyleNo();
  return associated >= 0 ? associated : 0;
}

int TRichViewEdit::CurParaStyleNo() const {
  const TRVItemPos caret = CaretPos();
  return caret.ItemNo < 0 ? 0 : RVData().GetItemPara(caret.ItemNo);
}

// Returns the caret's one-pixel-wide box in document coordinates; CaretRect subtracts the scroll
// offsets.
TRect TRichViewEdit::CaretBox(const TRVItemPos& Pos) {
  TRichViewRVData& data = RVData();
  const TRVStyle* sheet = Style();
  if (Pos.ItemNo < 0 || data.DrawItems.Count() == 0) {
    // With no items, the height comes from text style 0's point size at 96 pixels per inch, plus
    // 2. For example, a size of 10 gives 10*96/72 = 13, so the box is 15 pixels high; with no
    // style sheet it is 16.
    const int height = sheet ? std::max(sheet->TextStyles[0].Size * 96 / 72, 1) + 2 : 16;
    return Rect(LeftMargin(), TopMargin(), LeftMargin() + 1, TopMargin() + height);
  }
  int d = -1;
  int offs = 0;
  const bool text = data.GetItemStyle(Pos.ItemNo) >= 0;
  CaretPlace(Pos, d, offs);
  // The position has no drawing item, so an empty box is returned and callers skip drawing.
  if (d < 0) return {};
  if (text) TakeLowerLevelSide(d, offs);
  const TRVDrawLineInfo& di = *data.DrawItems[d];
  const bool rightToLeft = di.BiDiLevel % 2 == 1;
  // For a non-text item, offset 0 is the side before it. That is the left edge on a left-to-right
  // piece and the right edge on an odd (right-to-left) level, where offset 0 with level 1 gives
  // Left + Width. For text, the 1-based piece offset is made 0-based.
  const int x = !text ? (Pos.Offs == 0) != rightToLeft ? di.Left : di.Left + di.Width
                      : RV_PieceCaretX(data, d, offs - 1);
  return Rect(x, di.Top, x + 1, di.Top + std::max(di.Height, 1));
}

TRect TRichViewEdit::CaretRect() {
  TRect box = CaretBox(CaretPos());
  OffsetRect(box, -RVData().GetHOffs(), -RVData().GetVOffs());
  return box;
}

// The caret is hidden while text is selected, in the blink's off phase, or without focus.
bool TRichViewEdit::CaretShown() const { return FCaretOn && Focused() && !SelectionExists(); }

// Repaints the old and new caret places, turns the blink phase on, and reports the place to the
// input method. It then restarts the timer so that the caret stays visible for a full period after
// each move. Without focus, or with a blink time of zero or less, the timer stops.
void TRichViewEdit::RestartCaret() {
  if (!FCaretDrawn.IsEmpty()) InvalidateRect(FCaretDrawn);
  FCaretOn = true;
  const TRect now = CaretRect();
  if (!now.IsEmpty()) InvalidateRect(now);
  SetInputCaretRect(now);
  const int blink = CaretBlinkTime();
  if (Focused() && blink > 0)
    SetTimer(kRVCaretTimer, blink);
  else
    KillTimer(kRVCaretTimer);
}

void TRichViewEdit::MoveCaret(const TRVItemPos& Anchor, const TRVItemPos& End, bool KeepColumn, bool AtLineEnd) {
  if (!KeepColumn) FCaretColumn = -1;
  // The line-end choice is set before the selection, so the box that RestartCaret computes already
  // uses it.
  FCaretAtLineEnd = AtLineEnd;
  SetSelection(Anchor, End);
  ScrollPositionIntoView(End);
  RestartCaret();
}

void TRichViewEdit::Paint() {
  TRichView::Paint();
  PaintPreeditUnderline();
  PaintEditMarks();
  // Cleared every paint and set only when the caret is actually painted, so the blink's off phase
  // erases only a box that is on screen.
  FCaretDrawn = {};
  if (!CaretShown() || !Style()) return;
  const TRect box = CaretRect();
  if (box.IsEmpty()) return;
  TCanvas& canvas = Canvas();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = ColorToRGB(Style()->TextStyles[CurTextStyleNo()].Color);
  canvas.FillRect(box);
  FCaretDrawn = box;
}

void TRichViewEdit::FocusChanged(bool Gained) {
  // An input method commits what it wants kept before the focus goes.
  if (!Gained) DropPreedit();
  TRichView::FocusChanged(Gained);
  // Starts or stops blinking to match the new focus state.
  RestartCaret();
}

void TRichViewEdit::Timer(int Id) {
  if (Id == kRVDropScrollTimer) {
    DropScrollTick();
    return;
  }
  if (Id != kRVCaretTimer) {
    TRichView::Timer(Id);
    return;
  }
  FCaretOn = !FCaretOn;
  // The on phase repaints where the caret is now; the off phase repaints where it was last drawn.
  const TRect box = FCaretOn ? CaretRect() : FCaretDrawn;
  if (!box.IsEmpty()) InvalidateRect(box);
}

void TRichViewEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  DropPreedit();
  // Frame-resize and drag handling take the click first; if either consumes it, the selection
  // stays unchanged.
  if (ResizeMouseDown(Button, Shift, X, Y) || DragMouseDown(Button, Shift, X, Y)) return;
  TRichView::MouseDown(Button, Shift, X, Y);
  // The base class may place the selection inside a character cluster, so both ends are snapped to
  // cluster boundaries.
  SnapSelectionToClusters();
  FCaretColumn = -1;
  // A click picks which side of a line broken inside a word the caret shows on, judged by the
  // click's Y in document coordinates.
  KeepCaretOnLineAt(Y + RVData().GetVOffs());
  RestartCaret();
}

void TRichViewEdit::MouseMove(TShiftState Shift, int X, int Y) {
  if (ResizeMouseMove(Shift, X, Y) || DragMouseMove(Shift, X, Y)) return;
  const TRVItemPos before = RVData().SelEnd;
  TRichView::MouseMove(Shift, X, Y);
  // Snapping and restarting the caret happen only when the selection end moved, so plain pointer
  // motion does not reset the blink.
  if (!(RVData().SelEnd == before)) {
    SnapSelectionToClusters();
    KeepCaretOnLineAt(Y + RVData().GetVOffs());
    RestartCaret();
  }
}

void TRichViewEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (ResizeMouseUp(Button, Shift, X, Y) || DragMouseUp(Button, X, Y)) return;
  TRichView::MouseUp(Button, Shift, X, Y);
}

TRVCaretSteps TRichViewEdit::Steps() const {
  // Built from the current data on each call, because edits change the items that the steps walk.
  return TRVCaretSteps(RVData(), [this](char16_t c) { return IsDelimiter(c); });
}

void TRichViewEdit::SnapSelectionToClusters() {
  const TRVCaretSteps steps = Steps();
  const TRVItemPos anchor = steps.ClusterBoundary(RVData().SelAnchor);
  const TRVItemPos end = steps.ClusterBoundary(RVData().SelEnd);
  // The selection is set again only if snapping moved an end.
  if (!(anchor == RVData().SelAnchor) || !(end == RVData().SelEnd)) SetSelection(anchor, end);
}

// ---------------------------------------------------------------- moving

void TRichViewEdit::CaretPlace(const TRVItemPos& Pos, int& DItemNo, int& DItemOffs) const {
  const TRichViewRVData& data = RVData();
  DItemNo = -1;
  DItemOffs = 0;
  if (Pos.ItemNo < 0 || Pos.ItemNo >= data.GetItemCount() || data.DrawItems.Count() == 0) return;
  if (data.GetItemStyle(Pos.ItemNo) < 0) {
    data.Item2FirstDrawItem(Pos.ItemNo, DItemNo);
    return;
  }
  data.Item2DrawItem(Pos.ItemNo, Pos.Offs, DItemNo, DItemOffs);
  // A line broken inside a word (or in a script written without spaces):
  // the end of this piece is the start of the next one, on the next line.
  if (FCaretAtLineEnd || DItemNo < 0 || DItemNo + 1 >= data.DrawItems.Count()) return;
  const TRVDrawLineInfo& piece = *data.DrawItems[DItemNo];
  const TRVDrawLineInfo& next = *data.DrawItems[DItemNo + 1];
  // For example, a piece of Length 7 gives DItemOffs 8 at its end. If the next piece of the same
  // item starts a new line at that same item offset, the caret is drawn at offset 1 of that next
  // piece.
  if (next.ItemNo == Pos.ItemNo && next.FromNewLine && next.Offs == Pos.Offs && DItemOffs == piece.Length + 1) {
    ++DItemNo;
    DItemOffs = 1;
  }
}

void TRichViewEdit::TakeLowerLevelSide(int& DItemNo, int& DItemOffs) const {
  // Where two text pieces of different levels meet on a line, one position
  // has two places on the screen: the end of the one piece and the start of
  // the other. The caret goes beside the piece nearer the paragraph's own
  // direction (the lower level), as the toolkit puts it inside a line of
  // mixed runs, so that it stands where typed text of the paragraph's
  // direction appears.
  const TRichViewRVData& data = RVData();
  const TRVDrawLineInfo& piece = *data.DrawItems[DItemNo];
  // Both pieces must be text, and the later of the two must not start a new line, so that they
  // share one screen line.
  auto textOnLine = [&](int k) {
    return k >= 0 && k < data.DrawItems.Count() && data.GetDrawItemStyle(k) >= 0 &&
           data.DrawItems[std::max(k, DItemNo)]->FromNewLine == 0;
  };
  // For example, at the end of a level-1 piece that is followed on the line by a level-0 piece,
  // the caret moves to offset 1 of the level-0 piece.
  if (DItemOffs == piece.Length + 1 && textOnLine(DItemNo + 1) &&
      data.DrawItems[DItemNo + 1]->BiDiLevel < piece.BiDiLevel) {
    ++DItemNo;
    DItemOffs = 1;
  } else if (DItemOffs == 1 && textOnLine(DItemNo - 1) && data.DrawItems[DItemNo - 1]->BiDiLevel < piece.BiDiLevel) {
    --DItemNo;
    DItemOffs = data.DrawItems[DItemNo]->Length + 1;
  }
}

// Computes the caret box both at the next line's start and at this line's end, and keeps whichever
// is nearer Y; a box containing Y has distance 0. A tie keeps the next line's start. For example,
// with Y=50, a next-line box spanning 40..55 and an end box spanning 20..35, the caret stays at
// the next line's start. Returns whether the choice changed.
bool TRichViewEdit::KeepCaretOnLineAt(int Y) {
  const bool was = FCaretAtLineEnd;
  FCaretAtLineEnd = false;
  const TRect next = CaretBox(CaretPos());
  FCaretAtLineEnd = true;
  const TRect end = CaretBox(CaretPos());
  const auto away = [Y](const TRect& r) {
    return r.IsEmpty() ? INT_MAX : Y < r.Top ? r.Top - Y : Y >= r.Bottom ? Y - r.Bottom + 1 : 0;
  };
  // Both boxes are one for any position but a line's end inside a word.
  FCaretAtLineEnd = away(end) < away(next);
  return FCaretAtLineEnd != was;
}

int TRichViewEdit::CaretDrawItem() const {
  int d = -1;
  int offs = 0;
  CaretPlace(CaretPos(), d, offs);
  return d;
}

bool TRichViewEdit::CaretInRightToLeft() const {
  const TRVItemPos caret = CaretPos();
  const TRVStyle* sheet = Style();
  if (caret.ItemNo < 0 || !sheet) return false;
  // The paragraph style's own reading order, else the control's.
  const TRVBiDiMode own = sheet->ParaStyles[RVData().GetItemPara(caret.ItemNo)].BiDiMode;
  return (own != rvbdUnspecified ? own : GetBiDiMode()) == rvbdRightToLeft;
}

// Finds where a movement key takes the caret without moving it. It returns false for keys that are
// not movement keys and for moves with no target. Vertical keys also store FCaretColumn and
// FTargetLineY, and page keys scroll.
bool TRichViewEdit::MoveTarget(int Key, TShiftState Shift, TRVItemPos& Target) {
  TRichViewRVData& data = RVData();
  const int count = data.GetItemCount();
  if (count == 0) return false;
  const bool ctrl = Shift.Contains(ssCtrl);
  const TRVItemPos caret = CaretPos();
  switch (Key) {
    case VK_LEFT:
    case VK_RIGHT: {
      // Logically, as the toolkit's own editors move by default: forward
      // with the arrow that points where the paragraph reads, through runs
      // of the other direction too (where the caret then moves against the
      // arrow on the screen). Moving by the piece's own direction instead
      // would turn back at the start of every such run.
      const bool forward = (Key == VK_RIGHT) != CaretInRightToLeft();
      // A plain arrow with a selection collapses it to the selection's end in the direction of
      // travel.
      if (!Shift.Contains(ssShift) && SelectionExists()) {
        const TRVItemRange sel = data.SelectionRange();
        Target = forward ? sel.To : sel.From;
        return true;
      }
      const TRVCaretSteps steps = Steps();
      if (ctrl)
        Target = forward ? steps.NextWord(caret) : steps.PrevWord(caret);
      else
        Target = forward ? steps.Next(caret) : steps.Prev(caret);
      return true;
    }
    case VK_HOME:
    case VK_END: {
      if (ctrl) {
        const TRVItemRange whole = TRVItemRange::Whole(data);
        Target = Key == VK_HOME ? whole.From : whole.To;
        return true;
      }
      // Uses the screen line the caret is drawn on, so End at a line broken inside a word depends
      // on FCaretAtLineEnd.
      const int d = CaretDrawItem();
      if (d < 0) return false;
      int first = 0;
      int last = 0;
      data.GetScreenLineBounds(d, first, last);
      // A line's drawing items stand in logical order, whatever order
      // they are drawn in: its first is where the line's text begins.
      int item = 0;
      int itemOffs = 0;
      if (Key == VK_HOME)
        data.DrawItem2Item(first, data.GetOffsBeforeDrawItem(first), item, itemOffs);
      else
        data.DrawItem2Item(last, data.GetOffsAfterDrawItem(last), item, itemOffs);
      Target = {item, itemOffs};
      return true;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT: {
      const TRect box = CaretBox(caret);
      if (box.IsEmpty()) return false;
      // A stored column keeps the x of the first vertical move. Going down through a short line
      // and on to a longer one therefore returns to the original x.
      const int column = FCaretColumn >= 0 ? FCaretColumn : box.Left;
      int y;
      if (Key == VK_UP || Key == VK_DOWN) {
        int d = data.FindDrawItemAtPos(box.Left, box.Top);
        if (d < 0) d = data.GetDrawItemNo(box.Top, 3);
        if (d < 0) return false;
        int first = 0;
        int last = 0;
        data.GetScreenLineBounds(std::clamp(d, 0, data.DrawItems.Count() - 1), first, last);
        if (Key == VK_UP) {
          // There is no line above the first one, so Up there does nothing.
          if (first == 0) return false;
          data.GetScreenLineBounds(first - 1, first, last);
        } else {
          if (last + 1 >= data.DrawItems.Count()) return false;
          data.GetScreenLineBounds(last + 1, first, last);
        }
        // Aims at the middle of the adjacent line.
        y = data.DrawItems[first]->Top + data.DrawItems[first]->Height / 2;
      } else {
        // A page is the client height less the caret's height, at least 1. For example, a client
        // height of 400 and a caret of 20 give 380.
        const int page = std::max(ClientHeight() - box.Height(), 1);
        y = (Key == VK_PRIOR ? box.Top - page : box.Bottom + page);
        y = std::clamp(y, 0, std::max(data.DocumentHeight - 1, 0));
      }
      Target = data.PositionAt(column, y);
      // The column is stored even when no position is found, so the next vertical key keeps it.
      FCaretColumn = column;
      FTargetLineY = y;
      if (Target.ItemNo < 0) return false;
      // The page goes with the caret.
      if (Key == VK_PRIOR || Key == VK_NEXT) {
        const int step = std::max(VSmallStep, 1);
        // Scrolls by the distance from the caret's middle to the target y, in small-step units.
        // For example, 380 pixels with a step of 10 scrolls 38 steps.
        SetVScrollPos(VPos() + (y - (box.Top + box.Bottom) / 2) / step);
      }
      return true;
    }
    default:
      return false;
  }
}

// ---------------------------------------------------------------- keys and text

void TRichViewEdit::KeyDown(int& Key, TShiftState Shift) {
  DropPreedit();
  // Ctrl together with Alt does not count as Ctrl in this method.
  const bool ctrl = Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
  const bool shift = Shift.Contains(ssShift);
  // Undo and redo.
  if (ctrl && (Key == 'Z' || Key == 'Y')) {
    // Ctrl+Y and Ctrl+Shift+Z redo; Ctrl+Z undoes.
    if (Key == 'Y' || shift)
      Redo();
    else
      Undo();
    // Setting Key to 0 marks the key as handled, so the base class does not see it.
    Key = 0;
    return;
  }
  TRVItemPos target;
  const int moveKey = Key;
  if (MoveTarget(moveKey, Shift, target)) {
    const bool vertical = moveKey == VK_UP || moveKey == VK_DOWN || moveKey == VK_PRIOR || moveKey == VK_NEXT;
    // Shift extends from the existing anchor, or from the caret when there is no anchor; without
    // Shift the selection collapses to the target.
    const TRVItemPos anchor = shift ? (RVData().SelAnchor.ItemNo >= 0 ? RVData().SelAnchor : CaretPos()) : target;
    // Vertical moves keep the column, and only a plain End leaves the caret at the end of its
    // screen line.
    MoveCaret(anchor, target, vertical, moveKey == VK_END && !Shift.Contains(ssCtrl));
    // After Up or Down, the caret's side of a line broken inside a word is chosen by the line that
    // was aimed at.
    if (vertical && KeepCaretOnLineAt(FTargetLineY)) RestartCaret();
    Key = 0;
    return;
  }
  if (ClipboardKey(Key, Shift)) {
    Key = 0;
    return;
  }
  switch (Key) {
    case VK_INSERT:
      if (Shift.Empty()) {
        // Insert with no modifier toggles overwrite mode, which TypeText uses.
        FOverwrite = !FOverwrite;
        Key = 0;
        return;
      }
      break;
    case VK_BACK:
      if (!Shift.Contains(ssAlt)) {
        // Ctrl makes Backspace delete a word.
        DeleteKey(false, ctrl);
        Key = 0;
        return;
      }
      break;
    case VK_DELETE:
      if (Shift.Empty() || ctrl) {
        DeleteKey(true, ctrl);
        Key = 0;
        return;
      }
      break;
    case VK_RETURN:
      // Return with Shift inserts a line break, otherwise it splits the paragraph; either way the
      // selection is replaced. The key is consumed even in read-only mode.
      if (!FReadOnly && !ctrl) {
        // Read before the edit, because deleting the selection could change the style found at the
        // caret.
        const int style = CurTextStyleNo();
        if (shift)
          Edit([&](TRVEditRecorder& r) {
            return RV_InsertLineBreak(r, RV_DeleteRange(r, RVData().SelectionRange()), style);
          });
        else
          Edit([&](TRVEditRecorder& r) {
            return RV_SplitParagraph(r, RV_DeleteRange(r, RVData().SelectionRange()), style);
          });
      }
      Key = 0;
      return;
    case VK_TAB:
      if (!FReadOnly && Shift.Empty()) {
        auto tab = std::make_unique<TRVTabItemInfo>(&RVData());
        // The tab carries the current text style, so CurTextStyleNo still finds it when the caret
        // stands just after the tab.
        tab->SetAssociatedTextStyleNo(CurTextStyleNo());
        InsertItem({}, std::move(tab));
        Key = 0;
        return;
      }
      break;
    default:
      break;
  }
  // Keys not handled here go to the viewer.
  TRichView::KeyDown(Key, Shift);
}

bool TRichViewEdit::KeyPress(const UnicodeString& Text) {
  // Returning false in read-only mode leaves the text unhandled.
  if (FReadOnly) return false;
  TypeText(Text);
  return true;
}

void TRichViewEdit::InputMethodText(const UnicodeString& Commit, const UnicodeString& Preedit) {
  if (FReadOnly) return;
  // What the input method finishes is typed in place of what it showed.
  DropPreedit();
  if (!Commit.empty()) TypeText(Commit);
  if (!Preedit.empty()) ShowPreedit(Preedit);
}

// The composition is a real insertion into the document. Its undo operation is kept aside instead
// of being filed in the history.
void TRichViewEdit::ShowPreedit(const UnicodeString& Preedit) {
  // A composition replaces the selection as its text will.
  if (SelectionExists()) DeleteSelection();
  TRichViewRVData& data = RVData();
  const int style = CurTextStyleNo();
  const TRVItemPos at = data.GetItemCount() > 0 ? CaretPos() : TRVItemPos{};
  TRVEditRecorder rec(data);
  const TRVItemPos end = RV_InsertText(rec, at, Preedit, style);
  // If the insertion recorded nothing, no composition is kept, so DropPreedit has nothing to undo.
  if (rec.Empty()) return;
  FPreeditRemoval = rec.TakeUndo();
  FPreeditStart = at;
  FPreeditEnd = end;
  ReformatAfterEdit(rec.Touched());
  MoveCaret(end, end);
}

void TRichViewEdit::DropPreedit() {
  if (!FPreeditRemoval) return;
  TRVTouchedItems touched;
  // The touched items are collected before the removal changes the document.
  FPreeditRemoval->Touches(touched);
  // The member is emptied before the removal is applied, so a nested DropPreedit, for example
  // through MoveCaret, finds nothing to remove.
  const TRVEditOperationPtr removal = std::move(FPreeditRemoval);
  removal->Apply(RVData());
  ReformatAfterEdit(touched);
  // Back where the composition began: a style applied there still holds.
  MoveCaret(FPreeditStart, FPreeditStart);
}

// Draws a one-pixel line at the bottom of each cluster of the composition. A stretch is drawn only
// where two consecutive caret boxes share a top, so nothing is drawn across a line break.
void TRichViewEdit::PaintPreeditUnderline() {
  if (!FPreeditRemoval || !Style()) return;
  TCanvas& canvas = Canvas();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = ColorToRGB(Style()->TextStyles[CurTextStyleNo()].Color);
  // From one caret place to the next: each cluster's stretch, on its own line.
  const TRVCaretSteps steps = Steps();
  TRVItemPos p = FPreeditStart;
  TRect from = CaretBox(p);
  while (!(p == FPreeditEnd)) {
    const TRVItemPos next = steps.Next(p);
    // Stops if a step does not advance, which keeps the loop finite.
    if (next == p) break;
    const TRect to = CaretBox(next);
    if (!from.IsEmpty() && !to.IsEmpty() && to.Top == from.Top) {
      TRect line = Rect(std::min(from.Left, to.Left), from.Bottom - 1, std::max(from.Left, to.Left), from.Bottom);
      OffsetRect(line, -RVData().GetHOffs(), -RVData().GetVOffs());
      canvas.FillRect(line);
    }
    p = next;
    from = to;
  }
}

void TRichViewEdit::TypeText(const UnicodeString& Text) {
  if (FReadOnly || Text.empty()) return;
  const int style = CurTextStyleNo();
  // The history receives whether the text ends in a delimiter.
  const bool endsInSpace = IsDelimiter(Text.back());
  // Overwrite applies only without a selection; typing over a selection just replaces it.
  const bool overwrite = FOverwrite && !SelectionExists();
  Edit(
      [&](TRVEditRecorder& r) {
        TRVItemPos at = RV_DeleteRange(r, RVData().SelectionRange());
        const TRVCaretSteps steps = Steps();
        // Overwrite first deletes one cluster after the insertion point, unless the caret is at
        // the end where there is no character after it.
        if (overwrite && steps.CharAfter(at) != 0) at = RV_DeleteRange(r, {at, steps.Next(at)});
        return RV_InsertText(r, at, Text, style);
      },
      true, endsInSpace);
}

// Deletes the selection if there is one, else one cluster or, with Word set, one word in the
// chosen direction.
void TRichViewEdit::DeleteKey(bool Forward, bool Word) {
  if (FReadOnly) return;
  if (SelectionExists()) {
    DeleteSelection();
    return;
  }
  const TRVItemPos caret = CaretPos();
  if (caret.ItemNo < 0) return;
  const TRVCaretSteps steps = Steps();
  TRVItemPos other = Forward ? (Word ? steps.NextWord(caret) : steps.Next(caret))
                             : (Word ? steps.PrevWord(caret) : steps.Prev(caret));
  if (other == caret) return;
  // A full-width item (a break) beside the caret goes whole.
  const TRichViewRVData& data = RVData();
  // A full-width item, such as a break, next to the caret is deleted whole.
  if (other.ItemNo != caret.ItemNo && data.GetItem(other.ItemNo)->GetBoolValue(rvbpFullWidth))
    other = Forward ? TRVItemPos{other.ItemNo, 1} : TRVItemPos{other.ItemNo, 0};
  // If a range crosses into a full-width item, it is cut down to that item alone. For example, a
  // range that starts at offset 0 of a break and reaches into the next item deletes only the
  // break.
  TRVItemRange range = TRVItemRange::Ordered(caret, other);
  if (range.From.ItemNo != range.To.ItemNo && data.GetItem(range.From.ItemNo)->GetBoolValue(rvbpFullWidth) &&
      range.From.Offs == 0)
    range.To = {range.From.ItemNo, 1};
  if (range.From.ItemNo != range.To.ItemNo && data.GetItem(range.To.ItemNo)->GetBoolValue(rvbpFullWidth) &&
      range.To.Offs == 1)
    range.From = {range.To.ItemNo, 0};
  Edit([&](TRVEditRecorder& r) { return RV_DeleteRange(r, range); });
}

void TRichViewEdit::DeleteSelection() {
  if (FReadOnly || !SelectionExists()) return;
  Edit([&](TRVEditRecorder& r) { return RV_DeleteRange(r, RVData().SelectionRange()); });
}

void TRichViewEdit::InsertText(const UnicodeString& Text) {
  if (FReadOnly) return;
  const int style = CurTextStyleNo();
  Edit([&](TRVEditRecorder& r) {
    // The selection is deleted first, and the text goes where the deletion left the caret.
    return RV_InsertText(r, RV_DeleteRange(r, RVData().SelectionRange()), Text, style);
  });
}

// Ownership of the item passes into the edit function.
void TRichViewEdit::InsertItem(const TRVRawByteString& Text, std::unique_ptr<TCustomRVItemInfo> Item) {
  if (FReadOnly) return;
  Edit([&](TRVEditRecorder& r) {
    return RV_InsertItem(r, RV_DeleteRange(r, RVData().SelectionRange()), Text, std::move(Item));
  });
}

void TRichViewEdit::InsertPicture(const TRVAnsiString& Name, std::unique_ptr<TGraphic> Picture, TRVVAlign VAlign) {
  InsertItem(Name, std::make_unique<TRVGraphicItemInfo>(&RVData(), std::move(Picture), VAlign));
}

void TRichViewEdit::InsertHotPicture(const TRVAnsiString& Name, std::unique_ptr<TGraphic> Picture,
                                     TRVVAlign VAlign) {
  InsertItem(Name, std::make_unique<TRVHotGraphicItemInfo>(&RVData(), std::move(Picture), VAlign));
}

void TRichViewEdit::InsertBreak(std::uint8_t Width, TRVBreakStyle Style, TColor Color) {
  InsertItem({}, std::make_unique<TRVBreakItemInfo>(&RVData(), Width, Style, Color));
}

// ---------------------------------------------------------------- formatting

namespace {

// The style Change makes of style BaseStyle of Styles: BaseStyle itself when
// it changes nothing, else an equal style the sheet has, else one added to
// the sheet through the recorder, so that undo takes it out again.
template <class TAddOp, class TInfo, class TCollection>
int FindOrAddStyle(TRVEditRecorder& Rec, TCollection& Styles, int BaseStyle,
                   const std::function<void(TInfo&)>& Change) {
  auto wanted = std::make_unique<TInfo>();
  wanted->Assign(Styles[BaseStyle]);
  Change(*wanted);
  // Assign followed by Change produced nothing new, so the base style is used.
  if (Styles[BaseStyle].IsEqual(*wanted, {})) return BaseStyle;
  for (int i = 0; i < Styles.Count(); ++i)
    if (Styles[i].IsEqual(*wanted, {})) return i;
  // The added style takes the next index. With 5 styles in the sheet, the new one is number 5.
  const int number = Styles.Count();
  Rec.Do(std::make_unique<TAddOp>(std::move(wanted)));
  return number;
}

}  // namespace

int TRichViewEdit::FindOrAddTextStyle(TRVEditRecorder& Rec, int BaseStyle,
                                      const std::function<void(TFontInfo&)>& Change) {
  // Callers reach this only inside Edit, which returns early without a style sheet.
  return FindOrAddStyle<TRVAddTextStyleOp>(Rec, Style()->TextStyles, BaseStyle, Change);
}

int TRichViewEdit::FindOrAddParaStyle(TRVEditRecorder& Rec, int BaseStyle,
                                      const std::function<void(TParaInfo&)>& Change) {
  return FindOrAddStyle<TRVAddParaStyleOp>(Rec, Style()->ParaStyles, BaseStyle, Change);
}

void TRichViewEdit::ApplyTextStyle(int StyleNo) {
  if (FReadOnly) return;
  // With no selection, the style waits for the next typing at the caret.
  if (!SelectionExists()) {
    FPendingTextStyle = StyleNo;
    FPendingAt = CaretPos();
    return;
  }
  TRVItemRange applied;
  Edit([&](TRVEditRecorder& r) {
    applied = RV_ApplyTextStyle(r, RVData().SelectionRange(), [&](int) { return StyleNo; });
    return applied.To;
  });
  // Selects the restyled range; the edit's own caret move collapsed it.
  MoveCaret(applied.From, applied.To);
}

void TRichViewEdit::ApplyStyleConversion(const std::function<void(TFontInfo&)>& Change) {
  if (FReadOnly || !Style()) return;
  if (!SelectionExists()) {
    // The style typed next; it joins the sheet only when something is typed in it.
    TRVStyle& sheet = *Style();
    TFontInfo wanted;
    wanted.Assign(sheet.TextStyles[CurTextStyleNo()]);
    Change(wanted);
    int found = -1;
    for (int i = 0; i < sheet.TextStyles.Count() && found < 0; ++i)
      if (sheet.TextStyles[i].IsEqual(wanted, {})) found = i;
    if (found < 0) {
      // Added now, with its own undo step, so that undo leaves the sheet as it was.
      Edit([&](TRVEditRecorder& r) {
        found = FindOrAddTextStyle(r, CurTextStyleNo(), Change);
        return CaretPos();
      });
    }
    // Set after Edit, because AfterChange clears any pending style.
    FPendingTextStyle = found;
    FPendingAt = CaretPos();
    return;
  }
  TRVItemRange applied;
  Edit([&](TRVEditRecorder& r) {
    applied = RV_ApplyTextStyle(r, RVData().SelectionRange(),
                                [&](int StyleNo) { return FindOrAddTextStyle(r, StyleNo, Change); });
    return applied.To;
  });
  MoveCaret(applied.From, applied.To);
}

void TRichViewEdit::ApplyParaStyle(int ParaNo) {
  // Copies the whole paragraph style through the conversion, so an equal style already in the
  // sheet is reused.
  ApplyParaConversion([&, ParaNo](TParaInfo& Info) { Info.Assign(Style()->ParaStyles[ParaNo]); });
}

void TRichViewEdit::ApplyParaConversion(const std::function<void(TParaInfo&)>& Change) {
  if (FReadOnly || !Style() || RVData().GetItemCount() == 0) return;
  // Without an anchor the range is just the caret's paragraph.
  const TRVItemPos anchor = RVData().SelAnchor.ItemNo >= 0 ? RVData().SelAnchor : CaretPos();
  const TRVItemPos end = CaretPos();
  Edit([&](TRVEditRecorder& r) {
    RV_ApplyParaStyle(r, TRVItemRange::Ordered(anchor, end),
                      [&](int ParaNo) { return FindOrAddParaStyle(r, ParaNo, Change); });
    return end;
  });
  // Restores the selection that the edit collapsed.
  MoveCaret(anchor, end);
}

// ---------------------------------------------------------------- undo and redo

void TRichViewEdit::Edit(const std::function<TRVItemPos(TRVEditRecorder&)>& EditFn, bool Typing, bool EndsInSpace) {
  if (FReadOnly || !Style()) return;
  DropPreedit();
  TRichViewRVData& data = RVData();
  // An edit starts from positions the document has.
  if (data.GetItemCount() > 0) {
    const TRVItemPos caret = CaretPos();
    if (data.SelAnchor.ItemNo < 0 || data.SelAnchor.ItemNo >= data.GetItemCount()) data.SelAnchor = caret;
    data.SelEnd = caret;
  }
  const TRVItemPos anchorBefore = data.SelAnchor;
  const TRVItemPos endBefore = data.SelEnd;
  // Taken before the change, so the old handles are repainted after it.
  const TRect handles = HandlesArea();
  TRVEditRecorder rec(data);
  TRVItemPos caret;
  try {
    caret = EditFn(rec);
  } catch (...) {
    // Whatever was done before the failure is taken back.
    if (!rec.Empty()) rec.TakeUndo()->Apply(data);
    // Touched items are not known after a failure, so the whole document is reformatted.
    ReformatAfterEdit(TRVTouchedItems{0, data.GetItemCount() - 1, 0, true});
    throw;
  }
  if (rec.Empty()) return;
  TRVUndoStep step;
  step.Change = rec.TakeUndo();
  step.AnchorBefore = anchorBefore;
  step.EndBefore = endBefore;
  step.AnchorAfter = caret;
  // After the edit the selection is collapsed to the caret.
  step.EndAfter = caret;
  step.Typing = Typing;
  step.EndsInSpace = EndsInSpace;
  FHistory->Add(std::move(step));
  // Any pending style has been used or is now stale.
  FPendingTextStyle = -1;
  AfterChange(caret, caret, rec.Touched(), handles);
}

void TRichViewEdit::Undo() {
  DropPreedit();
  if (FReadOnly || !FHistory->CanUndo()) return;
  const TRect handles = HandlesArea();
  TRVUndoStep step = *FHistory->TakeUndo();
  // Reverse swaps the step's operation for its inverse, so the same step can be handed back for
  // redo.
  const TRVTouchedItems touched = Reverse(step);
  const TRVItemPos anchor = step.AnchorBefore;
  const TRVItemPos end = step.EndBefore;
  // Restores the selection from before the edit.
  FHistory->Undone(std::move(step));
  AfterChange(anchor, end, touched, handles);
}

void TRichViewEdit::Redo() {
  DropPreedit();
  if (FReadOnly || !FHistory->CanRedo()) return;
  const TRect handles = HandlesArea();
  TRVUndoStep step = *FHistory->TakeRedo();
  const TRVTouchedItems touched = Reverse(step);
  const TRVItemPos anchor = step.AnchorAfter;
  const TRVItemPos end = step.EndAfter;
  FHistory->Redone(std::move(step));
  AfterChange(anchor, end, touched, handles);
}

// Applies a step's operation and stores the inverse that Apply returns, so undo and redo alternate
// on one object. Touched items are gathered before the apply changes them.
TRVTouchedItems TRichViewEdit::Reverse(TRVUndoStep& Step) {
  TRVTouchedItems touched;
  Step.Change->Touches(touched);
  Step.Change = Step.Change->Apply(RVData());
  return touched;
}

void TRichViewEdit::ClearUndo() { FHistory->Clear(); }

void TRichViewEdit::AfterChange(const TRVItemPos& Anchor, const TRVItemPos& End, const TRVTouchedItems& Touched,
                                const TRect& HandlesBefore) {
  // Modified follows the history, so undoing back to the saved point clears it.
  FModified = !FHistory->AtSavedPoint();
  if (!HandlesBefore.IsEmpty()) InvalidateRect(HandlesBefore);
  // A style applied to the caret may be one the change took out of the sheet.
  FPendingTextStyle = -1;
  // The focus frame and the pointer's hot item name items by number.
  RVData().FocusedItemNo = -1;
  // Reformatting comes before the caret move, so the caret box and scrolling use the new layout.
  ReformatAfterEdit(Touched);
  MoveCaret(Anchor, End);
  if (OnChange) OnChange(this);
}

// Reformats only the touched paragraphs when the style sheet is unchanged, otherwise everything.
// For example, touched items 8..12 with 10 items left format 8..9, and touched items starting at
// 15 format just item 9.
void TRichViewEdit::ReformatAfterEdit(const TRVTouchedItems& Touched) {
  const int count = RVData().GetItemCount();
  if (!Touched.StylesChanged && Touched.Any() && count > 0) {
    // The paragraphs of the touched items; items past the end (taken from
    // it) leave the last paragraph to lay out.
    const int last = std::min(Touched.Last, count - 1);
    const int first = std::min(Touched.First, last);
    FormatAfterEdit(first, last, Touched.CountDelta);
    return;
  }
  // A changed style sheet may change any line. A pass that keeps its place
  // would look for it among drawing items of items the edit took away: a
  // whole pass, then the page where it was.
  const int position = VPos();
  Format();
  // A full format loses the scroll place, so it is restored.
  SetVScrollPos(position);
  Invalidate();
}

}  // namespace quorix
