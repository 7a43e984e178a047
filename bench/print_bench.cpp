// Printing a long document to PDF: about a thousand A4 pages of text laid out
// and written by the rich-view component (pagination at 600 ppi, each page
// drawn and handed to Qt's PDF writer before the next), beside the same
// paragraphs printed by QTextDocument::print to a QPdfWriter.
//
// Not a Google Benchmark loop: a print of a thousand pages takes seconds,
// so the two sides run in alternating rounds (ours, Qt, ours, Qt, ...) and
// the medians of their processor times are compared. Memory: the peak
// resident size while the pages are written, above what the laid-out
// document itself holds, for documents of 250 and 1000 pages; pages drawn
// one at a time keep it from growing with the page count.
//
// Usage: print_bench [ROUNDS]   (default 3)
//        print_bench --memory ours|qt PAGES
//          prints a document of about PAGES pages once in this fresh process
//          and reports its peak resident size, and the peak above the
//          document before it was laid out; scripts run it for 250 and 1000.

#include <QApplication>
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/graphics.h"
#include "platform/page_canvas.h"
#include "richview/document/text_item.h"
#include "richview/print/printing.h"
#include "richview/styles/rv_style.h"

using namespace quorix;

namespace {

constexpr int kParagraphsPerPage = 18;

// A paragraph of about 330 characters of plain words, different each time.
std::string Paragraph(int n) {
  static const char* const words[] = {"printing", "pages", "of", "a", "document", "laid", "out", "again",
                                      "at", "the", "device", "resolution", "lines", "never", "split", "between"};
  std::string text;
  unsigned seed = static_cast<unsigned>(n) * 2654435761u;
  while (text.size() < 330) {
    seed = seed * 1103515245u + 12345u;
    if (!text.empty()) text += ' ';
    text += words[(seed >> 16) % std::size(words)];
  }
  text += '.';
  return text;
}

class TPrintedDocument : public TCustomRVFormattedData {
 public:
  TPrintedDocument() {
    Style.TextStyles[0].FontName = u"Arial";
    Style.TextStyles[0].Size = 10;
  }
  ~TPrintedDocument() override { Clear(); }
  TRVStyle Style;
  TRVStyle* GetRVStyle() const override { return const_cast<TRVStyle*>(&Style); }
  TRVOptions GetOptions() const override { return {rvoFastFormatting}; }
  TRVFlags GetFlags() const override { return {rvflTrim, rvflRoot}; }
  void SetFlags(TRVFlags) override {}
};

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

long StatusKB(const char* field) {
  std::ifstream in("/proc/self/status");
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(field, 0) == 0) return std::atol(line.c_str() + std::string(field).size());
  }
  return -1;
}

// Lets the peak resident size start again from the current one.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

struct Result {
  double Seconds = 0;
  int Pages = 0;
  long LayoutAboveKB = 0;  // the peak while laying out and writing, above the document alone
  long PeakAboveKB = 0;    // the peak while writing the pages, above the resident size before
};

// The pages a PDF file holds: its page objects.
int PdfPages(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  int pages = 0;
  for (std::size_t at = bytes.find("/Type /Page"); at != std::string::npos; at = bytes.find("/Type /Page", at + 1)) {
    if (at + 11 >= bytes.size() || bytes[at + 11] != 's') ++pages;
  }
  return pages;
}

Result PrintOurs(int paragraphs, const std::string& path) {
  TPrintedDocument doc;
  for (int i = 0; i < paragraphs; ++i) {
    auto item = std::make_unique<TRVTextItemInfo>(&doc);
    item->StyleNo = 0;
    item->ParaNo = 0;
    item->ItemOptions.Include(rvioUnicode);
    doc.AddItem(Utf8ToUtf16(Paragraph(i)), std::move(item));
  }
  TRVPageSetup setup;
  Result r;
  ResetPeak();
  const long document = StatusKB("VmRSS:");
  const double start = CpuSeconds();
  std::string bytes;
  const std::unique_ptr<TPageCanvas> canvas = CreatePdfCanvas(bytes, RV_PageFormatOf(setup, u"Bench"));
  TRVPrintData data(doc);
  data.Paginate(setup, *canvas, canvas->PageWidth(), canvas->PageHeight());
  r.Pages = data.PageCount();
  ResetPeak();
  const long before = StatusKB("VmRSS:");
  std::string why;
  if (!RV_PrintPages(data, *canvas, u"Bench") || !WriteWholeFile(path, bytes, why))
    std::fprintf(stderr, "print_bench: writing %s failed\n", path.c_str());
  r.PeakAboveKB = StatusKB("VmHWM:") - before;
  r.Seconds = CpuSeconds() - start;
  r.LayoutAboveKB = StatusKB("VmHWM:") - document;
  return r;
}

