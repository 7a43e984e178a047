#include "platform/qt/shaped_run.h"

#include <QChar>

#include <algorithm>
#include <cmath>

#include "platform/qt/font_cache.h"
#include "platform/shaping_probe.h"
#include "platform/text.h"

namespace quorix::qt {

namespace {

// The toolkit's tab stops: every 80 pixels from the start of the line (its
// default distance, which the layouts here keep).
constexpr double kTabStop = 80;

// A stretch of one direction is cut at a clean place after this many code
// units, so that finding a caret position inside a segment stays cheap.
constexpr int kLongSegment = 256;

constexpr char16_t kSoftHyphen = 0x00AD;

char32_t CodePointAt(std::u16string_view text, std::size_t i) {
  const char16_t c = text[i];
  if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1]))
    return QChar::surrogateToUcs4(c, text[i + 1]);
  return c;
}

// Characters the segments cannot answer for: explicit embeddings, overrides
// and isolates (they change the levels of what follows them), and the line
// separator, which ends the toolkit's line.
bool EndsOrEmbeds(char16_t c) {
  return c == 0x2028 || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::unique_ptr<QTextLayout> LayOut(std::u16string_view text, const QFont& font, bool rightToLeft) {
  CountShaping(text.size());
  auto layout = std::make_unique<QTextLayout>(ShapingText(text), font);
  layout->setTextOption(ReadingOrder(rightToLeft));
  // Kept shaped: every caret position asked of it would shape it again.
  layout->setCacheEnabled(true);
  layout->beginLayout();
  layout->createLine();
  layout->endLayout();
  return layout;
}

}  // namespace

ShapedRun::ShapedRun(const QFont& font) : font_(font), metrics_(font), raw_(QRawFont::fromFont(font)) {}

void ShapedRun::Select(std::u16string_view text, bool rightToLeft, bool fontShapesSimpleText) {
  if (rightToLeft == rightToLeft_ && shapesSimpleText_ == fontShapesSimpleText && usable_ && !segments_.empty()) {
    const std::size_t candidates[] = {static_cast<std::size_t>(origin_), static_cast<std::size_t>(lastEnd_),
                                      static_cast<std::size_t>(lastEnd_) + 1};
    for (std::size_t origin : candidates)
      if (Starts(text, origin)) return;
  }
  rightToLeft_ = rightToLeft;
  shapesSimpleText_ = fontShapesSimpleText;
  Reset(text);
}

void ShapedRun::Reset(std::u16string_view text) {
  text_.assign(text);
  segments_.clear();
  origin_ = lastEnd_ = 0;
  originAdvance_ = 0;
  originIndex_ = placed_ = 0;
  usable_ = std::none_of(text.begin(), text.end(), EndsOrEmbeds);
  if (!usable_ || text.empty()) return;
  ClusterStarts(text, clusterStarts_);
  CutFrom(0);
}

bool ShapedRun::Starts(std::u16string_view text, std::size_t origin) {
  if (origin > text_.size() || text.empty()) return false;
  const std::size_t overlap = std::min(text.size(), text_.size() - origin);
  if (std::u16string_view(text_).substr(origin, overlap) != text.substr(0, overlap)) return false;
  const int o = static_cast<int>(origin);
  if (o != origin_) {
    if (o >= static_cast<int>(text_.size()) || !clusterStarts_[origin]) return false;
    const auto it = std::lower_bound(segments_.begin(), segments_.end(), o + 1,
                                     [](const Segment& s, int p) { return s.End < p; });
    std::size_t index = static_cast<std::size_t>(it - segments_.begin());
    // Segments that stop short of the new start (a run left cut off by
    // text it could not take) have nothing to reuse: shaped anew.
    if (index >= segments_.size()) return false;
    if (o > segments_[index].Start && !CleanCut(o)) {
      // The glyphs before the new start reach past it (a word cut where it
      // stopped fitting): the rest of the segment is shaped anew from there.
      Segment rest;
      rest.Start = o;
      rest.End = segments_[index].End;
      rest.RightToLeft = segments_[index].RightToLeft;
      segments_[index].End = o;
      segments_.insert(segments_.begin() + static_cast<std::ptrdiff_t>(index) + 1, std::move(rest));
      ++index;
    }
    // Nothing before the new start is asked for again: its shaped segments
    // go, so that a long paragraph keeps the glyphs of a line or two and not
    // of all the lines before.
    segments_.erase(segments_.begin(), segments_.begin() + static_cast<std::ptrdiff_t>(index));
    index = 0;
    if (!Shape(index)) return false;
    const Segment& s = segments_[index];
    originAdvance_ = 0;
    if (o > s.Start) {
      originAdvance_ = Caret(segments_[index], o);
    }
    origin_ = lastEnd_ = o;
    originIndex_ = placed_ = index;
  }
  if (text.size() > overlap) {
    // The text goes on past the run's end: the last segment is cut again
    // with what follows it. What of it is shaped up to its last clean cut
    // stays shaped, so that a run asked for a line at a time is shaped
    // about once and not once per line.
    std::size_t from = segments_.size() - 1;
    int start = segments_[from].Start;
    placed_ = std::min(placed_, from);
    if (const int kept = KeepShapedFront(from); kept > 0) {
      start = kept;
      ++from;
    } else if (from == originIndex_) {
      start = origin_;  // the selected text starts in it: so does the new cut
      originAdvance_ = 0;
    }
    segments_.resize(from);
    text_.append(text.substr(overlap));
    std::vector<bool> tail;
    ClusterStarts(std::u16string_view(text_).substr(static_cast<std::size_t>(start)), tail);
    clusterStarts_.resize(static_cast<std::size_t>(start));
    clusterStarts_.insert(clusterStarts_.end(), tail.begin(), tail.end());
    usable_ = std::none_of(text_.begin() + start, text_.end(), EndsOrEmbeds);
    if (!usable_) return false;
    CutFrom(start);
  }
  return true;
}

