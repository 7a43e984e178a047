#include "theme_import/color_quantizer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <numeric>

namespace quorix::tool {

namespace {

// Entries kept back from median cut for the colours it serves badly.
constexpr int kReservedForOutliers = 32;
// Refinement rounds after median cut; the palette barely moves after a few.
constexpr int kKMeansRounds = 6;
// The outlier pass gives an entry to every colour further off than this (in
// its worst channel) while entries last: well inside MaxChannelError, so a
// whole area of that colour stays true to the picture.
constexpr int kOutlierTarget = 16;

using TPoint = std::array<double, 3>;

TPoint PointOf(TRgb c) { return {double(RedOf(c)), double(GreenOf(c)), double(BlueOf(c))}; }

int SquaredDistance(TRgb a, TRgb b) {
  const int dr = RedOf(a) - RedOf(b);
  const int dg = GreenOf(a) - GreenOf(b);
  const int db = BlueOf(a) - BlueOf(b);
  return dr * dr + dg * dg + db * db;
}

int Channel(TRgb c, int axis) { return axis == 0 ? RedOf(c) : axis == 1 ? GreenOf(c) : BlueOf(c); }

int RoundChannel(double v) { return std::clamp(static_cast<int>(v + 0.5), 0, 255); }

TRgb RgbOf(const TPoint& p) { return MakeRgb(RoundChannel(p[0]), RoundChannel(p[1]), RoundChannel(p[2])); }

// A box of median cut: a range of the shared order of colours.
struct TBox {
  std::size_t Begin = 0;
  std::size_t End = 0;
  double Error = 0;  // pixel-weighted squared distance to the box's mean
  int Axis = 0;      // the channel of largest spread, the one to cut
};

class TMedianCut {
 public:
  explicit TMedianCut(std::span<const TColorCount> histogram) : hist_(histogram), order_(histogram.size()) {
    std::iota(order_.begin(), order_.end(), std::size_t{0});
  }

  // The means of at most `count` boxes.
  std::vector<TPoint> Cut(int count) {
    std::vector<TBox> boxes{Measure(0, order_.size())};
    while (static_cast<int>(boxes.size()) < count) {
      auto worst = std::max_element(boxes.begin(), boxes.end(),
                                    [](const TBox& a, const TBox& b) { return a.Error < b.Error; });
      if (worst->Error <= 0) break;  // every box holds one colour
      const auto [low, high] = Split(*worst);
      *worst = low;
      boxes.push_back(high);
    }
    std::vector<TPoint> means;
    for (const TBox& box : boxes) means.push_back(Mean(box.Begin, box.End));
    return means;
  }

 private:
  TPoint Mean(std::size_t begin, std::size_t end) const {
    TPoint sum{};
    double weight = 0;
    for (std::size_t i = begin; i < end; ++i) {
      const TColorCount& c = hist_[order_[i]];
      const TPoint p = PointOf(c.Color);
      for (int a = 0; a < 3; ++a) sum[a] += p[a] * c.Count;
      weight += c.Count;
    }
    for (double& v : sum) v /= weight;
    return sum;
  }

  TBox Measure(std::size_t begin, std::size_t end) const {
    TBox box{begin, end, 0, 0};
    const TPoint mean = Mean(begin, end);
    TPoint spread{};
    for (std::size_t i = begin; i < end; ++i) {
      const TColorCount& c = hist_[order_[i]];
      const TPoint p = PointOf(c.Color);
      for (int a = 0; a < 3; ++a) spread[a] += (p[a] - mean[a]) * (p[a] - mean[a]) * c.Count;
    }
    box.Error = spread[0] + spread[1] + spread[2];
    box.Axis = static_cast<int>(std::max_element(spread.begin(), spread.end()) - spread.begin());
    return box;
  }

