#include "platform/qt/font_cache.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QRawFont>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <tuple>

#include "platform/boundary_probe.h"
#include "platform/qt/gui_application.h"
#include "platform/shaping_probe.h"
#include "platform/text.h"

namespace quorix::qt {

namespace {

// A font made for Height 0 ("some default size") gets this character height.
constexpr int kDefaultEmHeight = 12;

QString ToQString(std::u16string_view s) {
  return QString(reinterpret_cast<const QChar*>(s.data()), static_cast<qsizetype>(s.size()));
}

QFont BaseFont(const TFont& f, int pixelSize) {
  QFont font(MapFaceName(f.Name));
  font.setPixelSize(std::max(pixelSize, 1));
  font.setWeight(f.Style.Contains(fsBold) ? QFont::Bold : QFont::Normal);
  font.setItalic(f.Style.Contains(fsItalic));
  font.setUnderline(f.Style.Contains(fsUnderline));
  font.setStrikeOut(f.Style.Contains(fsStrikeOut));
  if (f.Pitch == fpFixed) font.setFixedPitch(true);
  // Glyphs are placed by their own advances, one after the other, as the
  // classic text calls place them: no kerning, and no shaping where a script
  // does not need it. This keeps the width of a text the sum of the widths of
  // its characters, which line breaking relies on.
  font.setKerning(false);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

int CellHeight(const QFont& font) {
  const QFontMetrics m(font);
  return m.ascent() + m.descent();
}

// The character height whose cell height (ascent + descent) is the largest
// not above cellHeight: what a positive logical-font height asks for.
int EmForCellHeight(const TFont& f, int cellHeight) {
  QFont probe = BaseFont(f, cellHeight);
  const int cellAtProbe = std::max(CellHeight(probe), 1);
  int em = std::max(1, static_cast<int>(std::lround(static_cast<double>(cellHeight) * cellHeight / cellAtProbe)));
  auto cellAt = [&](int px) {
    probe.setPixelSize(px);
    return CellHeight(probe);
  };
  for (int i = 0; i < 8 && em > 1 && cellAt(em) > cellHeight; ++i) --em;
  for (int i = 0; i < 8 && cellAt(em + 1) <= cellHeight; ++i) ++em;
  return em;
}

int AverageWidth(const QFontMetrics& m) {
  const int avg = m.averageCharWidth();
  return avg > 0 ? avg : m.horizontalAdvance(QLatin1Char('x'));
}

std::int16_t ReadInt16(const QByteArray& table, int offset) {
  const auto hi = static_cast<unsigned char>(table[offset]);
  const auto lo = static_cast<unsigned char>(table[offset + 1]);
  return static_cast<std::int16_t>((hi << 8) | lo);
}

bool IsSimpleChar(char16_t c) {
  if (c < 0x0300) return true;                    // Latin, spacing modifiers
  if (c < 0x0370) return false;                   // combining diacritics
  if (c >= 0x0483 && c <= 0x0489) return false;   // Cyrillic combining marks
  if (c < 0x0590) return true;                    // Greek, Cyrillic, Armenian
  if (c >= 0x1E00 && c < 0x2000) return true;     // Latin and Greek extended
  if (c >= 0x2000 && c < 0x2C00) {                // punctuation, symbols
    if (c >= 0x200C && c <= 0x200F) return false; // joiners, direction marks
    if (c >= 0x202A && c <= 0x202E) return false; // embeddings
    if (c >= 0x2066 && c <= 0x2069) return false; // isolates
    if (c >= 0x20D0 && c <= 0x20FF) return false; // combining marks for symbols
    return true;
  }
  if (c >= 0x3000 && c < 0xA000) return c < 0x302A || c > 0x302F;  // CJK (less its tone marks)
  if (c >= 0xAC00 && c < 0xD7A4) return true;     // Hangul syllables
  if (c >= 0xFF00 && c < 0xFFF0) return true;     // half- and full-width forms
  return false;
}

struct FontKey {
  std::u16string name;
  int height;
  int width;
  unsigned long long style;
  int pitch;
  bool operator<(const FontKey& o) const {
    return std::tie(height, width, style, pitch, name) < std::tie(o.height, o.width, o.style, o.pitch, o.name);
  }
};

using FontMap = std::map<FontKey, std::shared_ptr<FontEntry>>;

// Set once the shared fonts are gone at exit: an application destroyed later
// (one the canvas made itself) must not clear them again.
bool g_fontsDestroyed = false;

struct FontStore {
  FontMap map;
  ~FontStore() { g_fontsDestroyed = true; }
};

FontMap& Fonts() {
  static FontStore store;
  return store.map;
}

// A bound on the shared fonts; canvases keep the entries they use alive.
constexpr std::size_t kMaxFonts = 512;

}  // namespace

QTextOption ReadingOrder(bool rightToLeft) {
  QTextOption option;
  option.setTextDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
  option.setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
  return option;
}

QString ShapingText(std::u16string_view text) {
  CountBoundaryWork(text.size());
  QString s(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
  for (qsizetype i = 0; i < s.size(); ++i) {
    if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
      ++i;
    } else if (s[i].isSurrogate()) {
      s[i] = QChar::ReplacementCharacter;
    }
  }
  return s;
}

namespace {

// What each name asked for came to, so that the toolkit is asked about a
// name once, and how many of them the system has no family of.
struct AskedFamilies {
  std::unordered_map<std::u16string, QString> Answers;
  std::size_t Unknown = 0;
};

AskedFamilies& Asked() {
  static AskedFamilies asked;
  return asked;
}

// The family asked for name (key: its lower case), the same every time.
QString AskedFamily(const QString& name, const std::u16string& key) {
  AskedFamilies& asked = Asked();
  if (const auto it = asked.Answers.find(key); it != asked.Answers.end()) return it->second;
  QString answer = name;
  // For a family it has not got, the toolkit looks for fallbacks and keeps
  // the name in a list it searches again for each next one: a document of
  // thousands of made-up names would cost minutes. Beyond the first few
  // such names, the default face is asked for instead.
  if (!QFontDatabase::hasFamily(name) && ++asked.Unknown > kMaxUnknownFamilies) answer = QStringLiteral("DejaVu Sans");
  asked.Answers.emplace(key, answer);
  return answer;
}

}  // namespace

QString MapFaceName(std::u16string_view name) {
  const UnicodeString lower = LowerCase(name);
  if (lower == u"ms sans serif" || lower == u"ms shell dlg" || lower == u"ms shell dlg 2" || lower == u"tahoma") {
    return QStringLiteral("DejaVu Sans");
  }
  if (lower == u"arial") return QStringLiteral("Liberation Sans");
  if (lower == u"times new roman") return QStringLiteral("Liberation Serif");
  if (lower == u"courier new") return QStringLiteral("Liberation Mono");
  return AskedFamily(ToQString(name), lower);
}

namespace {

QFont MakeFont(const TFont& f, int& emHeight) {
  if (f.Height < 0) {
    emHeight = -f.Height;
  } else if (f.Height > 0) {
    emHeight = EmForCellHeight(f, f.Height);
  } else {
    emHeight = kDefaultEmHeight;
  }
  QFont font = BaseFont(f, emHeight);
  if (f.Width > 0) {
    // An average-width request: stretch the glyphs horizontally so that the
    // average character width becomes Width.
    const int natural = AverageWidth(QFontMetrics(font));
    if (natural > 0) {
      const int stretch = std::clamp(static_cast<int>(std::lround(f.Width * 100.0 / natural)), 1, 4000);
      if (stretch != 100) font.setStretch(stretch);
    }
  }
  return font;
}

// The font with shaping for every script. Kerning stays off, as in the plain
// font, so that a text measures the same whichever of the two it goes through
// where both give one glyph per character.
QFont ShapingVariant(const QFont& plain) {
  QFont font = plain;
  font.setStyleStrategy(QFont::PreferDefault);
  return font;
}

}  // namespace

FontEntry::FontEntry(const TFont& f)
    : emHeight_(0),
      font_(MakeFont(f, emHeight_)),
      shapingFont_(ShapingVariant(font_)),
      run_(shapingFont_),
      metrics_(font_),
      metricsF_(font_) {
  direct_.fill(std::numeric_limits<float>::quiet_NaN());
  TTextMetric& tm = textMetric_;
  tm.tmAscent = metrics_.ascent();
  tm.tmDescent = metrics_.descent();
  tm.tmHeight = tm.tmAscent + tm.tmDescent;
  tm.tmInternalLeading = std::max(tm.tmHeight - emHeight_, 0);
  tm.tmExternalLeading = std::max(metrics_.leading(), 0);
  // An average-width request is answered as asked, as the classic platform
  // does; the stretched glyphs come within rounding of it.
  tm.tmAveCharWidth = f.Width > 0 ? f.Width : AverageWidth(metrics_);
  tm.tmMaxCharWidth = std::max(metrics_.maxWidth(), tm.tmAveCharWidth);
  tm.tmWeight = f.Style.Contains(fsBold) ? FW_BOLD : FW_NORMAL;
  tm.tmItalic = f.Style.Contains(fsItalic);
  tm.tmUnderlined = f.Style.Contains(fsUnderline);
  tm.tmStruckOut = f.Style.Contains(fsStrikeOut);
  // Vector, TrueType, and (the classic bit's inverted sense) variable pitch.
  tm.tmPitchAndFamily = 0x06 | (QFontInfo(font_).fixedPitch() ? 0 : 0x01);
  tm.tmCharSet = f.Charset;
}

const TOutlineTextMetric& FontEntry::OutlineMetric() {
  if (outline_) return *outline_;
  TOutlineTextMetric om;
  om.otmTextMetrics = textMetric_;
  const double em = emHeight_;
  const double stretch = font_.stretch() > 0 ? font_.stretch() / 100.0 : 1.0;
  // Sub- and superscript sizes and offsets come from the font's OS/2 table,
  // as the classic outline metrics report them, scaled from font units to
  // pixels (x values also by the horizontal stretch). A font without that
  // table gets the proportions most fonts use: scripts at 65% of the
  // character height and 70% of its width, subscripts 14% below the
  // baseline, superscripts 48% above it.
  const QRawFont raw = QRawFont::fromFont(font_);
  const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
  const double unitsPerEm = raw.isValid() ? raw.unitsPerEm() : 0.0;
  if (os2.size() >= 30 && unitsPerEm > 0) {
    const double y = em / unitsPerEm;
    const double x = y * stretch;
    auto sx = [&](int offset) { return static_cast<int>(std::lround(ReadInt16(os2, offset) * x)); };
    auto sy = [&](int offset) { return static_cast<int>(std::lround(ReadInt16(os2, offset) * y)); };
    om.otmptSubscriptSize = {sx(10), sy(12)};
    om.otmptSubscriptOffset = {sx(14), sy(16)};
    om.otmptSuperscriptSize = {sx(18), sy(20)};
    om.otmptSuperscriptOffset = {sx(22), sy(24)};
  } else {
    const int sizeX = static_cast<int>(std::lround(em * 0.70 * stretch));
    const int sizeY = static_cast<int>(std::lround(em * 0.65));
    om.otmptSubscriptSize = {sizeX, sizeY};
    om.otmptSubscriptOffset = {0, static_cast<int>(std::lround(em * 0.14))};
    om.otmptSuperscriptSize = {sizeX, sizeY};
    om.otmptSuperscriptOffset = {0, static_cast<int>(std::lround(em * 0.48))};
  }
  // The underline comes from the 'post' table and the strike-out line from
  // OS/2, again as the classic metrics report them (the underline position is
  // negative below the baseline). Without those tables the toolkit's metrics
  // answer: its underline position is the distance below the baseline, its
  // strike-out position the distance above it, both lines lineWidth thick.
  const QByteArray post = raw.isValid() ? raw.fontTable("post") : QByteArray();
  const double y = unitsPerEm > 0 ? em / unitsPerEm : 0.0;
  if (post.size() >= 12 && y > 0) {
    // At least one pixel below the baseline: some fonts (Liberation Sans 2
    // among them) put the line so close that small sizes round it onto the
    // baseline, where it would run through the descenders' roots.
    om.otmsUnderscorePosition = std::min(static_cast<int>(std::lround(ReadInt16(post, 8) * y)), -1);
    om.otmsUnderscoreSize = std::max(static_cast<int>(std::lround(ReadInt16(post, 10) * y)), 1);
  } else {
    om.otmsUnderscorePosition = -std::max(metrics_.underlinePos(), 1);
    om.otmsUnderscoreSize = std::max(metrics_.lineWidth(), 1);
  }
  if (os2.size() >= 30 && y > 0) {
    om.otmsStrikeoutSize = std::max(static_cast<int>(std::lround(ReadInt16(os2, 26) * y)), 1);
    om.otmsStrikeoutPosition = static_cast<int>(std::lround(ReadInt16(os2, 28) * y));
  } else {
    om.otmsStrikeoutSize = std::max(metrics_.lineWidth(), 1);
    om.otmsStrikeoutPosition = metrics_.strikeOutPos();
  }
  outline_ = om;
  return *outline_;
}

bool FontEntry::IsSimpleText(std::u16string_view text) {
  for (char16_t c : text) {
    if (!IsSimpleChar(c)) return false;
  }
  return true;
}

bool FontEntry::ShapesSimpleText() {
  if (shapesSimpleText_) return *shapesSimpleText_;
  // The usual Latin ligatures and a few pairs fonts give contextual forms:
  // shaped, each must still be one glyph per character at the sum of the
  // advances before it.
  static const QString probe = QStringLiteral("ff fi fl ffi ffl ft fj fb fh fk st ct Th Ta Te To Yo LT AV Wa");
  QTextLayout layout(probe, shapingFont_);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  line.setPosition(QPointF(0, 0));
  layout.endLayout();
  std::u16string_view text(reinterpret_cast<const char16_t*>(probe.utf16()), static_cast<std::size_t>(probe.size()));
  bool changes = false;
  std::size_t i = 0;
  double x = 0;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    const QList<QPointF> positions = run.positions();
    for (const QPointF& at : positions) {
      if (i >= text.size() || std::abs(at.x() - x) > 0.01) changes = true;
      if (i < text.size()) x += Advance(text, i++);
    }
  }
  if (i != text.size()) changes = true;
  shapesSimpleText_ = changes;
  return changes;
}

double FontEntry::Advance(std::u16string_view text, std::size_t i) {
  const char16_t c = text[i];
  if (c < kDirect) {
    float& a = direct_[c];
    if (std::isnan(a)) a = static_cast<float>(metricsF_.horizontalAdvance(QChar(c)));
    return a;
  }
  auto it = other_.find(c);
  if (it == other_.end()) {
    it = other_.emplace(c, static_cast<float>(metricsF_.horizontalAdvance(QChar(c)))).first;
  }
  return it->second;
}

int FontEntry::Width(std::u16string_view text, bool RightToLeft) {
  if (text.empty()) return 0;
  // Measured from the very layout that is drawn, so the two always agree.
  if (RightToLeft || !TakesPlainPath(text)) return ShapedWidth(text, RightToLeft);
  double sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i) sum += Advance(text, i);
  return static_cast<int>(std::lround(sum));
}

