// quorix-make-samples OUTDIR: draws the sample smilies set (samples/default):
// three groups of faces, animations and objects as GIF and JPEG pictures, and
// the list file naming them.
//
// Everything is drawn here, pixel by pixel; the GIFs are written with the
// project's GIF writer and the JPEGs with libjpeg's compressor, so the set is
// the project's own. The output is the same on every run. With --minimal it
// writes the minimal set of samples/minimal instead (tools/minimal_sample_set.h),
// with --smilies N the large measuring set (tools/large_sample_set.h).

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "tools/make_samples/app_icon.h"
#include "tools/make_samples/large_sample_set.h"
#include "tools/make_samples/minimal_sample_set.h"
#include "tools/make_samples/sample_images.h"
#include "tools/make_samples/sample_pixels.h"

namespace quorix::samples {
namespace {

// The palette every GIF of the set shares.
enum : std::uint8_t {
  kClear,  // the transparent index of transparent pictures
  kBlack,
  kYellow,
  kOutline,
  kWhite,
  kRed,
  kBlue,
  kPink,
  kGreen,
  kBrown,
  kTear,
  kGrey,
  kMouth,
  kPurple,
  kOrange,
  kLight,
};
// The writer's transparent index must be palette entry 0, the magenta that never shows; otherwise
// the undrawn background of every picture would appear as that colour.
static_assert(kClear == kTransparentIndex);

// Entries follow the enum's order, 16 colours for 16 names, so each enumerator is that colour's
// index; adding a colour means adding it in both places at the same position.
const std::vector<TRGB> kPalette = {
    {255, 0, 255},   {0, 0, 0},       {255, 214, 40},  {196, 120, 0},   {255, 255, 255}, {220, 30, 30},
    {40, 80, 220},   {250, 140, 170}, {40, 160, 60},   {120, 70, 30},   {120, 200, 255}, {150, 150, 150},
    {140, 20, 30},   {130, 60, 180},  {250, 140, 20},  {255, 245, 170},
};

constexpr int kFace = 24;  // faces are 24 x 24

// Every pixel starts as kClear, so whatever a painter leaves untouched stays transparent.
TIndexedImage Canvas(int size = kFace) { return TIndexedImage(size, size, kClear); }

// The yellow disc, 1.2 smaller, leaves a ring of outline colour. With the defaults the highlight
// sits at (8.15, 7.05) with radius 1.98, up and to the left of the centre. Order matters: each
// later fill covers the one before.
void Face(TIndexedImage& img, double cx = 12, double cy = 12, double r = 11) {
  FillDisc(img, cx, cy, r, kOutline);
  FillDisc(img, cx, cy, r - 1.2, kYellow);
  FillDisc(img, cx - r * 0.35, cy - r * 0.45, r * 0.18, kLight);  // a highlight
}

// Eyes sit 4 left and right of the centre and 3 above it, so the defaults put them at (8, 9) and
// (16, 9).
void Eyes(TIndexedImage& img, double cx = 12, double cy = 12) {
  FillEllipse(img, cx - 4, cy - 3, 1.4, 2.2, kBlack);
  FillEllipse(img, cx + 4, cy - 3, 1.4, 2.2, kBlack);
}

// The arc's centre is one below the face centre, with radius 6. The sad faces use the range 40 to
// 140 around a centre near the bottom edge instead.
void Smile(TIndexedImage& img, double cx = 12, double cy = 12) { Arc(img, cx, cy + 1, 6, 200, 340, kBlack); }

using Painter = std::function<void(TIndexedImage&)>;

// Builds a one-frame GIF the size of the canvas. The painter draws on a transparent canvas, and
// the frame marks kClear as transparent so the undrawn corners show through.
TSampleGif StillGif(const Painter& paint, int size = kFace) {
  TSampleGif gif{size, size, kPalette, {}};
  TSampleFrame frame;
  frame.Image = Canvas(size);
  paint(frame.Image);
  frame.TransparentIndex = kClear;
  gif.Frames.push_back(std::move(frame));
  return gif;
}

// --- faces ---

std::vector<TSampleSmiley> Faces() {
  // The order of the pushes is the order the smilies take in their group of the list file. Each
  // entry is {file name, code, picture}.
  std::vector<TSampleSmiley> s;
  s.push_back({"smile.gif", ":-)", StillGif([](auto& i) { Face(i); Eyes(i); Smile(i); })});
  // A second plain smile with round eyes and a shallower arc, so two codes have two different
  // pictures.
  s.push_back({"smile2.gif", ":)", StillGif([](auto& i) { Face(i); FillDisc(i, 8, 9, 1.6, kBlack); FillDisc(i, 16, 9, 1.6, kBlack); Arc(i, 12, 12, 5, 210, 330, kBlack); })});
  s.push_back({"wink.gif", ";)", StillGif([](auto& i) {
                 Face(i);
                 FillEllipse(i, 8, 9, 1.4, 2.2, kBlack);
                 Line(i, 14, 9, 18, 9, kBlack);
                 Smile(i);
               })});
  s.push_back({"grin.gif", ":D", StillGif([](auto& i) {
                 Face(i);
                 Eyes(i);
                 // The mouth is a triangle with corners (5.5, 13), (18.5, 13) and (12, 20). The
                 // white strip drawn after it covers the mouth's top as a row of teeth.
                 FillPolygon(i, {5.5, 13, 18.5, 13, 12, 20}, kMouth);
                 FillRect(i, 7, 13, 10, 2, kWhite);
               })});
  s.push_back({"sad.gif", ":-(", StillGif([](auto& i) { Face(i); Eyes(i); Arc(i, 12, 22, 6, 40, 140, kBlack); })});
  s.push_back({"tongue.gif", ":-P", StillGif([](auto& i) {
                 Face(i);
                 Eyes(i);
                 Line(i, 7, 15, 17, 15, kBlack);
                 FillEllipse(i, 13, 17.5, 2.6, 2.5, kPink);
               })});
  s.push_back({"surprised.gif", ":-O", StillGif([](auto& i) {
                 Face(i);
                 Eyes(i);
                 FillEllipse(i, 12, 16.5, 3, 3.5, kMouth);
               })});
  s.push_back({"cool.gif", "8-)", StillGif([](auto& i) {
                 Face(i);
                 FillRect(i, 4, 7, 7, 4, kBlack);
                 FillRect(i, 13, 7, 7, 4, kBlack);
                 Line(i, 2, 7, 21, 7, kBlack);
                 Smile(i);
               })});
  s.push_back({"angry.gif", ">:(", StillGif([](auto& i) {
                 // Draws its own red face instead of Face(), with a mouth-coloured ring and no
                 // highlight.
                 FillDisc(i, 12, 12, 11, kMouth);
                 FillDisc(i, 12, 12, 9.8, kRed);
                 Line(i, 5, 5, 10, 8, kBlack);
                 Line(i, 19, 5, 14, 8, kBlack);
                 // The eyes move one row lower than usual to leave room for the brows.
                 Eyes(i, 12, 13);
                 Arc(i, 12, 23, 6, 45, 135, kBlack);
               })});
  s.push_back({"cry.gif", ":'(", StillGif([](auto& i) {
                 Face(i);
                 Eyes(i);
                 // The tear is drawn over the left eye's lower end, so it must come after Eyes.
                 FillEllipse(i, 7, 14, 1.3, 2.5, kTear);
                 Arc(i, 12, 22, 6, 40, 140, kBlack);
               })});
  s.push_back({"neutral.gif", ":-|", StillGif([](auto& i) { Face(i); Eyes(i); Line(i, 7, 16, 17, 16, kBlack); })});
  s.push_back({"confused.gif", ":-/", StillGif([](auto& i) { Face(i); Eyes(i); Line(i, 7, 17, 17, 14, kBlack); })});
  s.push_back({"kiss.gif", ":-*", StillGif([](auto& i) {
                 Face(i);
                 Eyes(i);
                 FillHeart(i, 12, 16, 6, kRed);
               })});
  return s;
}

// --- animations: each disposal method at least once, with transparency ---

// Laughing and bouncing: whole frames, the background restored between them.
TSampleGif Laugh() {
  // The canvas is 28 high so the bounce fits: at cy 16 the face reaches 16 + 11 = 27.
  TSampleGif gif{kFace, 28, kPalette, {}};
  for (int k = 0; k < 4; ++k) {
    TIndexedImage img(kFace, 28, kClear);
    // Frames 0 and 2 sit at cy 12, and frames 1 and 3 sit 4 lower.
    const double cy = 12 + (k % 2 == 0 ? 0 : 4);
    Face(img, 12, cy);
    Line(img, 6, static_cast<int>(cy) - 4, 10, static_cast<int>(cy) - 2, kBlack);
    Line(img, 18, static_cast<int>(cy) - 4, 14, static_cast<int>(cy) - 2, kBlack);
    // The mouth's half-height alternates 3.5 and 4.5 with the bounce.
    FillEllipse(img, 12, cy + 4, 6, 3.5 + (k % 2), kMouth);
    FillRect(img, 7, static_cast<int>(cy) + 1, 10, 2, kWhite);
    // Each frame repaints the whole face, and restoring the background clears the previous
    // position, so no old outline stays behind.
    gif.Frames.push_back(Frame(std::move(img), 15, kDisposeRestoreBackground));
  }
  return gif;
}

// Blinking: one whole face left in place, then only the eyes change.
TSampleGif Blink() {
  TSampleGif gif{kFace, kFace, kPalette, {}};
  TIndexedImage face = Canvas();
  Face(face);
  Eyes(face);
  Smile(face);
  // The whole face is left in place, so the later small frames draw over it instead of over a
  // blank canvas.
  gif.Frames.push_back(Frame(face, 150, kDisposeLeave));
  // A 16 x 5 copy from column 4, row 5, the band through the eyes. It is later placed back at the
  // same offset, 4, 5.
  TIndexedImage closed = face.Crop(4, 5, 16, 5);
  // The band is blanked to yellow first, then two short lines on its row 2 (canvas row 7) draw the
  // shut lids.
  FillRect(closed, 0, 0, 16, 5, kYellow);
  Line(closed, 1, 2, 5, 2, kBlack);
  Line(closed, 10, 2, 14, 2, kBlack);
  TSampleFrame shut = Frame(closed, 20, kDisposeLeave, 4, 5);
  shut.TransparentIndex = -1;  // an opaque patch
  gif.Frames.push_back(std::move(shut));
  // The same band cropped again from the untouched face brings the open eyes back over the shut
  // ones.
  TSampleFrame open = Frame(face.Crop(4, 5, 16, 5), 150, kDisposeLeave, 4, 5);
  open.TransparentIndex = -1;
  gif.Frames.push_back(std::move(open));
  return gif;
}

// Waving: the face stays; the hand is drawn on top and taken away again by
// restoring what was there before it.
TSampleGif Wave() {
  // The canvas is 32 wide: the 24-wide face keeps its usual centre and leaves columns 24 to 31 for
  // the hand.
  TSampleGif gif{32, kFace, kPalette, {}};
  TIndexedImage face(32, kFace, kClear);
  Face(face);
  Eyes(face);
  Smile(face);
  gif.Frames.push_back(Frame(face, 10, kDisposeLeave));
  for (int k = 0; k < 4; ++k) {
    TIndexedImage hand(10, 12, kClear);
    // The palm moves 1.5 left or right in turn, which makes the wave.
    const double tilt = (k % 2 == 0) ? -1.5 : 1.5;
    FillEllipse(hand, 5 + tilt, 5, 3.5, 4.5, kOutline);
    FillEllipse(hand, 5 + tilt, 5, 2.5, 3.5, kYellow);
    FillRect(hand, 4, 9, 2, 3, kOutline);
    // A 10 x 12 patch at x 21 covers columns 21 to 30. Its y alternates between 2 and 3.
    gif.Frames.push_back(Frame(std::move(hand), 20, kDisposeRestorePrevious, 21, 2 + (k % 2)));
  }
  return gif;
}

// A spinning star: whole frames without a disposal method.
TSampleGif Spin() {
  TSampleGif gif{kFace, kFace, kPalette, {}};
  // Each of the six frames is a full canvas with the star turned by a further 12 per frame.
  for (int k = 0; k < 6; ++k) {
    TIndexedImage img = Canvas();
    FillStar(img, 12, 12.5, 11, 4.5, k * 12.0, kOrange);
    FillStar(img, 12, 12.5, 8, 3.3, k * 12.0, kYellow);
    TSampleFrame f = Frame(std::move(img), 10, kDisposeNone);
    gif.Frames.push_back(std::move(f));
  }
  return gif;
}

TSampleGif Heartbeat() {
  TSampleGif gif{kFace, kFace, kPalette, {}};
  // The heart grows from 14 to 22 and shrinks again, and the loop goes back to 14.
  for (double size : {14.0, 18.0, 22.0, 18.0}) {
    TIndexedImage img = Canvas();
    FillHeart(img, 12, 12.5, size, kRed);
    // The highlight scales with the heart: at size 22 it sits at (5.84, 8.04) with radius 1.76.
    FillDisc(img, 12 - size * 0.28, 12 - size * 0.18, size * 0.08, kPink);
    gif.Frames.push_back(Frame(std::move(img), 12, kDisposeRestoreBackground));
  }
  return gif;
}

// Sleeping: the letters rise and are taken away with the previous state.
TSampleGif Sleep() {
  // The face centre is lowered to (12, 16) on a 28 x 28 canvas to leave room above for the
  // letters.
  TSampleGif gif{28, 28, kPalette, {}};
  TIndexedImage face(28, 28, kClear);
  Face(face, 12, 16);
  Line(face, 6, 14, 10, 14, kBlack);
  Line(face, 14, 14, 18, 14, kBlack);
  FillEllipse(face, 12, 21, 2, 1.5, kMouth);
  gif.Frames.push_back(Frame(face, 30, kDisposeLeave));
  for (int k = 0; k < 3; ++k) {
    // A 6 x 6 Z made of three lines: top edge, diagonal and bottom edge.
    TIndexedImage z(6, 6, kClear);
    Line(z, 0, 0, 5, 0, kBlue);
    Line(z, 5, 0, 0, 5, kBlue);
    Line(z, 0, 5, 5, 5, kBlue);
    // The three letters go to (16, 8), (18, 4) and (20, 0), each 2 further right and 4 higher.
    // Each letter vanishes before the next one appears.
    gif.Frames.push_back(Frame(std::move(z), 40, kDisposeRestorePrevious, 16 + k * 2, 8 - k * 4));
  }
  return gif;
}

// Nodding, stored interlaced.
TSampleGif Nod() {
  TSampleGif gif{kFace, 26, kPalette, {}};
  for (int k = 0; k < 3; ++k) {
    TIndexedImage img(kFace, 26, kClear);
    // The face drops one row per frame, and eyes and smile drop half a row more: eyes at cy 12,
    // 13.5 and 15. The lowest face reaches 14 + 11 = 25, inside the 26-row canvas.
    const double cy = 12 + k;
    Face(img, 12, cy);
    Eyes(img, 12, cy + k * 0.5);
    Smile(img, 12, cy + k * 0.5);
    TSampleFrame f = Frame(std::move(img), 18, kDisposeRestoreBackground);
    f.Interlaced = true;
    gif.Frames.push_back(std::move(f));
  }
  return gif;
}

// Rolling on the floor: the face turns round.
TSampleGif Rofl() {
  TSampleGif gif{kFace, kFace, kPalette, {}};
  for (int k = 0; k < 8; ++k) {
    TIndexedImage img = Canvas();
    Face(img);
    // Eight steps of 45 degrees make a full turn, in radians for cos and sin.
    const double a = k * 45.0 * 3.14159265358979 / 180.0;
    // Rotates a point of the upright face about the centre (12, 12). At k = 2 (90 degrees) the eye
    // at (8, 9) goes to (15, 8). The face disc itself is round, so only the features move.
    auto rot = [&](double x, double y, double& ox, double& oy) {
      ox = 12 + (x - 12) * std::cos(a) - (y - 12) * std::sin(a);
      oy = 12 + (x - 12) * std::sin(a) + (y - 12) * std::cos(a);
    };
    double ex, ey;
    rot(8, 9, ex, ey);
    FillDisc(img, ex, ey, 1.6, kBlack);
    rot(16, 9, ex, ey);
    FillDisc(img, ex, ey, 1.6, kBlack);
    rot(12, 16, ex, ey);
    FillDisc(img, ex, ey, 3.2, kMouth);
    rot(6, 13, ex, ey);
    FillDisc(img, ex, ey, 1.2, kTear);
    gif.Frames.push_back(Frame(std::move(img), 8, kDisposeRestoreBackground));
  }
  return gif;
}

TSampleGif Dance() {
  TSampleGif gif{30, kFace, kPalette, {}};
  for (int k = 0; k < 4; ++k) {
    TIndexedImage img(30, kFace, kClear);
    // cx runs 15, 18, 15, 12. At 18 the face reaches column 29, the last of the 30-wide canvas.
    const double cx = 12 + (k == 1 ? 3 : k == 3 ? -3 : 0) + 3;
    Face(img, cx, 12);
    Eyes(img, cx, 12);
    Smile(img, cx, 12);
    // The hands sit 9 either side of the face centre and 5 below it, and move with it.
    FillDisc(img, cx - 9, 17, 2, kPurple);
    FillDisc(img, cx + 9, 17, 2, kPurple);
    gif.Frames.push_back(Frame(std::move(img), 20, kDisposeRestoreBackground));
  }
  return gif;
}

// The entries are built here in the listed order. Each builder is called once per run.
std::vector<TSampleSmiley> Animations() {
  return {
      {"lol.gif", ":lol:", Laugh()},       {"blink.gif", ":blink:", Blink()}, {"wave.gif", ":wave:", Wave()},
      {"spin.gif", ":spin:", Spin()},      {"heart.gif", "<3", Heartbeat()},  {"sleep.gif", ":zzz:", Sleep()},
      {"nod.gif", ":nod:", Nod()},         {"rofl.gif", ":rofl:", Rofl()},    {"dance.gif", ":dance:", Dance()},
  };
}

// --- objects ---

std::vector<TSampleSmiley> Objects() {
  std::vector<TSampleSmiley> s;
  s.push_back({"sun.gif", ":sun:", StillGif([](auto& i) {
                 for (int k = 0; k < 8; ++k) {
                   // Eight rays 45 degrees apart, each of length 11 from the centre, with the end
                   // point cut down to whole pixels.
                   const double a = k * 45.0 * 3.14159265358979 / 180.0;
                   Line(i, 12, 12, static_cast<int>(12 + 11 * std::cos(a)), static_cast<int>(12 + 11 * std::sin(a)), kOrange);
                 }
                 // The disc is drawn last so it covers the rays where they meet.
                 FillDisc(i, 12, 12, 6.5, kYellow);
               })});
  s.push_back({"flower.gif", ":flower:", StillGif([](auto& i) {
                 // Stem and leaf come first, so the petals and centre are drawn over the stem's
                 // top.
                 FillRect(i, 11, 12, 2, 12, kGreen);
                 FillEllipse(i, 16, 18, 3.5, 1.6, kGreen);
                 for (int k = 0; k < 6; ++k) {
                   const double a = k * 60.0 * 3.14159265358979 / 180.0;
                   FillDisc(i, 12 + 4.5 * std::cos(a), 8 + 4.5 * std::sin(a), 3, kPink);
                 }
                 FillDisc(i, 12, 8, 2.5, kYellow);
               })});
  s.push_back({"star.gif", ":star:", StillGif([](auto& i) { FillStar(i, 12, 12.5, 11, 4.5, 0, kYellow); })});
  s.push_back({"moon.gif", ":moon:", StillGif([](auto& i) {
                 FillDisc(i, 12, 12, 10, kLight);
                 // Painting with the transparent index erases, so this offset disc cuts the
                 // crescent out of the first one.
                 FillDisc(i, 17, 9, 9, kClear);
               })});
  s.push_back({"cake.gif", ":cake:", StillGif([](auto& i) {
                 FillRect(i, 3, 12, 18, 9, kBrown);
                 FillRect(i, 3, 12, 18, 3, kPink);
                 FillRect(i, 11, 5, 2, 7, kBlue);
                 FillEllipse(i, 12, 3.5, 1.2, 2, kOrange);
               })});
  s.push_back({"gift.gif", ":gift:", StillGif([](auto& i) {
                 FillRect(i, 3, 9, 18, 13, kRed);
                 FillRect(i, 2, 7, 20, 4, kRed);
                 FillRect(i, 11, 7, 2, 15, kYellow);
                 FillEllipse(i, 9, 5, 3, 2, kYellow);
                 FillEllipse(i, 15, 5, 3, 2, kYellow);
               })});
  s.push_back({"rain.gif", ":rain:", StillGif([](auto& i) {
                 FillDisc(i, 8, 9, 5, kGrey);
                 FillDisc(i, 15, 8, 6, kGrey);
                 FillRect(i, 4, 9, 16, 5, kGrey);
                 // Each drop slants from (x, 16) down to (x - 2, 21).
                 for (int x : {6, 11, 16}) Line(i, x, 16, x - 2, 21, kTear);
               })});
  return s;
}

// JPEG pictures: photographs would be the usual thing; here, smooth gradients
// that show the lossy coding as it is.
TRGBImage Sunset() {
  // Pixels are pushed row by row, left to right, so the push order is the image layout. The sky
  // runs from (250, 120, 60) at row 0 to (181, 166, 198) at row 23.
  TRGBImage img{32, 24, {}};
  for (int y = 0; y < img.Height; ++y) {
    for (int x = 0; x < img.Width; ++x) {
      TRGB c{static_cast<std::uint8_t>(250 - y * 3), static_cast<std::uint8_t>(120 + y * 2),
             static_cast<std::uint8_t>(60 + y * 6)};
      const double d = std::hypot(x - 16.0, y - 15.0);
      // A sun disc of radius 6 around (16, 15) spans rows 10 to 20.
      if (d < 6) c = {255, 220, 80};
      // Water replaces rows 18 to 23, after the sun test, so it hides the sun's lower rows. Its
      // green rises with x from 60 to 91.
      if (y > 17) c = {20, static_cast<std::uint8_t>(60 + x), 120};
      img.Pixels.push_back(c);
    }
  }
  return img;
}

TRGBImage Coffee() {
  TRGBImage img{24, 24, {}};
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      TRGB c{235, 230, 220};
      // Later tests override earlier ones: cup, then coffee, handle, saucer and steam, each
      // painted over what came before.
      if (y >= 8 && y < 21 && x >= 4 && x < 17) c = {250, 250, 250};            // the cup
      if (y >= 9 && y < 12 && x >= 5 && x < 16) c = {110, 60, 25};              // coffee
      if (y >= 11 && y < 17 && (x == 17 || x == 19) ) c = {250, 250, 250};      // handle
      if ((y == 11 || y == 17) && x >= 17 && x < 20) c = {250, 250, 250};
      if (y >= 21 && y < 23 && x >= 2 && x < 21) c = {200, 200, 205};           // saucer
      // Steam rises in columns 8 and 12 above row 7. The columns break on different rows (y % 3 of
      // 0 and of 1), so their gaps do not line up.
      if (y < 7 && ((x == 8 && y % 3 != 0) || (x == 12 && y % 3 != 1))) c = {170, 170, 170};  // steam
      img.Pixels.push_back(c);
    }
  }
  return img;
}

