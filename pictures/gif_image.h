#pragma once
// The GIF picture: a logical screen with a list of frames, each with its own
// rectangle, colour table, colour indices and optional graphic control
// extension. Decoded by our own reader (pictures/gif_reader.cpp), which keeps
// each frame's indices compressed as the file gave them; drawn by decoding a
// frame's indices into a bitmap (and a transparency mask) on the first draw
// and keeping those as caches until the caller releases them.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/export.h"
#include "platform/graphics.h"
#include "platform/streams.h"
#include "platform/types.h"

namespace quorix {

/// Frame delays are in hundredths of a second; the animator clamps into this range.
constexpr int GIFMinimumDelay = 3;
/// The longest frame delay the animator keeps, in hundredths of a second.
constexpr int GIFMaximumDelay = 1000;
/// Whether a new GIF picture is drawn with its transparent pixels left out.
constexpr bool GIFImageDefaultTransparent = true;
/// Whether a new GIF picture animates by itself.
constexpr bool GIFImageDefaultAnimate = false;

/// A fixed underlying type: the packed byte may hold the undefined values 4..7 too.
enum TDisposalMethod : int { dmNone, dmNoDisposal, dmBackground, dmPrevious };

/// One colour of a GIF colour table.
struct QUORIX_RICHVIEW_EXPORT TGIFColor {
  /// The red component.
  std::uint8_t Red = 0;
  /// The green component.
  std::uint8_t Green = 0;
  /// The blue component.
  std::uint8_t Blue = 0;
  friend bool operator==(const TGIFColor&, const TGIFColor&) = default;
};
/// A GIF colour table: the colours a frame's indices name.
using TGIFColorTable = std::vector<TGIFColor>;

/// Limits that keep any input, however malformed, within bounded memory.
///
/// A frame stores at most kGIFMaxFramePixels colour indices: the frame's first
/// rows in display order; whatever lies beyond counts as never decoded
/// (GetIndex reads it as index 0; it draws nothing). (Every real frame
/// fits: 67 million pixels is 8192 x 8192.) All frames of one picture together
/// store at most kGIFMaxImagePixels; frames past that budget keep their
/// rectangle and extensions but no pixel data. Within these bounds the index
/// buffers grow with the decoded output, not with the declared frame size (and
/// at rest a frame keeps no more than the smaller of its LZW data and its indices).
/// (The logical screen itself is bounded when loading: pictures/picture_limits.h.)
constexpr std::size_t kGIFMaxFramePixels = std::size_t{1} << 26;
/// The most colour indices all frames of one picture store together.
constexpr std::size_t kGIFMaxImagePixels = std::size_t{1} << 27;
/// A frame of at most this many pixels caches its decoded bitmap at its own
/// size (16 MiB of 32-bit pixels: 2048 x 2048). A bigger frame is drawn by
/// sampling only the visible part of the target rectangle, tile by tile, into
/// small bitmaps of at most kGIFDrawTilePixels, and caches nothing.
constexpr std::size_t kGIFMaxCachedBitmapPixels = std::size_t{1} << 22;
/// A frame of at most this many pixels (64 x 64, a smiley's size and more)
/// keeps its decoded indices once DrawUnscaled has decoded them: an animation
/// draws each of its frames again every cycle, and decoding the LZW data again
/// each time would be most of what drawing a small frame costs. Bigger frames
/// decode for each draw and keep nothing.
constexpr std::size_t kGIFKeptIndicesPixels = std::size_t{1} << 12;
/// The largest tile a big frame is sampled into while drawing, in pixels.
constexpr std::size_t kGIFDrawTilePixels = std::size_t{1} << 18;

/// An extension block as read: its label and the payload of its sub-blocks,
/// which lies in the picture's frame records (TGIFFrameRecords) and lives as
/// long as they do. A graphic control extension (label 0xF9) is one of these
/// too: the accessors below read its 4-byte body (a packed byte, the delay
/// word and the transparent colour index); a body cut short reads its missing
/// bytes as 0.
class QUORIX_RICHVIEW_EXPORT TGIFExtension {
 public:
  /// The label of a graphic control extension.
  static constexpr std::uint8_t kControlLabel = 0xF9;

