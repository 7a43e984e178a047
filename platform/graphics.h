#pragma once
// Pictures: the TGraphic abstraction every picture class derives from, and
// TBitmap, 32-bit pixels of its own with a canvas.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/export.h"
#include "platform/streams.h"
#include "platform/types.h"

namespace quorix {

/// Raised by Assign when the source is a picture of another class, and by
/// pictures that cannot load their stream.
class QUORIX_RICHVIEW_EXPORT EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

/// A picture: a bitmap, a GIF, a JPEG. Items own the pictures they show (as std::unique_ptr).
class QUORIX_RICHVIEW_EXPORT TGraphic {
 public:
  virtual ~TGraphic() = default;

  /// The width in pixels.
  virtual int GetWidth() const = 0;
  /// The height in pixels.
  virtual int GetHeight() const = 0;
  /// Whether the picture has no pixel.
  virtual bool GetEmpty() const { return GetWidth() == 0 || GetHeight() == 0; }
  /// Draws the picture into rect of canvas: its own size when rect has that
  /// size, stretched otherwise.
  virtual void Draw(TCanvas& canvas, const TRect& rect) = 0;
  /// Copies source, a picture of the same class; no source clears the picture.
  /// Any other class raises EInvalidGraphic.
  virtual void Assign(const TGraphic* source) = 0;
  /// Replaces the content with the picture read from the stream's position;
  /// raises on failure.
  virtual void LoadFromStream(TStream& stream) = 0;
  /// An empty picture of the same class.
  virtual std::unique_ptr<TGraphic> CreateEmpty() const = 0;
  /// The class name, as the picture registry and diagnostics know it ("TGIFImage").
  virtual const char* ClassName() const = 0;

  /// Whether the picture is drawn with its transparent parts left out.
  virtual bool GetTransparent() const { return transparent_; }
  /// Sets whether the picture is drawn with its transparent parts left out.
  virtual void SetTransparent(bool value) { transparent_ = value; }
  /// Palette handle of the picture; 0 when it has none. SetPalette(0) releases it.
  virtual HPALETTE GetPalette() const { return 0; }
  /// Sets the palette handle (pictures without palettes ignore it).
  virtual void SetPalette(HPALETTE palette) { (void)palette; }

 protected:
  /// Whether the picture is transparent.
  bool transparent_ = false;
};

/// 0xAARRGGBB, the toolkit's native 32-bit layout. Opaque pixels have alpha 0xFF.
using TPixel = std::uint32_t;

/// The opaque pixel of an RGB colour.
constexpr TPixel PixelFromColor(TColor rgb) {
  return 0xFF000000u | (static_cast<std::uint32_t>(GetRValue(rgb)) << 16) |
         (static_cast<std::uint32_t>(GetGValue(rgb)) << 8) | static_cast<std::uint32_t>(GetBValue(rgb));
}
/// The RGB colour of a pixel (its alpha left out).
constexpr TColor ColorFromPixel(TPixel p) {
  return RGB(static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF));
}

/// How a transparent bitmap finds the colour it leaves out: the colour of its
/// bottom-left pixel (tmAuto), or a colour set for it (tmFixed).
enum TTransparentMode { tmAuto, tmFixed };

/// A picture of 32-bit pixels (TPixel) held in memory, with a canvas to draw on it. Copies copy the pixels.
class QUORIX_RICHVIEW_EXPORT TBitmap : public TGraphic {
 public:
  TBitmap() = default;
  /// A white bitmap of width by height pixels.
  TBitmap(int width, int height) { SetSize(width, height); }
  /// A copy of other's pixels and transparency settings.
  TBitmap(const TBitmap& other)
      : TGraphic(other),
        width_(other.width_),
        height_(other.height_),
        pixels_(other.pixels_),
        transparentMode_(other.transparentMode_),
        transparentColor_(other.transparentColor_) {}
  /// Takes a copy of other's pixels and transparency settings.
  TBitmap& operator=(const TBitmap& other);
  ~TBitmap() override;