TRGBImage Beer() {
  TRGBImage img{24, 24, {}};
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 24; ++x) {
      TRGB c{200, 225, 240};
      // The beer darkens slightly downward, its red falling from 226 at row 4 to 209 at row 21.
      if (x >= 5 && x < 16 && y >= 4 && y < 22) c = {static_cast<std::uint8_t>(230 - y), 160, 20};
      if (x >= 4 && x < 17 && y >= 2 && y < 7) c = {255, 252, 240};
      // The handle is the rectangle at columns 16 to 19 and rows 8 to 16 without columns 17 to 18
      // and rows 10 to 14, leaving the background showing through the ring.
      if (x >= 16 && x < 20 && y >= 8 && y < 17 && !(x >= 17 && x < 19 && y >= 10 && y < 15)) c = {180, 190, 200};
      img.Pixels.push_back(c);
    }
  }
  return img;
}

// Each entry has an empty GIF and a photo with a nonzero width. Make picks the JPEG writer on that
// width.
std::vector<TSampleSmiley> Photos() {
  return {
      {"sunset.jpg", ":sunset:", TSampleGif{}, Sunset()},
      {"coffee.jpg", ":coffee:", TSampleGif{}, Coffee()},
      {"beer.jpg", ":beer:", TSampleGif{}, Beer()},
  };
}

