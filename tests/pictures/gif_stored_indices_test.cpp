// A frame keeps its LZW data and decodes its colour indices again when they
// are asked for or drawn. Nothing may tell: the indices, the pixels drawn and
// what the frame says about its decoded part are those of the load, for whole,
// interlaced and cut-short frames alike, after the caches are released too,
// and a copy's indices are its own.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gif_test_util.h"
#include "pictures/gif_image.h"
#include "pictures/gif_writer.h"

namespace quorix {
namespace {

using test::Frame;
using test::GrayTable;
using test::LoadGif;
using test::Picture;

constexpr int kWidth = 48;
constexpr int kHeight = 21;

// Diagonal bands of five indices: far smaller as LZW data than as indices,
// and every row differs from its neighbours.
std::vector<std::uint8_t> Bands() {
  std::vector<std::uint8_t> v(static_cast<std::size_t>(kWidth) * kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) v[static_cast<std::size_t>(y) * kWidth + x] = static_cast<std::uint8_t>((x / 4 + y) % 5);
  return v;
}

// The rows of a frame in the order the file stores them.
std::vector<std::uint8_t> InFileOrder(const std::vector<std::uint8_t>& display, bool interlaced) {
  if (!interlaced) return display;
  std::vector<std::uint8_t> out;
  for (const auto& [start, step] : {std::pair{0, 8}, std::pair{4, 8}, std::pair{2, 4}, std::pair{1, 2}})
    for (int y = start; y < kHeight; y += step)
      out.insert(out.end(), display.begin() + y * kWidth, display.begin() + (y + 1) * kWidth);
  return out;
}

enum class Cut { None, EndCodeEarly, FileEndsInData };

struct Case {
  const char* name;
  bool interlaced;
  Cut cut;
  bool transparent;
};

const Case kCases[] = {
    {"plain, whole", false, Cut::None, false},
    {"interlaced, whole", true, Cut::None, false},
    {"plain, end code early", false, Cut::EndCodeEarly, false},
    {"interlaced, end code early", true, Cut::EndCodeEarly, false},
    {"plain, file ends in the data", false, Cut::FileEndsInData, false},
    {"interlaced, file ends in the data", true, Cut::FileEndsInData, true},
    {"plain, transparent", false, Cut::None, true},
    {"interlaced, transparent, end code early", true, Cut::EndCodeEarly, true},
};

std::string FileOf(const Case& c) {
  test::TOddGifFrame frame = Frame(0, 0, kWidth, kHeight, Bands());
  frame.Interlaced = c.interlaced;
  frame.MinCodeSize = 4;
  std::vector<std::uint8_t> stream = InFileOrder(Bands(), c.interlaced);
  if (c.cut == Cut::EndCodeEarly) stream.resize(stream.size() * 2 / 5);
  frame.LzwData = EncodeLzw(stream, 4);
  frame.ControlExtension = c.transparent;
  frame.Transparent = c.transparent;
  frame.TransparentIndex = 2;
  test::TOddGifImage picture = Picture(kWidth, kHeight, {frame});
  picture.SubBlockSize = 16;  // a chain of many sub-blocks
  std::string bytes = WriteGif(picture);
  if (c.cut == Cut::FileEndsInData) bytes.resize(bytes.size() - 40);
  return bytes;
}

// What the frame must give: the band indices where its data reached (the
// decoded part of each row, as the frame reports it), 0 elsewhere.
std::vector<std::uint8_t> Expected(const TGIFFrame& f) {
  const std::vector<std::uint8_t> bands = Bands();
  std::vector<std::uint8_t> v(bands.size(), 0);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < f.DecodedPixelsInRow(y); ++x) v[y * kWidth + x] = bands[y * kWidth + x];
  return v;
}

std::vector<std::uint8_t> ByGetIndex(const TGIFFrame& f) {
  std::vector<std::uint8_t> v;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) v.push_back(f.GetIndex(x, y));
  return v;
}

std::vector<std::uint8_t> StoredThenZeros(const TGIFFrame& f) {
  const auto stored = f.StoredIndices();
  std::vector<std::uint8_t> v(stored.begin(), stored.end());
  v.resize(static_cast<std::size_t>(f.PixelCount()), 0);
  return v;
}

