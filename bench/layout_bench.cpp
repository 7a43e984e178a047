// Formatting on the real raster canvas, and the toolkit's own QTextLayout on
// the same text in the same font in the same run, so that the two can be
// compared:
//
//   - the viewer's page of 999 smilies (ours only);
//   - a megabyte of text in 10000 paragraphs at 600 pixels, in each script of
//     bench_text.h: Latin, which the formatter measures character by
//     character where that gives the shaped widths, and Arabic, Hindi,
//     Chinese and the four mixed, which both sides shape;
//   - one paragraph of a megabyte in each script, and one of a tenth of that,
//     so that the two show whether the time grows with the text alone (ten
//     times the text, ten times the time) or faster.
//
// After the runs, a summary prints the median processor time of each pair and
// ours divided by Qt's.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QString>
#include <QTextLayout>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/bench_summary.h"
#include "bench/bench_text.h"
#include "platform/graphics.h"
#include "platform/qt/font_cache.h"
#include "richview/document/picture_items.h"
#include "richview/document/text_item.h"
#include "richview/layout/formatted_data.h"
#include "richview/styles/rv_style.h"

namespace {

using namespace quorix;

constexpr int kParagraphs = 10000;
constexpr int kParagraphLength = 100;  // characters: 10000 x 100 = 1 MB of text
constexpr int kLongParagraph = kParagraphs * kParagraphLength;
constexpr int kTextWidth = 600;
constexpr bench::Script kScripts[] = {bench::Script::Latin, bench::Script::Arabic, bench::Script::Hindi,
                                      bench::Script::Chinese, bench::Script::Mixed};

// A document that answers the window's questions: a client area, no margins,
// the raster canvas to measure with.
class TBenchDocument : public TCustomRVFormattedData {
 public:
  explicit TBenchDocument(int Width) : width_(Width), bitmap_(1, 1), canvas_(CreateBitmapCanvas(bitmap_)) {}
  ~TBenchDocument() override { Clear(); }

  TRVStyle Style;
  TRVStyle* GetRVStyle() const override { return const_cast<TRVStyle*>(&Style); }
  TRVOptions GetOptions() const override { return {rvoFastFormatting, rvoShowItemHints}; }
  TRVFlags GetFlags() const override { return {rvflUseJumps, rvflTrim, rvflRoot, rvflCanUseCustomPPI}; }
  void SetFlags(TRVFlags) override {}
  int GetWidth() const override { return width_; }
  int GetHeight() const override { return 400; }
  TCanvas* GetFormatCanvas() override { return canvas_.get(); }

 private:
  int width_;
  TBitmap bitmap_;
  std::unique_ptr<TCanvas> canvas_;
};

void BM_FormatSmiliesPage(benchmark::State& state) {
  TBenchDocument doc(296);
  for (int i = 0; i < 999; ++i) {
    auto item = std::make_unique<TRVHotGraphicItemInfo>(&doc, std::make_unique<TBitmap>(31, 31), rvvaMiddle);
    item->ParaNo = i == 0 ? 1 : -1;
    doc.AddItemR("smiley", std::move(item));
  }
  for (auto _ : state) {
    doc.Format(true);
    benchmark::DoNotOptimize(doc.DocumentHeight);
  }
  state.counters["lines"] = doc.DocumentHeight / 33;
  state.SetItemsProcessed(state.iterations() * 999);
}
BENCHMARK(BM_FormatSmiliesPage)->Unit(benchmark::kMicrosecond);

// Mode is the paragraphs' reading order: unspecified leaves the lines in
// logical order; a stated one runs the bidirectional algorithm over every
// paragraph that needs it.
void FormatText(benchmark::State& state, const std::vector<std::u16string>& paragraphs,
                TRVBiDiMode mode = rvbdUnspecified) {
  TBenchDocument doc(kTextWidth);
  doc.Style.ParaStyles[0].BiDiMode = mode;
  std::size_t units = 0;
  for (const std::u16string& text : paragraphs) {
    auto item = std::make_unique<TRVTextItemInfo>(&doc);
    item->ItemOptions.Include(rvioUnicode);
    item->ParaNo = 0;
    doc.AddItem(text, std::move(item));
    units += text.size();
  }
  for (auto _ : state) {
    doc.Format(true);
    benchmark::DoNotOptimize(doc.DocumentHeight);
  }
  state.counters["lines"] = doc.DrawItems.Count();
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * units * 2));
}