void ShapedRun::CutFrom(int from) {
  // Segments of one direction: a character of the other strong direction
  // starts a new one (the neutrals before it stay with the text they follow);
  // a number inside right-to-left text, or before any letter, and Arabic
  // digits anywhere are segments of their own (the bidirectional algorithm
  // raises them a level above the text around them); so is every tab.
  const std::u16string_view text(text_);
  const int n = static_cast<int>(text.size());
  int start = from;
  enum class Dir { None, L, R } dir = Dir::None;
  auto cutAt = [&](int p) {
    if (p > start) Cut(start, p, dir == Dir::R, false);
    start = p;
    dir = Dir::None;
  };
  for (int i = from; i < n;) {
    const char32_t c = CodePointAt(text, static_cast<std::size_t>(i));
    const int units = c > 0xFFFF ? 2 : 1;
    if (c == u'\t') {
      cutAt(i);
      Cut(i, i + 1, false, true);
      start = i + 1;
      ++i;
      continue;
    }
    const QChar::Direction d = QChar::direction(c);
    const bool boundary = clusterStarts_[static_cast<std::size_t>(i)];
    const bool number = d == QChar::DirAN || (d == QChar::DirEN && dir != Dir::L);
    if (number && boundary) {
      cutAt(i);
      int j = i + units;
      while (j < n && clusterStarts_[static_cast<std::size_t>(j)] &&
             QChar::direction(CodePointAt(text, static_cast<std::size_t>(j))) == d)
        ++j;
      while (j < n && !clusterStarts_[static_cast<std::size_t>(j)]) ++j;  // marks on the last digit
      Cut(i, j, false, false);
      start = i = j;
      continue;
    }
    if (d == QChar::DirL || d == QChar::DirR || d == QChar::DirAL) {
      const Dir strong = d == QChar::DirL ? Dir::L : Dir::R;
      if (dir != Dir::None && dir != strong && boundary) cutAt(i);
      if (dir == Dir::None) dir = strong;
    } else if (i - start >= kLongSegment && boundary && CleanCut(i)) {
      const Dir keep = dir;
      cutAt(i);
      dir = keep;
    }
    i += units;
  }
  cutAt(n);
}

void ShapedRun::Cut(int start, int end, bool rightToLeft, bool tab) {
  Segment s;
  s.Start = start;
  s.End = end;
  s.RightToLeft = rightToLeft;
  s.Tab = tab;
  segments_.push_back(std::move(s));
}

