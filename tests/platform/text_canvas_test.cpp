// Text on the raster canvas: fonts, output, extents, fitting and metrics.

#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QTextLayout>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/graphics.h"
#include "platform/qt/font_cache.h"
#include "tests/support/bitmap_helpers.h"

namespace quorix {
namespace {

using test::CountPixels;
using test::InkBounds;

class TextCanvasTest : public ::testing::Test {
 protected:
  TextCanvasTest() : bitmap(200, 60), canvas(bitmap.Canvas()) {
    canvas.Font.Name = u"Arial";
    canvas.Font.Height = -20;
    canvas.Font.Color = clRed;
  }
  TBitmap bitmap;
  TCanvas& canvas;
};

std::string FamilyOf(const TFont& font) {
  return QFontInfo(qt::FindFont(font)->Font()).family().toStdString();
}

TEST_F(TextCanvasTest, ClassicFaceNamesResolveToTheShippedFamilies) {
  const struct {
    const char16_t* name;
    const char* family;
  } cases[] = {
      {u"Arial", "Liberation Sans"},          {u"arial", "Liberation Sans"},
      {u"Times New Roman", "Liberation Serif"}, {u"Courier New", "Liberation Mono"},
      {u"MS Sans Serif", "DejaVu Sans"},      {u"MS Shell Dlg 2", "DejaVu Sans"},
      {u"Tahoma", "DejaVu Sans"},
  };
  for (const auto& c : cases) {
    TFont f;
    f.Name = c.name;
    EXPECT_EQ(FamilyOf(f), c.family) << Utf16ToUtf8(c.name);
  }
}

TEST_F(TextCanvasTest, NamesOfFamiliesTheSystemHasNotGotAreBounded) {
  // Made-up names, more than go to the toolkit as they are.
  std::vector<QString> answers;
  for (std::size_t i = 0; i < 2 * qt::kMaxUnknownFamilies; ++i)
    answers.push_back(qt::MapFaceName(u"No Such Family " + Utf8ToUtf16(std::to_string(i))));
  EXPECT_EQ(answers.back(), "DejaVu Sans");
  // Each name keeps its answer, and families the system has keep theirs.
  EXPECT_EQ(qt::MapFaceName(u"No Such Family 0"), answers.front());
  EXPECT_EQ(qt::MapFaceName(u"Liberation Serif"), "Liberation Serif");
  TFont f;
  f.Name = u"Liberation Serif";
  EXPECT_EQ(FamilyOf(f), "Liberation Serif");
}

TEST_F(TextCanvasTest, ArialMeasuresDifferentlyFromTheDialogFont) {
  const int arial = canvas.TextWidth(u"Hello, world");
  canvas.Font.Name = u"MS Sans Serif";
  const int dialog = canvas.TextWidth(u"Hello, world");
  EXPECT_GT(arial, 0);
  EXPECT_GT(dialog, 0);
  EXPECT_NE(arial, dialog);
}

TEST_F(TextCanvasTest, ExtentOfNothingIsZeroWideButAFontHigh) {
  const TSize s = canvas.TextExtent(u"");
  EXPECT_EQ(s.cx, 0);
  EXPECT_EQ(s.cy, canvas.GetTextMetrics().tmHeight);
  EXPECT_GT(s.cy, 0);
}

TEST_F(TextCanvasTest, CharacterExtraAddsExactlyOncePerCharacter) {
  const std::u16string text = u"Smilies set";
  const int plain = canvas.TextWidth(text);
  for (int extra : {1, 3, -1}) {
    canvas.SetTextCharacterExtra(extra);
    EXPECT_EQ(canvas.TextWidth(text), plain + static_cast<int>(text.size()) * extra) << extra;
    int fit = 0;
    std::vector<int> dx;
    canvas.TextExtentFit(text, 10000, fit, &dx);
    EXPECT_EQ(dx.back(), plain + static_cast<int>(text.size()) * extra) << extra;
  }
}

TEST_F(TextCanvasTest, ExtentIsAdditiveOverPrefixesAndFitAgrees) {
  const std::u16string texts[] = {u"Wavy office fiction", u"Привет, мир", u"AV To. ff"};
  for (const auto& text : texts) {
    int fit = 0;
    std::vector<int> dx;
    const TSize whole = canvas.TextExtentFit(text, 0, fit, &dx);
    ASSERT_EQ(dx.size(), text.size());
    EXPECT_EQ(whole.cx, canvas.TextWidth(text));
    EXPECT_EQ(dx.back(), whole.cx);
    for (std::size_t i = 0; i < text.size(); ++i) {
      EXPECT_EQ(dx[i], canvas.TextWidth(std::u16string_view(text).substr(0, i + 1))) << i;
      if (i > 0) {
        EXPECT_GE(dx[i], dx[i - 1]);
      }
    }
  }
}

TEST_F(TextCanvasTest, FitCountsAtExactBoundaries) {
  const std::u16string text = u"abcdef";
  std::vector<int> dx;
  int fit = 0;
  canvas.TextExtentFit(text, 10000, fit, &dx);
  EXPECT_EQ(fit, 6);
  const struct {
    int max, expected;
  } cases[] = {
      {dx[2], 3}, {dx[2] - 1, 2}, {dx[2] + 1, 3}, {dx[0] - 1, 0}, {0, 0}, {-5, 0}, {dx[5], 6},
  };
  for (const auto& c : cases) {
    canvas.TextExtentFit(text, c.max, fit);  // without dx as well
    EXPECT_EQ(fit, c.expected) << c.max;
  }
  canvas.TextExtentFit(u"", 10, fit, &dx);
  EXPECT_EQ(fit, 0);
  EXPECT_TRUE(dx.empty());
}

TEST_F(TextCanvasTest, ComplexScriptsAreMeasuredShapedAndStayConsistent) {
  // Combining marks and surrogate pairs go through the shaping path.
  const std::u16string text = u"e\u0301a\U0001F600b";
  int fit = 0;
  std::vector<int> dx;
  const TSize s = canvas.TextExtentFit(text, 10000, fit, &dx);
  EXPECT_EQ(s.cx, canvas.TextWidth(text));
  EXPECT_EQ(dx.back(), s.cx);
  EXPECT_EQ(fit, static_cast<int>(text.size()));
  for (std::size_t i = 1; i < dx.size(); ++i) EXPECT_GE(dx[i], dx[i - 1]);
}

// The toolkit's own layout of a text in a font, as one line read in the
// given direction, starting at the left.
struct Reference {
  qreal width = 0;
  QImage image;
};

Reference LayOut(const QFont& font, const std::u16string& text, QSize size, QPointF at, int ascent,
                 Qt::LayoutDirection direction = Qt::LeftToRight) {
  QTextLayout layout(QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())), font);
  QTextOption option;
  option.setTextDirection(direction);
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  Reference r;
  r.width = line.naturalTextWidth();
  r.image = QImage(size, QImage::Format_RGB32);
  r.image.fill(Qt::white);
  QPainter painter(&r.image);
  painter.setPen(Qt::red);
  // The baseline where the canvas puts it: the cell's top plus the font's
  // ascent (a fallback font can make the line's own ascent larger).
  layout.draw(&painter, at + QPointF(0, ascent - line.ascent()));
  return r;
}

