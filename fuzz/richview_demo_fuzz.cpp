// libFuzzer target: any bytes as the text file of quorix-richview-demo,
// read through the demo's own reading (UTF-8, UTF-16 with its byte-order
// mark, 8-bit text where the UTF-8 does not hold; its tabs as tab items; as
// Markdown when its length is odd, so headings are laid out too), shown as the
// demo shows it in a rich view on an offscreen form, and laid out and painted at a few
// widths, from a sliver to a wide window. After each layout the drawing
// items cover every item in order, the hot areas lie inside the document and
// the scroll positions within their ranges; every paint of the whole window
// stays inside it.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/rich_view_checks.h"
#include "platform/controls.h"
#include "tests/support/temp_dir.h"
#include "tools/richview_demo/richview_demo_document.h"

using namespace quorix;
using namespace quorix::fuzz;

namespace {

// Client widths the text is laid out at: narrower than a letter, a small
// window, the demo's default one; and one height for all.
constexpr int kWidths[] = {1, 37, 230, 640};
constexpr int kHeight = 240;

struct TWorld {
  TForm form;
  tool::TDemoDocument document;
};
TWorld* g_world = nullptr;

// Where the text file is written; removed when the process ends.
const test::TempDir& Folder() {
  static const test::TempDir folder;
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (!g_world) {
    g_world = new TWorld;  // stands for the process's life, as the application does
    g_world->form.SetBounds(0, 0, 700, 300);
  }
  // The demo reads a file by its name.
  const bool markdown = size % 2 == 1;
  const std::string file =
      Folder().Write(markdown ? "demo.md" : "demo.txt", std::string(reinterpret_cast<const char*>(data), size));
  std::string bytes;
  std::string why;
  if (!tool::ReadDemoFile(file, bytes, why)) Broken("the text file was not read");

  g_world->form.ShowOffScreen();
  auto view = std::make_unique<TFuzzRichView>(&g_world->form);
  view->SetStyle(&g_world->document.Style());
  view->SetBorderStyle(bsNone);
  view->SetBounds(0, 0, kWidths[0], kHeight);
  g_world->document.Open(*view, bytes, tool::TDemoFileKind::Text, file);
  for (const int width : kWidths) {
    view->SetBounds(0, 0, width, kHeight);
    CheckLayout(*view, true);
    CheckScroll(*view);
    PaintAndCheckClip(*view, view->ClientRect());
  }
  // The last lines too, as the vertical bar would show them.
  view->ScrollTo(view->GetDocumentHeight());
  CheckScroll(*view);
  PaintAndCheckClip(*view, view->ClientRect());
  view.reset();
  return 0;
}
