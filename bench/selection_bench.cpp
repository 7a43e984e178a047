// Select all and copy in the rich-view control against Qt's read-only
// QTextEdit on the same text: 1 MB and 10 MB of Latin text in paragraphs of
// about a hundred characters.
//
//   - ours: SelectAll, then Copy, which writes the plain text, the HTML page
//     and the component's own format of the selection and hands all three to
//     the clipboard at once;
//   - Qt: selectAll and copy of a QTextEdit that shows the same text
//     (setPlainText), which puts its plain text and HTML on the clipboard.
//
// The two sides run in alternating rounds (ours, Qt, ours, Qt, ...), so that
// whatever else the shared machine does falls on both alike; each round is
// timed by the wall clock, as a user waits for it, and the median of each
// side is printed with ours divided by Qt's. The clipboard is emptied between
// rounds. Runs offscreen.

#include <stdlib.h>

#include <QApplication>
#include <QClipboard>
#include <QString>
#include <QTextCursor>
#include <QTextEdit>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_text.h"
#include "platform/controls.h"
#include "richview/control/rich_view.h"
#include "richview/styles/rv_style.h"

namespace {

using namespace quorix;
using Clock = std::chrono::steady_clock;

// Paragraphs of Latin words, Bytes characters in all.
std::vector<std::u16string> MakeParagraphs(std::size_t Bytes) {
  std::vector<std::u16string> paragraphs;
  bench::TextRandom random;
  std::size_t total = 0;
  while (total < Bytes) {
    std::u16string p;
    while (p.size() < 100) {
      if (!p.empty()) p += u' ';
      bench::AppendWord(p, bench::Script::Latin, random);
    }
    total += p.size() + 1;
    paragraphs.push_back(std::move(p));
  }
  return paragraphs;
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void Measure(std::size_t Bytes, int Rounds) {
  const std::vector<std::u16string> paragraphs = MakeParagraphs(Bytes);

  TForm form;
  form.SetBounds(0, 0, 500, 300);
  TRVStyle style;
  TRichView view(&form);
  view.SetStyle(&style);
  view.SetBounds(0, 0, 500, 300);
  for (const std::u16string& p : paragraphs) view.AddNL(p, 0, 0);
  view.Format();
  form.ShowOffScreen();

  QTextEdit edit;
  edit.setReadOnly(true);
  edit.resize(500, 300);
  QString all;
  for (const std::u16string& p : paragraphs) {
    if (!all.isEmpty()) all += QChar(u'\n');
    all += QString::fromStdU16String(p);
  }
  edit.setPlainText(all);
  edit.show();
  QApplication::processEvents();

  std::vector<double> ours, qt;
  std::size_t oursText = 0, qtText = 0;
  for (int round = 0; round < Rounds; ++round) {
    QApplication::clipboard()->clear();
    view.Deselect();
    auto start = Clock::now();
    view.SelectAll();
    view.Copy();
    ours.push_back(Milliseconds(Clock::now() - start));
    oursText = static_cast<std::size_t>(QApplication::clipboard()->text().size());

    QApplication::clipboard()->clear();
    edit.moveCursor(QTextCursor::Start);
    start = Clock::now();
    edit.selectAll();
    edit.copy();
    qt.push_back(Milliseconds(Clock::now() - start));
    qtText = static_cast<std::size_t>(QApplication::clipboard()->text().size());
  }
  const double o = Median(ours);
  const double q = Median(qt);
  std::printf("%-26s %10.1f %10.1f %8.2f   (text copied: %zu / %zu characters)\n",
              (std::to_string(Bytes >> 20) + " MB, select all + copy").c_str(), o, q, q > 0 ? o / q : 0.0, oursText,
              qtText);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Application().Initialize(argc, argv);
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
  std::printf("Median wall time in ms of %d alternating rounds; ratio = ours / Qt (below 1: ours is faster)\n",
              rounds);
  std::printf("%-26s %10s %10s %8s\n", "", "ours", "Qt", "ratio");
  Measure(std::size_t{1} << 20, rounds);
  Measure(std::size_t{10} << 20, std::max(1, rounds / 2 * 2 + 1));
  return 0;
}