void FontEntry::PrefixWidths(std::u16string_view text, int extra, std::vector<int>& dx, bool RightToLeft) {
  dx.resize(text.size());
  if (text.empty()) return;
  if (!RightToLeft && TakesPlainPath(text)) {
    double sum = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      sum += Advance(text, i);
      dx[i] = static_cast<int>(std::lround(sum)) + static_cast<int>(i + 1) * extra;
    }
    return;
  }
  // Shaped text: each character counts as wide as the distance its caret
  // moves over it in the whole layout, so that contextual forms are measured
  // as they are drawn, in whichever direction the run of the character goes;
  // the last entry is the whole width.
  CountShaping(text.size());
  QTextLayout layout(ShapingText(text), shapingFont_);
  layout.setTextOption(ReadingOrder(RightToLeft));
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  const int whole = ShapedWidth(text, RightToLeft);
  double sum = 0;
  double caret = line.cursorToX(0);
  int previous = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const double next = line.cursorToX(static_cast<int>(i + 1));
    sum += std::abs(next - caret);
    caret = next;
    int w = i + 1 == text.size() ? whole : static_cast<int>(std::lround(sum));
    w = std::clamp(w, previous, std::max(previous, whole));
    previous = w;
    dx[i] = w + static_cast<int>(i + 1) * extra;
  }
}

