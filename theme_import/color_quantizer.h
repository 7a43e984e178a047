#pragma once
// Choosing a palette of at most a given number of colours for the colours of
// a picture, and which entry stands for each of them.
//
// A picture with no more colours than the palette may hold keeps them all,
// exactly. For more, median cut gives the first entries and a few rounds of
// k-means refine them; then the colours the palette serves worst get entries
// of their own. Median cut alone averages a small area of a distinct colour
// (a red tongue on a yellow face) into its big neighbour; the outlier pass
// keeps it, so no colour ends up far from its entry.

#include <cstdint>
#include <span>
#include <vector>

namespace quorix::tool {

// A colour as 0xRRGGBB.
using TRgb = std::uint32_t;

constexpr int RedOf(TRgb c) { return static_cast<int>((c >> 16) & 0xFF); }
constexpr int GreenOf(TRgb c) { return static_cast<int>((c >> 8) & 0xFF); }
constexpr int BlueOf(TRgb c) { return static_cast<int>(c & 0xFF); }
constexpr TRgb MakeRgb(int r, int g, int b) {
  return (static_cast<TRgb>(r) << 16) | (static_cast<TRgb>(g) << 8) | static_cast<TRgb>(b);
}

// The largest difference in any one channel.
int ChannelDistance(TRgb a, TRgb b);

// One distinct colour of a picture and how many pixels have it.
struct TColorCount {
  TRgb Color = 0;
  std::uint32_t Count = 0;
};

struct TQuantizedColors {
  std::vector<TRgb> Palette;
  std::vector<std::uint8_t> EntryOf;  // for each colour of the histogram, in its order
};

// The worst-served colour of a quantized picture may be this far off in one
// channel; the palette is chosen well inside it.
constexpr int MaxChannelError = 48;

// A palette of at most maxColors (1..256) entries for the colours of the
// histogram (distinct colours, each counted at least once).
TQuantizedColors QuantizeColors(std::span<const TColorCount> histogram, int maxColors);

// The nearest entry of a palette (1..256 entries) for any colour, in
// Euclidean distance, for colours the palette was not chosen from: the
// colour cube is cut into cells, and each cell keeps only the entries that
// may be nearest to some colour in it.
class TPaletteLookup {
 public:
  explicit TPaletteLookup(std::span<const TRgb> palette);
  std::uint8_t EntryOf(TRgb color) const;

 private:
  static constexpr int kCellBits = 4;  // cells of 16 levels a side
  static constexpr int kCellsPerSide = 1 << (8 - kCellBits);
  std::vector<TRgb> palette_;
  std::vector<std::uint32_t> cellStart_;  // kCellsPerSide^3 + 1 offsets into candidates_
  std::vector<std::uint8_t> candidates_;
};

}  // namespace quorix::tool