  TGIFExtension() = default;
  /// An extension of label whose payload is data (which stays the frame records').
  TGIFExtension(std::uint8_t label, std::span<const std::uint8_t> data) : Label(label), Data(data) {}

  /// The extension's label.
  std::uint8_t Label = 0;
  /// The payload of its sub-blocks.
  std::span<const std::uint8_t> Data;

  /// Bits 2-4 of the packed byte; values 4-7 are undefined and come back as they are.
  TDisposalMethod GetDisposal() const { return static_cast<TDisposalMethod>((Byte(0) >> 2) & 7); }
  /// Whether the frame has a transparent colour.
  bool GetTransparent() const { return (Byte(0) & 1) != 0; }
  /// The frame's delay in hundredths of a second.
  int GetDelay() const { return Byte(1) | (Byte(2) << 8); }
  /// The index of the transparent colour.
  int GetTransparentColorIndex() const { return Byte(3); }

 private:
  int Byte(std::size_t i) const { return i < Data.size() ? Data[i] : 0; }
};
/// What a frame's ControlExtension() gives: the extension record of label
/// kControlLabel, read through the accessors above.
using TGIFGraphicControlExtension = TGIFExtension;

class TGIFImage;
class TDecodedPixelBudget;

/// What the file gave for one frame: its compressed colour indices and
/// extension blocks. Nothing changes it once a load has made it, so a picture
/// and its copies share it (loading a picture again makes new data; the old
/// stays with the copies that hold it).
///
/// The load decodes the indices once, to learn what the data gives, then keeps
/// the LZW data instead of them (usually several times smaller): the frame
/// decodes them again when they are asked for or drawn. Data that would not be
/// smaller than its indices keeps the indices themselves.
///
/// A frame's data holds no memory of its own: it lies in its picture's
/// TGIFFrameRecords with every other frame's, and its spans point into them
/// or into the bytes they keep alive.
struct QUORIX_RICHVIEW_EXPORT TGIFFrameData {
  /// Whether the frame's rows are stored interlaced.
  bool Interlaced = false;
  /// Whether the frame has pixel data at all.
  bool HasPixelData = false;
  /// Whether Bytes holds the LZW data rather than the stored indices.
  bool KeepsLzwData = false;
  /// What decoding again needs besides the data: the LZW minimum code size, the
  /// frame size and the most indices the load took.
  std::uint8_t MinCodeSize = 0;
  /// The frame's width when decoding.
  std::uint16_t DecodeWidth = 0;
  /// The frame's height when decoding.
  std::uint16_t DecodeHeight = 0;
  /// Indices that came from the data, in the order the file stores them
  /// (interlaced frames store their rows out of display order).
  std::uint32_t DecodedCount = 0;
  /// How many indices the frame stores: its first rows in display order (see
  /// TGIFFrame::StoredIndices).
  std::uint32_t StoredCount = 0;
  /// The most indices decoding may give.
  std::uint32_t DecodeLimit = 0;
  /// The sub-block chain as read (length bytes and terminator included), or
  /// the StoredCount indices when that chain is no smaller. The chain is a
  /// slice of the loaded bytes themselves when the load was given their
  /// keeper (the records' BytesKeeper then holds them alive and unchanged);
  /// anything else lies in the records' Bytes.
  std::span<const std::uint8_t> Bytes;
  /// The frame's run of the records' Extensions, in file order.
  std::span<const TGIFExtension> Extensions;
  const TGIFGraphicControlExtension* ControlExtension = nullptr;  ///< one of Extensions
};

/// Every frame's data of one load in a few blocks instead of a handful of
/// small allocations per frame (a smilies set holds tens of thousands of
/// frames): the frames' data, all their extension records, and one buffer for
/// the bytes that are no slice of the loaded file (extension payloads, stored
/// indices, LZW data lent only for the load). A picture's frames hold the
/// records through aliasing pointers, so a frame keeps all of them alive,
/// however its picture or the picture's copies change.
struct QUORIX_RICHVIEW_EXPORT TGIFFrameRecords {
  /// Every frame's data.
  std::vector<TGIFFrameData> Frames;
  /// Every frame's extension records.
  std::vector<TGIFExtension> Extensions;
  /// The bytes that are no slice of the loaded file.
  std::vector<std::uint8_t> Bytes;
  /// Holds the loaded bytes that the frames' Bytes slice; null when none does.
  std::shared_ptr<const void> BytesKeeper;
};
/// The counts above are of one frame's indices.
static_assert(kGIFMaxFramePixels <= UINT32_MAX);

/// One frame of a GIF picture: its rectangle on the logical screen (pixels), its colour indices (decoded when
/// needed), its extensions and colour table, and caches of its drawn bitmap.
class QUORIX_RICHVIEW_EXPORT TGIFFrame {
 public:
  /// An empty frame of owner, the picture that will hold it.
  explicit TGIFFrame(TGIFImage* owner);
  TGIFFrame(const TGIFFrame&) = delete;
  TGIFFrame& operator=(const TGIFFrame&) = delete;
  /// A frame moves with its caches, in its picture's frame list.
  TGIFFrame(TGIFFrame&&) noexcept;
  /// Takes other's data and caches.
  TGIFFrame& operator=(TGIFFrame&&) noexcept;
  ~TGIFFrame();

