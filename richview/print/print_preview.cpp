#include "richview/print/print_preview.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "platform/page_canvas.h"

namespace quorix {

namespace {

// The keys that zoom: + and - on the keypad and beside the digits.
constexpr int kKeyAdd = 0x6B;
constexpr int kKeySubtract = 0x6D;
constexpr int kKeyPlus = 0xBB;
constexpr int kKeyMinus = 0xBD;

constexpr int kZoomSteps[] = {10, 25, 50, 75, 100, 150, 200, 300, 400, 800};

// The screen's resolution: 100 % shows a page in its real size on it.
constexpr int kScreenDpi = 96;

}  // namespace

TRVPrintPreview::TRVPrintPreview(TWinControl* parent) : TCustomControl(parent) { SetTabStop(true); }

TRVPrintPreview::~TRVPrintPreview() = default;

void TRVPrintPreview::SetPrintData(TRVPrintData* Data, const UnicodeString& Title) {
  FData = Data;
  FTitle = Title;
  FPageNo = Data && Data->PageCount() > 0 ? 1 : 0;
  FScrollY = 0;
  FPicture.reset();
  Changed();
}

void TRVPrintPreview::SetPageNo(int Value) {
  const int page = PageCount() == 0 ? 0 : std::clamp(Value, 1, PageCount());
  if (page == FPageNo) return;
  FPageNo = page;
  FScrollY = 0;
  Changed();
}

void TRVPrintPreview::SetZoomMode(TRVPreviewZoomMode Mode) {
  FZoomMode = Mode;
  FScrollY = 0;
  Changed();
}

void TRVPrintPreview::SetZoomPercent(int Percent) {
  FZoomPercent = std::clamp(Percent, 10, 800);
  FZoomMode = rvzmPercent;
  ScrollBy(0);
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

TRect TRVPrintPreview::PageRect() const {
  if (!FData) return TRect{};
  const double scale = Scale();
  const int w = std::max(1, static_cast<int>(std::lround(FData->Geometry().PageWidth * scale)));
  const int h = std::max(1, static_cast<int>(std::lround(FData->Geometry().PageHeight * scale)));
  const int left = std::max(Gap, (ClientWidth() - w) / 2);
  const int top = h + 2 * Gap <= ClientHeight() ? (ClientHeight() - h) / 2 : Gap - FScrollY;
  return Bounds(left, top, w, h);
}

void TRVPrintPreview::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = Color;
  canvas.FillRect(ClientRect());
  if (!FData || FPageNo < 1) return;
  const TRect page = PageRect();
  const double scale = Scale();
  if (!FPicture || FPictureOf != FPageNo || FPictureScale != scale || FPicture->GetWidth() != page.Width() ||
      FPicture->GetHeight() != page.Height()) {
    // Drawn at the zoom from the page's own layout, once for each page and zoom.
    FPicture = std::make_unique<TBitmap>(page.Width(), page.Height());
    FPicture->Fill(clWhite);
    {
      const std::unique_ptr<TCanvas> pageCanvas = CreatePagePictureCanvas(*FPicture, FData->Geometry().Dpi, scale);
      FData->DrawPage(FPageNo, *pageCanvas, FTitle);
    }
    FPictureOf = FPageNo;
    FPictureScale = scale;
  }
  // A shadow below and to the right, then the sheet.
  canvas.Brush.Color = static_cast<TColor>(0x00404040);
  canvas.FillRect(Rect(page.Left + 4, page.Top + 4, page.Right + 4, page.Bottom + 4));
  canvas.DrawBitmap(page.Left, page.Top, *FPicture);
}

void TRVPrintPreview::Resize() { Changed(); }

void TRVPrintPreview::KeyDown(int& Key, TShiftState Shift) {
  (void)Shift;
  const int step = std::max(ClientHeight() / 10, 1);
  switch (Key) {
    case VK_NEXT: NextPage(); break;
    case VK_PRIOR: PrevPage(); break;
    case VK_HOME: FirstPage(); break;
    case VK_END: LastPage(); break;
    case VK_DOWN: ScrollBy(step); break;
    case VK_UP: ScrollBy(-step); break;
    case kKeyAdd:
    case kKeyPlus:
    case kKeySubtract:
    case kKeyMinus: {
      const bool in = Key == kKeyAdd || Key == kKeyPlus;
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
  (void)Shift, (void)MousePos;
  const TRect page = PageRect();
  if (page.Height() + 2 * Gap <= ClientHeight()) {
    // The whole page is in view: the wheel turns pages.
    if (WheelDelta < 0) NextPage();
    if (WheelDelta > 0) PrevPage();
  } else {
    ScrollBy(-WheelDelta * std::max(ClientHeight() / 8, 1) / 120);
  }
  return true;
}

void TRVPrintPreview::ScrollBy(int DY) {
  if (!FData) return;
  const int height = static_cast<int>(std::lround(FData->Geometry().PageHeight * Scale()));
  const int most = std::max(0, height + 2 * Gap - ClientHeight());
  const int y = std::clamp(FScrollY + DY, 0, most);
  if (y == FScrollY) return;
  FScrollY = y;
  Changed();
}

void TRVPrintPreview::Changed() {
  if (HandleAllocated()) Invalidate();
}

}  // namespace quorix
