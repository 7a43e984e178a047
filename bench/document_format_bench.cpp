// Saving and loading a large document in the component's own format: the
// megabyte of text the layout benchmarks share (10000 paragraphs of 100
// letters, UTF-16 in the document, so two megabytes of item text) with a
// picture after every hundredth paragraph (GIF, JPEG and bitmap in turn).
// Throughput is of the file's bytes. The floor beside it: the CRC-32 of
// the same bytes, which every chunk pays once on each way, and copying them.

#include <benchmark/benchmark.h>

#include <zlib.h>

#include <cstring>
#include <memory>
#include <string>

#include "bench/bench_text.h"
#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "richview/document/picture_items.h"
#include "richview/document/text_item.h"
#include "richview/formats/document_reader.h"
#include "richview/formats/document_writer.h"
#include "tests/richview/document/test_data.h"
#include "tests/support/every_kind_document.h"

namespace {

using namespace quorix;

// 10000 paragraphs of 100 code units make a million code units of text.
constexpr int kParagraphs = 10000;
constexpr int kParagraphLength = 100;

// The bitmap shades red with x (0 to 248), green with y (0 to 230) and blue with n, so each one
// differs.
std::unique_ptr<TGraphic> Picture(int n) {
  // Built once on the first call and shared by every later one.
  static const std::string gif = test::EveryKindGifBytes();
  static const std::string jpeg = test::EveryKindJpegBytes();
  TMemoryStream gifStream = TMemoryStream::View(gif);
  TMemoryStream jpegStream = TMemoryStream::View(jpeg);
  // n % 3 picks the kind: 0 gives a GIF, 1 a JPEG and 2 a bitmap.
  switch (n % 3) {
    case 0: {
      auto picture = std::make_unique<TGIFImage>();
      picture->LoadFromStream(gifStream);
      return picture;
    }
    case 1: {
      auto picture = std::make_unique<TJPEGImage>();
      picture->LoadFromStream(jpegStream);
      return picture;
    }
    default: {
      auto picture = std::make_unique<TBitmap>(32, 24);
      for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 32; ++x) picture->Scanline(y)[x] = PixelFromColor(RGB(x * 8, y * 10, n & 0xFF));
      return picture;
    }
  }
}

// The bytes are written once here, then serve as the input of every load and as the byte count of
// every benchmark.
struct TLargeDocument {
  TLargeDocument() {
    const auto paragraphs = bench::MakeParagraphs(kParagraphs, kParagraphLength);
    for (int p = 0; p < kParagraphs; ++p) {
      auto item = RichViewTextItemClass(&data);
      item->ParaNo = 0;
      item->ItemOptions.Include(rvioUnicode);
      data.AddItem(paragraphs[static_cast<std::size_t>(p)], std::move(item));
      // True after paragraphs 99, 199 and so on, so 100 pictures in all, numbered 0 to 99 and so
      // cycling through the three kinds.
      if (p % 100 == 99) {
        auto picture = std::make_unique<TRVGraphicItemInfo>(&data, Picture(p / 100), rvvaMiddle);
        picture->ParaNo = -1;
        data.AddItemR("picture", std::move(picture));
      }
    }
    bytes = WriteRVDocument(data, sheet);
  }
  // Declared before data, so it is constructed first and its address is already valid when data
  // takes it.
  TRVStyle sheet;
  test::TestData data{&sheet};
  std::string bytes;
};

const TLargeDocument& Large() {
  // Built on the first call, before any benchmark loop starts, so building it is never timed.
  static const TLargeDocument doc;
  return doc;
}

void BM_SaveDocument(benchmark::State& state) {
  const TLargeDocument& doc = Large();
  for (auto _ : state) benchmark::DoNotOptimize(WriteRVDocument(doc.data, doc.sheet));
  // Counts the size of the one file written at construction for every iteration.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.bytes.size()));
  state.counters["file_bytes"] = static_cast<double>(doc.bytes.size());
}

void BM_LoadDocument(benchmark::State& state) {
  const TLargeDocument& doc = Large();
  for (auto _ : state) {
    // A fresh style and document in each iteration, so building and freeing them are timed along
    // with the read.
    TRVStyle sheet;
    test::TestData data(&sheet);
    ReadRVDocument(doc.bytes).MoveInto(data, &sheet);
    benchmark::DoNotOptimize(data.GetItemCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * doc.bytes.size()));
}

void BM_FloorCrc32(benchmark::State& state) {
  const std::string& bytes = Large().bytes;
  for (auto _ : state)
    benchmark::DoNotOptimize(crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_FloorCopy(benchmark::State& state) {
  const std::string& bytes = Large().bytes;
  for (auto _ : state) {
    // Each copy allocates and frees a buffer of the file's size inside the timed loop.
    std::string copy(bytes);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorCrc32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FloorCopy)->Unit(benchmark::kMillisecond);

}  // namespace

// Supplies main, which runs the four benchmarks registered above.
BENCHMARK_MAIN();
