#include "pictures/gif_image.h"

#include <algorithm>
#include <limits>

#include "pictures/gif_reader.h"
#include "pictures/picture_limits.h"
#include "platform/errors.h"

namespace quorix {

namespace {

TPixel PixelOf(const TGIFColor& c) {
  return 0xFF000000u | (static_cast<TPixel>(c.Red) << 16) | (static_cast<TPixel>(c.Green) << 8) | c.Blue;
}

// Indices beyond the colour table, and every index of a frame without any
// table, draw black.
void FillLookup(std::array<TPixel, 256>& lookup, const TGIFColorTable& table) {
  lookup.fill(PixelFromColor(clBlack));
  const std::size_t n = std::min<std::size_t>(table.size(), lookup.size());
  for (std::size_t i = 0; i < n; ++i) lookup[i] = PixelOf(table[i]);
}

std::unique_ptr<std::array<TPixel, 256>> MakeLookup(const TGIFColorTable& table) {
  auto lookup = std::make_unique<std::array<TPixel, 256>>();
  FillLookup(*lookup, table);
  return lookup;
}

int ClampToInt(long long v) {
  return static_cast<int>(
      std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// Where display row y stands among the rows as the file stores them:
// interlaced rows come in four passes, every 8th row from row 0, every 8th
// from row 4, every 4th from row 2, every 2nd from row 1.
std::size_t StoredRowOrder(int y, int height, bool interlaced) {
  if (!interlaced) return static_cast<std::size_t>(y);
  const std::size_t h = static_cast<std::size_t>(height);
  const std::size_t pass0 = (h + 7) / 8, pass1 = (h + 3) / 8, pass2 = (h + 1) / 4;
  const auto row = static_cast<std::size_t>(y);
  if (row % 8 == 0) return row / 8;
  if (row % 8 == 4) return pass0 + row / 8;
  if (row % 4 == 2) return pass0 + pass1 + row / 4;
  return pass0 + pass1 + pass2 + row / 2;
}

const TGIFColorTable& EmptyColorTable() {
  static const TGIFColorTable empty;
  return empty;
}

const std::shared_ptr<const TGIFFrameData>& NoFrameData() {
  static const std::shared_ptr<const TGIFFrameData> none = std::make_shared<const TGIFFrameData>();
  return none;
}

// The buffers a draw decodes a frame's indices into when it keeps none: one
// pair per thread, reused from frame to frame so an animation tick allocates
// nothing for it. A buffer grown past kScratchKept bytes by a big frame is
// given back after that draw.
struct TIndexScratch {
  std::vector<std::uint8_t> Work;
  std::vector<std::uint8_t> Rows;
};
constexpr std::size_t kScratchKept = std::size_t{1} << 20;

TIndexScratch& Scratch() {
  thread_local TIndexScratch scratch;
  return scratch;
}

void TrimScratch() {
  TIndexScratch& scratch = Scratch();
  if (scratch.Work.capacity() > kScratchKept) std::vector<std::uint8_t>().swap(scratch.Work);
  if (scratch.Rows.capacity() > kScratchKept) std::vector<std::uint8_t>().swap(scratch.Rows);
}

}  // namespace

// ---------------------------------------------------------------- TGIFFrame

TGIFFrame::TGIFFrame(TGIFImage* owner) : owner_(owner), data_(NoFrameData()) {}

TGIFFrame::TGIFFrame(TGIFFrame&&) noexcept = default;
TGIFFrame& TGIFFrame::operator=(TGIFFrame&&) noexcept = default;
TGIFFrame::~TGIFFrame() = default;

const TGIFColorTable& TGIFFrame::LocalColorTable() const {
  return localColorTable_ ? *localColorTable_ : EmptyColorTable();
}

const TGIFColorTable& TGIFFrame::ActiveColorTable() const {
  return HasLocalColorTable() ? *localColorTable_ : owner_->GlobalColorTable();
}

std::span<const std::uint8_t> TGIFFrame::StoredIndices() const {
  const TGIFFrameData& data = *data_;
  if (!data.KeepsLzwData) return data.Bytes;
  TCaches& caches = Caches();
  if (!caches.Indices) {
    TIndexScratch& scratch = Scratch();
    const std::span<const std::uint8_t> decoded = TGIFReader::DecodeStoredIndices(data, scratch.Work, scratch.Rows);
    caches.Indices = std::make_unique<std::vector<std::uint8_t>>(decoded.begin(), decoded.end());
    TrimScratch();
  }
  return *caches.Indices;
}

std::span<const std::uint8_t> TGIFFrame::TransientIndices() const {
  if (HasIndices()) return StoredIndices();
  TIndexScratch& scratch = Scratch();
  return TGIFReader::DecodeStoredIndices(*data_, scratch.Work, scratch.Rows);
}

void TGIFFrame::ReleaseIndices() {
  if (caches_) caches_->Indices.reset();
  DropEmptyCaches();
}

TGIFFrame::TCaches& TGIFFrame::Caches() const {
  if (!caches_) caches_ = std::make_unique<TCaches>();
  return *caches_;
}

void TGIFFrame::DropEmptyCaches() {
  if (caches_ && !caches_->Indices && !caches_->Bitmap && !caches_->Mask && !caches_->Palette) caches_.reset();
}

void TGIFFrame::FreeMask() {
  if (caches_) caches_->Mask.reset();
  DropEmptyCaches();
}

void TGIFFrame::SetPalette(HPALETTE palette) {
  if (palette != 0 || !caches_) return;
  caches_->Palette.reset();
  DropEmptyCaches();
}

std::uint8_t TGIFFrame::GetIndex(int x, int y) const {
  if (x < 0 || y < 0 || x >= Width || y >= Height) return 0;
  const std::size_t offset = static_cast<std::size_t>(y) * Width + static_cast<std::size_t>(x);
  if (offset >= data_->StoredCount) return 0;
  return StoredIndices()[offset];
}

int TGIFFrame::DecodedPixelsInRow(int y) const {
  if (y < 0 || y >= DecodedHeight()) return 0;
  const std::size_t w = Width;
  const std::size_t start = StoredRowOrder(y, Height, data_->Interlaced) * w;
  const std::size_t decoded = data_->DecodedCount;
  return decoded > start ? static_cast<int>(std::min(w, decoded - start)) : 0;
}

int TGIFFrame::DecodedHeight() const {
  if (Width == 0 || !data_->HasPixelData) return 0;
  // The stored rows end with the last one that received data.
  return static_cast<int>(std::min<std::size_t>(Height, (data_->StoredCount + Width - 1) / Width));
}

const TGIFFrame::PixelLookup& TGIFFrame::Palette() {
  TCaches& caches = Caches();
  if (!caches.Palette) caches.Palette = MakeLookup(ActiveColorTable());
  return *caches.Palette;
}

// Only whole frames are cached (StretchDraw samples the others), so every
// pixel has its index here.
const TBitmap* TGIFFrame::MakeBitmap(std::span<const std::uint8_t> indices) {
  if (HasBitmap()) return Bitmap();
  const PixelLookup& lookup = Palette();
  auto bitmap = std::make_unique<TBitmap>(Width, Height);
  TPixel* out = bitmap->Pixels();
  const std::uint8_t* pixels = indices.data();
  const std::size_t n = std::min<std::size_t>(indices.size(), static_cast<std::size_t>(PixelCount()));
  for (std::size_t i = 0; i < n; ++i) out[i] = lookup[pixels[i]];
  Caches().Bitmap = std::move(bitmap);
  return Bitmap();
}

const TMask& TGIFFrame::Mask(std::span<const std::uint8_t> indices) {
  if (HasMask()) return *caches_->Mask;
  auto mask = std::make_unique<TMask>();
  mask->Width = Width;
  mask->Height = Height;
  const TGIFGraphicControlExtension* control = ControlExtension();
  const auto transparentIndex = static_cast<std::uint8_t>(control ? control->GetTransparentColorIndex() : 0);
  mask->Transparent.assign(static_cast<std::size_t>(PixelCount()), 0);
  const std::size_t n = std::min(indices.size(), mask->Transparent.size());
  for (std::size_t i = 0; i < n; ++i) mask->Transparent[i] = indices[i] == transparentIndex ? 1 : 0;
  TCaches& caches = Caches();
  caches.Mask = std::move(mask);
  return *caches.Mask;
}

void TGIFFrame::SetHasBitmap(bool value) {
  if (!value) {
    if (caches_) caches_->Bitmap.reset();
    ReleaseIndices();
  } else if (!HasBitmap() && GetComplete() && PixelCount() <= kGIFMaxCachedBitmapPixels) {
    MakeBitmap(TransientIndices());
    TrimScratch();
  }
}

void TGIFFrame::StretchDraw(TCanvas& canvas, const TRect& rect, bool transparent, bool tile) {
  (void)tile;
  if (GetEmpty() || rect.Width() == 0 || rect.Height() == 0) return;
  const bool masked = transparent && GetTransparent();
  // A frame with pixels never decoded is a damaged one: it is sampled like a
  // huge frame, which leaves those pixels out and costs no bitmap of the
  // size the frame declares.
  if (PixelCount() > kGIFMaxCachedBitmapPixels || !GetComplete()) {
    DrawSampled(canvas, rect, masked);
    return;
  }
  if (!HasBitmap() || (masked && !HasMask())) {
    // One decode serves both; the indices are not kept.
    const std::span<const std::uint8_t> indices = TransientIndices();
    MakeBitmap(indices);
    if (masked) Mask(indices);
    TrimScratch();
  }
  if (masked) {
    canvas.StretchDrawMasked(rect, *caches_->Bitmap, *caches_->Mask);
  } else {
    canvas.StretchDrawBitmap(rect, *caches_->Bitmap);
  }
}

// The backdrop of a frame drawn without the direct path: a fill of its rectangle.
static void FillBackdrop(TCanvas& canvas, const TRect& rect, TColor color) {
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = color;
  canvas.FillRect(rect);
}

// One pass over the indices of the part the canvas shows: no bitmap, mask
// or palette is made (the colour table becomes a lookup on the stack unless
// the frame has one already), which for a frame composed once per tick is
// most of what drawing it through the caches costs. Rows hold their decoded
// pixels from the left (DecodedPixelsInRow); a complete frame has them all.
void TGIFFrame::DrawUnscaled(TCanvas& canvas, int x, int y, bool transparent, std::optional<TColor> backdrop) {
  if (GetEmpty()) {
    if (backdrop) FillBackdrop(canvas, Bounds(x, y, Width, Height), *backdrop);
    return;
  }
  TBitmap* pixels = canvas.GetBitmap();
  if (!pixels) {
    if (backdrop) FillBackdrop(canvas, Bounds(x, y, Width, Height), *backdrop);
    StretchDraw(canvas, Bounds(x, y, Width, Height), transparent, false);
    return;
  }
  TRect visible;
  if (!IntersectRect(visible, Bounds(x, y, Width, Height), canvas.GetClipRect())) return;
  PixelLookup local;
  const PixelLookup* lookup = caches_ ? caches_->Palette.get() : nullptr;
  if (!lookup) {
    FillLookup(local, ActiveColorTable());
    lookup = &local;
  }
  const bool masked = transparent && GetTransparent();
  int transparentIndex = masked ? ControlExtension()->GetTransparentColorIndex() : -1;
  const TPixel back = backdrop ? PixelFromColor(ColorToRGB(*backdrop)) : TPixel{};
  if (backdrop && transparentIndex >= 0) {
    // The transparent index shows the backdrop: one more colour of the table.
    if (lookup != &local) local = *lookup;
    local[static_cast<std::size_t>(transparentIndex)] = back;
    lookup = &local;
    transparentIndex = -1;
  }
  const bool complete = GetComplete();
  const TPoint origin = canvas.GetOrigin();
  const int from = visible.Left - x;  // the first column drawn, in the frame
  const int shift = x + origin.X;     // from a column of the frame to one of the bitmap
  // A small frame keeps its decoded indices for the next cycle of its
  // animation; a bigger one is decoded into the shared scratch buffer when it
  // keeps only its compressed data, so drawing keeps nothing of it.
  const std::span<const std::uint8_t> indices =
      PixelCount() <= kGIFKeptIndicesPixels ? StoredIndices() : TransientIndices();
  const std::size_t stored = indices.size();
  for (int row = visible.Top - y; row < visible.Bottom - y; ++row) {
    const int decoded = complete ? Width : DecodedPixelsInRow(row);
    const int right = visible.Right - x;
    const int to = std::min(right, decoded);
    TPixel* line = pixels->Scanline(y + row + origin.Y);
    // Pixels never decoded draw nothing, so the backdrop shows there.
    if (backdrop) std::fill(line + shift + std::max(from, to), line + shift + right, back);
    if (from >= to) continue;
    const std::size_t rowStart = static_cast<std::size_t>(row) * Width;
    // Pixels past the stored indices are index 0, as GetIndex reads them.
    const int storedTo =
        rowStart >= stored ? from : static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(to), stored - rowStart));
    if (storedTo > from) {
      const std::uint8_t* source = indices.data() + rowStart + from;
      TPixel* target = line + shift + from;
      const int count = storedTo - from;
      const PixelLookup& colors = *lookup;
      if (transparentIndex < 0) {
        // Every pixel is written: no test in the loop.
        for (int i = 0; i < count; ++i) target[i] = colors[source[i]];
      } else {
        // Written as a choice of two values rather than a skipped write, so
        // the edges of a transparent area cost no mispredicted branches.
        for (int i = 0; i < count; ++i) {
          const std::uint8_t index = source[i];
          target[i] = index != transparentIndex ? colors[index] : target[i];
        }
      }
    }
    if (transparentIndex != 0) {
      for (int column = std::max(from, storedTo); column < to; ++column) line[shift + column] = (*lookup)[0];
    }
  }
  TrimScratch();
}

void TGIFFrame::Draw(TCanvas& canvas, const TRect& rect, bool transparent, bool tile) {
  const int w = owner_->GetWidth();
  const int h = owner_->GetHeight();
  const int rw = rect.Width();
  const int rh = rect.Height();
  const TRect target{
      ClampToInt(static_cast<long long>(rect.Left) + MulDiv(Left, rw, w)),
      ClampToInt(static_cast<long long>(rect.Top) + MulDiv(Top, rh, h)),
      ClampToInt(static_cast<long long>(rect.Left) + MulDiv(Left + Width, rw, w)),
      ClampToInt(static_cast<long long>(rect.Top) + MulDiv(Top + Height, rh, h)),
  };
  StretchDraw(canvas, target, transparent, tile);
}

// A frame too big to cache at its own size, or one with pixels never
// decoded: only the part of rect that the canvas can show is sampled, with
// the canvas's own nearest-pixel mapping (mirrored rectangles included), a
// tile at a time, so memory stays at one tile whatever the frame declares.
// Pixels never decoded are masked out, whatever `masked` says.
void TGIFFrame::DrawSampled(TCanvas& canvas, const TRect& rect, bool masked) {
  const TRect dest{std::min(rect.Left, rect.Right), std::min(rect.Top, rect.Bottom), std::max(rect.Left, rect.Right),
                   std::max(rect.Top, rect.Bottom)};
  const bool flipX = rect.Right < rect.Left;
  const bool flipY = rect.Bottom < rect.Top;
  TRect visible;
  if (!IntersectRect(visible, dest, canvas.GetClipRect())) return;
  const PixelLookup& lookup = Palette();
  const int transparentIndex = masked ? ControlExtension()->GetTransparentColorIndex() : -1;
  // Kept as the frame's cache (a damaged or huge frame is sampled on every
  // draw) until the caller releases the caches.
  const std::span<const std::uint8_t> indices = StoredIndices();
  const bool useMask = masked || !GetComplete();
  const long long dw = dest.Width();
  const long long dh = dest.Height();
  auto sourceOf = [](int offset, long long extent, bool flip, int size) {
    const long long i = flip ? extent - 1 - offset : offset;
    return static_cast<int>(i * size / extent);
  };
  const int tileWidth = std::min(visible.Width(), 1024);
  const int tileHeight = std::max(1, static_cast<int>(kGIFDrawTilePixels / static_cast<std::size_t>(tileWidth)));
  std::vector<int> sourceX(static_cast<std::size_t>(tileWidth));
  TBitmap tileBitmap;
  TMask tileMask;
  for (int ty = visible.Top; ty < visible.Bottom; ty += tileHeight) {
    const int th = std::min(tileHeight, visible.Bottom - ty);
    for (int tx = visible.Left; tx < visible.Right; tx += tileWidth) {
      const int tw = std::min(tileWidth, visible.Right - tx);
      tileBitmap.SetSize(tw, th);
      if (useMask) {
        tileMask.Width = tw;
        tileMask.Height = th;
        tileMask.Transparent.assign(static_cast<std::size_t>(tw) * th, 0);
      }
      for (int x = 0; x < tw; ++x) sourceX[x] = sourceOf(tx + x - dest.Left, dw, flipX, Width);
      for (int y = 0; y < th; ++y) {
        const int sy = sourceOf(ty + y - dest.Top, dh, flipY, Height);
        const int decoded = DecodedPixelsInRow(sy);
        TPixel* row = tileBitmap.Scanline(y);
        for (int x = 0; x < tw; ++x) {
          if (sourceX[x] >= decoded) {
            tileMask.Transparent[static_cast<std::size_t>(y) * tw + x] = 1;
            continue;
          }
          const std::size_t offset = static_cast<std::size_t>(sy) * Width + static_cast<std::size_t>(sourceX[x]);
          const std::uint8_t index = offset < indices.size() ? indices[offset] : 0;
          row[x] = lookup[index];
          if (index == transparentIndex) tileMask.Transparent[static_cast<std::size_t>(y) * tw + x] = 1;
        }
      }
      const TRect tileRect = Bounds(tx, ty, tw, th);
      if (useMask) {
        canvas.StretchDrawMasked(tileRect, tileBitmap, tileMask);
      } else {
        canvas.StretchDrawBitmap(tileRect, tileBitmap);
      }
    }
  }
}

// ------------------------------------------------------------ TGIFImageList

TGIFFrame& TGIFImageList::GetFrame(int index) const {
  if (index < 0 || index >= GetCount()) throw EListError(index);
  return frames_[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------- TGIFImage

TGIFImage::TGIFImage() { transparent_ = GIFImageDefaultTransparent; }

TGIFImage::~TGIFImage() = default;

void TGIFImage::Clear() {
  frames_.Clear();
  width_ = 0;
  height_ = 0;
  backgroundIndex_ = 0;
  aspectRatio_ = 0;
  globalColorTable_.reset();
  sourceBytes_ = {};
  sourceKeeper_.reset();
  palette_.reset();
}

void TGIFImage::LoadFromStream(TStream& stream) { Load(stream, nullptr); }

void TGIFImage::LoadFromStream(TStream& stream, TDecodedPixelBudget& budget) { Load(stream, &budget); }

void TGIFImage::LoadFromBytes(std::string_view bytes, std::shared_ptr<const void> keeper,
                              TDecodedPixelBudget& budget) {
  const std::size_t consumed = Load(bytes, keeper, &budget);
  KeepSource(bytes.substr(0, consumed), std::move(keeper));
}

void TGIFImage::Load(TStream& stream, TDecodedPixelBudget* budget) {
  const std::int64_t start = stream.Position();
  // A memory stream is read in place; any other stream is read to its end
  // first, into bytes the frames then keep their slices of.
  std::shared_ptr<std::string> owned;
  std::string_view bytes;
  if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
    bytes = memory->RemainingBytes();
  } else {
    owned = std::make_shared<std::string>();
    char chunk[65536];
    while (std::size_t n = stream.Read(chunk, sizeof chunk)) owned->append(chunk, n);
    bytes = *owned;
  }
  std::size_t consumed = 0;
  try {
    consumed = Load(bytes, owned, budget);
  } catch (...) {
    stream.SetPosition(start);
    throw;
  }
  KeepSource(bytes.substr(0, consumed), std::move(owned));
  stream.SetPosition(start + static_cast<std::int64_t>(consumed));
}

void TGIFImage::KeepSource(std::string_view bytes, std::shared_ptr<const void> keeper) {
  if (!keeper) {
    auto copy = std::make_shared<const std::string>(bytes);
    bytes = *copy;
    keeper = std::move(copy);
  }
  sourceBytes_ = bytes;
  sourceKeeper_ = std::move(keeper);
}

std::size_t TGIFImage::Load(std::string_view bytes, const std::shared_ptr<const void>& keeper,
                            TDecodedPixelBudget* budget) {
  Clear();
  const std::int64_t budgetLeft = budget ? budget->Left() : 0;
  try {
    return TGIFReader::Read(bytes, *this, budget, keeper);
  } catch (...) {
    // A picture that does not load decodes nothing.
    if (budget) budget->GiveBackTo(budgetLeft);
    Clear();
    throw;
  }
}

void TGIFImage::Assign(const TGraphic* source) {
  if (source == this) return;
  if (source == nullptr) {
    Clear();
    return;
  }
  const auto* gif = dynamic_cast<const TGIFImage*>(source);
  if (gif == nullptr) throw EInvalidGraphic(std::string("Cannot assign a ") + source->ClassName() + " to a TGIFImage");

  // Built aside first, so a failure half-way leaves this picture as it was.
  // The frames' data and the colour tables are shared, not copied: nothing
  // ever changes them (see TGIFFrameData). Each frame takes its active table
  // as its own, so it draws alike whatever becomes of the source.
  TGIFImageList frames;
  frames.Reserve(gif->GetCount());
  for (int i = 0; i < gif->GetCount(); ++i) {
    const TGIFFrame& from = gif->GetFrame(i);
    TGIFFrame to(this);
    to.Left = from.Left;
    to.Top = from.Top;
    to.Width = from.Width;
    to.Height = from.Height;
    to.data_ = from.data_;
    to.localColorTable_ = from.HasLocalColorTable() ? from.localColorTable_ : gif->globalColorTable_;
    if (from.HasBitmap()) to.Caches().Bitmap = std::make_unique<TBitmap>(*from.Bitmap());
    frames.Add(std::move(to));
  }
  Clear();
  width_ = gif->width_;
  height_ = gif->height_;
  backgroundIndex_ = gif->backgroundIndex_;
  aspectRatio_ = gif->aspectRatio_;
  globalColorTable_ = gif->globalColorTable_;
  sourceBytes_ = gif->sourceBytes_;
  sourceKeeper_ = gif->sourceKeeper_;
  frames_ = std::move(frames);
  transparent_ = gif->GetTransparent();
  animate_ = gif->animate_;
}

const TGIFColorTable& TGIFImage::GlobalColorTable() const {
  return globalColorTable_ ? *globalColorTable_ : EmptyColorTable();
}

TColor TGIFImage::BackgroundColor() const {
  const TGIFColorTable& table = GlobalColorTable();
  if (backgroundIndex_ < 0 || static_cast<std::size_t>(backgroundIndex_) >= table.size()) return clBlack;
  const TGIFColorTable::value_type& c = table[static_cast<std::size_t>(backgroundIndex_)];
  return RGB(c.Red, c.Green, c.Blue);
}

std::size_t TGIFImage::StoredPixelCount() const {
  std::size_t total = 0;
  for (int i = 0; i < GetCount(); ++i) total += GetFrame(i).StoredIndexCount();
  return total;
}

int TGIFImage::FirstFrameEndingEarly() const {
  for (int i = 0; i < GetCount(); ++i) {
    if (GetFrame(i).EndsEarly()) return i;
  }
  return -1;
}

void TGIFImage::SetPalette(HPALETTE palette) {
  if (palette == 0) palette_.reset();
}

// The picture draws its first frame. The animate flag is kept but never acted
// on: animation belongs to the rich view's GIF animator.
void TGIFImage::Draw(TCanvas& canvas, const TRect& rect) {
  if (drawing_ || GetEmpty()) return;
  drawing_ = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{drawing_};

  if (!palette_) palette_ = MakeLookup(GlobalColorTable());
  TGIFFrame& first = GetFrame(0);
  if (!GetTransparent() && first.GetTransparent()) {
    const TBrush saved = canvas.Brush;
    canvas.Brush.Color = BackgroundColor();
    canvas.Brush.Style = bsSolid;
    canvas.FillRect(rect);
    canvas.Brush = saved;
  }
  first.Draw(canvas, rect, GetTransparent(), false);
}

std::string DescribeEarlyEnd(const TGIFImage& gif) {
  const int first = gif.FirstFrameEndingEarly();
  if (first < 0) return {};
  return "frame " + std::to_string(first + 1) + " of " + std::to_string(gif.GetCount()) + " ends before its last pixel";
}

}  // namespace quorix
