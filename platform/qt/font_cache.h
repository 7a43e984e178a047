#pragma once
// Fonts of the raster canvas: a canvas font (TFont) made into a toolkit font
// once, with its metrics and a cache of character advances, shared by every
// canvas that selects the same font.

#include <QFont>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QList>
#include <QRect>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/canvas.h"
#include "platform/qt/shaped_run.h"

namespace quorix::qt {

// The family the toolkit is asked for: the classic face names the callers use
// mapped to the metric-compatible families this system ships. Other names go
// to fontconfig as they are, except that past kMaxUnknownFamilies names the
// system has no family of, a further such name comes to the default face.
QString MapFaceName(std::u16string_view name);

// How many names of families the system has not got go to the toolkit.
constexpr std::size_t kMaxUnknownFamilies = 64;

class FontEntry {
 public:
  explicit FontEntry(const TFont& font);
  FontEntry(const FontEntry&) = delete;
  FontEntry& operator=(const FontEntry&) = delete;

  // The font simple text is drawn in: characters placed by their own
  // advances, nothing shaped.
  const QFont& Font() const { return font_; }
  // The same face with the toolkit's shaping for every script: what text
  // that is not simple is measured and drawn in, so joining scripts join,
  // marks sit on their bases and conjuncts form.
  const QFont& ShapingFont() const { return shapingFont_; }
  // The font a text is measured and drawn in.
  const QFont& FontFor(std::u16string_view text) { return TakesPlainPath(text) ? font_ : shapingFont_; }
  const QFontMetrics& Metrics() const { return metrics_; }
  // The character (em) height in pixels the font was made with.
  int EmHeight() const { return emHeight_; }
  const TTextMetric& TextMetric() const { return textMetric_; }
  const TOutlineTextMetric& OutlineMetric();

  // Widths in whole pixels, without character extra spacing. For simple text
  // (below) Width of a prefix equals the prefix's entry in PrefixWidths, so
  // measuring a prefix and fitting agree; shaped text takes its prefix widths
  // from the caret positions of the whole shaped line, the last being Width.
  // Width of shaped text is that of the text shaped on its own, answered from
  // the last run shaped when the text is a prefix of it (ShapedRun).
  // RightToLeft lays the text out in a paragraph read right to left: the
  // bidirectional algorithm orders its runs from that side (a full stop after
  // Arabic goes to its left), and every such text is shaped.
  int Width(std::u16string_view text, bool RightToLeft = false);
  // dx[i] = width of the first i + 1 characters plus (i + 1) * extra.
  void PrefixWidths(std::u16string_view text, int extra, std::vector<int>& dx, bool RightToLeft = false);
  // How many leading code units of text fit into maxExtent pixels, extra
  // after each: exact for simple text; for shaped text a guess from the
  // caret positions of the run shaped whole (ShapedRun::AdvanceFit), which
  // shapes no prefix on its own.
  int FitGuess(std::u16string_view text, int extra, int maxExtent, bool RightToLeft);

  // Whether Width sums per-character advances for this text (true for text
  // whose glyphs never change with their neighbours: Latin, Greek, Cyrillic,
  // punctuation, CJK, where one character is one glyph of its own advance and
  // shaping gives the same widths and positions); other text is measured and
  // drawn by shaping it whole.
  static bool IsSimpleText(std::u16string_view text);
  // Whether this font changes simple text when it shapes it: ligatures or
  // contextual forms for Latin letters (DejaVu and Noto form "fi" and "ffl";
  // the Liberation faces do not). Text in such a font is always shaped, so
  // that the fast path is taken only where it gives the shaped result.
  bool ShapesSimpleText();
  // Simple text in a font that leaves it as it is: measured by summing the
  // characters' own advances, drawn glyph by glyph.
  bool TakesPlainPath(std::u16string_view text) { return IsSimpleText(text) && !ShapesSimpleText(); }