  /// The frame's rectangle on the logical screen.
  std::uint16_t Left = 0;
  /// The frame's top on the logical screen, pixels.
  std::uint16_t Top = 0;
  /// The frame's width, pixels.
  std::uint16_t Width = 0;
  /// The frame's height, pixels.
  std::uint16_t Height = 0;

  /// The graphic control extension, one of Extensions(), or none.
  const TGIFGraphicControlExtension* ControlExtension() const { return data_->ControlExtension; }
  /// The frame's extension blocks, in file order.
  std::span<const TGIFExtension> Extensions() const { return data_->Extensions; }
  /// Whether the frame has no pixel data or no area.
  bool GetEmpty() const { return !data_->HasPixelData || Width == 0 || Height == 0; }
  /// Whether the frame has a transparent colour.
  bool GetTransparent() const { return ControlExtension() != nullptr && ControlExtension()->GetTransparent(); }
  /// Whether the frame's rows are stored interlaced.
  bool Interlaced() const { return data_->Interlaced; }
  /// The local colour table (empty when the frame has none), and the table the
  /// frame's pixels are drawn with: the local one, else the picture's global one.
  const TGIFColorTable& LocalColorTable() const;
  /// Whether the frame has a colour table of its own.
  bool HasLocalColorTable() const { return localColorTable_ != nullptr && !localColorTable_->empty(); }
  /// The colour table the frame's indices name: its own, else the picture's.
  const TGIFColorTable& ActiveColorTable() const;

  /// The colour indices, one per pixel, rows top to bottom: the first
  /// StoredIndices().size() of the Width x Height pixels are stored, the rest
  /// are index 0.
  ///
  /// They are decoded from the frame's data on the first call and kept until
  /// the frame's caches are released: the span stays valid until
  /// SetHasBitmap(false) on this frame, or until the picture is cleared,
  /// loaded, assigned to or destroyed. Ask again after any of those.
  std::span<const std::uint8_t> StoredIndices() const;
  /// How many colour indices the frame stores.
  std::size_t StoredIndexCount() const { return data_->StoredCount; }
  /// What the frame keeps of its file at rest: its LZW data, or its indices
  /// when those are no larger (see TGIFFrameData).
  std::span<const std::uint8_t> KeptBytes() const { return data_->Bytes; }
  /// Whether the decoded indices are cached now (data kept decoded counts as cached).
  bool HasIndices() const { return (caches_ && caches_->Indices) || !data_->KeepsLzwData; }
  /// Width times Height.
  std::uint64_t PixelCount() const { return static_cast<std::uint64_t>(Width) * Height; }
  /// The colour index at x, y of the frame (0 where nothing was decoded).
  std::uint8_t GetIndex(int x, int y) const;

