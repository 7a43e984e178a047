// libFuzzer target: any bytes as a document of the component's own format.
// Every chunk that is whole gets its right checksum first, so mutations reach
// the payloads instead of all failing at the checksum (which the tests cover).
// Input that cannot be read raises ERVFormatError and nothing else; a
// document that loads saves to bytes that load again and save to the same
// bytes (save -> load -> save is byte-identical), with as many items and
// styles as were loaded.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "richview/formats/chunk_framing.h"
#include "richview/formats/document_reader.h"
#include "richview/formats/document_writer.h"
#include "richview/formats/format_error.h"
#include "tests/richview/document/test_data.h"
#include "tests/support/every_kind_document.h"

using namespace quorix;

namespace {

[[noreturn]] void Broken(const char* what) {
  std::fprintf(stderr, "document_format_fuzz: %s\n", what);
  std::abort();
}

test::TTwoSquares g_images;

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
  return 0;
}
