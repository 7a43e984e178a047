#include "theme_import/still_picture_gif.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

#include "pictures/gif_writer.h"
#include "pictures/picture_limits.h"
#include "theme_import/color_quantizer.h"

namespace quorix::tool {

namespace {

// More distinct colours than this and the palette is chosen from a sample
// of the picture's pixels; drawn smilies have a few thousand at most, and
// keep every colour counted.
constexpr std::size_t kMaxCountedColors = std::size_t{1} << 16;
// The pixels of that sample, at most.
constexpr std::size_t kSampledPixels = std::size_t{1} << 16;

bool IsOpaque(TPixel p) { return static_cast<int>(p >> 24) >= MinOpaqueAlpha; }

// One channel of a colour at this alpha (0..255) over the matte's, rounded.
int Blend(int channel, int matte, int alpha) { return (channel * alpha + matte * (255 - alpha) + 127) / 255; }

// The colour a pixel that stays in the GIF gets: a soft edge is blended over
// the matte, so that it keeps the shade its author drew it with on such a
// page instead of its pixels' full colour, which turns the edge hard.
TRgb ShownRgb(TPixel p, TColor matte) {
  const int alpha = static_cast<int>(p >> 24);
  if (alpha == 255) return p & 0xFFFFFFu;
  return MakeRgb(Blend(RedOf(p), GetRValue(matte), alpha), Blend(GreenOf(p), GetGValue(matte), alpha),
                 Blend(BlueOf(p), GetBValue(matte), alpha));
}

}  // namespace

TIndexedStillPicture IndexStillPicture(const TBitmap& picture, TColor matte) {
  TIndexedStillPicture out;
  out.Width = picture.GetWidth();
  out.Height = picture.GetHeight();
  const std::size_t pixelCount = static_cast<std::size_t>(out.Width) * static_cast<std::size_t>(out.Height);
  const TPixel* pixels = picture.Pixels();

  // The opaque colours in the order they first appear, so that the same
  // picture always gives the same palette. A picture of more colours than
  // any smiley has (noise, a photograph, a test pattern) is not counted
  // whole: its palette is chosen from an even sample of its pixels, so that
  // neither the count nor the quantizer grows with the picture.
  std::unordered_map<TRgb, std::size_t> slotOf;
  std::vector<TColorCount> histogram;
  bool anyTransparent = false;
  bool sampled = false;
  for (std::size_t i = 0; i < pixelCount; ++i) {
    if (!IsOpaque(pixels[i])) {
      anyTransparent = true;
      continue;
    }
    const TRgb rgb = ShownRgb(pixels[i], matte);
    const auto [it, added] = slotOf.try_emplace(rgb, histogram.size());
    if (added) histogram.push_back({rgb, 0});
    ++histogram[it->second].Count;
    if (histogram.size() > kMaxCountedColors) {
      sampled = true;
      break;
    }
  }
  if (sampled) {
    slotOf.clear();
    histogram.clear();
    anyTransparent = std::any_of(pixels, pixels + pixelCount, [](TPixel p) { return !IsOpaque(p); });
    // One pixel of each run of `step`, at an offset that varies from run to
    // run: a fixed stride would see only some columns of a pattern.
    const std::size_t step = std::max<std::size_t>(1, pixelCount / kSampledPixels);
    std::uint32_t random = 1;
    for (std::size_t start = 0; start < pixelCount; start += step) {
      random = random * 1664525u + 1013904223u;
      const std::size_t i = start + (random >> 8) % step;
      if (i >= pixelCount || !IsOpaque(pixels[i])) continue;
      const TRgb rgb = ShownRgb(pixels[i], matte);
      const auto [it, added] = slotOf.try_emplace(rgb, histogram.size());
      if (added) histogram.push_back({rgb, 0});
      ++histogram[it->second].Count;
    }
    if (histogram.empty()) {  // every pixel sampled was transparent; the opaque ones need an entry
      const TPixel* opaque = std::find_if(pixels, pixels + pixelCount, IsOpaque);
      histogram.push_back({ShownRgb(*opaque, matte), 1});
    }
  }

  const TQuantizedColors colors = QuantizeColors(histogram, MaxStillPictureColors);
  for (TRgb c : colors.Palette) {
    out.Palette.push_back(TGIFColor{static_cast<std::uint8_t>(RedOf(c)), static_cast<std::uint8_t>(GreenOf(c)),
                                    static_cast<std::uint8_t>(BlueOf(c))});
  }
  if (anyTransparent) {
    // The matte, for programs that show a GIF without its transparency: the
    // soft edges were blended over it.
    out.TransparentIndex = static_cast<int>(out.Palette.size());
    out.Palette.push_back(TGIFColor{static_cast<std::uint8_t>(GetRValue(matte)), static_cast<std::uint8_t>(GetGValue(matte)),
                                    static_cast<std::uint8_t>(GetBValue(matte))});
  }
  out.Indices.resize(pixelCount);
  const std::optional<TPaletteLookup> lookup =
      sampled ? std::optional<TPaletteLookup>(std::in_place, colors.Palette) : std::nullopt;
  for (std::size_t i = 0; i < pixelCount; ++i) {
    if (!IsOpaque(pixels[i])) {
      out.Indices[i] = static_cast<std::uint8_t>(out.TransparentIndex);
      continue;
    }
    const TRgb rgb = ShownRgb(pixels[i], matte);
    out.Indices[i] = lookup ? lookup->EntryOf(rgb) : colors.EntryOf[slotOf.at(rgb)];
  }
  return out;
}

bool LoadStillPicture(std::string_view bytes, TBitmap& picture) {
  int width = 0;
  int height = 0;
  if (ReadRasterImageSize(bytes, width, height)) CheckDeclaredPictureSize(width, height);
  return LoadRasterImage(bytes, picture) && !picture.GetEmpty();
}

std::string StillPictureToGif(const TBitmap& picture, TColor matte) {
  // The bound every loaded picture is held to, before anything is spent on
  // converting a picture beyond it.
  CheckDeclaredPictureSize(picture.GetWidth(), picture.GetHeight());
  const TIndexedStillPicture indexed = IndexStillPicture(picture, matte);
  TGifWriterImage image;
  image.Width = indexed.Width;
  image.Height = indexed.Height;
  image.GlobalColorTable = indexed.Palette;
  image.BackgroundIndex = std::max(indexed.TransparentIndex, 0);
  TGifWriterFrame frame;
  frame.Width = indexed.Width;
  frame.Height = indexed.Height;
  frame.Indices = indexed.Indices;
  frame.ControlExtension = indexed.TransparentIndex >= 0;
  frame.Transparent = indexed.TransparentIndex >= 0;
  frame.TransparentIndex = std::max(indexed.TransparentIndex, 0);
  image.Frames.push_back(std::move(frame));
  return WriteGif(image);
}

}  // namespace quorix::tool