  /// What the data gave. A frame whose data ends early (cut short, a code out
  /// of range, an end code before the rectangle is full, or more than a frame
  /// may store) has pixels that were never decoded. Those are no part of the
  /// picture: they draw nothing, so whatever lies behind the frame shows
  /// there, as in browsers, instead of a block of colour 0; the decoded pixels
  /// and the frame's rectangle are as they would be in a whole frame.
  ///
  /// How many pixels of row y, from its left, were decoded (a row fills from
  /// the left, so they are always its first ones).
  int DecodedPixelsInRow(int y) const;
  /// The rows from the top down to the last one that holds a decoded pixel;
  /// every pixel below them was never decoded.
  int DecodedHeight() const;
  /// Whether every pixel of the rectangle was decoded.
  bool GetComplete() const { return !GetEmpty() && data_->DecodedCount >= PixelCount(); }
  /// Whether the frame has a rectangle that its data stopped filling before
  /// its last pixel: it draws only in part. A frame of extensions alone has no
  /// rectangle, and does not.
  bool EndsEarly() const { return Width != 0 && Height != 0 && !GetComplete(); }

  /// Draws the frame stretched into rect; with transparent set and a
  /// transparent frame, the pixels of the transparent index leave the
  /// destination untouched, and pixels never decoded always do. Tiling is not
  /// supported (this system never asks for it) and draws the frame once.
  void StretchDraw(TCanvas& canvas, const TRect& rect, bool transparent, bool tile);
  /// The frame at its own size with its top-left corner at (x, y): the
  /// pixels StretchDraw gives for that rectangle, written straight from the
  /// colour indices onto the canvas's pixels, with no bitmap, mask or palette
  /// made, kept or needed (a small frame keeps its decoded indices, see
  /// kGIFKeptIndicesPixels). This is what an animation composes its frames
  /// with.
  /// With a backdrop, every pixel of the frame's rectangle that the frame
  /// leaves untouched (transparent or never decoded) is set to it: the same as
  /// filling the rectangle with it first, in one pass.
  void DrawUnscaled(TCanvas& canvas, int x, int y, bool transparent, std::optional<TColor> backdrop = std::nullopt);
  /// Maps the frame's rectangle into rect as a part of the whole logical
  /// screen, then StretchDraw into that.
  void Draw(TCanvas& canvas, const TRect& rect, bool transparent, bool tile);

  /// The caches, built by the first draw. SetHasBitmap(true) builds the bitmap
  /// now (a frame too big to cache, or one with pixels never decoded, stays
  /// without one). SetHasBitmap(false) releases the bitmap and the decoded
  /// indices (StoredIndices) with it. Drawing a frame whose bitmap is cached
  /// decodes its indices only to build the bitmap and mask, and keeps none.
  bool HasBitmap() const { return caches_ && caches_->Bitmap; }
  /// Makes (true) or drops (false) the cached bitmap.
  void SetHasBitmap(bool value);
  /// The cached bitmap, or nullptr; the frame owns it.
  const TBitmap* Bitmap() const { return caches_ ? caches_->Bitmap.get() : nullptr; }
  /// Whether the transparency mask is cached.
  bool HasMask() const { return caches_ && caches_->Mask; }
  /// Drops the cached transparency mask.
  void FreeMask();
  /// The palette: the colour table turned into pixels, made on the first draw.
  /// SetPalette(0) releases it; any other value is ignored.
  HPALETTE GetPalette() const { return reinterpret_cast<HPALETTE>(caches_ ? caches_->Palette.get() : nullptr); }
  /// Sets the palette handle of the frame's bitmap.
  void SetPalette(HPALETTE palette);

 private:
  friend class TGIFImage;
  friend class TGIFReader;
  using PixelLookup = std::array<TPixel, 256>;