int ShapedRun::KeepShapedFront(std::size_t index) {
  Segment& s = segments_[index];
  if (!s.Layout || s.Tab) return 0;
  const int floor = index == originIndex_ ? std::max(s.Start, origin_) : s.Start;
  // The last cut after a character that stands alone: the advance up to it
  // is its caret position, and the glyph before it reaches past that by its
  // own ink only.
  // Between two ideographs: the advance is the caret position there too,
  // and the last one reaches past it as it does shaped on its own.
  int p = s.End - 1;
  while (p > floor && !(CleanCut(p) && (StandsAlone(static_cast<std::size_t>(p - 1)) || IdeographBefore(p)))) --p;
  if (p <= floor) return 0;
  auto caret = [&](int at) { return Caret(s, at); };
  const double advance = caret(p);
  double natural = advance + std::max(0.0, -metrics_.rightBearing(QChar(text_[static_cast<std::size_t>(p - 1)])));
  if (!StandsAlone(static_cast<std::size_t>(p - 1))) {
    const int from = p - IdeographBefore(p);
    if (from <= s.Start) return 0;
    natural = caret(from) + NaturalWidth(std::u16string_view(text_).substr(static_cast<std::size_t>(from),
                                                                              static_cast<std::size_t>(p - from)));
  }
  s.End = p;
  s.Advance = advance;
  s.Natural = natural;
  return p;
}

bool ShapedRun::Shape(std::size_t index) {
  Segment& s = segments_[index];
  if (s.Tab || s.Layout) return true;
  const std::u16string_view text =
      std::u16string_view(text_).substr(static_cast<std::size_t>(s.Start), static_cast<std::size_t>(s.End - s.Start));
  s.Layout = LayOut(text, font_, s.RightToLeft);
  const QTextLine line = s.Layout->lineAt(0);
  s.Advance = line.horizontalAdvance();
  s.Natural = line.naturalTextWidth();
  // The caret walks the segment in one direction only when its glyphs lie in
  // one direction; a segment that does not (some order the cuts did not
  // foresee) leaves the run to shaping each prefix.
  s.Zero = line.cursorToX(0);
  if (std::abs(Caret(s, s.End) - s.Advance) > 0.01) usable_ = false;
  return usable_;
}

bool ShapedRun::Measure(std::size_t index) {
  for (std::size_t i = std::max(placed_, originIndex_); i <= index; ++i) {
    if (!Shape(i)) return false;
    Segment& s = segments_[i];
    if (i == originIndex_) {
      s.Before = 0;
    } else {
      const Segment& previous = segments_[i - 1];
      s.Before = previous.Before + previous.Advance - (i - 1 == originIndex_ ? originAdvance_ : 0);
    }
    // A tab advances to the next stop from where it stands in the selected text.
    if (s.Tab) s.Advance = s.Natural = (std::floor(s.Before / kTabStop) + 1) * kTabStop - s.Before;
    placed_ = i + 1;
  }
  return true;
}

double ShapedRun::Caret(Segment& s, int p) {
  if (p <= s.Start) return 0;
  // Each caret position walks the glyphs before it: the fit search and the
  // measurements after it ask for the same few again, so each is asked once.
  const std::size_t at = static_cast<std::size_t>(p - s.Start);
  if (s.Carets.size() <= at) s.Carets.resize(static_cast<std::size_t>(s.End - s.Start) + 1, -1);
  double& caret = s.Carets[at];
  if (caret < 0) caret = std::abs(s.Layout->lineAt(0).cursorToX(p - s.Start) - s.Zero);
  return caret;
}

double ShapedRun::AdvanceTo(Segment& s, int p) {
  // The selected text starts originAdvance_ into the segment it starts in.
  const double shift = s.Start == segments_[originIndex_].Start ? originAdvance_ : 0;
  if (p >= s.End) return s.Before + s.Advance - shift;
  if (p <= s.Start || s.Tab) return s.Before - shift;
  return s.Before + Caret(s, p) - shift;
}

bool ShapedRun::StandsAlone(std::size_t i) {
  const char16_t c = text_[i];
  if (c == u' ') return true;
  if (shapesSimpleText_ || c < 0x20 || c == kSoftHyphen || c >= kDirect) return false;
  if (!FontEntry::IsSimpleText(std::u16string_view(&text_[i], 1)) || QChar(c).hasMirrored()) return false;
  // A character the face lacks comes from a fallback face, which the toolkit
  // picks by the script of the text around it.
  std::uint8_t& known = inFace_[c];
  if (known == 0) known = raw_.isValid() && raw_.supportsCharacter(static_cast<uint>(c)) ? 2 : 1;
  return known == 2;
}

int ShapedRun::IdeographBefore(int p) const {
  const std::size_t at = static_cast<std::size_t>(p);
  const char16_t c = text_[at - 1];
  if (c >= 0x3000 && FontEntry::IsSimpleText(std::u16string_view(&c, 1)) && c != 0x3000) return 1;
  // The ideographs of the supplementary planes (U+20000 to U+3FFFF).
  if (at >= 2 && QChar::isLowSurrogate(c) && text_[at - 2] >= 0xD840 && text_[at - 2] < 0xD8C0) return 2;
  return 0;
}