int FontEntry::FitGuess(std::u16string_view text, int extra, int maxExtent, bool RightToLeft) {
  if (text.empty()) return 0;
  if (RightToLeft || !TakesPlainPath(text)) {
    if (extra == 0) {
      run_.Select(text, RightToLeft, ShapesSimpleText());
      if (const std::optional<int> fit = run_.AdvanceFit(text.size(), maxExtent)) return *fit;
    }
    std::vector<int> dx;
    PrefixWidths(text, extra, dx, RightToLeft);
    int fit = 0;
    while (static_cast<std::size_t>(fit) < dx.size() && dx[static_cast<std::size_t>(fit)] <= maxExtent) ++fit;
    return fit;
  }
  double sum = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    sum += Advance(text, i);
    if (std::lround(sum) + static_cast<long>(i + 1) * extra > maxExtent) return static_cast<int>(i);
  }
  return static_cast<int>(text.size());
}

int FontEntry::ShapedWidth(std::u16string_view text, bool RightToLeft) {
  // Line formatting measures many prefixes it never draws: their widths come
  // from the same layout as a drawn text's, without its glyphs and reach.
  const auto& glyphs = RightToLeft ? shapedRightToLeft_ : shaped_;
  if (auto it = glyphs.find(text); it != glyphs.end()) return it->second.Width;
  auto& widths = RightToLeft ? shapedWidthsRightToLeft_ : shapedWidths_;
  if (auto it = widths.find(text); it != widths.end()) return it->second;
  // Most texts measured here are prefixes of the one measured before, or
  // the rest of it after a line's piece (shaped_run.h).
  run_.Select(text, RightToLeft, ShapesSimpleText());
  if (const std::optional<int> width = run_.PrefixWidth(text.size())) return *width;
  if (widths.size() >= kMaxShapedTexts) widths.clear();
  CountShaping(text.size());
  QTextLayout layout(ShapingText(text), RightToLeft ? shapingFont_ : FontFor(text));
  layout.setTextOption(ReadingOrder(RightToLeft));
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  const int width = static_cast<int>(std::lround(line.naturalTextWidth()));
  widths.emplace(std::u16string(text), width);
  return width;
}