  const PixelLookup& Palette();
  /// The stored indices for building the bitmap and mask: the cache when there
  /// is one, else decoded into this thread's scratch buffers, valid until the
  /// next such decode on the thread. Nothing is kept in the frame.
  std::span<const std::uint8_t> TransientIndices() const;
  const TBitmap* MakeBitmap(std::span<const std::uint8_t> indices);
  const TMask& Mask(std::span<const std::uint8_t> indices);
  void ReleaseIndices();
  /// The frame's caches, made when the first one is; released with the last one.
  struct TCaches {
    /// The decoded indices when data_ keeps LZW data; null when not decoded now.
    std::unique_ptr<std::vector<std::uint8_t>> Indices;
    std::unique_ptr<TBitmap> Bitmap;
    std::unique_ptr<TMask> Mask;
    std::unique_ptr<PixelLookup> Palette;
  };
  TCaches& Caches() const;
  void DropEmptyCaches();
  void DrawSampled(TCanvas& canvas, const TRect& rect, bool masked);

  TGIFImage* owner_;  ///< the picture that holds this frame
  /// Shared with the picture's copies, pointing into their TGIFFrameRecords,
  /// which it keeps alive; never null.
  std::shared_ptr<const TGIFFrameData> data_;
  /// Shared too (with copies, and a copy's frame may hold its source's global
  /// table); null when the frame has none.
  std::shared_ptr<const TGIFColorTable> localColorTable_;

  /// Null while the frame has no cache: a page of pictures holds many frames
  /// that are never drawn.
  mutable std::unique_ptr<TCaches> caches_;
};

/// The frames of a picture, held in one array: adding a frame may move the
/// others, so a reference from GetFrame is good until the next Add or Clear.
/// The frames of a GIF picture, in order; the list owns them.
class QUORIX_RICHVIEW_EXPORT TGIFImageList {
 public:
  int GetCount() const { return static_cast<int>(frames_.size()); }  ///< The number of frames.
  /// Raises EListError for an index out of range.
  TGIFFrame& GetFrame(int index) const;
  /// As GetFrame.
  TGIFFrame& operator[](int index) const { return GetFrame(index); }
  /// Appends frame.
  void Add(TGIFFrame frame) { frames_.push_back(std::move(frame)); }
  /// Appends the frame frame holds.
  void Add(std::unique_ptr<TGIFFrame> frame) { Add(std::move(*frame)); }
  /// Makes room for count frames.
  void Reserve(int count) { frames_.reserve(static_cast<std::size_t>(count)); }
  void Clear() { frames_.clear(); }  ///< Removes every frame.

 private:
  /// A picture's frames are changed through the picture even where it is
  /// const, as when they were held by pointer: the list's constness covers
  /// which frames it holds, not the frames themselves.
  mutable std::vector<TGIFFrame> frames_;
};

/// A GIF picture, read by the library's own decoder: its logical screen, colour tables and frames, drawn as its
/// first frame (an animator plays the others). Copies share the frames' data.
class QUORIX_RICHVIEW_EXPORT TGIFImage : public TGraphic {
 public:
  TGIFImage();
  TGIFImage(const TGIFImage&) = delete;
  TGIFImage& operator=(const TGIFImage&) = delete;
  ~TGIFImage() override;

  int GetWidth() const override { return width_; }
  int GetHeight() const override { return height_; }
  bool GetEmpty() const override { return frames_.GetCount() == 0; }
  /// Draws frame 0 into rect (see the implementation for the details).
  void Draw(TCanvas& canvas, const TRect& rect) override;
  /// No source clears; another TGIFImage is copied; any other picture class
  /// raises EInvalidGraphic. The copy shares the source's decoded frame data
  /// and colour tables, which neither picture ever changes (a load makes new
  /// ones), so no change to one ever shows in the other.
  void Assign(const TGraphic* source) override;
  /// Raises EInvalidGraphic for a bad signature, a stream that ends inside the
  /// signature, the logical screen descriptor or an image descriptor, and an
  /// image descriptor that does not start with 0x2C; then the picture is empty
  /// and the stream is back where reading started. Any other damage keeps what
  /// could be read.
  void LoadFromStream(TStream& stream) override;
  /// The same, taking each frame's pixels from budget before decoding it: a
  /// picture the budget cannot pay for raises EInvalidGraphic as any other
  /// that cannot be read, and gives back what its earlier frames took.
  void LoadFromStream(TStream& stream, TDecodedPixelBudget& budget);
  /// The same from bytes that keeper keeps alive and unchanged for as long as
  /// it lives: each frame keeps its slice of them, holding keeper, instead of
  /// a copy. A null keeper lends the bytes for the load only.
  void LoadFromBytes(std::string_view bytes, std::shared_ptr<const void> keeper, TDecodedPixelBudget& budget);
  std::unique_ptr<TGraphic> CreateEmpty() const override { return std::make_unique<TGIFImage>(); }
  const char* ClassName() const override { return "TGIFImage"; }
  HPALETTE GetPalette() const override { return reinterpret_cast<HPALETTE>(palette_.get()); }
  void SetPalette(HPALETTE palette) override;

