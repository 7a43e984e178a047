// The page canvases: the toolkit's vector painter on a PDF writer, a printer
// or a picture of a page. Unlike the raster canvas, which writes pixels
// itself, everything here goes through the painter, so that a PDF keeps text
// as text and pictures as the pixels they have, at any resolution.
//
// Coordinates are the page's device pixels; the origin moves them, and the
// clipping is one rectangle, as on the raster canvas. Text is measured by the
// same font entries as on the screen, made at the device's pixel sizes.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QPrintDialog>
#include <QPrinter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "platform/graphics.h"
#include "platform/page_canvas.h"
#include "platform/qt/canvas_common.h"
#include "platform/qt/font_cache.h"
#include "platform/qt/gui_application.h"

namespace quorix {

namespace {

QString ToQString(std::u16string_view s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

QColor ToQColor(TColor color) {
  const TColor c = ColorToRGB(color);
  return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// A bitmap's pixels as an image the painter copies from (no copy made here).
QImage WrapBitmap(const TBitmap& bitmap) {
  return QImage(reinterpret_cast<const uchar*>(bitmap.Scanline(0)), bitmap.GetWidth(), bitmap.GetHeight(),
                static_cast<qsizetype>(bitmap.GetWidth()) * 4, QImage::Format_RGB32);
}

QPageLayout::Orientation OrientationOf(const TPageFormat& format) {
  return format.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait;
}

class QtPageCanvas : public qt::TCanvasCommon<TPageCanvas> {
 public:
  // Measuring only: no device, nothing drawn.
  explicit QtPageCanvas(int dpi) : dpi_(dpi) {
    qt::EnsureGuiApplication();
    Font.PixelsPerInch = dpi;
  }
  ~QtPageCanvas() override { EndPainter(); }

  // --- fills, frames, lines ---
  void FillRect(const TRect& rect) override {
    if (!painter_ || Brush.Style == bsClear) return;
    Fill(ToDevice(rect), Brush.Color);
  }
  void FrameRect(const TRect& rect) override {
    if (!painter_ || Brush.Style == bsClear || rect.IsEmpty()) return;
    Frame(ToDevice(rect), 1, Brush.Color);
  }
  void Rectangle(int x1, int y1, int x2, int y2) override {
    if (!painter_) return;
    TRect r = ToDevice(TRect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
    if (Pen.Style == psClear) {
      if (Brush.Style != bsClear) Fill(TRect{r.Left, r.Top, r.Right - 1, r.Bottom - 1}, Brush.Color);
      return;
    }
    const int w = std::max(Pen.Width, 1);
    if (Brush.Style != bsClear) Fill(TRect{r.Left + w, r.Top + w, r.Right - w, r.Bottom - w}, Brush.Color);
    Frame(r, w, Pen.Color);
  }
  void MoveTo(int x, int y) override { penPos_ = {x, y}; }
  void LineTo(int x, int y) override {
    const TPoint from = penPos_;
    penPos_ = {x, y};
    if (!painter_ || Pen.Style == psClear) return;
    QPen pen(ToQColor(Pen.Color), std::max(Pen.Width, 1));
    switch (Pen.Style) {
      case psDash: pen.setStyle(Qt::DashLine); break;
      case psDot: pen.setStyle(Qt::DotLine); break;
      case psDashDot: pen.setStyle(Qt::DashDotLine); break;
      case psDashDotDot: pen.setStyle(Qt::DashDotDotLine); break;
      default: break;
    }
    pen.setCapStyle(Qt::FlatCap);
    painter_->setPen(pen);
    // Pixel centres: a one-pixel line covers the row (column) it is drawn on.
    const double half = std::max(Pen.Width, 1) / 2.0;
    painter_->drawLine(QPointF(from.X + origin_.X + half, from.Y + origin_.Y + half),
                       QPointF(x + origin_.X + half, y + origin_.Y + half));
  }
  TColor GetPixel(int, int) override { return CLR_INVALID; }
  void SetPixel(int x, int y, TColor color) override {
    if (painter_) Fill(ToDevice(Bounds(x, y, 1, 1)), color);
  }

  // --- text ---
  void TextOut(int x, int y, std::u16string_view text) override {
    qt::FontEntry& font = CurrentFont();
    const int width = TextWidth(text, font);
    const TPoint at = Aligned(x, y, width, font);
    if (!painter_) return;
    if (Brush.Style != bsClear) Fill(ToDevice(Bounds(at.X, at.Y, width, font.TextMetric().tmHeight)), Brush.Color);
    DrawText(at, text, font);
  }
  void TextRect(const TRect& rect, int x, int y, std::u16string_view text) override {
    if (!painter_) return;
    qt::FontEntry& font = CurrentFont();
    const TRect area = ToDevice(rect);
    painter_->save();
    painter_->setClipRect(QRect(area.Left, area.Top, area.Width(), area.Height()), Qt::IntersectClip);
    if (Brush.Style != bsClear) Fill(area, Brush.Color);
    DrawText(Aligned(x, y, TextWidth(text, font), font), text, font);
    painter_->restore();
  }
  // --- pictures ---
  void DrawBitmap(int x, int y, const TBitmap& bitmap) override {
    StretchDrawBitmap(Bounds(x, y, bitmap.GetWidth(), bitmap.GetHeight()), bitmap);
  }
  void StretchDrawBitmap(const TRect& dest, const TBitmap& bitmap) override {
    if (!painter_ || bitmap.GetEmpty()) return;
    const TRect d = ToDevice(dest);
    painter_->drawImage(QRectF(d.Left, d.Top, d.Width(), d.Height()), WrapBitmap(bitmap));
  }
  void StretchDrawMasked(const TRect& dest, const TBitmap& bitmap, const TMask& mask) override {
    if (!painter_ || bitmap.GetEmpty()) return;
    if (mask.Transparent.empty()) {
      StretchDrawBitmap(dest, bitmap);
      return;
    }
    // The mask becomes the picture's alpha: a PDF keeps it as a soft mask.
    QImage image(bitmap.GetWidth(), bitmap.GetHeight(), QImage::Format_ARGB32);
    for (int y = 0; y < bitmap.GetHeight(); ++y) {
      const TPixel* from = bitmap.Scanline(y);
      auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
      for (int x = 0; x < bitmap.GetWidth(); ++x) {
        const bool clear = y < mask.Height && x < mask.Width && mask.IsTransparent(x, y);
        to[x] = clear ? 0u : (from[x] | 0xFF000000u);
      }
    }
    const TRect d = ToDevice(dest);
    painter_->drawImage(QRectF(d.Left, d.Top, d.Width(), d.Height()), image);
  }
  void CopyRect(const TRect& dest, TCanvas& source, const TRect& sourceRect) override {
    if (!painter_) return;
    TBitmap* pixels = source.GetBitmap();
    if (!pixels) return;  // a canvas without pixels has nothing to copy
    TRect s = sourceRect;
    const TPoint so = source.GetOrigin();
    OffsetRect(s, so.X, so.Y);
    const TRect d = ToDevice(dest);
    painter_->drawImage(QRectF(d.Left, d.Top, d.Width(), d.Height()), WrapBitmap(*pixels),
                        QRectF(s.Left, s.Top, s.Width(), s.Height()));
  }

  // --- clipping and origin ---
  void IntersectClipRect(const TRect& rect) override {
    TRect r = ToDevice(rect);
    if (clip_) IntersectRect(r, *clip_, TRect(r));
    clip_ = r;
    ApplyClip();
  }
  void ResetClip() override {
    clip_.reset();
    ApplyClip();
  }
  TRect GetClipRect() override {
    TRect r = clip_ ? *clip_ : TRect{0, 0, PageWidth(), PageHeight()};
    OffsetRect(r, -origin_.X, -origin_.Y);
    return r;
  }

  // --- device ---
  int PixelsPerInchX() const override { return dpi_; }
  int PixelsPerInchY() const override { return dpi_; }
  std::unique_ptr<TCanvas> CreateCompatible() override { return std::make_unique<QtPageCanvas>(dpi_); }

  // --- pages ---
  int PageWidth() const override { return pageWidth_; }
  int PageHeight() const override { return pageHeight_; }
  bool NewPage() override { return false; }
  bool Finish() override {
    EndPainter();
    return true;
  }

 protected:
  void BeginPainter(QPaintDevice& device, int pageWidth, int pageHeight, double scale = 1.0, TPoint shownFrom = {}) {
    pageWidth_ = pageWidth;
    pageHeight_ = pageHeight;
    painter_.emplace();
    if (!painter_->begin(&device)) {
      painter_.reset();
      return;
    }
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, scale < 1.0);
    if (shownFrom.X != 0 || shownFrom.Y != 0) painter_->translate(-shownFrom.X, -shownFrom.Y);
    if (scale != 1.0) painter_->scale(scale, scale);
  }
  void EndPainter() {
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
  }
  bool Painting() const { return painter_.has_value(); }
  // A new page starts with no clipping, no origin and the canvas's defaults.
  void ResetPageState() {
    clip_.reset();
    origin_ = {};
    ForgetSavedStates();
  }

 private:
  TRect ToDevice(TRect r) const {
    OffsetRect(r, origin_.X, origin_.Y);
    return r;
  }

  void ClipChanged() override { ApplyClip(); }

  void ApplyClip() {
    if (!painter_) return;
    if (clip_)
      painter_->setClipRect(QRect(clip_->Left, clip_->Top, clip_->Width(), clip_->Height()));
    else
      painter_->setClipping(false);
  }

  void Fill(const TRect& r, TColor color) {
    if (r.IsEmpty()) return;
    painter_->fillRect(QRect(r.Left, r.Top, r.Width(), r.Height()), ToQColor(color));
  }

  void Frame(const TRect& r, int w, TColor color) {
    if (r.Width() <= 2 * w || r.Height() <= 2 * w) {
      Fill(r, color);
      return;
    }
    Fill(TRect{r.Left, r.Top, r.Right, r.Top + w}, color);
    Fill(TRect{r.Left, r.Bottom - w, r.Right, r.Bottom}, color);
    Fill(TRect{r.Left, r.Top + w, r.Left + w, r.Bottom - w}, color);
    Fill(TRect{r.Right - w, r.Top + w, r.Right, r.Bottom - w}, color);
  }

  // Text goes to the painter as text (not as glyphs), so that a PDF can be
  // searched and copied from.
  void DrawText(TPoint cell, std::u16string_view text, qt::FontEntry& font) {
    if (text.empty()) return;
    QFont qfont = font.FontFor(text);
    if (extra_ != 0) qfont.setLetterSpacing(QFont::AbsoluteSpacing, extra_);
    painter_->setFont(qfont);
    painter_->setPen(ToQColor(Font.Color));
    painter_->setLayoutDirection(RightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    const double x0 = cell.X + origin_.X;
    const double baseline = cell.Y + origin_.Y + font.TextMetric().tmAscent;
    QString shaped = qt::ShapingText(text);
    // A piece drawn right to left holds one odd level: its mirrored
    // characters (brackets, comparison signs) show their mirror images, as
    // they do on screen, where the shaper mirrors them. The painter's text
    // path draws a piece as it stands.
    if (RightToLeft())
      for (QChar& c : shaped) c = c.mirroredChar();
    painter_->drawText(QPointF(x0, baseline), shaped);
  }

  int dpi_;
  int pageWidth_ = 0;
  int pageHeight_ = 0;
  std::optional<QPainter> painter_;
};

int ToPixels(double mm, int dpi) { return static_cast<int>(std::lround(mm / 25.4 * dpi)); }

// The PDF is made in memory, so that the caller can put the file in place
// whole or not at all: the writer's own file output writes in place, and
// a failure half way (a full disk, a size limit) would destroy the file
// that was there.
class QtPdfCanvas final : public QtPageCanvas {
 public:
  QtPdfCanvas(std::string& bytes, const TPageFormat& format)
      : QtPageCanvas(format.Dpi), bytes_(&bytes), buffer_(&data_), opened_(buffer_.open(QIODevice::WriteOnly)),
        writer_(&buffer_) {
    writer_.setResolution(format.Dpi);
    writer_.setTitle(ToQString(format.Title));
    writer_.setCreator(ToQString(format.Creator));
    writer_.setPageLayout(QPageLayout(QPageSize(QSizeF(format.WidthMM, format.HeightMM), QPageSize::Millimeter),
                                      OrientationOf(format), QMarginsF(0, 0, 0, 0)));
    const int w = ToPixels(format.WidthMM, format.Dpi);
    const int h = ToPixels(format.HeightMM, format.Dpi);
    BeginPainter(writer_, format.Landscape ? h : w, format.Landscape ? w : h);
  }
  // The painter ends before the writer it paints on goes.
  ~QtPdfCanvas() override { EndPainter(); }
  bool NewPage() override {
    if (!Painting()) return false;
    ResetPageState();
    return writer_.newPage();
  }
  bool Finish() override {
    const bool ok = opened_ && Painting();
    EndPainter();
    buffer_.close();
    bytes_->assign(data_.constData(), static_cast<std::size_t>(data_.size()));
    return ok;
  }

 private:
  std::string* bytes_;
  QByteArray data_;
  QBuffer buffer_;
  bool opened_;
  QPdfWriter writer_;
};

class QtPrinterCanvas final : public QtPageCanvas {
 public:
  QtPrinterCanvas(std::unique_ptr<QPrinter> printer, int dpi)
      : QtPageCanvas(dpi), printer_(std::move(printer)) {
    const QRect page = printer_->pageLayout().fullRectPixels(dpi);
    BeginPainter(*printer_, page.width(), page.height());
  }
  ~QtPrinterCanvas() override { EndPainter(); }
  bool NewPage() override {
    if (!Painting()) return false;
    ResetPageState();
    return printer_->newPage();
  }
  bool Finish() override {
    const bool ok = Painting() && printer_->printerState() != QPrinter::Error;
    EndPainter();
    return ok && printer_->printerState() != QPrinter::Error;
  }

 private:
  std::unique_ptr<QPrinter> printer_;
};

class QtPagePictureCanvas final : public QtPageCanvas {
 public:
  QtPagePictureCanvas(TBitmap& bitmap, int dpi, double scale, TPoint shownFrom)
      : QtPageCanvas(dpi), image_(reinterpret_cast<uchar*>(bitmap.Pixels()), bitmap.GetWidth(), bitmap.GetHeight(),
                                  static_cast<qsizetype>(bitmap.GetWidth()) * 4, QImage::Format_RGB32),
        bitmap_(&bitmap) {
    // The page reaches as far as the part shown does; what lies beyond it
    // is not drawn.
    BeginPainter(image_, static_cast<int>((shownFrom.X + bitmap.GetWidth()) / scale),
                 static_cast<int>((shownFrom.Y + bitmap.GetHeight()) / scale), scale, shownFrom);
  }
  ~QtPagePictureCanvas() override { EndPainter(); }
  TBitmap* GetBitmap() override { return bitmap_; }

 private:
  QImage image_;
  TBitmap* bitmap_;
};

}  // namespace

std::unique_ptr<TPageCanvas> CreatePdfCanvas(std::string& bytes, const TPageFormat& format) {
  qt::EnsureGuiApplication();
  return std::make_unique<QtPdfCanvas>(bytes, format);
}

std::unique_ptr<TCanvas> CreatePageMeasureCanvas(int dpi) { return std::make_unique<QtPageCanvas>(dpi); }

std::unique_ptr<TCanvas> CreatePagePictureCanvas(TBitmap& bitmap, int dpi, double scale, TPoint ShownFrom) {
  return std::make_unique<QtPagePictureCanvas>(bitmap, dpi, scale, ShownFrom);
}

namespace {

std::unique_ptr<QPrinter> PrinterFor(const TPageFormat& format) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setDocName(ToQString(format.Title));
  printer->setCreator(ToQString(format.Creator));
  printer->setPageLayout(QPageLayout(QPageSize(QSizeF(format.WidthMM, format.HeightMM), QPageSize::Millimeter),
                                     OrientationOf(format), QMarginsF(0, 0, 0, 0)));
  printer->setFullPage(true);
  return printer;
}

std::unique_ptr<TPageCanvas> CanvasOn(std::unique_ptr<QPrinter> printer, TPageFormat& format) {
  const QPageLayout layout = printer->pageLayout();
  const QSizeF size = layout.pageSize().size(QPageSize::Millimeter);
  format.WidthMM = size.width();
  format.HeightMM = size.height();
  format.Landscape = layout.orientation() == QPageLayout::Landscape;
  format.Dpi = printer->resolution();
  const int dpi = format.Dpi;
  return std::make_unique<QtPrinterCanvas>(std::move(printer), dpi);
}

}  // namespace

std::unique_ptr<TPageCanvas> CreateDefaultPrinterCanvas(TPageFormat& format) {
  qt::EnsureGuiApplication();
  std::unique_ptr<QPrinter> printer = PrinterFor(format);
  if (!printer->isValid() || printer->printerName().isEmpty()) return nullptr;
  return CanvasOn(std::move(printer), format);
}

std::unique_ptr<TPageCanvas> ExecutePrintDialog(TPageFormat& format, int PageCount) {
  qt::EnsureGuiApplication();
  std::unique_ptr<QPrinter> printer = PrinterFor(format);
  printer->setFromTo(1, std::max(PageCount, 1));
  QPrintDialog dialog(printer.get());
  dialog.setMinMax(1, std::max(PageCount, 1));
  if (dialog.exec() != QDialog::Accepted) return nullptr;
  format.FromPage = format.ToPage = 0;
  if (printer->printRange() == QPrinter::PageRange) {
    format.FromPage = printer->fromPage();
    format.ToPage = printer->toPage();
  }
  return CanvasOn(std::move(printer), format);
}

}  // namespace quorix