// The toolkit's layout of the same paragraphs at the same width, in the font
// the canvas selects for the text style (the style sheet's "Normal text"),
// shaped whatever the script.
void QTextLayoutPeer(benchmark::State& state, const std::vector<std::u16string>& paragraphs) {
  TRVStyle style;
  TFont font;
  style.TextStyles[0].AssignTo(font);
  font.Height = -MulDiv(style.TextStyles[0].Size, 96, 72);
  const QFont qfont = qt::FindFont(font)->ShapingFont();
  std::vector<QString> texts;
  std::size_t units = 0;
  for (const std::u16string& text : paragraphs) {
    texts.push_back(QString(reinterpret_cast<const QChar*>(text.data()), static_cast<qsizetype>(text.size())));
    units += text.size();
  }
  long lines = 0;
  for (auto _ : state) {
    lines = 0;
    for (const QString& text : texts) {
      QTextLayout layout(text, qfont);
      layout.beginLayout();
      for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(kTextWidth);
        ++lines;
      }
      layout.endLayout();
      benchmark::DoNotOptimize(layout.boundingRect());
    }
  }
  state.counters["lines"] = static_cast<double>(lines);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * units * 2));
}

// The texts, made on first use so that a filtered run makes only its own.
const std::vector<std::u16string>& Paragraphs(bench::Script script) {
  static std::map<bench::Script, std::vector<std::u16string>> made;
  auto it = made.find(script);
  if (it == made.end()) it = made.emplace(script, bench::MakeText(script, kParagraphs, kParagraphLength)).first;
  return it->second;
}
const std::vector<std::u16string>& OneParagraph(bench::Script script, int length) {
  static std::map<std::pair<bench::Script, int>, std::vector<std::u16string>> made;
  auto it = made.find({script, length});
  if (it == made.end()) it = made.emplace(std::pair(script, length), bench::MakeText(script, 1, length)).first;
  return it->second;
}

void RegisterTextBenchmarks() {
  for (bench::Script script : kScripts) {
    const std::string name = bench::ScriptName(script);
    benchmark::RegisterBenchmark(("BM_Format1MB/" + name + "_Ours").c_str(),
                                 [script](benchmark::State& state) { FormatText(state, Paragraphs(script)); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Format1MB/" + name + "_Qt").c_str(),
                                 [script](benchmark::State& state) { QTextLayoutPeer(state, Paragraphs(script)); })
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_Format1MB/" + name + "_Ours_StatedOrder").c_str(),
                                 [script](benchmark::State& state) {
                                   // Latin stated left to right skips the bidirectional algorithm;
                                   // every other script stated right to left runs it.
                                   FormatText(state, Paragraphs(script),
                                              script == bench::Script::Latin ? rvbdLeftToRight : rvbdRightToLeft);
                                 })
        ->Unit(benchmark::kMillisecond);
    for (int length : {kLongParagraph / 10, kLongParagraph}) {
      const std::string size = length == kLongParagraph ? "1MB" : "100KB";
      benchmark::RegisterBenchmark(
          ("BM_OneParagraph" + size + "/" + name + "_Ours").c_str(),
          [script, length](benchmark::State& state) { FormatText(state, OneParagraph(script, length)); })
          ->Unit(benchmark::kMillisecond);
      benchmark::RegisterBenchmark(
          ("BM_OneParagraph" + size + "/" + name + "_Qt").c_str(),
          [script, length](benchmark::State& state) { QTextLayoutPeer(state, OneParagraph(script, length)); })
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterTextBenchmarks();
  bench::SideBySideReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