std::unique_ptr<QTextLayout> FontEntry::DrawnLayout(std::u16string_view text, bool RightToLeft) {
  auto layout = std::make_unique<QTextLayout>(ShapingText(text), RightToLeft ? shapingFont_ : FontFor(text));
  layout->setTextOption(ReadingOrder(RightToLeft));
  layout->setCacheEnabled(true);
  layout->beginLayout();
  QTextLine line = layout->createLine();
  line.setPosition(QPointF(0, 0));
  layout->endLayout();
  return layout;
}

void FontEntry::Carets(std::u16string_view text, bool RightToLeft, std::vector<int>& carets) {
  const std::unique_ptr<QTextLayout> layout = DrawnLayout(text, RightToLeft);
  const QTextLine line = layout->lineAt(0);
  carets.resize(text.size() + 1);
  for (std::size_t i = 0; i <= text.size(); ++i) {
    // Inside a cluster the toolkit answers for the cluster's start.
    int position = static_cast<int>(i);
    carets[i] = static_cast<int>(std::lround(line.cursorToX(&position)));
  }
}

int FontEntry::PositionAt(std::u16string_view text, bool RightToLeft, int x) {
  const std::unique_ptr<QTextLayout> layout = DrawnLayout(text, RightToLeft);
  // The character drawn at x (else the one drawn nearest), and the side of
  // it x is on, in its own direction. The toolkit's own answer moves a
  // point beside a change of direction to the far end of the other run.
  const int size = static_cast<int>(text.size());
  int best = -1;
  int bestDistance = std::numeric_limits<int>::max();
  double left = 0;
  double right = 0;
  bool rightToLeft = false;
  for (int i = 0; i < size; ++i) {
    for (const QGlyphRun& run : layout->glyphRuns(i, 1)) {
      const QList<QPointF> positions = run.positions();
      const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
      for (qsizetype g = 0; g < std::min(positions.size(), advances.size()); ++g) {
        const double a = std::min(positions[g].x(), positions[g].x() + advances[g].x());
        const double b = std::max(positions[g].x(), positions[g].x() + advances[g].x());
        const int distance = x < a ? static_cast<int>(std::ceil(a - x)) : x >= b ? static_cast<int>(x - b) + 1 : 0;
        if (distance < bestDistance) {
          best = i;
          bestDistance = distance;
          left = a;
          right = b;
          rightToLeft = run.isRightToLeft();
        }
      }
    }
  }
  if (best < 0) return x <= 0 ? 0 : size;
  // The whole cluster the character belongs to (its characters share the glyphs).
  std::vector<bool> starts;
  ClusterStarts(text, starts);
  int from = best;
  while (from > 0 && !starts[static_cast<std::size_t>(from)]) --from;
  int to = best + 1;
  while (to < size && !starts[static_cast<std::size_t>(to)]) ++to;
  const bool rightHalf = x >= (left + right) / 2;
  return rightHalf != rightToLeft ? to : from;
}