  // A text shaped as the painter draws it: its glyph runs, glyph positions
  // relative to the start of a baseline at y = 0, and the pixels drawing the
  // runs there can touch (glyphs, underline, strike-out and overline, with a
  // margin for anti-aliasing and sub-pixel placement), so that a text wholly
  // outside the part being painted need not be drawn at all.
  struct ShapedText {
    QList<QGlyphRun> Runs;
    QRect Reach;
    // The advance of the whole text as laid out, in whole pixels.
    int Width = 0;
  };
  // Pages are painted again and again with the same pieces of text, so the
  // shaped glyphs of recent texts are kept.
  const ShapedText& Shaped(std::u16string_view text, bool RightToLeft = false);

  // The places in a text laid out as Shaped draws it, for a caret, a click
  // and a selection on a line whose runs the toolkit orders: the caret's
  // column at each position 0..text.size(), the position nearest column x,
  // and the columns the characters [from, to) cover.
  void Carets(std::u16string_view text, bool RightToLeft, std::vector<int>& carets);
  int PositionAt(std::u16string_view text, bool RightToLeft, int x);
  void Spans(std::u16string_view text, bool RightToLeft, int from, int to, std::vector<TTextSpan>& spans);

 private:
  // A text laid out on one line as it is drawn, its glyphs from x = 0.
  std::unique_ptr<QTextLayout> DrawnLayout(std::u16string_view text, bool RightToLeft);
  double Advance(std::u16string_view text, std::size_t i);
  // The width of a text that is shaped (Shaped(text, RightToLeft).Width).
  int ShapedWidth(std::u16string_view text, bool RightToLeft);

  int emHeight_;  // set while font_ is made, so declared before it
  QFont font_;
  QFont shapingFont_;
  std::optional<bool> shapesSimpleText_;  // probed on first use
  // The last text measured by shaping, whose prefixes the line formatting
  // asks for next.
  ShapedRun run_;
  QFontMetrics metrics_;
  QFontMetricsF metricsF_;
  TTextMetric textMetric_;
  std::optional<TOutlineTextMetric> outline_;
  // Advances of the code units below kDirect, NaN until first asked for.
  static constexpr std::size_t kDirect = 0x600;
  std::array<float, kDirect> direct_;
  std::unordered_map<char32_t, float> other_;
  // Shaped texts, dropped all at once when there are too many; looked up by
  // the text as it comes, without making a string of it.
  struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::u16string_view text) const { return std::hash<std::u16string_view>{}(text); }
  };
  static constexpr std::size_t kMaxShapedTexts = 4096;
  std::unordered_map<std::u16string, ShapedText, TextHash, std::equal_to<>> shaped_;
  std::unordered_map<std::u16string, ShapedText, TextHash, std::equal_to<>> shapedRightToLeft_;
  std::unordered_map<std::u16string, int, TextHash, std::equal_to<>> shapedWidths_;
  std::unordered_map<std::u16string, int, TextHash, std::equal_to<>> shapedWidthsRightToLeft_;
};

// A text is laid out as one item of a line read in the paragraph's order:
// the runs of the other direction inside it are ordered by the shaper, its
// glyphs start at x = 0 and it is never aligned to some far right edge.
QTextOption ReadingOrder(bool rightToLeft);

// The text as it goes to the toolkit's shaping, measuring and drawing: a
// surrogate without its other half (which text from outside may hold) is
// U+FFFD, the character shown for what cannot be shown. The toolkit would
// measure such a unit as nothing, draw it as a box, and with an underline
// crash. One unit stays one unit, so positions keep their meaning.
QString ShapingText(std::u16string_view text);

// The shared entry for a font (made on first request).
std::shared_ptr<FontEntry> FindFont(const TFont& font);

// Whether two canvas fonts make the same toolkit font (the colour does not count).
bool SameFace(const TFont& a, const TFont& b);

// The entry of the font a canvas draws with, looked up again only when the
// canvas's font has changed face.
class SelectedFont {
 public:
  FontEntry& For(const TFont& font) {
    if (!entry_ || !SameFace(font, of_)) {
      entry_ = FindFont(font);
      of_ = font;
    }
    return *entry_;
  }

 private:
  std::shared_ptr<FontEntry> entry_;
  TFont of_;
};

// The top-left corner of the cell of text width pixels wide drawn at (x, y)
// with the canvas's text alignment (TA_* flags) in a font of these metrics.
TPoint TextCellOrigin(int x, int y, int width, unsigned align, const TTextMetric& tm);

}  // namespace quorix::qt