// Texts of many scripts: joining (Arabic, Syriac-free), marks on their bases
// (decomposed accents, Hebrew points), conjuncts (Devanagari), pairs of
// surrogates, and the simple scripts the per-character path measures.
const char16_t* const kScriptTexts[] = {
    u"\u0639\u0631\u0628\u064A",                       // Arabic, joined
    u"\u0633\u0644\u0627\u0645 \u0639\u0644\u064A\u0643\u0645",
    u"e\u0301 a\u0300 o\u0302",                        // marks over Latin letters
    u"\u05E9\u05B8\u05C1\u05DC\u05D5\u05B9\u05DD",      // Hebrew with points
    u"\u0928\u092E\u0938\u094D\u0924\u0947 \u0915\u094D\u0937",  // Devanagari conjuncts
    u"a\U0001F600b",
    u"Hello, world", u"\u041F\u0440\u0438\u0432\u0435\u0442, \u043C\u0438\u0440", u"\u039A\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1",
    u"office fl ffi AV To",                            // would-be ligatures and kerning pairs
    u"\u4E2D\u6587 \u65E5\u672C\u8A9E\u306E\u30C6\u30AD\u30B9\u30C8",
};

TEST_F(TextCanvasTest, TextOfEveryScriptMeasuresAndDrawsAsTheToolkitLaysItOut) {
  canvas.Brush.Style = bsClear;
  for (const char16_t* faceName : {u"Arial", u"MS Sans Serif", u"Times New Roman", u"DejaVu Sans"}) {
    canvas.Font.Name = faceName;
    const std::shared_ptr<qt::FontEntry> font = qt::FindFont(canvas.Font);
    for (const char16_t* t : kScriptTexts) {
      const std::u16string text = t;
      const std::string name = Utf16ToUtf8(faceName) + ": " + Utf16ToUtf8(text);
      bitmap.Fill(clWhite);
      canvas.TextOut(3, 4, text);
      // Every text lands as the toolkit shapes it, whichever path it takes:
      // the plain one only where it gives the same.
      QFont reference = font->Font();
      reference.setStyleStrategy(QFont::PreferDefault);
      const Reference ref = LayOut(reference, text, QSize(bitmap.GetWidth(), bitmap.GetHeight()), QPointF(3, 4), canvas.GetTextMetrics().tmAscent);
      EXPECT_NEAR(canvas.TextWidth(text), ref.width, 1.0) << name << " " << canvas.TextWidth(text) << " " << ref.width;
      int fit = 0;
      std::vector<int> dx;
      EXPECT_NEAR(canvas.TextExtentFit(text, 10000, fit, &dx).cx, ref.width, 1.0) << name;
      // The glyphs land on the toolkit's own pixels: joined, marks over
      // their bases, conjuncts formed, right-to-left runs ordered.
      int differ = 0;
      for (int y = 0; y < bitmap.GetHeight(); ++y)
        for (int x = 0; x < bitmap.GetWidth(); ++x)
          if (ColorToRGB(test::PixelAt(bitmap, x, y)) != static_cast<TColor>(RGB(qRed(ref.image.pixel(x, y)), qGreen(ref.image.pixel(x, y)), qBlue(ref.image.pixel(x, y)))))
            ++differ;
      EXPECT_EQ(differ, 0) << name;
    }
  }
}