Result PrintQt(int paragraphs, const std::string& path) {
  QString text;
  for (int i = 0; i < paragraphs; ++i) {
    if (i > 0) text += QChar(u'\n');
    text += QString::fromStdString(Paragraph(i));
  }
  QTextDocument doc;
  doc.setDefaultFont(QFont("Liberation Sans", 10));
  doc.setPlainText(text);
  Result r;
  const double start = CpuSeconds();
  QPdfWriter writer(QString::fromStdString(path));
  writer.setResolution(600);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(20, 20, 20, 20),
                                   QPageLayout::Millimeter));
  ResetPeak();
  const long before = StatusKB("VmRSS:");
  doc.print(&writer);
  r.PeakAboveKB = StatusKB("VmHWM:") - before;
  r.LayoutAboveKB = r.PeakAboveKB;  // QTextDocument::print lays out a copy of the document as it prints
  r.Seconds = CpuSeconds() - start;
  r.Pages = PdfPages(path);
  return r;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc == 4 && std::string(argv[1]) == "--memory") {
    const bool oursSide = std::string(argv[2]) == "ours";
    const int pages = std::max(1, std::atoi(argv[3]));
    const std::string path = std::filesystem::temp_directory_path().string() + "/print_bench_memory.pdf";
    const Result r = oursSide ? PrintOurs(pages * kParagraphsPerPage, path) : PrintQt(pages * kParagraphsPerPage, path);
    std::printf("%s %d: %d pages, peak %ld KB, above the document %ld KB, writing alone %ld KB\n", argv[2], pages,
                PdfPages(path), StatusKB("VmHWM:"), r.LayoutAboveKB, r.PeakAboveKB);
    std::filesystem::remove(path);
    return 0;
  }
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
  const std::string dir = std::filesystem::temp_directory_path().string();
  const std::string ours = dir + "/print_bench_ours.pdf", qt = dir + "/print_bench_qt.pdf";
  const int paragraphs = 1000 * kParagraphsPerPage;

  std::vector<double> oursTimes, qtTimes;
  Result o, q;
  for (int round = 0; round < rounds; ++round) {
    o = PrintOurs(paragraphs, ours);
    o.Pages = PdfPages(ours);
    q = PrintQt(paragraphs, qt);
    oursTimes.push_back(o.Seconds);
    qtTimes.push_back(q.Seconds);
    std::printf("round %d: ours %.2f s (%d pages), Qt %.2f s (%d pages)\n", round + 1, o.Seconds, o.Pages,
                q.Seconds, q.Pages);
  }
  std::printf("\nMedian CPU time over %d alternating rounds, %d paragraphs\n", rounds, paragraphs);
  std::printf("  ours  %.2f s  %d pages  %.1f ms a page  %ld KB file\n", Median(oursTimes), o.Pages,
              Median(oursTimes) * 1000 / std::max(o.Pages, 1), static_cast<long>(std::filesystem::file_size(ours) / 1024));
  std::printf("  Qt    %.2f s  %d pages  %.1f ms a page  %ld KB file\n", Median(qtTimes), q.Pages,
              Median(qtTimes) * 1000 / std::max(q.Pages, 1), static_cast<long>(std::filesystem::file_size(qt) / 1024));
  std::printf("  ratio ours / Qt %.2f\n", Median(oursTimes) / Median(qtTimes));

  std::filesystem::remove(ours);
  std::filesystem::remove(qt);
  return 0;
}