  /// Makes the picture empty.
  void Clear();
  /// The bytes of the file the picture was read from, up to where the reader
  /// stopped; empty for a picture that was not read. Kept alive with the
  /// picture and shared with its copies: bytes lent for good (LoadFromBytes
  /// with a keeper) are not copied, the frames' data lies in them too. A
  /// document stores them as they are, so a GIF comes back byte for byte.
  std::string_view SourceBytes() const { return sourceBytes_; }
  /// The frames.
  TGIFImageList& FrameList() { return frames_; }
  /// The frames.
  const TGIFImageList& FrameList() const { return frames_; }
  int GetCount() const { return frames_.GetCount(); }  ///< The number of frames.
  TGIFFrame& GetFrame(int index) const { return frames_.GetFrame(index); }  ///< Frame index (from 0).

  /// Whether the picture animates by itself where it is shown.
  bool GetAnimate() const { return animate_; }
  /// Sets whether the picture animates by itself.
  void SetAnimate(bool value) { animate_ = value; }
  /// The index of the logical screen's background colour.
  int BackgroundColorIndex() const { return backgroundIndex_; }
  /// The pixel aspect ratio byte of the file.
  int AspectRatio() const { return aspectRatio_; }
  /// The picture's colour table (empty when it has none).
  const TGIFColorTable& GlobalColorTable() const;
  /// The colour behind a transparent first frame of a non-transparent picture:
  /// the global table's entry of the background index, black when it has none.
  TColor BackgroundColor() const;
  /// Colour indices stored by all frames together (StoredIndexCount), whether
  /// or not they are decoded at the moment.
  std::size_t StoredPixelCount() const;
  /// The first frame that ends early (TGIFFrame::EndsEarly), or -1 when every
  /// frame is whole.
  int FirstFrameEndingEarly() const;

 private:
  friend class TGIFReader;

  void Load(TStream& stream, TDecodedPixelBudget* budget);
  /// Loads bytes, as above; the bytes it consumed, or what the reader raised.
  std::size_t Load(std::string_view bytes, const std::shared_ptr<const void>& keeper, TDecodedPixelBudget* budget);
  /// Keeps the bytes the picture was read from, with what keeps them alive, or
  /// a copy of them when nothing does.
  void KeepSource(std::string_view bytes, std::shared_ptr<const void> keeper);

  int width_ = 0;
  int height_ = 0;
  int backgroundIndex_ = 0;
  int aspectRatio_ = 0;
  std::shared_ptr<const TGIFColorTable> globalColorTable_;  ///< null: none
  std::string_view sourceBytes_;
  std::shared_ptr<const void> sourceKeeper_;  ///< keeps sourceBytes_ alive
  TGIFImageList frames_;
  bool animate_ = GIFImageDefaultAnimate;
  bool drawing_ = false;
  std::unique_ptr<std::array<TPixel, 256>> palette_;
};

/// For messages: how a loaded picture ends early, "frame 2 of 3 ends before its
/// last pixel", or empty when every frame is whole.
QUORIX_RICHVIEW_EXPORT std::string DescribeEarlyEnd(const TGIFImage& gif);

}  // namespace quorix