// The frame drawn 1:1 over a white canvas, as its indices say it must look.
std::vector<TPixel> ExpectedPixels(const TGIFFrame& f, bool transparent) {
  const std::vector<std::uint8_t> indices = Expected(f);
  const TGIFColorTable table = GrayTable(16);
  std::vector<TPixel> v;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t i = indices[y * kWidth + x];
      if (x >= f.DecodedPixelsInRow(y) || (transparent && i == 2)) {
        v.push_back(PixelFromColor(clWhite));
      } else {
        v.push_back(PixelFromColor(RGB(table[i].Red, table[i].Green, table[i].Blue)));
      }
    }
  }
  return v;
}

std::vector<TPixel> Drawn(TGIFFrame& f) {
  TBitmap target(kWidth, kHeight);
  target.Canvas().Brush.Color = clWhite;
  target.Canvas().FillRect(Rect(0, 0, kWidth, kHeight));
  f.StretchDraw(target.Canvas(), Rect(0, 0, kWidth, kHeight), true, false);
  return std::vector<TPixel>(target.Pixels(), target.Pixels() + kWidth * kHeight);
}

void ReleaseCaches(TGIFFrame& f) {
  f.SetHasBitmap(false);
  f.FreeMask();
  f.SetPalette(0);
}

TEST(GifStoredIndices, DecodedAgainOnDemandAsAtTheLoad) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto gif = LoadGif(FileOf(c));
    ASSERT_EQ(gif->GetCount(), 1);
    const TGIFFrame& f = gif->GetFrame(0);
    EXPECT_EQ(f.GetComplete(), c.cut == Cut::None);
    ASSERT_GT(f.DecodedHeight(), 0);
    // The load kept the data, not the indices.
    EXPECT_FALSE(f.HasIndices());
    EXPECT_EQ(StoredThenZeros(f), Expected(f));
    EXPECT_TRUE(f.HasIndices());
    EXPECT_EQ(f.StoredIndices().size(), f.StoredIndexCount());
    EXPECT_EQ(gif->StoredPixelCount(), f.StoredIndexCount());
    std::size_t decoded = 0;
    for (int y = 0; y < kHeight; ++y) decoded += static_cast<std::size_t>(f.DecodedPixelsInRow(y));
    // Plain rows store just what came; interlaced ones store whole rows down to the last that came.
    EXPECT_EQ(f.StoredIndexCount(), c.interlaced ? static_cast<std::size_t>(f.DecodedHeight()) * kWidth : decoded);
    EXPECT_EQ(ByGetIndex(f), Expected(f));
  }
}

TEST(GifStoredIndices, ReleasedIndicesDecodeAgainIdentically) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto gif = LoadGif(FileOf(c));
    TGIFFrame& f = gif->GetFrame(0);
    const std::vector<std::uint8_t> first = StoredThenZeros(f);
    f.SetHasBitmap(false);
    EXPECT_FALSE(f.HasIndices());
    EXPECT_EQ(ByGetIndex(f), first);  // GetIndex alone decodes them again
    f.SetHasBitmap(false);
    EXPECT_EQ(StoredThenZeros(f), first);
  }
}

TEST(GifStoredIndices, CopiesDecodeTheirOwnIndices) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto gif = LoadGif(FileOf(c));
    TGIFFrame& source = gif->GetFrame(0);
    const std::vector<std::uint8_t> expected = Expected(source);
    const auto sourceIndices = source.StoredIndices();

    TGIFImage copy;
    copy.Assign(gif.get());
    TGIFFrame& f = copy.GetFrame(0);
    EXPECT_FALSE(f.HasIndices());  // the source's decoded indices are not the copy's
    const auto copyIndices = f.StoredIndices();
    EXPECT_NE(copyIndices.data(), sourceIndices.data());
    // Releasing one leaves the other's indices where they are.
    source.SetHasBitmap(false);
    EXPECT_TRUE(f.HasIndices());
    EXPECT_EQ(std::vector<std::uint8_t>(copyIndices.begin(), copyIndices.end()),
              std::vector<std::uint8_t>(expected.begin(), expected.begin() + static_cast<std::ptrdiff_t>(copyIndices.size())));
    // A picture gone leaves its copy whole.
    TGIFImage second;
    second.Assign(&copy);
    copy.Clear();
    EXPECT_EQ(StoredThenZeros(second.GetFrame(0)), expected);
  }
}

