// What one typed character costs in the editor: the keystroke as the window
// delivers it, the edit and its undo step, and laying the document out again,
// in documents of 100, 1000 and 5000 paragraphs of about a hundred Latin
// characters. The editor formats the whole document after an edit, so the
// time grows with the document until it formats only the touched
// paragraphs. Runs offscreen.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <memory>
#include <string>

#include "bench/bench_text.h"
#include "platform/controls.h"
#include "platform/testing/input.h"
#include "platform/clipboard.h"
#include "richview/control/rich_view_edit.h"
#include "richview/formats/document_writer.h"
#include "richview/styles/rv_style.h"

namespace {

using namespace quorix;

struct TEditPage {
  TForm form;
  TRVStyle style;
  std::unique_ptr<TRichViewEdit> edit;

  explicit TEditPage(int Paragraphs) {
    form.SetBounds(0, 0, 800, 600);
    edit = std::make_unique<TRichViewEdit>(&form);
    edit->SetStyle(&style);
    edit->SetBounds(0, 0, 800, 600);
    bench::TextRandom random;
    for (int i = 0; i < Paragraphs; ++i) {
      std::u16string p;
      while (p.size() < 100) {
        if (!p.empty()) p += u' ';
        bench::AppendWord(p, bench::Script::Latin, random);
      }
      edit->AddNL(p, 0, 0);
    }
    edit->Format();
    form.ShowOffScreen();
    edit->SetCaretPos({0, 1});
  }
};

void BM_TypeACharacter(benchmark::State& state) {
  TEditPage page(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    SendKey(*page.edit, 'A');
    Application().ProcessMessages();
  }
  state.SetLabel(std::to_string(state.range(0)) + " paragraphs");
}
BENCHMARK(BM_TypeACharacter)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// Pasting about a megabyte (10000 paragraphs of a hundred characters) into
// the middle of a paragraph of a 1000-paragraph document, in our own format
// (0) or as plain text (1), and taking it back with undo.
void BM_PasteAMegabyte(benchmark::State& state) {
  TEditPage page(1000);
  {
    TEditPage source(10000);
    source.edit->SelectAll();
    source.edit->Copy();
  }
  if (state.range(0) == 1) SetClipboardText(ClipboardText());
  for (auto _ : state) {
    page.edit->SetCaretPos({500, 50});
    SendKey(*page.edit, 'V', {ssCtrl});
    Application().ProcessMessages();
    page.edit->Undo();
    Application().ProcessMessages();
  }
  state.SetLabel(state.range(0) == 0 ? "our own format, paste and undo" : "plain text, paste and undo");
}
BENCHMARK(BM_PasteAMegabyte)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  quorix::Application().Initialize(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