  /// The width in pixels.
  int GetWidth() const override { return width_; }
  /// The height in pixels.
  int GetHeight() const override { return height_; }
  /// Resizes to width x height (negative sizes count as 0); new pixels are white.
  /// The content is not kept.
  void SetSize(int width, int height);
  /// A transparent bitmap leaves the destination as it was where its pixels
  /// have the transparent colour (TransparentKeyColor).
  void Draw(TCanvas& canvas, const TRect& rect) override;
  void Assign(const TGraphic* source) override;
  /// Bitmaps load from PNG and the other raster formats the toolkit reads.
  void LoadFromStream(TStream& stream) override;
  std::unique_ptr<TGraphic> CreateEmpty() const override { return std::make_unique<TBitmap>(); }
  const char* ClassName() const override { return "TBitmap"; }

  /// Row y's pixels, left to right (GetWidth() of them).
  TPixel* Scanline(int y) { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  /// Row y's pixels, left to right.
  const TPixel* Scanline(int y) const { return pixels_.data() + static_cast<std::size_t>(y) * width_; }
  /// All pixels, row after row from the top.
  TPixel* Pixels() { return pixels_.data(); }
  /// All pixels, row after row from the top.
  const TPixel* Pixels() const { return pixels_.data(); }
  /// The RGB colour of the pixel at x, y.
  TColor PixelColor(int x, int y) const { return ColorFromPixel(Scanline(y)[x]); }
  /// Paints every pixel color.
  void Fill(TColor color);

  /// The transparency settings, used when the bitmap is transparent. The colour
  /// is clDefault until one is set, and clDefault always stands for the
  /// bottom-left pixel's colour. Setting a colour other than clDefault makes
  /// the mode tmFixed; setting tmAuto puts the colour back to clDefault. So the
  /// two settings read back and set again, in either order, draw the same.
  TTransparentMode GetTransparentMode() const { return transparentMode_; }
  /// Sets the transparency mode (see GetTransparentMode).
  void SetTransparentMode(TTransparentMode mode);
  /// The transparent colour set; clDefault: the bottom-left pixel's.
  TColor GetTransparentColor() const { return transparentColor_; }
  /// Sets the transparent colour (see GetTransparentMode).
  void SetTransparentColor(TColor color);
  /// The colour a transparent draw leaves out, as an RGB value: the bottom-left
  /// pixel's colour in tmAuto (and for clDefault), else the set colour.
  /// clNone for an empty bitmap.
  TColor TransparentKeyColor() const;

  /// The bitmap's canvas, made on first use; it draws on these pixels. Resizing
  /// or assigning the bitmap keeps the canvas valid.
  TCanvas& Canvas();

  /// Writes the bitmap as PNG, whole or not at all (WriteWholeFile): false,
  /// with the reason in why ("no space left on device"), when the file cannot
  /// be written; what was at the path is then as it was.
  bool SaveToPngFile(const std::string& path, std::string& why) const;
  /// As the other SaveToPngFile, without the reason.
  bool SaveToPngFile(const std::string& path) const;

 private:
  /// One flag per pixel: set where the pixel has the key colour.
  TMask TransparencyMask() const;
  int width_ = 0;
  int height_ = 0;
  std::vector<TPixel> pixels_;
  TTransparentMode transparentMode_ = tmAuto;
  TColor transparentColor_ = clDefault;
  std::unique_ptr<TCanvas> canvas_;
};

/// Implemented by the toolkit layer (PNG and other raster formats).
QUORIX_RICHVIEW_EXPORT bool LoadRasterImage(std::string_view bytes, TBitmap& bitmap);
/// As LoadRasterImage, with the reason in why when the bytes cannot be read
/// ("the IDAT chunk at byte 33 fails its CRC check"). A damaged PNG is
/// refused by its chunks before it is decoded, so nothing is printed.
QUORIX_RICHVIEW_EXPORT bool LoadRasterImage(std::string_view bytes, TBitmap& bitmap, std::string& why);
/// The size the picture's header declares, read without decoding its pixels;
/// false when the header cannot be read (or a PNG's chunks before its image
/// data are damaged).
QUORIX_RICHVIEW_EXPORT bool ReadRasterImageSize(std::string_view bytes, int& width, int& height);
/// As ReadRasterImageSize, with the reason in why when it cannot be read.
QUORIX_RICHVIEW_EXPORT bool ReadRasterImageSize(std::string_view bytes, int& width, int& height, std::string& why);
/// The bytes of a PNG file of the bitmap; empty for an empty bitmap or when
/// it cannot be encoded.
QUORIX_RICHVIEW_EXPORT std::string EncodePngFile(const TBitmap& bitmap);

}  // namespace quorix
