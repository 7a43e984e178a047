#include "tools/still_picture_gif.h"

#include <algorithm>
#include <unordered_map>

#include "pictures/gif_writer.h"
#include "tools/color_quantizer.h"

namespace quorix::tool {

namespace {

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
  // picture always gives the same palette.
  std::unordered_map<TRgb, std::size_t> slotOf;
  std::vector<TColorCount> histogram;
  bool anyTransparent = false;
  for (std::size_t i = 0; i < pixelCount; ++i) {
    if (!IsOpaque(pixels[i])) {
      anyTransparent = true;
      continue;
    }
    const TRgb rgb = ShownRgb(pixels[i], matte);
    const auto [it, added] = slotOf.try_emplace(rgb, histogram.size());
    if (added) histogram.push_back({rgb, 0});
    ++histogram[it->second].Count;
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
  for (std::size_t i = 0; i < pixelCount; ++i) {
    out.Indices[i] = IsOpaque(pixels[i]) ? colors.EntryOf[slotOf.at(ShownRgb(pixels[i], matte))]
                                         : static_cast<std::uint8_t>(out.TransparentIndex);
  }
  return out;
}

std::string StillPictureToGif(const TBitmap& picture, TColor matte) {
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