int InkDifference(const TBitmap& bitmap, const QImage& image) {
  int differ = 0;
  for (int y = 0; y < bitmap.GetHeight(); ++y)
    for (int x = 0; x < bitmap.GetWidth(); ++x) {
      const QRgb p = image.pixel(x, y);
      if (ColorToRGB(test::PixelAt(bitmap, x, y)) != static_cast<TColor>(RGB(qRed(p), qGreen(p), qBlue(p)))) ++differ;
    }
  return differ;
}

// Read right to left, a text is ordered from that side by the bidirectional
// algorithm: the full stop ending an Arabic or Hebrew sentence lands at its
// left end, a Latin word or a number inside keeps its own order.
TEST_F(TextCanvasTest, RightToLeftReadingOrdersTheTextFromTheRight) {
  canvas.Brush.Style = bsClear;
  canvas.Font.Name = u"Arial";
  const std::shared_ptr<qt::FontEntry> font = qt::FindFont(canvas.Font);
  const char16_t* const texts[] = {
      u"\u05E9\u05DC\u05D5\u05DD.", u"\u0639\u0631\u0628\u064A.", u"\u05E2\u05D1\u05E8\u05D9\u05EA abc 12.",
      u"abc.",
  };
  for (const char16_t* t : texts) {
    const std::u16string text = t;
    SCOPED_TRACE(Utf16ToUtf8(text));
    QFont reference = font->Font();
    reference.setStyleStrategy(QFont::PreferDefault);
    const QSize size(bitmap.GetWidth(), bitmap.GetHeight());
    const int ascent = canvas.GetTextMetrics().tmAscent;
    const Reference rightToLeft = LayOut(reference, text, size, QPointF(3, 4), ascent, Qt::RightToLeft);
    const Reference leftToRight = LayOut(reference, text, size, QPointF(3, 4), ascent, Qt::LeftToRight);
    canvas.SetTextAlign(TA_LEFT | TA_TOP | TA_RTLREADING);
    bitmap.Fill(clWhite);
    canvas.TextOut(3, 4, text);
    EXPECT_NEAR(canvas.TextWidth(text), rightToLeft.width, 1.0);
    int fit = 0;
    std::vector<int> dx;
    EXPECT_NEAR(canvas.TextExtentFit(text, 10000, fit, &dx).cx, rightToLeft.width, 1.0);
    for (std::size_t i = 1; i < dx.size(); ++i) EXPECT_GE(dx[i], dx[i - 1]);
    EXPECT_EQ(InkDifference(bitmap, rightToLeft.image), 0);
    // The same text read left to right is drawn as it always was.
    canvas.SetTextAlign(TA_LEFT | TA_TOP);
    bitmap.Fill(clWhite);
    canvas.TextOut(3, 4, text);
    EXPECT_EQ(InkDifference(bitmap, leftToRight.image), 0);
    // The two differ: the full stop changed sides.
    EXPECT_NE(InkDifference(bitmap, rightToLeft.image), 0);
  }
}

