// TRichViewEdit's picture resizing: a picture selected alone shows eight
// handles; dragging one draws the new outline, and the release sets the
// picture's size as one undo step. Also the marks painted over the page
// while dragging (the drop caret) and resizing.

#include <algorithm>
#include <cmath>

#include "richview/control/control_data.h"
#include "richview/control/rich_view_edit.h"
#include "richview/document/edit_operations.h"
#include "richview/document/picture_items.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// A handle's square is this many pixels on each side of its centre.
constexpr int kHandleReach = 3;

// Which way each handle (clockwise from the top-left corner) moves the
// picture's left/right (x) and top/bottom (y) edges: -1 the near edge, 1 the
// far one, 0 neither.
constexpr int kHandleX[8] = {-1, 0, 1, 1, 1, 0, -1, -1};
constexpr int kHandleY[8] = {-1, -1, -1, 0, 1, 1, 1, 0};
// A handle and the one opposite it (h and h + 4) move along the same line, so they share a cursor.
const TCursor kHandleCursor[8] = {crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE,
                                  crSizeNWSE, crSizeNS, crSizeNESW, crSizeWE};

TPoint HandleCentre(const TRect& Box, int Handle) {
  // Each coordinate is the near edge, far edge or midpoint by the handle's sign; e.g. handle 1 (x
  // 0, y -1) on a box from Left 10 to Right 30 has its centre at x 20 on the top edge.
  const int x = kHandleX[Handle] < 0 ? Box.Left : kHandleX[Handle] > 0 ? Box.Right : (Box.Left + Box.Right) / 2;
  const int y = kHandleY[Handle] < 0 ? Box.Top : kHandleY[Handle] > 0 ? Box.Bottom : (Box.Top + Box.Bottom) / 2;
  return TPoint{x, y};
}

TRect HandleRect(const TRect& Box, int Handle) {
  const TPoint c = HandleCentre(Box, Handle);
  // Right and bottom are exclusive, so the square is 2 * kHandleReach + 1 = 7 pixels wide; a
  // centre at x 20 covers 17 to 23.
  return Rect(c.X - kHandleReach, c.Y - kHandleReach, c.X + kHandleReach + 1, c.Y + kHandleReach + 1);
}

// A one-pixel border in the canvas's current brush colour, drawn as four fills that overlap at the
// corners.
void FrameRect(TCanvas& Canvas, const TRect& R) {
  Canvas.FillRect(Rect(R.Left, R.Top, R.Right, R.Top + 1));
  Canvas.FillRect(Rect(R.Left, R.Bottom - 1, R.Right, R.Bottom));
  Canvas.FillRect(Rect(R.Left, R.Top, R.Left + 1, R.Bottom));
  Canvas.FillRect(Rect(R.Right - 1, R.Top, R.Right, R.Bottom));
}

// A negative By shrinks the rectangle, which PaintEditMarks uses to get the picture's box back
// from HandlesArea.
TRect Inflated(TRect R, int By) {
  R.Left -= By;
  R.Top -= By;
  R.Right += By;
  R.Bottom += By;
  return R;
}

}  // namespace

int TRichViewEdit::SelectedPicture() const {
  const TRichViewRVData& data = RVData();
  if (!SelectionExists()) return -1;
  TRVItemRange sel = data.SelectionRange();
  // The end of a text item before the picture is the picture's start.
  if (sel.From.ItemNo + 1 == sel.To.ItemNo && data.GetItemStyle(sel.From.ItemNo) >= 0 &&
      sel.From.Offs == data.GetOffsAfterItem(sel.From.ItemNo) && data.GetItemStyle(sel.To.ItemNo) < 0 &&
      !data.IsFromNewLine(sel.To.ItemNo))
    sel.From = {sel.To.ItemNo, 0};
  // After that widening, only a selection running from offset 0 to 1 of one item counts as a
  // selected picture.
  if (sel.From.ItemNo != sel.To.ItemNo || sel.From.Offs != 0 || sel.To.Offs != 1) return -1;
  return dynamic_cast<const TRVGraphicItemInfo*>(data.GetItem(sel.From.ItemNo)) ? sel.From.ItemNo : -1;
}