struct TSampleGroup {
  std::string Name;  // UTF-8
  std::vector<TSampleSmiley> Smilies;
};

// The create_directories overload without an error_code throws when the directory cannot be made.
int Make(const std::filesystem::path& dir) {
  std::filesystem::create_directories(dir);
  std::vector<TSampleGroup> groups = {
      {"Faces", Faces()},
      {"Анимация", Animations()},
      {"Objects", Objects()},
  };
  // Index 2 is "Objects" by the initializer's order, so the photos end that group after the seven
  // drawn objects.
  for (TSampleSmiley& photo : Photos()) groups[2].Smilies.push_back(std::move(photo));

  // UTF-8 with a byte-order mark, so the Cyrillic group name reads the same
  // whatever the system code page.
  std::string list = "\xEF\xBB\xBF";
  // The text after the number is written into the file as part of the line.
  list += "width=360        // the panel, in pixels\n";
  list += "height=160\n\n";
  int count = 0;
  for (const TSampleGroup& g : groups) {
    list += "[" + g.Name + "]\n";
    for (const TSampleSmiley& s : g.Smilies) {
      const std::filesystem::path file = dir / s.File;
      // A nonzero photo width selects the JPEG writer, with 85 as its quality. Every other entry
      // goes to the GIF writer.
      const bool ok = s.Photo.Width > 0 ? WriteJpeg(file, s.Photo, 85) : WriteGif(file, s.Gif);
      if (!ok) {
        std::fprintf(stderr, "quorix-make-samples: cannot write %s\n", file.string().c_str());
        // Returns at the first failing picture. The ones already written stay, and no list file is
        // written.
        return 1;
      }
      // An entry reads file, "|", then the code in parentheses, such as "smile.gif|(:-))".
      list += s.File + "|(" + s.Code + ")\n";
      ++count;
    }
    list += "\n";
  }
  // The list is written only after every picture has been written, so each listed file exists.
  std::ofstream out(dir / "Smilies_serv.txt", std::ios::binary);
  out << list;
  // The stream state covers both a failure to open the file and a failure in writing.
  if (!out) {
    std::fprintf(stderr, "quorix-make-samples: cannot write the list file\n");
    return 1;
  }
  // With the shown builders, count is 13 + 9 + 10 = 32 in 3 groups.
  std::printf("%d smilies in %zu groups written to %s\n", count, groups.size(), dir.string().c_str());
  return 0;
}

}  // namespace
}  // namespace quorix::samples