// A right-to-left piece of a line (the layout gives the canvas one direction
// per piece) shows its brackets mirrored: an opening bracket read right to
// left is the glyph of the closing one.
TEST_F(TextCanvasTest, BracketsReadRightToLeftAreMirrored) {
  canvas.Brush.Style = bsClear;
  TBitmap mirrored(bitmap.GetWidth(), bitmap.GetHeight());
  const std::pair<const char16_t*, const char16_t*> pairs[] = {{u"(", u")"}, {u"[", u"]"}, {u"{", u"}"}, {u"<", u">"}};
  for (const auto& [opening, closing] : pairs) {
    SCOPED_TRACE(Utf16ToUtf8(opening));
    canvas.SetTextAlign(TA_LEFT | TA_TOP | TA_RTLREADING);
    bitmap.Fill(clWhite);
    canvas.TextOut(3, 4, opening);
    TCanvas& other = mirrored.Canvas();
    other.Font = canvas.Font;
    other.Brush.Style = bsClear;
    other.SetTextAlign(TA_LEFT | TA_TOP);
    mirrored.Fill(clWhite);
    other.TextOut(3, 4, closing);
    EXPECT_FALSE(InkBounds(bitmap, clWhite).IsEmpty());
    EXPECT_EQ(test::CompareBitmaps(bitmap, mirrored), "");
  }
}

TEST_F(TextCanvasTest, MarksSitOnTheirBasesInsteadOfAfterThem) {
  // A decomposed accent adds nothing to the width of its letter.
  EXPECT_EQ(canvas.TextWidth(u"e\u0301a\u0300o\u0302"), canvas.TextWidth(u"eao"));
  EXPECT_EQ(canvas.TextWidth(u"e\u0301a\u0300o\u0302"), canvas.TextWidth(u"\u00E9\u00E0\u00F4"));
}