TRect TRichViewEdit::PictureBox(int ItemNo) {
  TRichViewRVData& data = RVData();
  const auto* picture = ItemNo >= 0 ? dynamic_cast<const TRVGraphicItemInfo*>(data.GetItem(ItemNo)) : nullptr;
  if (!picture || data.DrawItems.Count() == 0) return {};
  int d = -1;
  // d stays negative when the item has no draw item, and the box is then empty.
  data.Item2FirstDrawItem(ItemNo, d);
  if (d < 0) return {};
  const TRVDrawLineInfo& di = *data.DrawItems[d];
  // Client coordinates: the draw item's place in the document, past the picture's spacing, less
  // the scroll offsets.
  const int x = di.Left + picture->Spacing - data.GetHOffs();
  const int y = di.Top + picture->Spacing - data.GetVOffs();
  return Bounds(x, y, picture->GetImageWidth(Style()), picture->GetImageHeight(Style()));
}

int TRichViewEdit::HandleAt(int X, int Y) {
  if (FReadOnly) return -1;
  const int item = SelectedPicture();
  if (item < 0 || !static_cast<TRVGraphicItemInfo*>(RVData().GetItem(item))->Resizable) return -1;
  const TRect box = PictureBox(item);
  if (box.IsEmpty()) return -1;
  // Handles are tried in order, so where the squares of a very small picture overlap, the lower
  // number wins.
  for (int h = 0; h < 8; ++h) {
    const TRect r = HandleRect(box, h);
    if (X >= r.Left && X < r.Right && Y >= r.Top && Y < r.Bottom) return h;
  }
  return -1;
}

void TRichViewEdit::ResizePicture(int ItemNo, int Width, int Height) {
  if (FReadOnly || !dynamic_cast<TRVGraphicItemInfo*>(RVData().GetItem(ItemNo))) return;
  // The selection is read before the edit and set again after it, so the same anchor and end stay
  // selected.
  const TRVItemPos anchor = RVData().SelAnchor;
  const TRVItemPos end = RVData().SelEnd;
  Edit([&](TRVEditRecorder& r) {
    r.Do(std::make_unique<TRVSetPictureSizeOp>(ItemNo, Width, Height));
    return end;
  });
  // The picture stays selected, with its handles at its new size.
  SetSelection(anchor, end);
  Invalidate();
}

TRect TRichViewEdit::HandlesArea() {
  const int item = FReadOnly ? -1 : SelectedPicture();
  if (item < 0 || !static_cast<TRVGraphicItemInfo*>(RVData().GetItem(item))->Resizable) return {};
  const TRect box = PictureBox(item);
  // The handle squares reach kHandleReach past the box and their exclusive right and bottom edges
  // one more, hence the extra pixel.
  return box.IsEmpty() ? TRect{} : Inflated(box, kHandleReach + 1);
}

bool TRichViewEdit::ResizeMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button != mbLeft || Shift.Contains(ssDouble)) return false;
  const int handle = HandleAt(X, Y);
  if (handle < 0) return false;
  // FResizeItem at 0 or more marks a resize in progress; ResizeMouseMove and ResizeMouseUp both
  // test it, and the release sets it back to -1.
  FResizeItem = SelectedPicture();
  FResizeHandle = handle;
  FResizeFrom = TPoint{X, Y};
  FResizeStart = PictureBox(FResizeItem);
  FResizeOutline = FResizeStart;
  return true;
}