TEST(GifStoredIndices, DrawingGivesTheSamePixelsAndKeepsNoIndicesOfAWholeFrame) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto gif = LoadGif(FileOf(c));
    TGIFFrame& f = gif->GetFrame(0);
    const std::vector<TPixel> expected = ExpectedPixels(f, c.transparent);
    EXPECT_EQ(Drawn(f), expected);
    // A whole frame draws from its bitmap and mask; the indices built them
    // and are gone. A frame cut short is sampled from its indices, kept
    // until the caches are released.
    EXPECT_EQ(f.HasBitmap(), c.cut == Cut::None);
    EXPECT_EQ(f.HasIndices(), c.cut != Cut::None);
    EXPECT_EQ(Drawn(f), expected);  // from the caches
    ReleaseCaches(f);
    EXPECT_FALSE(f.HasIndices());
    EXPECT_EQ(Drawn(f), expected);  // decoded again
    TGIFImage copy;
    copy.Assign(gif.get());
    ReleaseCaches(f);
    EXPECT_EQ(Drawn(copy.GetFrame(0)), expected);
    // SetHasBitmap(true) builds a whole frame's bitmap the same way.
    ReleaseCaches(f);
    f.SetHasBitmap(true);
    EXPECT_EQ(f.HasBitmap(), c.cut == Cut::None);
    EXPECT_FALSE(f.HasIndices());
    EXPECT_EQ(Drawn(f), expected);
  }
}

// An animation draws each of its frames unscaled every cycle: a small frame
// keeps the indices that draw decoded, draws the same pixels from them the
// next time, and drops them with its caches. A frame above the limit keeps
// none, whatever it draws.
TEST(GifStoredIndices, DrawnUnscaledOnlyASmallFrameKeepsItsIndices) {
  auto drawnUnscaled = [](TGIFFrame& f) {
    TBitmap target(f.Width, f.Height);
    target.Canvas().Brush.Color = clWhite;
    target.Canvas().FillRect(Rect(0, 0, f.Width, f.Height));
    f.DrawUnscaled(target.Canvas(), 0, 0, true);
    return std::vector<TPixel>(target.Pixels(), target.Pixels() + f.Width * f.Height);
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.name);
    const auto gif = LoadGif(FileOf(c));
    TGIFFrame& f = gif->GetFrame(0);
    ASSERT_FALSE(f.HasIndices());
    const std::vector<TPixel> expected = ExpectedPixels(f, c.transparent);
    EXPECT_EQ(drawnUnscaled(f), expected);
    EXPECT_TRUE(f.HasIndices());
    EXPECT_EQ(drawnUnscaled(f), expected);  // from the kept indices
    ReleaseCaches(f);
    EXPECT_FALSE(f.HasIndices());
    EXPECT_EQ(drawnUnscaled(f), expected);
  }

  const int width = 65, height = 64;  // one column more than the limit allows
  static_assert(static_cast<std::size_t>(width * height) > kGIFKeptIndicesPixels);
  std::vector<std::uint8_t> indices(static_cast<std::size_t>(width * height));
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) indices[static_cast<std::size_t>(y * width + x)] = static_cast<std::uint8_t>((x / 4 + y) % 5);
  test::TOddGifFrame frame = Frame(0, 0, width, height, indices);
  frame.MinCodeSize = 4;
  frame.LzwData = EncodeLzw(indices, 4);
  const auto big = LoadGif(WriteGif(Picture(width, height, {frame})));
  TGIFFrame& f = big->GetFrame(0);
  ASSERT_FALSE(f.HasIndices());
  const std::vector<TPixel> first = drawnUnscaled(f);
  EXPECT_FALSE(f.HasIndices());
  EXPECT_EQ(drawnUnscaled(f), first);
}

// Data no smaller than its indices (here one pixel, whose LZW data takes
// more bytes than the pixel) keeps the indices themselves.
TEST(GifStoredIndices, TinyFramesKeepTheirIndices) {
  const auto gif = LoadGif(WriteGif(Picture(3, 1, {Frame(0, 0, 3, 1, {5, 6, 7})})));
  const TGIFFrame& f = gif->GetFrame(0);
  EXPECT_TRUE(f.HasIndices());
  const auto stored = f.StoredIndices();
  EXPECT_EQ(std::vector<std::uint8_t>(stored.begin(), stored.end()), (std::vector<std::uint8_t>{5, 6, 7}));
}

}  // namespace
}  // namespace quorix