// Line formatting asks for many prefixes of one run, and then for the rest
// of the run after the piece it placed; they are measured from the run shaped
// once. Each must measure as the prefix shaped on its own does: on Latin text
// (shaped as a whole in a paragraph read right to left, for a character the
// face lacks, or in a face that forms ligatures) exactly; on Arabic, whose
// letters take another form where a prefix cuts a word, and on mixed text,
// within a pixel.
TEST_F(TextCanvasTest, PrefixesOfAShapedRunMeasureAsShapedOnTheirOwn) {
  struct Case {
    const char16_t* face;
    std::u16string text;
    bool rightToLeft;
    int tolerance;
  };
  const Case cases[] = {
      {u"Arial", u"The quick brown fox jumps over the lazy dog, twice (or thrice).", true, 0},
      {u"Arial", u"caf\u00E9 au lait \uFFFD the quick brown fox\tjumps \uFFFD over 12 lazy dogs.", false, 0},
      {u"MS Sans Serif", u"An office waffle, affluent and fluffy, in a fjord.", false, 0},
      {u"Arial",
       u"\u062A\u0638\u0647\u0631 \u0627\u0644\u0648\u062C\u0648\u0647 \u0627\u0644\u0636\u0627\u062D\u0643\u0629 "
       u"\u0628\u062C\u0627\u0646\u0628 \u0627\u0644\u0646\u0635\u060C 2024",
       true, 1},
      {u"Arial", u"Mixed \u05E9\u05DC\u05D5\u05DD and \u0639\u0631\u0628\u064A text, 42 times.", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.text));
    canvas.Font.Name = c.face;
    canvas.SetTextAlign(c.rightToLeft ? TA_LEFT | TA_TOP | TA_RTLREADING : TA_LEFT | TA_TOP);
    const std::shared_ptr<qt::FontEntry> font = qt::FindFont(canvas.Font);
    auto alone = [&](std::u16string_view prefix) {
      QTextLayout layout(qt::ShapingText(prefix), font->ShapingFont());
      layout.setTextOption(qt::ReadingOrder(c.rightToLeft));
      layout.beginLayout();
      const QTextLine line = layout.createLine();
      layout.endLayout();
      return static_cast<int>(std::lround(line.naturalTextWidth()));
    };
    // (Simple text in a face without ligatures is summed, not shaped.)
    auto shaped = [&](std::u16string_view text) { return c.rightToLeft || !font->TakesPlainPath(text); };
    // Every prefix that ends between clusters and is measured shaped, from
    // the longest down, as the fit search narrows its range.
    auto checkPrefixes = [&](std::u16string_view run) {
      if (shaped(run)) {
        EXPECT_EQ(canvas.TextWidth(run), alone(run));
      }
      for (std::size_t n = run.size() - 1; n >= 1; --n) {
        const std::u16string_view prefix = run.substr(0, n);
        if (CharPrevPos(run, static_cast<int>(n) + 1) != static_cast<int>(n) || !shaped(prefix)) continue;
        EXPECT_NEAR(canvas.TextWidth(prefix), alone(prefix), c.tolerance) << "prefix of " << n;
      }
    };
    checkPrefixes(c.text);
    // The next line: the rest after a piece that ends at a space.
    for (std::size_t space = c.text.find(u' '); space != std::u16string::npos; space = c.text.find(u' ', space + 1)) {
      SCOPED_TRACE("after " + std::to_string(space));
      canvas.TextWidth(std::u16string_view(c.text).substr(0, space));
      checkPrefixes(std::u16string_view(c.text).substr(space + 1));
    }
  }
}

TEST_F(TextCanvasTest, TheSimplePathIsTakenOnlyWhereItGivesTheShapedResult) {
  const struct {
    const char16_t* text;
    bool simple;
  } cases[] = {
      {u"Hello, world", true},  {u"\u041F\u0440\u0438\u0432\u0435\u0442", true}, {u"\u039A\u03B1\u03BB\u03AC", true},
      {u"\u4E2D\u6587", true},   {u"e\u0301", false},  {u"\u0639\u0631\u0628\u064A", false},
      {u"\u05E9\u05DC\u05D5\u05DD", false}, {u"\u0928\u092E\u0938\u094D\u0924\u0947", false}, {u"a\U0001F600", false},
      {u"a\u200Db", false},    {u"\u0438\u0306", false},
  };
  for (const auto& c : cases) EXPECT_EQ(qt::FontEntry::IsSimpleText(c.text), c.simple) << Utf16ToUtf8(c.text);
  // Simple text is still shaped in a face whose shaping changes it (DejaVu
  // forms "fi"), and only there.
  const struct {
    const char16_t* face;
    bool shapes;
  } faces[] = {{u"Arial", false}, {u"Times New Roman", false}, {u"Courier New", false}, {u"DejaVu Sans", true}};
  for (const auto& f : faces) {
    canvas.Font.Name = f.face;
    EXPECT_EQ(qt::FindFont(canvas.Font)->ShapesSimpleText(), f.shapes) << Utf16ToUtf8(f.face);
    EXPECT_EQ(qt::FindFont(canvas.Font)->TakesPlainPath(u"office"), !f.shapes) << Utf16ToUtf8(f.face);
  }
}