  // Cuts at the pixel-weighted median of the box's widest channel; both
  // halves keep at least one colour.
  std::pair<TBox, TBox> Split(const TBox& box) {
    const auto first = order_.begin() + static_cast<std::ptrdiff_t>(box.Begin);
    const auto last = order_.begin() + static_cast<std::ptrdiff_t>(box.End);
    std::sort(first, last, [&](std::size_t a, std::size_t b) {
      return Channel(hist_[a].Color, box.Axis) < Channel(hist_[b].Color, box.Axis);
    });
    double total = 0;
    for (std::size_t i = box.Begin; i < box.End; ++i) total += hist_[order_[i]].Count;
    double running = 0;
    std::size_t cut = box.Begin + 1;
    for (std::size_t i = box.Begin; i + 1 < box.End; ++i) {
      running += hist_[order_[i]].Count;
      cut = i + 1;
      if (running * 2 >= total) break;
    }
    return {Measure(box.Begin, cut), Measure(cut, box.End)};
  }

  std::span<const TColorCount> hist_;
  std::vector<std::size_t> order_;
};

std::size_t NearestPoint(const std::vector<TPoint>& centers, const TPoint& p) {
  std::size_t best = 0;
  double bestDistance = -1;
  for (std::size_t k = 0; k < centers.size(); ++k) {
    double d = 0;
    for (int a = 0; a < 3; ++a) d += (p[a] - centers[k][a]) * (p[a] - centers[k][a]);
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = k;
    }
  }
  return best;
}

// Lloyd's rounds over the histogram: each entry moves to the pixel-weighted
// mean of the colours nearest to it. An entry nobody is nearest to stays.
void Refine(std::span<const TColorCount> histogram, std::vector<TPoint>& centers, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    std::vector<TPoint> sums(centers.size(), TPoint{});
    std::vector<double> weights(centers.size(), 0);
    for (const TColorCount& c : histogram) {
      const TPoint p = PointOf(c.Color);
      const std::size_t k = NearestPoint(centers, p);
      for (int a = 0; a < 3; ++a) sums[k][a] += p[a] * c.Count;
      weights[k] += c.Count;
    }
    for (std::size_t k = 0; k < centers.size(); ++k) {
      if (weights[k] <= 0) continue;
      for (int a = 0; a < 3; ++a) centers[k][a] = sums[k][a] / weights[k];
    }
  }
}

// The palette as it grows, with each colour's nearest entry kept up to date.
class TGrowingPalette {
 public:
  explicit TGrowingPalette(std::span<const TColorCount> histogram) : hist_(histogram) {
    entry_.assign(hist_.size(), 0);
    distance_.assign(hist_.size(), -1);
  }

  const std::vector<TRgb>& Palette() const { return palette_; }

  void Add(TRgb color) {
    // Two entries of one colour would waste a slot.
    if (std::find(palette_.begin(), palette_.end(), color) != palette_.end()) return;
    const std::uint8_t index = static_cast<std::uint8_t>(palette_.size());
    palette_.push_back(color);
    for (std::size_t i = 0; i < hist_.size(); ++i) {
      const int d = SquaredDistance(hist_[i].Color, color);
      if (distance_[i] < 0 || d < distance_[i]) {
        distance_[i] = d;
        entry_[i] = index;
      }
    }
  }

  int ErrorOf(std::size_t i) const { return ChannelDistance(hist_[i].Color, palette_[entry_[i]]); }

  // The colour furthest off in its worst channel (more pixels first among
  // equals); -1 when every colour is at most `limit` off.
  std::ptrdiff_t WorstServed(int limit) const {
    std::ptrdiff_t worst = -1;
    int worstError = limit;
    for (std::size_t i = 0; i < hist_.size(); ++i) {
      const int e = ErrorOf(i);
      if (e > worstError || (worst >= 0 && e == worstError && hist_[i].Count > hist_[worst].Count)) {
        worst = static_cast<std::ptrdiff_t>(i);
        worstError = e;
      }
    }
    return worst;
  }

