// The previous-character function on the toolkit's grapheme boundaries, and
// the character classes read from the toolkit's tables.

#include <QChar>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>

#include "platform/boundary_probe.h"
#include "platform/text.h"

namespace quorix {

namespace {

// A virama (a killer of the inherent vowel) of the scripts from Devanagari
// to Tibetan.
bool IsVirama(char16_t c) { return c >= 0x0900 && c < 0x1000 && QChar::combiningClass(c) == 9; }

// Whether the letter at `at` goes on the cluster of the virama before it,
// where the boundary finder would start a new one. The finder itself keeps a
// consonant after a virama in its cluster (a conjunct) in the scripts from
// Devanagari to Malayalam, so there this changes nothing. It ends a cluster
// after a virama before any other letter of those scripts (an independent
// vowel), and after the viramas of Sinhala, Thai, Lao and Tibetan and the
// two signs of Malayalam beside its virama whatever letter follows: those
// letters are what this keeps on the cluster before.
bool JoinsVirama(std::u16string_view text, std::size_t at) {
  return at >= 2 && at < text.size() && IsVirama(text[at - 1]) && QChar::isLetter(text[at]);
}

// How far back from a position the previous cluster start is looked for.
constexpr int kBoundaryWindow = 128;

// A character that is always a cluster of its own: printable Latin, Greek
// and Cyrillic letters, digits and punctuation (no marks, no controls, no
// joiners), which nothing before or after joins.
bool StandsAlone(char16_t c) {
  if (c < 0x20) return false;  // CR LF is one cluster
  if (c < 0x0300) return c < 0x7F || c >= 0xA0;
  if (c < 0x0370) return false;  // combining diacritics
  if (c < 0x0483) return true;   // Greek, Cyrillic letters
  if (c < 0x048A) return false;  // Cyrillic combining marks
  return c < 0x0530;
}

}  // namespace

int CharPrevPos(std::u16string_view text, int pos) {
  pos = std::min(pos, static_cast<int>(text.size()));
  if (pos <= 0) return 0;
  // Most text is made of characters that stand alone: the previous character
  // is then simply the one before, with no need to walk the boundaries (the
  // prepended marks of Arabic and some Indic scripts, which join the
  // character after them, all lie above U+0600).
  const std::size_t at = static_cast<std::size_t>(pos);
  if (StandsAlone(text[at - 1]) && (at == text.size() || StandsAlone(text[at])) && (at < 2 || text[at - 2] < 0x0600))
    return pos - 1;
  // The boundaries before pos depend only on the characters near them, so
  // the finder reads a window that ends at pos, not the whole text: stepping
  // back through a long paragraph then costs what its clusters cost, not
  // what the paragraph does. (A cluster longer than the window, a base with
  // hundreds of marks, is cut at the window's start.)
  const int from = std::max(0, pos - kBoundaryWindow);
  CountBoundaryWork(static_cast<std::size_t>(pos - from));
  const QString s = QString::fromRawData(reinterpret_cast<const QChar*>(text.data() + from), pos - from);
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
  finder.setPosition(pos - from);
  int p = static_cast<int>(finder.toPreviousBoundary());
  if (p < 0) return from;
  p += from;
  // Back past the virama's cluster when the letter at p goes on it.
  while (p - 1 > from && JoinsVirama(text, static_cast<std::size_t>(p))) {
    finder.setPosition(p - 1 - from);
    const int before = static_cast<int>(finder.toPreviousBoundary());
    if (before < 0 || before + from >= p) break;
    p = before + from;
  }
  return p;
}

bool IsLetterOrDigit(char16_t c) { return QChar::isLetter(c) || QChar::isDigit(c); }

void ClusterStarts(std::u16string_view text, std::vector<bool>& starts) {
  starts.assign(text.size() + 1, false);
  starts.front() = starts.back() = true;
  CountBoundaryWork(text.size());
  const QString s =
      QString::fromRawData(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size()));
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
  for (qsizetype p = finder.toNextBoundary(); p > 0 && p < s.size(); p = finder.toNextBoundary()) {
    const std::size_t at = static_cast<std::size_t>(p);
    starts[at] = !JoinsVirama(text, at);
  }
}

TTextDirection StrongDirection(std::u16string_view text) {
  // Only letters count, and none inside an isolate: an isolate is laid out
  // apart from its paragraph and must not set the paragraph's direction.
  // Embedding and override controls are no letters either.
  int isolates = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1])) {
      c = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    switch (QChar::direction(c)) {
      case QChar::DirLRI:
      case QChar::DirRLI:
      case QChar::DirFSI:
        ++isolates;
        break;
      case QChar::DirPDI:
        if (isolates > 0) --isolates;
        break;
      case QChar::DirL:
        if (isolates == 0) return TTextDirection::LeftToRight;
        break;
      case QChar::DirR:
      case QChar::DirAL:
        if (isolates == 0) return TTextDirection::RightToLeft;
        break;
      default:
        break;
    }
  }
  return TTextDirection::Neutral;
}

UnicodeString CaseFolded(std::u16string_view text) {
  UnicodeString folded = QString::fromRawData(reinterpret_cast<const QChar*>(text.data()),
                                              static_cast<qsizetype>(text.size()))
                             .toCaseFolded()
                             .toStdU16String();
  // Simple folding keeps the length; should a toolkit ever fold otherwise,
  // the text is compared as it is rather than with shifted offsets.
  if (folded.size() != text.size()) return UnicodeString(text);
  return folded;
}

}  // namespace quorix
