// HTML import and export of the rich-view component against the toolkit's
// QTextDocument on the same page: reading a large real HTML manual
// (LoadHtml against QTextDocument::setHtml), and writing what was read
// (WriteHtml against QTextDocument::toHtml).
//
// The page is the first argument that is not a flag, else Node.js's
// one-page API manual as Debian installs it (nodejs-doc,
// /usr/share/doc/nodejs/api/all.html, 8.4 MB).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QGuiApplication>
#include <QString>
#include <QTextDocument>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/files.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"
#include "richview/styles/rv_style.h"
#include "richview/document/standalone_document.h"

using namespace quorix;

namespace {

std::string page;
std::string folder;

void BM_ReadOurs(benchmark::State& state) {
  for (auto _ : state) {
    TRVStyle style;
    TStandaloneDocument doc(style);
    const THtmlLoadResult result = LoadHtml(page, folder, doc);
    if (!result.Ok) state.SkipWithError(result.Error.c_str());
    benchmark::DoNotOptimize(doc.GetItemCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

void BM_ReadQt(benchmark::State& state) {
  const QString html = QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size()));
  for (auto _ : state) {
    QTextDocument doc;
    doc.setHtml(html);
    benchmark::DoNotOptimize(doc.blockCount());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page.size()));
}

void BM_WriteOurs(benchmark::State& state) {
  TRVStyle style;
  TStandaloneDocument doc(style);
  LoadHtml(page, folder, doc);
  std::size_t bytes = 0;
  for (auto _ : state) {
    std::vector<THtmlPictureFile> pictures;
    const std::string html = WriteHtml(doc, {}, "page_files", pictures);
    bytes = html.size();
    benchmark::DoNotOptimize(html.data());
  }
  state.counters["page_bytes"] = static_cast<double>(bytes);
}

void BM_WriteQt(benchmark::State& state) {
  QTextDocument doc;
  doc.setHtml(QString::fromUtf8(page.data(), static_cast<qsizetype>(page.size())));
  std::size_t bytes = 0;
  for (auto _ : state) {
    // The page as UTF-8, as ours is.
    const QByteArray html = doc.toHtml().toUtf8();
    bytes = static_cast<std::size_t>(html.size());
    benchmark::DoNotOptimize(html.data());
  }
  state.counters["page_bytes"] = static_cast<double>(bytes);
}

BENCHMARK(BM_ReadOurs)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_ReadQt)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WriteOurs)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_WriteQt)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  benchmark::Initialize(&argc, argv);
  std::string path = "/usr/share/doc/nodejs/api/all.html";
  if (argc > 1) path = argv[1];
  if (ReadWholeFile(path, page) != ReadFileResult::Ok) {
    std::fprintf(stderr, "html_bench: %s %s\n", path.c_str(), WhyFileCannotBeRead(path).c_str());
    return 1;
  }
  folder = std::filesystem::path(path).parent_path().string();
  QGuiApplication app(argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
