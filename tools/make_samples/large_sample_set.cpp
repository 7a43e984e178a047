// The large measuring set of quorix-make-samples --smilies N: pictures drawn
// from a seed per smiley, so each one is its own and the set is the same on
// every run.

#include "tools/make_samples/large_sample_set.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "tools/make_samples/sample_images.h"
#include "tools/make_samples/sample_pixels.h"

namespace quorix::samples {
namespace {

// A small deterministic generator (splitmix64): the same numbers on every
// machine, unlike the standard library's distributions.
class TRandom {
 public:
  explicit TRandom(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    // Adds a fixed constant to the state and then mixes it with two xor-shift-multiply rounds. Any
    // seed, 0 included, gives a full sequence.
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // lo..hi, both included.
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<std::uint64_t>(hi - lo + 1)); }
  // The top 53 bits divided by 2^53 fall in [0, 1), so the result is at least lo and below hi.
  double Real(double lo, double hi) { return lo + (hi - lo) * static_cast<double>(Next() >> 11) / 9007199254740992.0; }
  // The top 8 bits of the next value.
  std::uint8_t Byte() { return static_cast<std::uint8_t>(Next() >> 56); }

 private:
  std::uint64_t state_;
};

// Palette slots; each picture has colours of its own in them.
enum : std::uint8_t {
  // Each enum value is an index into the list PaletteFor builds, so the two orders must stay the
  // same. The assertion keeps slot 0 as the GIF transparent index.
  kClear,
  kBlack,
  kSkin,
  kRim,
  kWhite,
  kAccent,
  kSecond,
  kPink,
  kGreen,
  kBrown,
  kTear,
  kGrey,
  kMouth,
  kPurple,
  kOrange,
  kShine,
};
static_assert(kClear == kTransparentIndex);

// Takes 16 fixed colours in enum order, then overwrites five slots. It draws three Ints and then
// six Bytes; changing that order changes every picture drawn from the same generator after it.
std::vector<TRGB> PaletteFor(TRandom& rnd) {
  std::vector<TRGB> p = {
      {255, 0, 255},   {0, 0, 0},       {255, 214, 40},  {196, 120, 0},   {255, 255, 255}, {220, 30, 30},
      {40, 80, 220},   {250, 140, 170}, {40, 160, 60},   {120, 70, 30},   {120, 200, 255}, {150, 150, 150},
      {140, 20, 30},   {130, 60, 180},  {250, 140, 20},  {255, 245, 170},
  };
  // The face, its rim and highlight, and two accents vary from picture to picture.
  const TRGB skin{static_cast<std::uint8_t>(rnd.Int(150, 255)), static_cast<std::uint8_t>(rnd.Int(120, 240)),
                  static_cast<std::uint8_t>(rnd.Int(0, 200))};
  p[kSkin] = skin;
  // The rim is a darker shade of the skin and the shine lies halfway to white. For example, skin
  // (200, 180, 100) gives rim (150, 90, 33) and shine (227, 217, 177).
  p[kRim] = {static_cast<std::uint8_t>(skin.R * 3 / 4), static_cast<std::uint8_t>(skin.G / 2),
             static_cast<std::uint8_t>(skin.B / 3)};
  p[kShine] = {static_cast<std::uint8_t>((skin.R + 255) / 2), static_cast<std::uint8_t>((skin.G + 255) / 2),
               static_cast<std::uint8_t>((skin.B + 255) / 2)};
  p[kAccent] = {rnd.Byte(), rnd.Byte(), rnd.Byte()};
  p[kSecond] = {rnd.Byte(), rnd.Byte(), rnd.Byte()};
  return p;
}

void Face(TIndexedImage& img, double cx, double cy, double r) {
  // Later discs overwrite earlier ones. The skin disc is inset by at least 1 pixel, or r/10 on
  // larger faces, so the rim stays visible.
  FillDisc(img, cx, cy, r, kRim);
  FillDisc(img, cx, cy, r - std::max(1.0, r / 10), kSkin);
  FillDisc(img, cx - r * 0.35, cy - r * 0.45, r * 0.18, kShine);
}

void Features(TIndexedImage& img, double cx, double cy, double r, int mood, bool eyesShut = false) {
  const double ex = r * 0.36, ey = r * 0.27;
  if (eyesShut) {
    Line(img, static_cast<int>(cx - ex - r * 0.15), static_cast<int>(cy - ey), static_cast<int>(cx - ex + r * 0.15),
         static_cast<int>(cy - ey), kBlack);
    Line(img, static_cast<int>(cx + ex - r * 0.15), static_cast<int>(cy - ey), static_cast<int>(cx + ex + r * 0.15),
         static_cast<int>(cy - ey), kBlack);
  } else {
    FillEllipse(img, cx - ex, cy - ey, std::max(1.0, r * 0.12), std::max(1.2, r * 0.2), kBlack);
    FillEllipse(img, cx + ex, cy - ey, std::max(1.0, r * 0.12), std::max(1.2, r * 0.2), kBlack);
  }
  // Case 0 is the lower part of a circle just below the centre (a smile). Case 1 is the upper part
  // of a circle centred near the chin (a frown). Case 2 is an open oval mouth and case 3 is a
  // triangle.
  switch (mood % 4) {
    case 0:
      Arc(img, cx, cy + r * 0.1, r * 0.55, 200, 340, kBlack);
      break;
    case 1:
      Arc(img, cx, cy + r * 0.95, r * 0.55, 40, 140, kBlack);
      break;
    case 2:
      FillEllipse(img, cx, cy + r * 0.4, r * 0.3, r * 0.25, kMouth);
      break;
    default:
      FillPolygon(img, {cx - r * 0.55, cy + r * 0.1, cx + r * 0.55, cy + r * 0.1, cx, cy + r * 0.7}, kMouth);
      break;
  }
}

// A face that hops: whole frames, the background restored between them.
TSampleGif Bounce(TRandom& rnd, TSampleGif gif) {
  const int s = rnd.Int(18, 32), lift = rnd.Int(3, 8), frames = rnd.Int(4, 10), mood = rnd.Int(0, 3);
  gif.Width = s;
  gif.Height = s + lift;
  // The extra lift rows give the face room to hop.
  const double r = s / 2.0 - 0.5;
  for (int k = 0; k < frames; ++k) {
    TIndexedImage img(gif.Width, gif.Height, kClear);
    // phase goes 0 at the first frame, up to 1 mid-way and back down. For 4 frames it is 0, 0.71,
    // 1, 0.71, so the face starts lowest and peaks at frame 2.
    const double phase = std::sin(k * std::numbers::pi / frames);
    const double cy = r + 0.5 + lift * (1 - phase);
    Face(img, s / 2.0, cy, r);
    Features(img, s / 2.0, cy, r, mood);
    gif.Frames.push_back(Frame(std::move(img), rnd.Int(6, 14), kDisposeRestoreBackground));
  }
  return gif;
}

// A face left in place, then small patches that shut and open its eyes.
TSampleGif Blink(TRandom& rnd, TSampleGif gif) {
  const int s = rnd.Int(18, 36), mood = rnd.Int(0, 3), blinks = rnd.Int(1, 4);
  gif.Width = gif.Height = s;
  const double r = s / 2.0 - 0.5, c = s / 2.0;
  TIndexedImage face(s, s, kClear);
  Face(face, c, c, r);
  Features(face, c, c, r, mood);
  // The shut copy is the face with a skin rectangle over the eye area and closed eyes drawn as
  // lines.
  TIndexedImage shut = face;
  const int top = static_cast<int>(c - r * 0.6), height = std::max(2, static_cast<int>(r * 0.7));
  FillRect(shut, static_cast<int>(c - r * 0.7), top, static_cast<int>(r * 1.4), height, kSkin);
  Features(shut, c, c, r, mood, true);
  gif.Frames.push_back(Frame(face, rnd.Int(100, 250), kDisposeLeave));
  // The patch is one pixel wider than the skin rectangle, so it also takes a column of the face on
  // the right.
  const int pw = static_cast<int>(r * 1.4) + 1;
  for (int b = 0; b < blinks; ++b) {
    TSampleFrame closed = Frame(shut.Crop(static_cast<int>(c - r * 0.7), top, pw, height), 15, kDisposeLeave,
                                static_cast<int>(c - r * 0.7), top);
    // With no transparent index, every pixel of the patch replaces the one beneath, so the closed
    // eyes cover the open ones and the reopening patch restores them.
    closed.TransparentIndex = -1;
    gif.Frames.push_back(std::move(closed));
    TSampleFrame open = Frame(face.Crop(static_cast<int>(c - r * 0.7), top, pw, height), rnd.Int(20, 120),
                              kDisposeLeave, static_cast<int>(c - r * 0.7), top);
    open.TransparentIndex = -1;
    gif.Frames.push_back(std::move(open));
  }
  return gif;
}

// A star that turns, each frame drawn over the last.
TSampleGif Spin(TRandom& rnd, TSampleGif gif) {
  const int s = rnd.Int(18, 32), frames = rnd.Int(6, 14);
  gif.Width = gif.Height = s;
  const double outer = s / 2.0 - 0.5, inner = outer * rnd.Real(0.35, 0.5);
  for (int k = 0; k < frames; ++k) {
    TIndexedImage img(s, s, kClear);
    // A five-point star repeats every 72 degrees, so stepping 72/frames per frame lets the loop go
    // round without a jump.
    const double angle = k * 72.0 / frames;
    FillStar(img, s / 2.0, s / 2.0, outer, inner, angle, kOrange);
    FillStar(img, s / 2.0, s / 2.0, outer * 0.7, inner * 0.7, angle, kAccent);
    gif.Frames.push_back(Frame(std::move(img), rnd.Int(5, 10), kDisposeNone));
  }
  return gif;
}

TSampleGif Pulse(TRandom& rnd, TSampleGif gif) {
  const int s = rnd.Int(18, 30), frames = rnd.Int(4, 8);
  gif.Width = gif.Height = s;
  for (int k = 0; k < frames; ++k) {
    TIndexedImage img(s, s, kClear);
    // Size grows from 0.55 s at the first frame to 0.95 s mid-way and shrinks again.
    const double size = s * (0.55 + 0.4 * std::sin(k * std::numbers::pi / frames));
    FillHeart(img, s / 2.0, s / 2.0 + 0.5, size, kAccent);
    FillDisc(img, s / 2.0 - size * 0.28, s / 2.0 - size * 0.18, size * 0.08, kPink);
    gif.Frames.push_back(Frame(std::move(img), rnd.Int(8, 16), kDisposeRestoreBackground));
  }
  return gif;
}

// A face with a hand drawn over it and taken away again (restore to previous).
TSampleGif Wave(TRandom& rnd, TSampleGif gif) {
  const int s = rnd.Int(20, 30), frames = rnd.Int(4, 10), mood = rnd.Int(0, 3);
  // The 10 extra columns hold the 10-pixel hand placed at x = s - 1, which spans up to column s +
  // 8.
  gif.Width = s + 10;
  gif.Height = s;
  const double r = s / 2.0 - 0.5;
  TIndexedImage face(gif.Width, s, kClear);
  Face(face, r + 0.5, r + 0.5, r);
  Features(face, r + 0.5, r + 0.5, r, mood);
  gif.Frames.push_back(Frame(face, 10, kDisposeLeave));
  for (int k = 0; k < frames; ++k) {
    TIndexedImage hand(10, 12, kClear);
    const double tilt = (k % 2 == 0) ? -1.5 : 1.5;
    FillEllipse(hand, 5 + tilt, 5, 3.5, 4.5, kRim);
    FillEllipse(hand, 5 + tilt, 5, 2.5, 3.5, kSkin);
    FillRect(hand, 4, 9, 2, 3, kRim);
    // Restore-previous puts the face back after each hand frame, so hands never pile up. The y
    // offset alternates between 1 and 2 to make the hand wobble.
    gif.Frames.push_back(Frame(std::move(hand), rnd.Int(12, 25), kDisposeRestorePrevious, s - 1, 1 + (k % 2)));
  }
  return gif;
}

// A face that rolls round.
TSampleGif Roll(TRandom& rnd, TSampleGif gif) {
  const int s = rnd.Int(20, 34), frames = rnd.Int(8, 16);
  gif.Width = gif.Height = s;
  const double r = s / 2.0 - 0.5, c = s / 2.0;
  for (int k = 0; k < frames; ++k) {
    TIndexedImage img(s, s, kClear);
    Face(img, c, c, r);
    // One full turn over all frames. The lambda rotates an offset about the centre by a and draws
    // a disc there; the round face itself needs no turning.
    const double a = k * 2 * std::numbers::pi / frames;
    auto at = [&](double x, double y, double radius, std::uint8_t colour) {
      FillDisc(img, c + x * std::cos(a) - y * std::sin(a), c + x * std::sin(a) + y * std::cos(a), radius, colour);
    };
    at(-r * 0.36, -r * 0.27, std::max(1.0, r * 0.14), kBlack);
    at(r * 0.36, -r * 0.27, std::max(1.0, r * 0.14), kBlack);
    at(0, r * 0.35, r * 0.28, kMouth);
    at(-r * 0.55, r * 0.1, std::max(1.0, r * 0.1), kTear);
    gif.Frames.push_back(Frame(std::move(img), rnd.Int(5, 9), kDisposeRestoreBackground));
  }
  return gif;
}

// A sign whose colours change: each frame carries a colour table of its own.
TSampleGif Flash(TRandom& rnd, TSampleGif gif) {
  const int w = rnd.Int(24, 40), h = rnd.Int(16, 24), frames = rnd.Int(3, 6);
  gif.Width = w;
  gif.Height = h;
  TIndexedImage img(w, h, kClear);
  FillRect(img, 0, 0, w, h, kRim);
  FillRect(img, 2, 2, w - 4, h - 4, kAccent);
  // Stripes are 3 pixels wide every 5 pixels, kept at least 3 pixels from the right edge so they
  // stay inside the rim.
  for (int x = 4; x + 3 < w - 3; x += 5) FillRect(img, x, h / 2 - 2, 3, 4, kWhite);
  for (int k = 0; k < frames; ++k) {
    TSampleFrame f = Frame(img, rnd.Int(20, 50), kDisposeLeave);
    f.TransparentIndex = -1;
    // The copied table is the one set by LargeSetSmiley, so only the accent and white entries
    // differ from frame to frame over the same pixels.
    f.LocalPalette = gif.Palette;
    f.LocalPalette[kAccent] = {rnd.Byte(), rnd.Byte(), rnd.Byte()};
    f.LocalPalette[kWhite] = {rnd.Byte(), rnd.Byte(), rnd.Byte()};
    gif.Frames.push_back(std::move(f));
  }
  return gif;
}

// A wider scene with many frames: a face runs across a floor and back, the
// way the large "action" smilies of chat sets do. Some are stored interlaced.
TSampleGif Scene(TRandom& rnd, TSampleGif gif) {
  gif.Width = rnd.Int(44, 80);
  gif.Height = rnd.Int(30, 56);
  const int frames = rnd.Int(12, 32), mood = rnd.Int(0, 3);
  const bool interlaced = rnd.Int(0, 3) == 0;
  // The radius is a third of the height, capped at 14.
  const double r = std::min(gif.Height / 3.0, 14.0);
  for (int k = 0; k < frames; ++k) {
    TIndexedImage img(gif.Width, gif.Height, kClear);
    FillRect(img, 0, gif.Height - 4, gif.Width, 4, kGreen);
    const double t = static_cast<double>(k) / frames;
    const double travel = gif.Width - 2 * r - 2;
    // cx moves right for the first half of t and back for the second. For width 60 and r = 14,
    // travel is 30, and at t = 0.25, cx = 15 + 15 = 30.
    const double cx = r + 1 + travel * (t < 0.5 ? 2 * t : 2 - 2 * t);
    // |sin(4 pi t)| makes four hops per loop. At 0 the face touches the floor strip; at 1, cy = r,
    // so the face touches the top edge.
    const double cy = gif.Height - 4 - r - std::abs(std::sin(t * 4 * std::numbers::pi)) * (gif.Height - 4 - 2 * r);
    Face(img, cx, cy, r);
    Features(img, cx, cy, r, mood);
    FillDisc(img, cx - r * 0.9, gif.Height - 6.0, 2, kSecond);
    TSampleFrame f = Frame(std::move(img), rnd.Int(4, 10), kDisposeRestoreBackground);
    f.Interlaced = interlaced;
    gif.Frames.push_back(std::move(f));
  }
  return gif;
}

TSampleGif Still(TRandom& rnd, TSampleGif gif) {
  const int s = rnd.Int(16, 32);
  gif.Width = gif.Height = s;
  TIndexedImage img(s, s, kClear);
  const double r = s / 2.0 - 0.5, c = s / 2.0;
  switch (rnd.Int(0, 3)) {
    case 0:
    case 1:
      Face(img, c, c, r);
      Features(img, c, c, r, rnd.Int(0, 3));
      break;
    case 2:
      FillStar(img, c, c + 0.5, r, r * rnd.Real(0.35, 0.5), rnd.Real(0, 72), kAccent);
      break;
    default:
      FillHeart(img, c, c + 0.5, s * 0.9, kAccent);
      break;
  }
  // A single frame, so delay 0 and no disposal.
  TSampleFrame f = Frame(std::move(img), 0, kDisposeNone);
  gif.Frames.push_back(std::move(f));
  return gif;
}

// A smooth photo-like picture, as JPEG smilies usually are.
TRGBImage Photo(TRandom& rnd) {
  // Fields are width then height. Rows blend from top to bottom by y / Height, and a disc of one
  // flat spot colour is laid over the blend.
  TRGBImage img{rnd.Int(20, 48), rnd.Int(20, 40), {}};
  const TRGB top{rnd.Byte(), rnd.Byte(), rnd.Byte()}, bottom{rnd.Byte(), rnd.Byte(), rnd.Byte()};
  const TRGB spot{rnd.Byte(), rnd.Byte(), rnd.Byte()};
  const double sx = rnd.Real(0.2, 0.8) * img.Width, sy = rnd.Real(0.2, 0.8) * img.Height;
  const double sr = rnd.Real(0.15, 0.35) * std::min(img.Width, img.Height);
  for (int y = 0; y < img.Height; ++y) {
    const double t = static_cast<double>(y) / img.Height;
    for (int x = 0; x < img.Width; ++x) {
      // (b - a) is computed in int, so it may be negative; the result stays between a and b and is
      // truncated.
      auto mix = [t](std::uint8_t a, std::uint8_t b) { return static_cast<std::uint8_t>(a + (b - a) * t); };
      TRGB c{mix(top.R, bottom.R), mix(top.G, bottom.G), mix(top.B, bottom.B)};
      if (std::hypot(x - sx, y - sy) < sr) c = spot;
      img.Pixels.push_back(c);
    }
  }
  return img;
}

using TMotion = TSampleGif (*)(TRandom&, TSampleGif);
struct TMotionKind {
  const char* Name;
  TMotion Draw;
};
constexpr TMotionKind kMotions[] = {
    {"bounce", Bounce}, {"blink", Blink}, {"spin", Spin}, {"pulse", Pulse},
    {"wave", Wave},     {"roll", Roll},   {"flash", Flash}, {"scene", Scene},
};

// Of every ten smilies one is a JPEG, two are still GIFs and seven animate.
TSampleSmiley LargeSetSmiley(int index) {
  // The seed depends only on index, so any smiley can be drawn without drawing the ones before it,
  // and it is the same on every run.
  TRandom rnd(0x51A11E5ull * 1000 + static_cast<std::uint64_t>(index));
  char number[16];
  // A one-based, zero-padded number; index 999 gives "1000", which still fits the buffer.
  std::snprintf(number, sizeof number, "%03d", index + 1);
  const int slot = index % 10;
  // Slot 7 makes a photo with an empty GIF. MakeLargeSet tells the two apart by Photo.Width > 0.
  if (slot == 7) return {std::string(number) + "_photo.jpg", ":p" + std::string(number) + ":", TSampleGif{}, Photo(rnd)};
  // The palette is drawn before the still or motion picture, so it always takes the same generator
  // values for a given index.
  TSampleGif gif{0, 0, PaletteFor(rnd), {}};
  if (slot == 2 || slot == 5) {
    return {std::string(number) + "_still.gif", ":s" + std::string(number) + ":", Still(rnd, std::move(gif))};
  }
  // Adding index / 10 shifts which kind each slot gets from one decade to the next. Index 0 gives
  // bounce and index 13 gives (1 + 3) % 8 = wave.
  const TMotionKind& motion = kMotions[static_cast<std::size_t>(index / 10 + slot) % std::size(kMotions)];
  // The code is the first two letters of the kind plus the number; index 13 gives ":wa014:".
  return {std::string(number) + "_" + motion.Name + ".gif", ":" + std::string(motion.Name).substr(0, 2) + number + ":",
          motion.Draw(rnd, std::move(gif))};
}

// Group shares of a chat set: a large first group, then smaller ones.
constexpr int kGroupWeights[] = {30, 15, 12, 10, 8, 7, 6, 5, 4, 3};
const char* const kGroupNames[] = {"Main", "Emotions", "Love", "Party", "Animals",
                                   "Food", "Sport", "Weather", "Signs", "Разное"};

}  // namespace

