#pragma once
// The last run of text a font shaped for measuring, kept so that the widths
// of its prefixes come from its shaped glyphs instead of shaping each prefix
// again. Line formatting asks for the width of many prefixes of one run (the
// search for how much of it fits, then the piece it places): shaped from
// scratch each time, a long paragraph costs what its lines cost many times
// over.
//
// The run is cut into segments where shaping cannot reach across: at changes
// of reading direction (different scripts, which the toolkit shapes apart
// anyway), around numbers inside right-to-left text, around tabs, and in a
// long stretch of one direction at a space now and then. Each
// segment is shaped once, whole, in its own direction, so that its glyphs lie
// in one direction and the caret position of every character boundary is the
// advance of the characters before it. A tab advances to the next tab stop,
// as the toolkit's layout places it.
//
// Where a prefix ends decides how its width is answered:
// - At the end of a segment (the whole run among them): the segment's own
//   layout, with the ink of its last glyph past its advance, as shaping the
//   prefix gives it.
// - Inside a cluster (a base and its marks, a surrogate pair, a conjunct): as
//   at the cluster's end. A line never ends there; the fit search moves such a
//   count to the cluster's end and measures again.
// - Between two characters that do not change with their neighbours (a space,
//   or text the font draws one glyph per character of its own advance): the
//   caret position, plus the last glyph's ink past its advance.
// - Anywhere else (inside an Arabic word, where the letter before the cut
//   takes its final form in the prefix but a joining form in the whole;
//   inside a word of a font that forms ligatures; inside an Indic syllable
//   chain): the caret position at the last boundary of the kind above, plus
//   the rest shaped on its own. So such a prefix measures exactly as shaping
//   it whole does, at the cost of shaping one word, not the whole prefix.
// Two approximations remain, both well under a pixel: a character the font
// lacks (taken from a fallback face chosen by the script of the text around
// it) right after the start of a segment or a rest, and a paired bracket
// mirrored in the whole but not in the prefix.

#include <QFont>
#include <QFontMetricsF>
#include <QRawFont>
#include <QTextLayout>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quorix::qt {

class ShapedRun {
 public:
  // font: the face with shaping, the one shaped text is measured in.
  explicit ShapedRun(const QFont& font);
  ShapedRun(const ShapedRun&) = delete;
  ShapedRun& operator=(const ShapedRun&) = delete;

  // Makes text, laid out in that reading order, the text prefixes are asked
  // of: the run itself or a prefix of it, or (the next line of the same
  // paragraph) the rest of the run after the piece last measured, extended by
  // whatever text goes on past the run's end; anything else starts a new run.
  // fontShapesSimpleText: the font forms ligatures or contextual forms even
  // in simple text, so that no letter stands alone.
  void Select(std::u16string_view text, bool rightToLeft, bool fontShapesSimpleText);
  // The width in whole pixels of the first count code units of the selected
  // text as shaping them on their own gives it (the layout's natural width);
  // nothing when the run holds what the segments cannot answer for (explicit
  // embeddings and isolates, line separators), and the prefix must be shaped
  // itself.
  std::optional<int> PrefixWidth(std::size_t count);
  // How many of the first count code units of the selected text (a cluster
  // boundary) advance at
  // most maxExtent pixels by the caret positions of its segments shaped
  // whole: a guess at the fit count that shapes no piece of a word on its
  // own. A prefix that ends inside a joined word measures a little apart
  // from this (the letter before the cut takes another form shaped alone),
  // so the answer is where to measure, not a measurement. Nothing where
  // PrefixWidth has nothing.
  std::optional<int> AdvanceFit(std::size_t count, double maxExtent);

 private:
  struct Segment {
    int Start = 0;
    int End = 0;
    bool RightToLeft = false;
    bool Tab = false;
    // Where it starts in the selected text; for the segment that text starts
    // in, 0 (the text starting originAdvance_ into it).
    double Before = 0;
    double Advance = 0;
    double Natural = 0;  // with its last glyph's ink past the advance
    std::unique_ptr<QTextLayout> Layout;
    // The caret positions asked for so far, from the segment's start (below
    // 0: not asked yet), and where the layout puts the caret at its start.
    std::vector<double> Carets;
    double Zero = 0;
  };

  void Reset(std::u16string_view text);
  // Whether the selected text can start at position origin of the run.
  bool Starts(std::u16string_view text, std::size_t origin);
  // Cuts the run into segments from position from (a segment start) on.
  void CutFrom(int from);
  void Cut(int start, int end, bool rightToLeft, bool tab);
  // Ends the shaped segment index at its last clean cut after a character
  // that stands alone, keeping its glyphs, and returns that cut; 0 when it
  // has none past its start (or the selected text's start).
  int KeepShapedFront(std::size_t index);
  // Shapes segment index on its own; false when its glyphs do not lie in one direction.
  bool Shape(std::size_t index);
  // Shapes the segments from the selected text's start up to index, and
  // places them after it.
  bool Measure(std::size_t index);
  // The advance of the selected text up to run position p inside segment s.
  double AdvanceTo(Segment& s, int p);
  // The advance of segment s (shaped) from its start up to run position p.
  double Caret(Segment& s, int p);
  // Whether the character at i keeps its glyph whatever stands beside it.
  bool StandsAlone(std::size_t i);
  // Whether shaping cannot reach across run position p (a cluster boundary
  // next to a character that stands alone).
  bool CleanCut(int p);
  // How many units the ideograph ending at run position p has (1, or 2 for
  // a surrogate pair); 0 when no ideograph ends there.
  int IdeographBefore(int p) const;
  // The natural width of text shaped on its own, in the run's reading order.
  double NaturalWidth(std::u16string_view text);

  QFont font_;
  QFontMetricsF metrics_;
  QRawFont raw_;  // the face itself, without fallbacks
  std::u16string text_;
  bool rightToLeft_ = false;
  bool shapesSimpleText_ = false;
  bool usable_ = false;
  std::vector<bool> clusterStarts_;
  std::vector<Segment> segments_;
  // The selected text: where it starts in the run, the segment it starts in
  // and the advance of that segment before it, and up to which segment the
  // segments are placed after it.
  int origin_ = 0;
  std::size_t originIndex_ = 0;
  double originAdvance_ = 0;
  std::size_t placed_ = 0;
  int lastEnd_ = 0;  // the run position the last prefix asked for ended at
  // Whether the face itself has a glyph for the code units below kDirect:
  // 0 not asked yet, 1 no, 2 yes.
  static constexpr std::size_t kDirect = 0x3000;
  std::array<std::uint8_t, kDirect> inFace_{};
  // The rests shaped on their own (words, mostly), dropped all at once when
  // there are too many.
  static constexpr std::size_t kMaxRests = 4096;
  std::array<std::unordered_map<std::u16string, double>, 2> rests_;  // left to right, right to left
};

}  // namespace quorix::qt
