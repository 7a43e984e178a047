#include "richview/print/print_preview.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/page_canvas.h"

namespace quorix {

namespace {

constexpr int kZoomSteps[] = {10, 25, 50, 75, 100, 150, 200, 300, 400, 800};

// The screen's resolution: 100 % shows a page in its real size on it.
constexpr int kScreenDpi = 96;

}  // namespace

TRVPrintPreview::TRVPrintPreview(TWinControl* parent) : TCustomControl(parent) {
  SetTabStop(true);
  // Without its handle it would never ask to be painted again: a page
  // turned or zoomed would keep showing the last one.
  if (parent) CreateHandle();
}

TRVPrintPreview::~TRVPrintPreview() = default;

void TRVPrintPreview::SetPrintData(TRVPrintData* Data, const UnicodeString& Title) {
  FData = Data;
  FTitle = Title;
  FPageNo = Data && Data->PageCount() > 0 ? 1 : 0;
  FScrollX = FScrollY = 0;
  FPicture.reset();
  Changed();
}

void TRVPrintPreview::SetPageNo(int Value) {
  const int page = PageCount() == 0 ? 0 : std::clamp(Value, 1, PageCount());
  if (page == FPageNo) return;
  FPageNo = page;
  FScrollY = 0;  // a new page is seen from its top, as far across as the last
  Changed();
}

void TRVPrintPreview::SetZoomMode(TRVPreviewZoomMode Mode) {
  FZoomMode = Mode;
  FScrollX = FScrollY = 0;
  Changed();
}

void TRVPrintPreview::SetZoomPercent(int Percent) {
  FZoomPercent = std::clamp(Percent, 10, 800);
  FZoomMode = rvzmPercent;
  Changed();
}

double TRVPrintPreview::Scale() const {
  if (!FData) return 1.0;
  const TRVPageGeometry& g = FData->Geometry();
  if (g.PageWidth <= 0 || g.PageHeight <= 0) return 1.0;
  const double roomX = std::max(ClientWidth() - 2 * Gap, 16);
  const double roomY = std::max(ClientHeight() - 2 * Gap, 16);
  switch (FZoomMode) {
    case rvzmFullPage: return std::min(roomX / g.PageWidth, roomY / g.PageHeight);
    case rvzmPageWidth: return roomX / g.PageWidth;
    case rvzmPercent: break;
  }
  return FZoomPercent / 100.0 * kScreenDpi / g.Dpi;
}

TSize TRVPrintPreview::PageSize() const {
  if (!FData) return TSize{};
  const double scale = Scale();
  return {std::max(1, static_cast<int>(std::lround(FData->Geometry().PageWidth * scale))),
          std::max(1, static_cast<int>(std::lround(FData->Geometry().PageHeight * scale)))};
}

TRect TRVPrintPreview::PageRect() const {
  if (!FData) return TRect{};
  const TSize size = PageSize();
  // Centred where it fits, else from the gap, scrolled.
  const int left = size.cx + 2 * Gap <= ClientWidth() ? (ClientWidth() - size.cx) / 2 : Gap - FScrollX;
  const int top = size.cy + 2 * Gap <= ClientHeight() ? (ClientHeight() - size.cy) / 2 : Gap - FScrollY;
  return Bounds(left, top, size.cx, size.cy);
}

void TRVPrintPreview::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = Color;
  canvas.FillRect(ClientRect());
  if (!FData || FPageNo < 1) return;
  const TRect page = PageRect();
  const double scale = Scale();
  // Only the part of the sheet in the window is drawn: a large sheet at a
  // large zoom would take gigabytes as a whole.
  TRect shown;
  if (!IntersectRect(shown, page, ClientRect())) shown = TRect{};
  const TPoint shownFrom{shown.Left - page.Left, shown.Top - page.Top};
  if (!shown.IsEmpty() &&
      (!FPicture || FPictureOf != FPageNo || FPictureScale != scale || FPictureFrom.X != shownFrom.X ||
       FPictureFrom.Y != shownFrom.Y || FPicture->GetWidth() != shown.Width() ||
       FPicture->GetHeight() != shown.Height())) {
    // Drawn at the zoom from the page's own layout, once for each page, zoom
    // and part shown.
    FPicture.reset();
    auto picture = std::make_unique<TBitmap>(shown.Width(), shown.Height());
    picture->Fill(clWhite);
    {
      const std::unique_ptr<TCanvas> pageCanvas =
          CreatePagePictureCanvas(*picture, FData->Geometry().Dpi, scale, shownFrom);
      FData->DrawPage(FPageNo, *pageCanvas, FTitle);
    }
    FPicture = std::move(picture);
    FPictureOf = FPageNo;
    FPictureScale = scale;
    FPictureFrom = shownFrom;
  }
  // A shadow below and to the right, then the sheet.
  canvas.Brush.Color = static_cast<TColor>(0x00404040);
  canvas.FillRect(Rect(page.Left + 4, page.Top + 4, page.Right + 4, page.Bottom + 4));
  if (!shown.IsEmpty()) canvas.DrawBitmap(shown.Left, shown.Top, *FPicture);
}

void TRVPrintPreview::Resize() {
  if (!FUpdatingBars) Changed();
}