TEST_F(TextCanvasTest, LoneSurrogatesAreDrawnWithinTheirMeasuredCell) {
  // Half of a surrogate pair is a unit that text from outside may hold; it
  // is measured and drawn as one character, like any other.
  for (const std::u16string& text : {std::u16string{0xDC00, 0x00A0}, std::u16string{0xD83D}, std::u16string{0xDC00},
                                    std::u16string{u'a', 0xDC00, u'b'}, std::u16string{0xD83D, u'x', 0xD83D}}) {
   for (const bool underline : {false, true}) {
    SCOPED_TRACE(testing::PrintToString(std::vector<int>(text.begin(), text.end())));
    SCOPED_TRACE(underline);
    canvas.Font.Style = underline ? TFontStyles{fsUnderline} : TFontStyles{};
    bitmap.Fill(clWhite);
    canvas.Brush.Style = bsClear;
    canvas.TextOut(20, 5, text);
    const int width = canvas.TextWidth(text);
    const TTextMetric tm = canvas.GetTextMetrics();
    const TRect ink = InkBounds(bitmap, clWhite);
    if (ink.IsEmpty()) continue;
    EXPECT_GE(ink.Left, 20 - 2);
    EXPECT_LE(ink.Right, 20 + width + 2);
    EXPECT_GE(ink.Top, 5 - 1);
    EXPECT_LE(ink.Bottom, 5 + tm.tmHeight + 1);
   }
  }
}

TEST_F(TextCanvasTest, UnderlinedTextWithCharactersOfNoGlyphIsDrawn) {
  // Once a fallback face has been used for the font (here for U+FFFD), a nul
  // goes to that face and shapes to a run of no glyphs; underlined, the
  // toolkit cannot draw such a run.
  canvas.Font.Height = -17;
  canvas.Font.Style = TFontStyles{fsUnderline};
  canvas.Brush.Style = bsClear;
  canvas.TextOut(10, 5, u"\uFFFD");
  bitmap.Fill(clWhite);
  const std::u16string text{u'\0', u'a'};
  canvas.TextOut(10, 5, text);
  const TRect ink = InkBounds(bitmap, clWhite);
  ASSERT_FALSE(ink.IsEmpty()) << "the letter and its underline";
  EXPECT_GE(ink.Left, 10 - 2);
  EXPECT_LE(ink.Right, 10 + canvas.TextWidth(text) + 2);
}

TEST_F(TextCanvasTest, TextWithClearBrushDrawsOnlyGlyphsInTheFontColour) {
  canvas.Brush.Style = bsClear;
  canvas.TextOut(5, 5, u"Error:");
  EXPECT_GT(CountPixels(bitmap, clRed), 10);
  const TRect ink = InkBounds(bitmap, clWhite);
  const int width = canvas.TextWidth(u"Error:");
  const TTextMetric tm = canvas.GetTextMetrics();
  EXPECT_GE(ink.Left, 5);
  EXPECT_LE(ink.Right, 5 + width + 1);
  EXPECT_GE(ink.Top, 5);
  EXPECT_LE(ink.Bottom, 5 + tm.tmHeight);
  // Background pixels around the glyphs stay white.
  EXPECT_GT(CountPixels(bitmap, clWhite, Bounds(5, 5, width, tm.tmHeight)), 0);
}