  // The colour whose pixels lose most to their entry together; -1 when
  // every colour has an exact entry.
  std::ptrdiff_t MostCostly() const {
    std::ptrdiff_t worst = -1;
    double worstCost = 0;
    for (std::size_t i = 0; i < hist_.size(); ++i) {
      const double cost = static_cast<double>(distance_[i]) * hist_[i].Count;
      if (cost > worstCost) {
        worst = static_cast<std::ptrdiff_t>(i);
        worstCost = cost;
      }
    }
    return worst;
  }

  int MaxError() const {
    int worst = 0;
    for (std::size_t i = 0; i < hist_.size(); ++i) worst = std::max(worst, ErrorOf(i));
    return worst;
  }

  TQuantizedColors Result() const { return {palette_, entry_}; }

 private:
  std::span<const TColorCount> hist_;
  std::vector<TRgb> palette_;
  std::vector<std::uint8_t> entry_;
  std::vector<int> distance_;
};

// Farthest-first traversal in the worst-channel distance, each colour mapped
// to the entry nearest in that distance. Its worst error is bounded whatever
// the colours: 256 colours pairwise more than 48 apart in some channel do not
// fit in the colour cube (cells of 43 levels a side, 6 x 6 x 6 of them, hold
// one such colour each), so 255 entries leave no colour more than 48 off.
// Used only when the palette above misses that bound, as for noise.
TQuantizedColors FarthestFirst(std::span<const TColorCount> histogram, int maxColors) {
  std::vector<TRgb> palette;
  std::vector<int> error(histogram.size(), 256);
  std::size_t next = static_cast<std::size_t>(
      std::max_element(histogram.begin(), histogram.end(),
                       [](const TColorCount& a, const TColorCount& b) { return a.Count < b.Count; }) -
      histogram.begin());
  while (static_cast<int>(palette.size()) < maxColors) {
    const TRgb color = histogram[next].Color;
    palette.push_back(color);
    for (std::size_t i = 0; i < histogram.size(); ++i) {
      error[i] = std::min(error[i], ChannelDistance(histogram[i].Color, color));
    }
    next = static_cast<std::size_t>(std::max_element(error.begin(), error.end()) - error.begin());
    if (error[next] == 0) break;
  }
  TQuantizedColors result{palette, std::vector<std::uint8_t>(histogram.size(), 0)};
  for (std::size_t i = 0; i < histogram.size(); ++i) {
    int best = -1;
    int bestSquared = 0;
    for (std::size_t k = 0; k < palette.size(); ++k) {
      const int e = ChannelDistance(histogram[i].Color, palette[k]);
      const int s = SquaredDistance(histogram[i].Color, palette[k]);
      const int bestError = best < 0 ? 256 : ChannelDistance(histogram[i].Color, palette[best]);
      if (e < bestError || (e == bestError && s < bestSquared)) {
        best = static_cast<int>(k);
        bestSquared = s;
      }
    }
    result.EntryOf[i] = static_cast<std::uint8_t>(best);
  }
  return result;
}

}  // namespace

int ChannelDistance(TRgb a, TRgb b) {
  return std::max({std::abs(RedOf(a) - RedOf(b)), std::abs(GreenOf(a) - GreenOf(b)), std::abs(BlueOf(a) - BlueOf(b))});
}