bool ShapedRun::CleanCut(int p) {
  const std::size_t at = static_cast<std::size_t>(p);
  if (!clusterStarts_[at]) return false;
  if (StandsAlone(at - 1) || StandsAlone(at)) return true;
  // Ideographs (with kana and Hangul syllables) are one glyph each that no
  // font joins to its neighbours, and the toolkit takes one that the face
  // lacks from the fallback face of their own script on both sides of a cut
  // between two of them.
  if (IdeographBefore(p) == 0) return false;
  const std::size_t n = text_.size();
  return (at + 1 <= n && IdeographBefore(p + 1) == 1) || (at + 2 <= n && IdeographBefore(p + 2) == 2);
}

double ShapedRun::NaturalWidth(std::u16string_view text) {
  auto& rests = rests_[rightToLeft_ ? 1 : 0];
  if (auto it = rests.find(std::u16string(text)); it != rests.end()) return it->second;
  if (rests.size() >= kMaxRests) rests.clear();
  const double width = LayOut(text, font_, rightToLeft_)->lineAt(0).naturalTextWidth();
  rests.emplace(std::u16string(text), width);
  return width;
}

std::optional<int> ShapedRun::PrefixWidth(std::size_t count) {
  if (!usable_) return std::nullopt;
  const int end = static_cast<int>(text_.size());
  int k = origin_ + static_cast<int>(std::min(count, static_cast<std::size_t>(end - origin_)));
  if (k == origin_) return 0;
  while (!clusterStarts_[static_cast<std::size_t>(k)]) ++k;
  lastEnd_ = k;
  // The segment the prefix ends in.
  const auto it = std::lower_bound(segments_.begin(), segments_.end(), k,
                                   [](const Segment& s, int p) { return s.End < p; });
  const std::size_t index = static_cast<std::size_t>(it - segments_.begin());
  if (index >= segments_.size() || !Measure(index)) return std::nullopt;
  Segment& s = segments_[index];
  if (k == s.End) return static_cast<int>(std::lround(AdvanceTo(s, k) + s.Natural - s.Advance));
  if (CleanCut(k) && StandsAlone(static_cast<std::size_t>(k - 1))) {
    const double ink = std::max(0.0, -metrics_.rightBearing(QChar(text_[static_cast<std::size_t>(k - 1)])));
    return static_cast<int>(std::lround(AdvanceTo(s, k) + ink));
  }
  int from = k - 1;
  const int floor = std::max(s.Start, origin_);
  while (from > floor && !CleanCut(from)) --from;
  const double rest = NaturalWidth(
      std::u16string_view(text_).substr(static_cast<std::size_t>(from), static_cast<std::size_t>(k - from)));
  return static_cast<int>(std::lround(AdvanceTo(s, from) + rest));
}

std::optional<int> ShapedRun::AdvanceFit(std::size_t count, double maxExtent) {
  if (!usable_) return std::nullopt;
  if (maxExtent < 0) return 0;
  const int end = origin_ + static_cast<int>(std::min(count, text_.size() - static_cast<std::size_t>(origin_)));
  // The segments from the selected text's start, each shaped once, until
  // one reaches past maxExtent; inside that one the caret positions grow
  // with the position (its glyphs lie in one direction).
  for (std::size_t i = originIndex_; i < segments_.size() && segments_[i].Start < end; ++i) {
    if (!Measure(i)) return std::nullopt;
    Segment& s = segments_[i];
    if (AdvanceTo(s, std::min(s.End, end)) <= maxExtent) continue;
    int lo = std::max(s.Start, origin_);  // fits
    int hi = std::min(s.End, end);        // does not
    while (hi - lo > 1) {
      int mid = lo + (hi - lo) / 2;
      while (mid > lo && !clusterStarts_[static_cast<std::size_t>(mid)]) --mid;
      if (mid == lo) {
        mid = lo + (hi - lo) / 2;
        while (mid < hi && !clusterStarts_[static_cast<std::size_t>(mid)]) ++mid;
        if (mid == hi) break;
      }
      if (AdvanceTo(s, mid) <= maxExtent)
        lo = mid;
      else
        hi = mid;
    }
    return lo - origin_;
  }
  return end - origin_;
}

}  // namespace quorix::qt