TEST_F(TextCanvasTest, SolidBrushFillsTheTextCell) {
  canvas.Brush.Color = clYellow;
  canvas.TextOut(10, 4, u"Tab");
  const TSize s = canvas.TextExtent(u"Tab");
  EXPECT_EQ(InkBounds(bitmap, clWhite), Bounds(10, 4, s.cx, s.cy));
  EXPECT_GT(CountPixels(bitmap, clYellow), 0);
  EXPECT_GT(CountPixels(bitmap, clRed), 0);
}

TEST_F(TextCanvasTest, AlignmentMovesTheReferencePoint) {
  canvas.Brush.Color = clBlue;
  const TSize s = canvas.TextExtent(u"Ab");
  const TTextMetric tm = canvas.GetTextMetrics();
  const struct {
    unsigned align;
    TRect cell;
  } cases[] = {
      {TA_LEFT | TA_TOP, Bounds(100, 30, s.cx, s.cy)},
      {TA_RIGHT | TA_TOP, Bounds(100 - s.cx, 30, s.cx, s.cy)},
      {TA_CENTER | TA_TOP, Bounds(100 - s.cx / 2, 30, s.cx, s.cy)},
      {TA_LEFT | TA_BASELINE, Bounds(100, 30 - tm.tmAscent, s.cx, s.cy)},
      {TA_LEFT | TA_BOTTOM, Bounds(100, 30 - s.cy, s.cx, s.cy)},
  };
  for (const auto& c : cases) {
    bitmap.Fill(clWhite);
    canvas.SetTextAlign(c.align);
    canvas.TextOut(100, 30, u"Ab");
    EXPECT_EQ(InkBounds(bitmap, clWhite), c.cell) << c.align;
  }
}

TEST_F(TextCanvasTest, TextRectClipsAndFillsTheWholeRectangle) {
  canvas.Brush.Color = clYellow;
  canvas.TextRect(Rect(10, 10, 20, 30), 12, 12, u"Wide text");
  EXPECT_EQ(InkBounds(bitmap, clWhite), Rect(10, 10, 20, 30));
  canvas.Brush.Style = bsClear;
  bitmap.Fill(clWhite);
  canvas.TextRect(Rect(10, 0, 20, 40), 0, 5, u"WWWWWWWW");
  const TRect ink = InkBounds(bitmap, clWhite);
  EXPECT_GE(ink.Left, 10);
  EXPECT_LE(ink.Right, 20);
}

TEST_F(TextCanvasTest, SpacedOutputCoversTheMeasuredWidth) {
  canvas.SetTextCharacterExtra(6);
  canvas.Brush.Color = clYellow;
  canvas.TextOut(0, 0, u"iii");
  const TSize s = canvas.TextExtent(u"iii");
  EXPECT_EQ(InkBounds(bitmap, clWhite), Bounds(0, 0, s.cx, s.cy));
  // The glyphs are spread: ink (anything but the brush colour) in each third of the cell.
  for (int part = 0; part < 3; ++part) {
    const TRect third = Rect(part * s.cx / 3, 0, (part + 1) * s.cx / 3, s.cy);
    EXPECT_LT(CountPixels(bitmap, clYellow, third), third.Width() * third.Height()) << part;
  }
}

TEST_F(TextCanvasTest, MetricsAddUp) {
  for (int height : {-11, -13, -20, 16, 0}) {
    canvas.Font.Height = height;
    const TTextMetric tm = canvas.GetTextMetrics();
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent) << height;
    EXPECT_GT(tm.tmAscent, tm.tmDescent) << height;
    EXPECT_GT(tm.tmAveCharWidth, 0) << height;
    EXPECT_GE(tm.tmMaxCharWidth, tm.tmAveCharWidth) << height;
    EXPECT_GE(tm.tmInternalLeading, 0) << height;
    if (height < 0) {
      EXPECT_EQ(tm.tmHeight - tm.tmInternalLeading, -height) << height;
    }
    if (height > 0) {
      EXPECT_LE(tm.tmHeight, height) << height;
    }
  }
}

