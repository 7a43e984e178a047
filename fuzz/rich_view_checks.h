#pragma once
// What the rich-view targets share: a control on an offscreen form whose
// timers can be ticked by hand, the reader that turns fuzz bytes into
// choices, and the invariants checked after every step. A broken invariant
// aborts with its name on stderr.

#include <stdio.h>
#include <stdlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/controls.h"
#include "platform/graphics.h"
#include "platform/testing/clock.h"
#include "richview/control/control_data.h"
#include "richview/control/rich_view.h"
#include "richview/document/item_info.h"
#include "richview/styles/rv_style.h"

namespace quorix::fuzz {

// The control with its animation and drag-scroll timers delivered by hand.
class TFuzzRichView : public TRichView {
 public:
  using TRichView::TRichView;
  void Tick() { Timer(kRVAnimationTimer); }
  void ScrollTick() { Timer(kRVScrollTimer); }
};

[[noreturn]] inline void Broken(const char* what, int a = 0, int b = 0) {
  fprintf(stderr, "broken invariant: %s (%d, %d)\n", what, a, b);
  abort();
}

// Fuzz bytes as a stream of choices; past the end every choice is 0.
class TChoices {
 public:
  TChoices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  std::uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  // 0 .. n - 1.
  int Below(int n) { return n <= 1 ? 0 : Byte() % n; }
  // Two bytes, 0 .. n - 1.
  int Wide(int n) {
    const int v = Byte() << 8 | Byte();
    return n <= 1 ? 0 : v % n;
  }
  // lo .. hi.
  int Range(int lo, int hi) { return lo + Wide(hi - lo + 1); }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// The layout: every drawing item exists, the drawing items cover items
// from the first in order (each item one or more pieces, text pieces in the
// order of the text and within it), all of them after a whole pass
// (WholeDocument), and every hot area belongs to a drawing item and lies
// inside the document. AfterTail: a tail pass has run since the last whole
// one. Such a pass takes the document's width from the items it adds alone,
// so wider items before them may reach past it (right-aligned ones past its
// left edge too, as their lines move left by what they overflow); and it
// starts after the items counted as formatted, which a pass that kept the
// position without laying anything out (see below) counts as formatted all
// the same, so items before the tail's may have no drawing items.
inline void CheckLayout(TCustomRichView& rv, bool wholeDocument = false, bool afterTail = false) {
  const TRichViewRVData& d = rv.RVData();
  const int n = d.DrawItems.Count();
  if (d.LastFormattedItemNo >= d.GetItemCount()) Broken("formatted past the last item", d.LastFormattedItemNo);
  if (n == 0) {
    if (!d.Jumps.empty()) Broken("hot areas without drawing items");
    if (wholeDocument && d.GetItemCount() > 0) Broken("a whole pass made no drawing items", d.GetItemCount());
    return;
  }
  if (d.LastFormattedItemNo < 0) Broken("drawing items of no formatted item", n);
  const bool fullLines = d.TextWidth == d.DocumentWidth;
  const TRVDrawLineInfo* prev = nullptr;
  for (int i = 0; i < n; ++i) {
    const TRVDrawLineInfo* di = d.DrawItems[i];
    if (!di) Broken("an empty drawing-item slot", i);
    // On lines narrower than the widest item (see below), a justified line
    // that overflows is narrowed at its spaces, down to negative widths.
    if ((fullLines && di->Width < 0) || di->Height < 0)
      Broken("a drawing item of negative size", di->Width, di->Height);
    if (!prev) {
      if (di->ItemNo != 0) Broken("the first drawing item is not of item 0", di->ItemNo);
    } else if (di->ItemNo < prev->ItemNo || (!afterTail && di->ItemNo > prev->ItemNo + 1)) {
      Broken("drawing items out of order", i, di->ItemNo);
    }
    const TCustomRVItemInfo* item = d.GetItem(di->ItemNo);
    if (di->ItemNo != (prev ? prev->ItemNo : -1) && item->FirstDrawItemNo != i)
      Broken("an item's first drawing item", di->ItemNo, item->FirstDrawItemNo);
    if (d.GetActualStyle(*item) >= 0) {
      const int length = d.ItemLength(di->ItemNo);
      if (di->Offs < 1 || di->Length < 0 || di->Offs - 1 + di->Length > length)
        Broken("a text piece outside its text", di->Offs, di->Length);
      if (prev && prev->ItemNo == di->ItemNo && di->Offs < prev->Offs + prev->Length)
        Broken("text pieces out of order", i, di->Offs);
    }
    prev = di;
  }
  // A pass that keeps the position lays nothing out when the widths stay
  // as they were, yet counts the items added since as formatted (so the
  // next tail pass skips them); only a whole pass is sure to reach the end.
  if (prev->ItemNo > d.LastFormattedItemNo) Broken("drawing items past the formatted items", prev->ItemNo);
  if (wholeDocument && prev->ItemNo != d.GetItemCount() - 1)
    Broken("a whole pass left items without drawing items", prev->ItemNo, d.GetItemCount());

  // Three things place items outside the document by the layout rules, and
  // the check leaves them out: lines narrower than the widest item (the
  // client text width, a maximum text width), where a right-aligned line
  // with an item wider than it moves left past the edge; a line with tab
  // items, whose width the document's minimum width does not count, so a
  // line that does not wrap reaches past it; and a line of an exact height,
  // which is that high whatever it holds, so a taller item sticks out of it
  // (and out of the document at its ends).
  const int width = rv.LeftMargin() + d.DocumentWidth + rv.RightMargin();
  for (const auto& jump : d.Jumps) {
    if (jump->RVData != &d) Broken("a hot area of another document");
    if (jump->DrawItemNo < 0 || jump->DrawItemNo >= n) Broken("a hot area without its drawing item", jump->DrawItemNo);
    const int itemNo = d.DrawItems[jump->DrawItemNo]->ItemNo;
    if (!fullLines || rv.Style()->ParaStyles[d.GetItem(itemNo)->ParaNo].LineSpacingType == rvlsLineHeightExact)
      continue;
    int first = 0;
    int last = 0;
    d.GetScreenLineBounds(jump->DrawItemNo, first, last);
    bool tabs = false;
    for (int i = first; i <= last; ++i) tabs = tabs || d.GetItem(d.DrawItems[i]->ItemNo)->StyleNo == rvsTab;
    const bool across = !afterTail && !tabs;  // the document's width holds the line
    if (jump->Top < 0 || jump->Width < 0 || jump->Height < 0 || jump->Top + jump->Height > d.DocumentHeight ||
        (across && (jump->Left < 0 || jump->Left + jump->Width > width)))
      Broken("a hot area outside the document", jump->Left + jump->Width, jump->Top + jump->Height);
  }
}

// The scroll positions within their ranges. While the horizontal bar is not
// allowed, the bars' update leaves the horizontal position as it is, and a
// document that became narrower leaves it past the end; only its sign is
// checked then.
inline void CheckScroll(const TCustomRichView& rv) {
  if (rv.VPos() < 0 || rv.VPos() > std::max(rv.GetVScrollMax(), 0))
    Broken("vertical position out of range", rv.VPos(), rv.GetVScrollMax());
  if (rv.HPos() < 0 || (rv.GetHScrollVisible() && rv.HPos() > std::max(rv.GetHScrollMax(), 0)))
    Broken("horizontal position out of range", rv.HPos(), rv.GetHScrollMax());
}

// A colour nothing in the targets' documents is drawn in.
constexpr TColor kUntouched = RGB(1, 254, 3);

// Whether every pixel of the surface outside Keep is still kUntouched.
inline void CheckUntouchedOutside(const TBitmap& surface, const TRect& keep, const char* what) {
  const TPixel mark = PixelFromColor(kUntouched);
  for (int y = 0; y < surface.GetHeight(); ++y) {
    const TPixel* row = surface.Scanline(y);
    for (int x = 0; x < surface.GetWidth(); ++x)
      if (row[x] != mark && !(x >= keep.Left && x < keep.Right && y >= keep.Top && y < keep.Bottom))
        Broken(what, x, y);
  }
}

// Paints Area (client coordinates, any rectangle) as the toolkit would, on a
// window marked all over beforehand: nothing outside Area may change.
inline void PaintAndCheckClip(TFuzzRichView& rv, const TRect& area) {
  rv.Update();  // whatever was pending first, so the paint below is Area's alone
  const TRect client = rv.ClientRect();
  if (client.Right <= 0 || client.Bottom <= 0) return;
  TCanvas& canvas = rv.Canvas();
  canvas.Brush.Color = kUntouched;
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(client);
  rv.InvalidateRect(area);
  rv.Update();
  CheckUntouchedOutside(rv.Surface(), area, "painted outside the clip");
}

// Pixels an animation tick may draw: the client rectangles of the
// pictures' drawing items.
inline std::vector<bool> PictureMask(const TFuzzRichView& rv) {
  const int w = std::max(rv.ClientWidth(), 0);
  const int h = std::max(rv.ClientHeight(), 0);
  std::vector<bool> mask(static_cast<std::size_t>(w) * h);
  const TRichViewRVData& d = rv.RVData();
  for (int i = 0; i < d.DrawItems.Count(); ++i) {
    const TRVDrawLineInfo* di = d.DrawItems[i];
    if (d.GetActualStyle(*d.GetItem(di->ItemNo)) >= 0) continue;
    const int x0 = di->Left - d.GetHOffs();
    const int y0 = di->Top - d.GetVOffs();
    for (int y = std::max(y0, 0); y < std::min(y0 + di->Height, h); ++y)
      for (int x = std::max(x0, 0); x < std::min(x0 + di->Width, w); ++x) mask[static_cast<std::size_t>(y) * w + x] = true;
  }
  return mask;
}

// Lets the clock move on and delivers the animation timer to a window
// marked all over: nothing outside the pictures may change.
inline void TickAndCheck(TFuzzRichView& rv, ScopedManualClock& clock, int milliseconds) {
  clock.Advance(milliseconds);
  rv.Update();
  const TRect client = rv.ClientRect();
  if (client.IsEmpty()) {
    rv.Tick();
    return;
  }
  TCanvas& canvas = rv.Canvas();
  canvas.Brush.Color = kUntouched;
  canvas.Brush.Style = bsSolid;
  canvas.FillRect(client);
  const std::vector<bool> mask = PictureMask(rv);
  rv.Tick();
  const TBitmap& surface = rv.Surface();
  const TPixel mark = PixelFromColor(kUntouched);
  for (int y = 0; y < surface.GetHeight(); ++y)
    for (int x = 0; x < surface.GetWidth(); ++x)
      if (surface.Scanline(y)[x] != mark && !mask[static_cast<std::size_t>(y) * client.Right + x])
        Broken("a tick drew outside the pictures", x, y);
}

}  // namespace quorix::fuzz