void FontEntry::Spans(std::u16string_view text, bool RightToLeft, int from, int to, std::vector<TTextSpan>& spans) {
  spans.clear();
  if (from >= to) return;
  const std::unique_ptr<QTextLayout> layout = DrawnLayout(text, RightToLeft);
  // The glyphs of the characters, wherever the runs put them: a ligature
  // or a cluster counts whole when any of its characters does.
  for (const QGlyphRun& run : layout->glyphRuns(from, to - from)) {
    const QList<QPointF> positions = run.positions();
    const QList<QPointF> advances = run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
    for (qsizetype g = 0; g < std::min(positions.size(), advances.size()); ++g) {
      const double left = positions[g].x();
      const double right = left + advances[g].x();
      spans.push_back({static_cast<int>(std::lround(std::min(left, right))),
                       static_cast<int>(std::lround(std::max(left, right)))});
    }
  }
  JoinTextSpans(spans);
}

const FontEntry::ShapedText& FontEntry::Shaped(std::u16string_view text, bool RightToLeft) {
  auto& cache = RightToLeft ? shapedRightToLeft_ : shaped_;
  auto it = cache.find(text);
  if (it != cache.end()) return it->second;
  if (cache.size() >= kMaxShapedTexts) cache.clear();
  const std::unique_ptr<QTextLayout> drawn = DrawnLayout(text, RightToLeft);
  QTextLayout& layout = *drawn;
  const QTextLine line = layout.lineAt(0);
  ShapedText shaped{{}, QRect(), static_cast<int>(std::lround(line.naturalTextWidth()))};
  // A run without glyphs (characters such as nul that a fallback face takes
  // and shows as nothing) draws nothing, and the toolkit's painter cannot
  // draw one with an underline: such runs are left out.
  for (QGlyphRun& run : layout.glyphRuns())
    if (!run.glyphIndexes().isEmpty()) shaped.Runs.push_back(std::move(run));
  const qreal ascent = line.ascent();
  // The reach: every glyph's box and every line the painter draws with a
  // run (over the run's advance, from above the highest overline to below
  // the lowest underline), one pixel more above and below (anti-aliased
  // edges, lines rounded to whole pixels) and two beside (a glyph placed at
  // a fraction of a pixel).
  QRectF reach;
  const qreal width = std::max<qreal>(line.naturalTextWidth(), 0);
  for (QGlyphRun& run : shaped.Runs) {
    QList<QPointF> positions = run.positions();
    for (QPointF& p : positions) p.ry() -= ascent;
    run.setPositions(positions);
    const QRawFont raw = run.rawFont();
    if (!raw.isValid()) continue;
    // The glyphs' own boxes (the run's bounding rectangle is the line's,
    // from before the move to the baseline).
    const QList<quint32> glyphs = run.glyphIndexes();
    for (qsizetype i = 0; i < std::min(glyphs.size(), positions.size()); ++i)
      reach |= raw.boundingRect(glyphs[i]).translated(positions[i]);
    if (!(run.underline() || run.strikeOut() || run.overline())) continue;
    const qreal thickness = std::max<qreal>(raw.lineThickness(), 1);
    reach |= QRectF(0, -raw.ascent() - thickness, width,
                    raw.ascent() + std::max(raw.descent(), raw.underlinePosition() + thickness) + 2 * thickness);
  }
  shaped.Reach = reach.isEmpty() ? QRect() : reach.toAlignedRect().adjusted(-2, -1, 2, 1);
  return cache.emplace(std::u16string(text), std::move(shaped)).first->second;
}

