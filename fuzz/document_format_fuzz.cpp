// libFuzzer target: any bytes as a document of the component's own format.
// Every chunk that is whole gets its right checksum first, so mutations reach
// the payloads instead of all failing at the checksum (which the tests cover).
// Input that cannot be read raises ERVFormatError and nothing else; a
// document that loads saves to bytes that load again and save to the same
// bytes (save -> load -> save is byte-identical), with as many items as
// were loaded. Then a control on an offscreen form loads it and lays it out
// and paints it at a sliver's width and a window's: the drawing items cover
// every item in order, the hot areas lie inside the document, the scroll
// positions within their ranges, and a paint stays inside the window.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fuzz/rich_view_checks.h"
#include "platform/controls.h"
#include "richview/formats/chunk_framing.h"
#include "richview/formats/document_reader.h"
#include "richview/formats/document_writer.h"
#include "richview/formats/format_error.h"
#include "tests/richview/document/test_data.h"
#include "tests/support/every_kind_document.h"

using namespace quorix;
using namespace quorix::fuzz;

namespace {

test::TTwoSquares g_images;

struct TWorld {
  TForm form;
  TRVStyle sheet;
};
TWorld* g_world = nullptr;

// The control shows the document as a program would.
void LayOut(std::string_view bytes) {
  if (!g_world) {
    g_world = new TWorld;  // stands for the process's life, as the application does
    g_world->form.SetBounds(0, 0, 400, 200);
    g_world->form.ShowOffScreen();
  }
  auto view = std::make_unique<TFuzzRichView>(&g_world->form);
  view->SetStyle(&g_world->sheet);
  view->SetBorderStyle(bsNone);
  view->SetBounds(0, 0, 1, 200);
  TMemoryStream stream = TMemoryStream::View(bytes);
  view->LoadFromStream(stream, {&g_images});
  view->Format();
  for (const int width : {1, 230}) {
    view->SetBounds(0, 0, width, 200);
    CheckLayout(*view, true);
    CheckScroll(*view);
    PaintAndCheckClip(*view, view->ClientRect());
  }
}

// The bytes a staged document saves to, and its item count.
std::string Saved(TRVStagedDocument staged, std::size_t& items) {
  TRVStyle sheet;
  test::TestData doc(&sheet);
  staged.MoveInto(doc, &sheet);
  items = static_cast<std::size_t>(doc.GetItemCount());
  return WriteRVDocument(doc, sheet);
}

// Puts the right CRC-32 behind every chunk that stands whole in bytes.
void RepairChecksums(std::string& bytes) {
  const auto le32 = [&](std::size_t at) {
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return v;
  };
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::size_t length = le32(at + 4);
    if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4) break;
    const std::uint32_t crc =
        RVChunkCrc(std::string_view(bytes).substr(at, 4), std::string_view(bytes).substr(at + 8, length));
    for (int i = 0; i < 4; ++i) bytes[at + 8 + length + static_cast<std::size_t>(i)] = static_cast<char>(crc >> (8 * i));
    at += 12 + length;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  RepairChecksums(bytes);
  TRVStagedDocument staged;
  try {
    staged = ReadRVDocument(bytes, {&g_images});
  } catch (const ERVFormatError&) {
    return 0;
  }
  const std::size_t loadedItems = staged.Items.size();
  std::size_t items = 0;
  const std::string once = Saved(std::move(staged), items);
  if (items != loadedItems) Broken("the document holds other items than were loaded");
  TRVStagedDocument again;
  try {
    again = ReadRVDocument(once, {&g_images});
  } catch (const ERVFormatError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    Broken("a saved document does not load");
  }
  std::size_t itemsAgain = 0;
  if (Saved(std::move(again), itemsAgain) != once) Broken("save, load, save gives other bytes");
  LayOut(once);
  return 0;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return 0;
}