namespace {

constexpr char kUsage[] =
    "Usage: quorix-make-samples [--minimal | --smilies N | --icon] OUTDIR\n"
    "Draws the sample smilies set (samples/default) into OUTDIR.\n"
    "  --minimal     instead, the minimal set (samples/minimal): six 16 x 16\n"
    "                two-colour GIFs in two groups\n"
    "  --smilies N   instead, a large set of N smilies (1 to 999), each with a\n"
    "                picture of its own: GIFs, most of them animated, and JPEGs,\n"
    "                spread over up to 10 groups; the same on every run\n"
    "  --icon        instead, the viewer's icon: quorix-smilies-48.png,\n"
    "                quorix-smilies-128.png and quorix-smilies.svg\n"
    "  --help        this text\n";

// Help goes to standard output with status 0. Any error status prints to standard error. The
// status is returned so main can return it directly.
int Usage(int status) {
  std::fputs(kUsage, status == 0 ? stdout : stderr);
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // --help counts only when it stands alone.
  if (args.size() == 1 && args[0] == "--help") return Usage(0);
  int smilies = 0;
  if (args.size() == 3 && args[0] == "--smilies") {
    const std::string& n = args[1];
    // At most three digits and nothing else, so std::stoi cannot throw or overflow. Input such as
    // "000" parses to 0, which the range check rejects.
    if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos) return Usage(2);
    smilies = std::stoi(n);
    if (smilies < 1 || smilies > quorix::samples::kLargeSetMaxSmilies) return Usage(2);
    // With exactly three arguments, erasing the first two leaves only OUTDIR for the checks below.
    args.erase(args.begin(), args.begin() + 2);
  }
  // --icon and --minimal count only without --smilies, and only when the directory does not start
  // with '-'.
  if (smilies == 0 && args.size() == 2 && !args[1].empty() && args[1][0] != '-') {
    if (args[0] == "--icon") return quorix::samples::MakeAppIcons(args[1]);
    if (args[0] == "--minimal") return quorix::samples::MakeMinimalSet(args[1]);
  }
  // Everything left must be a single OUTDIR. A flag without a directory, or extra arguments, ends
  // here with status 2.
  if (args.size() != 1 || args[0].empty() || args[0][0] == '-') return Usage(2);
  if (smilies > 0) return quorix::samples::MakeLargeSet(args[0], smilies);
  return quorix::samples::Make(args[0]);
}