TPoint TextCellOrigin(int x, int y, int width, unsigned align, const TTextMetric& tm) {
  switch (align & (TA_RIGHT | TA_CENTER)) {
    case TA_RIGHT: x -= width; break;
    case TA_CENTER: x -= width / 2; break;
    default: break;
  }
  switch (align & TA_BASELINE) {
    case TA_BASELINE: y -= tm.tmAscent; break;
    case TA_BOTTOM: y -= tm.tmHeight; break;
    default: break;
  }
  return TPoint{x, y};
}

bool SameFace(const TFont& a, const TFont& b) {
  return a.Height == b.Height && a.Width == b.Width && a.Style == b.Style && a.Pitch == b.Pitch && a.Name == b.Name;
}

std::shared_ptr<FontEntry> FindFont(const TFont& font) {
  EnsureGuiApplication();
  FontMap& fonts = Fonts();
  FontKey key{font.Name, font.Height, font.Width, font.Style.ToMask(), static_cast<int>(font.Pitch)};
  auto it = fonts.find(key);
  if (it != fonts.end()) return it->second;
  if (fonts.size() >= kMaxFonts) fonts.clear();
  auto entry = std::make_shared<FontEntry>(font);
  fonts.emplace(std::move(key), entry);
  return entry;
}

void ReleaseFontCache() {
  if (!g_fontsDestroyed) Fonts().clear();
}

}  // namespace quorix::qt