TPaletteLookup::TPaletteLookup(std::span<const TRgb> palette) : palette_(palette.begin(), palette.end()) {
  constexpr int kSide = 1 << kCellBits;
  // The squared distance from a channel value to the nearest and the
  // farthest level of a cell's range in that channel.
  auto nearest = [](int v, int low) { const int d = v < low ? low - v : v > low + kSide - 1 ? v - (low + kSide - 1) : 0; return d * d; };
  auto farthest = [](int v, int low) { const int d = std::max(std::abs(v - low), std::abs(v - (low + kSide - 1))); return d * d; };
  cellStart_.reserve(static_cast<std::size_t>(kCellsPerSide * kCellsPerSide * kCellsPerSide) + 1);
  std::vector<int> minDistance(palette_.size());
  for (int r = 0; r < kCellsPerSide; ++r) {
    for (int g = 0; g < kCellsPerSide; ++g) {
      for (int b = 0; b < kCellsPerSide; ++b) {
        cellStart_.push_back(static_cast<std::uint32_t>(candidates_.size()));
        // No colour of the cell is further from its nearest entry than the
        // smallest farthest distance; entries that cannot come closer than
        // that to any colour of the cell are never nearest.
        int bound = -1;
        for (std::size_t k = 0; k < palette_.size(); ++k) {
          const TRgb c = palette_[k];
          minDistance[k] = nearest(RedOf(c), r * kSide) + nearest(GreenOf(c), g * kSide) + nearest(BlueOf(c), b * kSide);
          const int far = farthest(RedOf(c), r * kSide) + farthest(GreenOf(c), g * kSide) + farthest(BlueOf(c), b * kSide);
          if (bound < 0 || far < bound) bound = far;
        }
        for (std::size_t k = 0; k < palette_.size(); ++k) {
          if (minDistance[k] <= bound) candidates_.push_back(static_cast<std::uint8_t>(k));
        }
      }
    }
  }
  cellStart_.push_back(static_cast<std::uint32_t>(candidates_.size()));
}

std::uint8_t TPaletteLookup::EntryOf(TRgb color) const {
  const int shift = kCellBits;
  const std::size_t cell = (static_cast<std::size_t>(RedOf(color) >> shift) * kCellsPerSide +
                            static_cast<std::size_t>(GreenOf(color) >> shift)) * kCellsPerSide +
                           static_cast<std::size_t>(BlueOf(color) >> shift);
  std::uint8_t best = 0;
  int bestDistance = -1;
  for (std::uint32_t i = cellStart_[cell]; i < cellStart_[cell + 1]; ++i) {
    const int d = SquaredDistance(color, palette_[candidates_[i]]);
    if (bestDistance < 0 || d < bestDistance) {
      bestDistance = d;
      best = candidates_[i];
    }
  }
  return best;
}

TQuantizedColors QuantizeColors(std::span<const TColorCount> histogram, int maxColors) {
  maxColors = std::clamp(maxColors, 1, 256);
  if (histogram.size() <= static_cast<std::size_t>(maxColors)) {
    TQuantizedColors exact;
    for (std::size_t i = 0; i < histogram.size(); ++i) {
      exact.Palette.push_back(histogram[i].Color);
      exact.EntryOf.push_back(static_cast<std::uint8_t>(i));
    }
    return exact;
  }

  const int reserved = std::min(kReservedForOutliers, maxColors / 4);
  std::vector<TPoint> centers = TMedianCut(histogram).Cut(maxColors - reserved);
  Refine(histogram, centers, kKMeansRounds);

  TGrowingPalette palette(histogram);
  for (const TPoint& c : centers) palette.Add(RgbOf(c));
  // First the colours that are far off, one entry each; then, while entries
  // last, the colours that cost the most pixels' error.
  while (static_cast<int>(palette.Palette().size()) < maxColors) {
    const std::ptrdiff_t worst = palette.WorstServed(kOutlierTarget);
    if (worst < 0) break;
    palette.Add(histogram[static_cast<std::size_t>(worst)].Color);
  }
  while (static_cast<int>(palette.Palette().size()) < maxColors) {
    const std::ptrdiff_t costly = palette.MostCostly();
    if (costly < 0) break;
    palette.Add(histogram[static_cast<std::size_t>(costly)].Color);
  }
  if (palette.MaxError() <= MaxChannelError) return palette.Result();
  return FarthestFirst(histogram, maxColors);
}

}  // namespace quorix::tool