void TRVPrintPreview::KeyDown(int& Key, TShiftState Shift) {
  (void)Shift;
  const int step = std::max(ClientHeight() / 10, 1);
  switch (Key) {
    case VK_NEXT: NextPage(); break;
    case VK_PRIOR: PrevPage(); break;
    case VK_HOME: FirstPage(); break;
    case VK_END: LastPage(); break;
    case VK_DOWN: ScrollBy(0, step); break;
    case VK_UP: ScrollBy(0, -step); break;
    case VK_RIGHT: ScrollBy(std::max(ClientWidth() / 10, 1), 0); break;
    case VK_LEFT: ScrollBy(-std::max(ClientWidth() / 10, 1), 0); break;
    case VK_ADD:
    case VK_OEM_PLUS:
    case VK_SUBTRACT:
    case VK_OEM_MINUS: {
      const bool in = Key == VK_ADD || Key == VK_OEM_PLUS;
      // From the zoom shown now, to the next step of the percentages.
      const int now = static_cast<int>(std::lround(Scale() * 100.0 * (FData ? FData->Geometry().Dpi : 96) / 96));
      int next = in ? kZoomSteps[std::size(kZoomSteps) - 1] : kZoomSteps[0];
      for (int z : kZoomSteps) {
        if (in && z > now) {
          next = z;
          break;
        }
        if (!in && z < now) next = z;
      }
      SetZoomPercent(next);
      break;
    }
    default: return;
  }
  Key = 0;
}

bool TRVPrintPreview::MouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  (void)MousePos;
  const TSize page = PageSize();
  if (Shift.Contains(ssShift)) {
    ScrollBy(-WheelDelta * std::max(ClientWidth() / 8, 1) / 120, 0);
  } else if (page.cy + 2 * Gap <= ClientHeight()) {
    // The whole page is in view: the wheel turns pages.
    if (WheelDelta < 0) NextPage();
    if (WheelDelta > 0) PrevPage();
  } else {
    ScrollBy(0, -WheelDelta * std::max(ClientHeight() / 8, 1) / 120);
  }
  return true;
}

void TRVPrintPreview::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  (void)Shift;
  SetFocus();
  if (Button != mbLeft) return;
  FDragging = true;
  FDragAt = {X, Y};
}

void TRVPrintPreview::MouseMove(TShiftState Shift, int X, int Y) {
  if (!FDragging || !Shift.Contains(ssLeft)) return;
  // The page follows the pointer.
  ScrollBy(FDragAt.X - X, FDragAt.Y - Y);
  FDragAt = {X, Y};
}

void TRVPrintPreview::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  (void)Shift, (void)X, (void)Y;
  if (Button == mbLeft) FDragging = false;
}

void TRVPrintPreview::Scroll(TScrollBarKind Bar, TScrollCode Code, int Pos) {
  const bool across = Bar == sbHorizontal;
  const int client = across ? ClientWidth() : ClientHeight();
  const int line = std::max(client / 10, 1);
  int delta = 0;
  switch (Code) {
    case scLineUp: delta = -line; break;
    case scLineDown: delta = line; break;
    case scPageUp: delta = -client; break;
    case scPageDown: delta = client; break;
    case scPosition:
    case scTrack:
      if (across)
        ScrollTo(Pos, FScrollY);
      else
        ScrollTo(FScrollX, Pos);
      return;
    case scTop: delta = -(1 << 30); break;
    case scBottom: delta = 1 << 30; break;
    case scEndScroll: return;
  }
  if (across)
    ScrollBy(delta, 0);
  else
    ScrollBy(0, delta);
}

void TRVPrintPreview::ScrollBy(int DX, int DY) {
  // Widened: the ends of the scroll bar's commands are far off.
  ScrollTo(static_cast<int>(std::clamp<long long>(static_cast<long long>(FScrollX) + DX, 0, 1 << 30)),
           static_cast<int>(std::clamp<long long>(static_cast<long long>(FScrollY) + DY, 0, 1 << 30)));
}

void TRVPrintPreview::ScrollTo(int X, int Y) {
  if (!FData) return;
  const TSize page = PageSize();
  const int x = std::clamp(X, 0, std::max(0, page.cx + 2 * Gap - ClientWidth()));
  const int y = std::clamp(Y, 0, std::max(0, page.cy + 2 * Gap - ClientHeight()));
  if (x == FScrollX && y == FScrollY) return;
  FScrollX = x;
  FScrollY = y;
  Changed();
}

void TRVPrintPreview::UpdateScrollBars() {
  if (FUpdatingBars) return;
  FUpdatingBars = true;
  // Showing one bar narrows the window, which may call for the other (or,
  // at the page's width, change the zoom): settle in a few rounds.
  for (int round = 0; round < 3; ++round) {
    const TSize page = FData && FPageNo > 0 ? PageSize() : TSize{};
    FScrollX = std::clamp(FScrollX, 0, std::max(0, page.cx + 2 * Gap - ClientWidth()));
    FScrollY = std::clamp(FScrollY, 0, std::max(0, page.cy + 2 * Gap - ClientHeight()));
    const TScrollInfo across{0, page.cx > 0 ? page.cx + 2 * Gap - 1 : 0, ClientWidth(), FScrollX};
    const TScrollInfo down{0, page.cy > 0 ? page.cy + 2 * Gap - 1 : 0, ClientHeight(), FScrollY};
    if (GetScrollInfo(sbHorizontal) == across && GetScrollInfo(sbVertical) == down) break;
    SetScrollInfo(sbHorizontal, across);
    SetScrollInfo(sbVertical, down);
  }
  FUpdatingBars = false;
}

void TRVPrintPreview::Changed() {
  if (!HandleAllocated()) {
    ScrollTo(FScrollX, FScrollY);
    return;
  }
  UpdateScrollBars();
  Invalidate();
}

}  // namespace quorix
