// Rich text import and export against our HTML import and export of the
// same document: a large generated document (paragraphs of Latin and
// Cyrillic text in a dozen styles, links, tabs, line breaks, and a PNG and
// a JPEG picture every 50 paragraphs) written as RTF (WriteRtf) and as an
// HTML page with its pictures inline (WriteHtml), and each read back
// (LoadRtf, LoadHtml). Figures are bytes of the format per second.
//
// The first argument that is not a flag is the number of paragraphs
// (default 60000, about 30 MB of RTF).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "pictures/jpeg_image.h"
#include "platform/graphics.h"
#include "platform/streams.h"
#include "richview/document/picture_items.h"
#include "richview/document/tab_item.h"
#include "richview/document/text_item.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"
#include "richview/formats/rtf_reader.h"
#include "richview/formats/rtf_writer.h"
#include "richview/styles/rv_style.h"
#include "tests/support/every_kind_document.h"
#include "richview/document/standalone_document.h"

using namespace quorix;

namespace {

// The paragraph count, replaced in main by the first argument left after the benchmark library
// takes its own flags; a value that is not a number or is below 1 becomes 1.
int paragraphs = 60000;
std::unique_ptr<TRVStyle> sheet;
std::unique_ptr<TStandaloneDocument> document;
// Written once in main before any benchmark runs; the readers parse these strings, and all four
// benchmarks take their byte counts from these sizes.
std::string rtf, html;

void BuildDocument() {
  sheet = std::make_unique<TRVStyle>();
  document = std::make_unique<TStandaloneDocument>(*sheet);
  // The text calls use style 1 + i % 12, so they count on these twelve styles landing at indices 1
  // to 12, after style 0, which the line breaks use.
  for (int i = 0; i < 12; ++i) {
    TFontInfo& f = sheet->TextStyles.Add();
    f.FontName = i % 3 == 0 ? u"Courier New" : i % 3 == 1 ? u"Times New Roman" : u"Arial";
    f.Size = 9 + i;
    // The low three bits of i pick bold, italic and underline, so i from 0 to 7 covers all eight
    // combinations.
    if (i & 1) f.Style.Include(fsBold);
    if (i & 2) f.Style.Include(fsItalic);
    if (i & 4) f.Style.Include(fsUnderline);
    // Each part stays within 0 to 255 for i below 12; for example, i = 11 gives RGB(220, 35, 77).
    f.Color = RGB(i * 20, 255 - i * 20, i * 7);
    if (i == 5) f.BackColor = RGB(255, 255, 0);
  }
  TFontInfo& link = sheet->TextStyles.Add();
  link.Jump = true;
  link.Color = RGB(0, 0, 255);
  // The index of the link style just added, used for every link item below.
  const int linkNo = sheet->TextStyles.Count() - 1;
  for (int i = 0; i < 4; ++i) {
    TParaInfo& p = sheet->ParaStyles.Add();
    p.Alignment = static_cast<TRVAlignment>(i);
    p.LeftIndent = 10 * i;
    p.SpaceAfter = 4;
  }
  // A 64 by 48 gradient; the largest parts are 63 * 4 = 252, 47 * 5 = 235 and (63 ^ 0) * 4 = 252,
  // all within a byte.
  TBitmap bitmap(64, 48);
  for (int y = 0; y < 48; ++y)
    for (int x = 0; x < 64; ++x) bitmap.Scanline(y)[x] = PixelFromColor(RGB(x * 4, y * 5, (x ^ y) * 4));
  // Both pictures are encoded once, and each picture item decodes a fresh image from these bytes.
  const std::string png = EncodePngFile(bitmap);
  const std::string jpeg = test::EveryKindJpegBytes();
  auto text = [&](std::u16string_view s, int style, int para) {
    auto item = RichViewTextItemClass(document.get());
    item->StyleNo = style;
    item->ParaNo = para;
    item->ItemOptions.Include(rvioUnicode);
    document->AddItem(UnicodeString(s), std::move(item));
  };
  for (int i = 0; i < paragraphs; ++i) {
    // The paragraph styles are taken in turn; only an item that opens a paragraph, or a line
    // break, gets a style number here, and the rest get -1.
    const int para = i % sheet->ParaStyles.Count();
    text(u"The quick brown fox jumps over the lazy dog, again and again; ", 1 + i % 12, para);
    // The offset of 5 gives this sentence a different style from the first one: for i = 0 the
    // styles are 1 and 6.
    text(u"\u0421\u044A\u0435\u0448\u044C \u0436\u0435 \u0435\u0449\u0451 \u044D\u0442\u0438\u0445 "
         u"\u043C\u044F\u0433\u043A\u0438\u0445 \u0431\u0443\u043B\u043E\u043A. ",
         1 + (i + 5) % 12, -1);
    auto tab = std::make_unique<TRVTabItemInfo>(document.get());
    tab->ParaNo = -1;
    document->AddItem({}, std::move(tab));
    auto item = RichViewTextItemClass(document.get());
    item->StyleNo = linkNo;
    item->ParaNo = -1;
    item->ItemOptions.Include(rvioUnicode);
    // The link target goes in the item's tag, a different one for each paragraph.
    item->Tag = TRVTag::FromString("https://example.org/page/" + std::to_string(i));
    document->AddItem(u"a link", std::move(item));
    // Paragraphs 0, 7, 14 and so on get a line break item.
    if (i % 7 == 0) {
      auto br = RichViewTextItemClass(document.get());
      br->StyleNo = 0;
      br->ParaNo = para;
      br->SetBR(true);
      br->ItemOptions.Include(rvioUnicode);
      document->AddItem(u"after a line break", std::move(br));
    }
    // With 60000 paragraphs, this adds 1200 pictures: a PNG at 0, 100, 200 and so on, and a JPEG
    // at 50, 150 and so on.
    if (i % 50 == 0) {
      std::unique_ptr<TGraphic> image;
      if (i % 100 == 0) {
        auto b = std::make_unique<TBitmap>();
        TMemoryStream stream(png);
        b->LoadFromStream(stream);
        image = std::move(b);
      } else {
        auto j = std::make_unique<TJPEGImage>();
        TMemoryStream stream(jpeg);
        j->LoadFromStream(stream);
        image = std::move(j);
      }
      auto picture = std::make_unique<TRVGraphicItemInfo>(document.get(), std::move(image), rvvaBaseline);
      picture->ParaNo = -1;
      document->AddItem({}, std::move(picture));
    }
  }
}

void BM_WriteRtf(benchmark::State& state) {
  for (auto _ : state) {
    const std::string out = WriteRtf(*document);
    benchmark::DoNotOptimize(out.data());
  }
  // Uses the size from main rather than out.size(), so it assumes each write gives output of the
  // same length.
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}

void BM_ReadRtf(benchmark::State& state) {
  for (auto _ : state) {
    // A new style sheet and document each time keep the loads from piling into one document; the
    // style is declared first because the document refers to it.
    TRVStyle style;
    TStandaloneDocument doc(style);
    const TRtfLoadResult result = LoadRtf(rtf, doc);
    // A failed load is reported as the benchmark's error instead of being timed.
    if (!result.Ok) state.SkipWithError(result.Error.c_str());
    benchmark::DoNotOptimize(doc.GetItemCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * rtf.size()));
}

void BM_WriteHtml(benchmark::State& state) {
  THtmlSaveOptions options;
  // Pictures are put inline in the page, so they are part of the HTML that is timed and measured.
  options.InlinePictures = true;
  for (auto _ : state) {
    std::vector<THtmlPictureFile> pictures;
    const std::string out = WriteHtml(*document, options, "files", pictures);
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

void BM_ReadHtml(benchmark::State& state) {
  for (auto _ : state) {
    TRVStyle style;
    TStandaloneDocument doc(style);
    const THtmlLoadResult result = LoadHtml(html, ".", doc);
    if (!result.Ok) state.SkipWithError(result.Error.c_str());
    benchmark::DoNotOptimize(doc.GetItemCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * html.size()));
}

// Each benchmark runs for at least 2 seconds and reports in milliseconds.
BENCHMARK(BM_WriteRtf)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ReadRtf)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WriteHtml)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ReadHtml)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  // The last argument of 0 keeps any platform already set in the environment.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  // Called after Initialize, which has already taken the benchmark flags out of argv.
  if (argc > 1) paragraphs = std::max(1, std::atoi(argv[1]));
  QGuiApplication app(argc, argv);
  BuildDocument();
  rtf = WriteRtf(*document);
  THtmlSaveOptions options;
  options.InlinePictures = true;
  std::vector<THtmlPictureFile> pictures;
  html = WriteHtml(*document, options, "files", pictures);
  std::fprintf(stderr, "rtf_bench: %d paragraphs, %d items; RTF %.1f MB, HTML %.1f MB\n", paragraphs,
               document->GetItemCount(), rtf.size() / 1e6, html.size() / 1e6);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  // The document is destroyed before the sheet it was built on, and both go while the application
  // still exists.
  document.reset();
  sheet.reset();
  return 0;
}