int MakeLargeSet(const std::filesystem::path& dir, int smilies) {
  std::filesystem::create_directories(dir);
  // One group per 30 smilies, at most ten. For 100 smilies that is 1 + 99 / 30 = 4 groups. 0
  // smilies gives one group.
  const int groups = std::min(10, 1 + (smilies - 1) / 30);
  int weightSum = 0;
  for (int g = 0; g < groups; ++g) weightSum += kGroupWeights[g];
  // A UTF-8 byte order mark.
  std::string list = "\xEF\xBB\xBF";  // UTF-8, as the last group's name needs
  list += "width=500\nheight=300\n";
  int next = 0;
  for (int g = 0; g < groups; ++g) {
    // Every group gets at least one smiley; the last takes what is left.
    const int remainingGroups = groups - g - 1;
    // For 100 smilies in 4 groups, the weights sum to 67, so the sizes are 44, 22 and 17, and the
    // last group takes the remaining 17.
    int size = g + 1 == groups ? smilies - next : std::max(1, smilies * kGroupWeights[g] / weightSum);
    // Holds back one smiley for each group still to come.
    size = std::min(size, smilies - next - remainingGroups);
    list += std::string("\n[") + kGroupNames[g] + "]\n";
    for (int k = 0; k < size; ++k, ++next) {
      const TSampleSmiley s = LargeSetSmiley(next);
      const std::filesystem::path file = dir / s.File;
      // JPEG quality 85.
      const bool ok = s.Photo.Width > 0 ? WriteJpeg(file, s.Photo, 85) : WriteGif(file, s.Gif);
      if (!ok) {
        std::fprintf(stderr, "quorix-make-samples: cannot write %s\n", file.string().c_str());
        return 1;
      }
      list += s.File + "|(" + s.Code + ")\n";
    }
  }
  // The list is written only after every picture has been written; a failed picture returns before
  // it.
  std::ofstream out(dir / "Smilies_serv.txt", std::ios::binary);
  out << list;
  if (!out) {
    std::fprintf(stderr, "quorix-make-samples: cannot write the list file\n");
    return 1;
  }
  std::printf("%d smilies in %d groups written to %s\n", smilies, groups, dir.string().c_str());
  return 0;
}

}  // namespace quorix::samples