TEST_F(TextCanvasTest, PositiveHeightAsksForTheCellHeight) {
  canvas.Font.Height = -20;
  const int cell = canvas.GetTextMetrics().tmHeight;
  canvas.Font.Height = cell;
  EXPECT_EQ(canvas.GetTextMetrics().tmHeight, cell);
  EXPECT_EQ(canvas.GetTextMetrics().tmHeight - canvas.GetTextMetrics().tmInternalLeading, 20);
}

TEST_F(TextCanvasTest, StylesChangeTheFont) {
  const int plain = canvas.TextWidth(u"Bold text here");
  canvas.Font.Style = {fsBold};
  EXPECT_GT(canvas.TextWidth(u"Bold text here"), plain);
  EXPECT_EQ(canvas.GetTextMetrics().tmWeight, FW_BOLD);
  canvas.Font.Style = {fsItalic, fsUnderline, fsStrikeOut};
  const TTextMetric tm = canvas.GetTextMetrics();
  EXPECT_TRUE(tm.tmItalic);
  EXPECT_TRUE(tm.tmUnderlined);
  EXPECT_TRUE(tm.tmStruckOut);
}

TEST_F(TextCanvasTest, AverageWidthRequestScalesTheGlyphs) {
  const TTextMetric natural = canvas.GetTextMetrics();
  const int plain = canvas.TextWidth(u"scaled text");
  canvas.Font.Width = natural.tmAveCharWidth * 2;
  const TTextMetric scaled = canvas.GetTextMetrics();
  EXPECT_EQ(scaled.tmAveCharWidth, natural.tmAveCharWidth * 2);
  EXPECT_EQ(scaled.tmHeight, natural.tmHeight);
  EXPECT_NEAR(canvas.TextWidth(u"scaled text"), plain * 2, plain / 8);
}

TEST_F(TextCanvasTest, OutlineMetricsGiveScriptsAndLines) {
  TOutlineTextMetric om;
  ASSERT_TRUE(canvas.GetOutlineTextMetrics(om));
  const TTextMetric& tm = om.otmTextMetrics;
  EXPECT_EQ(tm.tmHeight, canvas.GetTextMetrics().tmHeight);
  const int em = tm.tmHeight - tm.tmInternalLeading;
  for (TPoint size : {om.otmptSubscriptSize, om.otmptSuperscriptSize}) {
    EXPECT_GE(size.Y, em / 3);
    EXPECT_LT(size.Y, em);
    EXPECT_GT(size.X, 0);
  }
  EXPECT_GT(om.otmptSubscriptOffset.Y, 0);    // below the baseline
  EXPECT_GT(om.otmptSuperscriptOffset.Y, 0);  // above it
  EXPECT_LT(om.otmptSubscriptOffset.Y, tm.tmDescent + 1);
  EXPECT_LT(om.otmptSuperscriptOffset.Y, tm.tmAscent);
  EXPECT_LT(om.otmsUnderscorePosition, 0);
  EXPECT_GE(om.otmsUnderscoreSize, 1);
  EXPECT_GT(om.otmsStrikeoutPosition, 0);
  EXPECT_LT(om.otmsStrikeoutPosition, tm.tmAscent);
  EXPECT_GE(om.otmsStrikeoutSize, 1);
}

TEST_F(TextCanvasTest, AnsiTextGoesThroughTheSystemCodePage) {
  // "\xCF\xF0\xE8" is "При" in Windows-1251.
  EXPECT_EQ(canvas.TextExtentA("\xCF\xF0\xE8"), canvas.TextExtent(u"При"));
}

TEST_F(TextCanvasTest, CompatibleCanvasMeasuresTheSame) {
  auto other = canvas.CreateCompatible();
  other->Font = canvas.Font;
  EXPECT_EQ(other->TextExtent(u"Same font"), canvas.TextExtent(u"Same font"));
  EXPECT_EQ(other->GetClipRect(), Rect(0, 0, 1, 1));
  EXPECT_EQ(other->PixelsPerInchY(), 96);
  EXPECT_FALSE(other->IsPaletteDevice());
}

}  // namespace
}  // namespace quorix