bool TRichViewEdit::ResizeMouseMove(TShiftState Shift, int X, int Y) {
  if (FResizeItem < 0) {
    // Over a handle the pointer shows which way it resizes.
    const int handle = Shift.Contains(ssLeft) ? -1 : HandleAt(X, Y);
    if (handle >= 0) {
      SetCursor(kHandleCursor[handle]);
      return true;
    }
    // Only a cursor between crSizeWE and crSizeNESW is put back to the default; any other cursor
    // is left alone.
    if (Cursor() >= crSizeWE && Cursor() <= crSizeNESW) SetCursor(crDefault);
    return false;
  }
  // A move without the button during a resize is taken but changes nothing; the outline stays
  // until the release.
  if (!Shift.Contains(ssLeft)) return true;
  const TRect& start = FResizeStart;
  const int w0 = std::max(start.Width(), 1);
  const int h0 = std::max(start.Height(), 1);
  const int sx = kHandleX[FResizeHandle];
  const int sy = kHandleY[FResizeHandle];
  // The sign turns pointer travel into growth: from a width of 100, moving 20 to the right gives
  // 120 on a right-side handle (sx 1) and 80 on a left-side one (sx -1); neither side goes below
  // 1.
  int w = std::max(w0 + sx * (X - FResizeFrom.X), 1);
  int h = std::max(h0 + sy * (Y - FResizeFrom.Y), 1);
  if (Shift.Contains(ssShift)) {
    // The proportions stay: the side that moved the more leads.
    const double scaleX = static_cast<double>(w) / w0;
    const double scaleY = static_cast<double>(h) / h0;
    // A side's middle handle leads with the one axis it moves; a corner leads with the larger
    // change, e.g. 100 to 150 (1.5) against 50 to 60 (1.2) scales by 1.5, giving 150 by 75.
    const bool byX = sy == 0 || (sx != 0 && std::abs(scaleX - 1) >= std::abs(scaleY - 1));
    const double scale = byX ? scaleX : scaleY;
    w = std::max(static_cast<int>(std::lround(w0 * scale)), 1);
    h = std::max(static_cast<int>(std::lround(h0 * scale)), 1);
  }
  // The edges the handle does not move stay put.
  TRect outline = start;
  // A negative sign moves the left (top) edge and keeps the right (bottom); otherwise the far edge
  // is set from the near one, which is what a middle handle's scaled other side does too.
  if (sx < 0)
    outline.Left = start.Right - w;
  else
    outline.Right = start.Left + w;
  if (sy < 0)
    outline.Top = start.Bottom - h;
  else
    outline.Bottom = start.Top + h;
  // Both the old and the new outline are repainted, one pixel wider than the frame.
  InvalidateRect(Inflated(FResizeOutline, 1));
  FResizeOutline = outline;
  InvalidateRect(Inflated(FResizeOutline, 1));
  return true;
}

bool TRichViewEdit::ResizeMouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  (void)Shift, (void)X, (void)Y;
  if (FResizeItem < 0 || Button != mbLeft) return false;
  const int item = FResizeItem;
  const TRect outline = FResizeOutline;
  // A press and release on a handle without moving leaves the outline equal to the start, so no
  // undo step is made.
  const bool changed = !(outline == FResizeStart);
  FResizeItem = -1;
  InvalidateRect(Inflated(outline, 1));
  if (changed) ResizePicture(item, outline.Width(), outline.Height());
  return true;
}

void TRichViewEdit::PaintEditMarks() {
  TCanvas& canvas = Canvas();
  // Painted in order: drop caret, then handles, then the resize outline on top of them.
  canvas.Brush.Style = bsSolid;
  if (!FDropCaret.IsEmpty()) {
    canvas.Brush.Color = clBlack;
    canvas.FillRect(FDropCaret);
  }
  if (const TRect area = HandlesArea(); !area.IsEmpty()) {
    const TRect box = Inflated(area, -(kHandleReach + 1));
    for (int h = 0; h < 8; ++h) {
      const TRect r = HandleRect(box, h);
      canvas.Brush.Color = clBlack;
      canvas.FillRect(r);
      // Each handle is a black square with a white inside, leaving a one-pixel black border.
      canvas.Brush.Color = clWhite;
      canvas.FillRect(Inflated(r, -1));
    }
  }
  if (FResizeItem >= 0) {
    canvas.Brush.Color = clBlack;
    FrameRect(canvas, FResizeOutline);
  }
}

}  // namespace quorix
