// quorix-richview-demo FILE: the rich-view component on its own. Shows a
// document of the component's own format (.qrd), an HTML page (.html, .htm),
// rich text (.rtf) or a text file in a TRichView: a text one paragraph per
// line with its tabs, an empty line as an empty paragraph, a line whose first
// letter is of a right-to-left script read right to left, and in a Markdown
// text (.md) a line that starts with "# " as a heading; a text saved as text
// gives its bytes back; the window can be resized and scrolled with its vertical
// bar. Its File menu sets up the page, previews and prints; its Edit menu
// copies, selects all and finds. Text is selected with the mouse and copied
// with Ctrl+C; Ctrl+F opens a find bar below the page (Enter or F3: the next match, Shift+F3: the
// previous one, Escape: closed). With --screenshot it renders the window
// headless into a PNG file instead; with --convert it writes what it would
// show to another file; with --pdf it prints it to a PDF file.

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/controls.h"
#include "platform/custom_control.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/menus.h"
#include "platform/text.h"
#include "richview/control/control_data.h"
#include "richview/control/rich_view.h"
#include "richview/document/rv_error.h"
#include "richview/print/print_preview.h"
#include "richview/print/printing.h"
#include "richview/print/rich_view_printing.h"
#include "tools/richview_demo/richview_demo_document.h"
#include "tools/richview_demo/richview_demo_form.h"

namespace {

using namespace quorix;

// The window's surface (and a screenshot's copy of it) takes four bytes a
// pixel, so its area is bounded as a picture's is: 8K UHD (7680 x 4320) fits,
// 10000 x 10000 (400 MB a copy) does not.
constexpr std::int64_t kMaxWindowPixels = std::int64_t{1} << 25;

using tool::DemoOptions;
using tool::TDemoForm;


const char* const kUsage =
    "Usage: quorix-richview-demo FILE [--width N] [--height N] [--scroll-to Y] [--screenshot FILE.png]\n"
    "       quorix-richview-demo [FILE] --edit [--width N] [--height N]\n"
    "       quorix-richview-demo FILE --convert OUT [--codepage N]\n"
    "       quorix-richview-demo FILE --pdf OUT.pdf [--paper A4|Letter|Legal|A5|WxHmm]\n"
    "                            [--landscape] [--margins MM]\n"
    "       quorix-richview-demo FILE --preview-screenshot OUT.png [--zoom page|width|PERCENT]\n"
    "                            [--page N] [page options as for --pdf]\n"
    "       quorix-richview-demo --help | --version\n"
    "Shows a rich document (.qrd), an HTML page (.html, .htm), rich text (.rtf) or\n"
    "a text file (.txt) in the rich-view control; a file of another name is a\n"
    "document, a page or rich text when it starts as one, else a text. A text is\n"
    "UTF-16 or UTF-8 when a byte-order mark says so, UTF-8 when it is UTF-8\n"
    "throughout, else 8-bit text in the code page --codepage names (by default\n"
    "the system's: 1251, or the one QUORIX_CODEPAGE names); bytes that do not\n"
    "decode are said on standard error. It shows one paragraph per line with its\n"
    "tabs, empty lines as empty paragraphs, and nothing in it as markup: saved\n"
    "as .txt it gives the same bytes back, in its encoding, byte-order mark and\n"
    "line ends. A Markdown text (.md, .markdown) shows lines starting with \"# \"\n"
    "as headings; it is read, not written (save it as .txt, .qrd, .html, .rtf).\n"
    "A page's pictures are read from its folder and below it (links that lead\n"
    "out of it are not followed); remote ones are never fetched.\n"
    "  --width N, --height N  the window's client size (default 640 x 480, at most\n"
    "                         33554432 pixels in all)\n"
    "  --scroll-to Y          scroll the document to pixel Y first\n"
    "  --screenshot FILE      render the window headless, write it as PNG and exit\n"
    "  --convert OUT          write the document to OUT in the format its extension\n"
    "                         names (.qrd, .html, .htm, .rtf, .txt) and exit\n"
    "  --codepage N           the code page of a text that is neither marked nor\n"
    "                         UTF-8 (1250 to 1258, 866, 20866 KOI8-R, 932, 936, ...)\n"
    "  --pdf OUT.pdf          print the document to a PDF file and exit; its pages:\n"
    "  --paper NAME           A4 (the default), Letter, Legal, A5, or WIDTHxHEIGHTmm\n"
    "  --landscape            the paper turned on its side\n"
    "  --margins MM           all four margins in millimetres (default 20)\n"
    "  --print                print on the system's default printer without asking\n"
    "                         and exit (the page options as for --pdf)\n"
    "  --preview-screenshot OUT.png  draw the print preview headless into OUT.png\n"
    "  --zoom Z, --page N     the preview's zoom (the whole page, the page's width,\n"
    "                         or 10 to 800 percent of its real size) and page\n"
    "  --edit                 edit the document (also with no file: a new one)\n"
    "  --help, --version      this text, the program's version\n"
    "In the window: the File menu's Page Setup sets the paper, its turn and the\n"
    "margins; Ctrl+P prints with the system's print dialog (all pages or the range\n"
    "chosen there), Ctrl+Shift+P shows the print preview (Page Up, Page Down, Home,\n"
    "End turn its pages; + and - zoom, W fits the page's width, F the whole page;\n"
    "Escape goes back). The Edit menu: Ctrl+C copies, Ctrl+A selects all, Ctrl+F\n"
    "finds (round the document, saying when it passed the end).\n"
    "Editing, the window is a small word processor: File New (Ctrl+N), Open\n"
    "(Ctrl+O), Save (Ctrl+S, to the file it has), Save As (Ctrl+Shift+S: .qrd,\n"
    "HTML, .rtf or .txt by the name's extension); Edit Undo (Ctrl+Z), Redo\n"
    "(Ctrl+Y), Cut (Ctrl+X), Copy, Paste (Ctrl+V; Ctrl+Shift+V as plain text),\n"
    "Insert Picture; Format Bold (Ctrl+B), Italic (Ctrl+I), Underline (Ctrl+U),\n"
    "Align Left (Ctrl+L), Centre (Ctrl+E), Align Right (Ctrl+R), Justify\n"
    "(Ctrl+J); a toolbar with the same. The title shows the file's name, with\n"
    "\"*\" while it has unsaved changes, which are asked about (Save, Discard,\n"
    "Cancel) before the window closes or another file is opened; saving formatted\n"
    "text as .txt asks first. A file that cannot be read opens the editor empty,\n"
    "the reason shown.\n";

bool ParseNumber(const std::string& text, int min, int max, int& value) {
  if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  value = std::stoi(text);
  return value >= min && value <= max;
}

// 0: parsed; otherwise the exit status (1 done: help or version printed, 2 usage error).
int ParseOptions(int argc, char** argv, DemoOptions& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return 1;
    }
    if (arg == "--version") {
      std::printf("quorix-richview-demo %s\n", QUORIX_VERSION);
      return 1;
    }
    auto number = [&](int min, int max, int& value) {
      if (i + 1 >= argc || !ParseNumber(argv[i + 1], min, max, value)) {
        std::fprintf(stderr, "quorix-richview-demo: %s needs a number from %d to %d\n", arg.c_str(), min, max);
        return false;
      }
      ++i;
      return true;
    };
    if (arg == "--edit") {
      options.Edit = true;
    } else if (arg == "--width") {
      if (!number(50, 10000, options.Width)) return 2;
    } else if (arg == "--height") {
      if (!number(50, 10000, options.Height)) return 2;
    } else if (arg == "--scroll-to") {
      if (!number(0, 100000000, options.ScrollTo)) return 2;
    } else if (arg == "--screenshot") {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
        std::fprintf(stderr, "quorix-richview-demo: --screenshot needs a file name\n");
        return 2;
      }
      options.Screenshot = argv[++i];
    } else if (arg == "--pdf") {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
        std::fprintf(stderr, "quorix-richview-demo: --pdf needs a file name\n");
        return 2;
      }
      options.Pdf = argv[++i];
    } else if (arg == "--paper") {
      if (i + 1 >= argc || !RV_ParsePaper(argv[i + 1], options.Page)) {
        std::fprintf(stderr, "quorix-richview-demo: --paper needs A4, Letter, Legal, A5 or WIDTHxHEIGHTmm (10 to 5000)\n");
        return 2;
      }
      ++i;
      options.PageOptions = true;
    } else if (arg == "--print") {
      options.Print = true;
    } else if (arg == "--preview-screenshot") {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
        std::fprintf(stderr, "quorix-richview-demo: --preview-screenshot needs a file name\n");
        return 2;
      }
      options.PreviewShot = argv[++i];
    } else if (arg == "--zoom") {
      const std::string zoom = i + 1 < argc ? argv[i + 1] : "";
      if (zoom == "page") {
        options.Zoom = rvzmFullPage;
        ++i;
      } else if (zoom == "width") {
        options.Zoom = rvzmPageWidth;
        ++i;
      } else {
        if (!number(10, 800, options.ZoomPercent)) return 2;
        options.Zoom = rvzmPercent;
      }
    } else if (arg == "--page") {
      if (!number(1, 1000000, options.PreviewPage)) return 2;
    } else if (arg == "--landscape") {
      options.Page.Landscape = true;
      options.PageOptions = true;
    } else if (arg == "--margins") {
      int mm = 0;
      if (!number(0, 200, mm)) return 2;
      options.Page.SetAllMarginsMM(mm);
      options.PageOptions = true;
    } else if (arg == "--codepage") {
      if (!number(1, 65001, options.CodePage)) return 2;
      if (!IsCodePageSupported(options.CodePage)) {
        std::fprintf(stderr, "quorix-richview-demo: code page %d is not known\n", options.CodePage);
        return 2;
      }
    } else if (arg == "--convert") {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
        std::fprintf(stderr, "quorix-richview-demo: --convert needs a file name\n");
        return 2;
      }
      options.Convert = argv[++i];
      options.ConvertKind = RVOutputFileKind(options.Convert);
      if (options.ConvertKind == tool::TDemoFileKind::Unknown) {
        std::fprintf(stderr, "quorix-richview-demo: cannot write %s: the formats are %s\n", options.Convert.c_str(),
                     RVOutputFileExtensions());
        return 2;
      }
    } else if (!arg.empty() && arg[0] == '-') {
      std::fprintf(stderr, "quorix-richview-demo: unknown option %s\n%s", arg.c_str(), kUsage);
      return 2;
    } else if (options.File.empty()) {
      options.File = arg;
    } else {
      std::fprintf(stderr, "quorix-richview-demo: one file at a time\n%s", kUsage);
      return 2;
    }
  }
  // With no file: a new document to edit; there is nothing to write or draw.
  if (options.File.empty()) {
    if (!options.Convert.empty() || !options.Screenshot.empty() || !options.Pdf.empty() ||
        !options.PreviewShot.empty() || options.Print) {
      std::fprintf(stderr, "quorix-richview-demo: --convert, --screenshot, --pdf, --print and --preview-screenshot need a file\n%s", kUsage);
      return 2;
    }
    options.Edit = true;
  }
  if (!options.Convert.empty() && !options.Screenshot.empty()) {
    std::fprintf(stderr, "quorix-richview-demo: --convert and --screenshot do not go together\n");
    return 2;
  }
  if (int(!options.Convert.empty()) + int(!options.Screenshot.empty()) + int(!options.Pdf.empty()) +
          int(!options.PreviewShot.empty()) + int(options.Print) >
      1) {
    std::fprintf(stderr,
                 "quorix-richview-demo: --pdf, --print and --preview-screenshot go with no other output\n");
    return 2;
  }
  if (options.PageOptions && options.Pdf.empty() && options.PreviewShot.empty() && !options.Print) {
    std::fprintf(stderr,
                 "quorix-richview-demo: --paper, --landscape and --margins go with --pdf or --preview-screenshot\n");
    return 2;
  }
  if (std::int64_t{options.Width} * options.Height > kMaxWindowPixels) {
    std::fprintf(stderr, "quorix-richview-demo: a window of %d x %d pixels is larger than the %lld pixels allowed\n",
                 options.Width, options.Height, static_cast<long long>(kMaxWindowPixels));
    return 2;
  }
  return 0;
}

// Ends the program with status 1 once the reason is on standard error.
struct TDemoEnd {};


}  // namespace

int main(int argc, char** argv) {
  // A write past the user's file size limit (ulimit -f) then fails with a
  // reason the program reports, and the new file beside the output is
  // removed, instead of the signal ending the program with the file left.
  std::signal(SIGXFSZ, SIG_IGN);
  DemoOptions options;
  if (const int status = ParseOptions(argc, argv, options)) return status == 1 ? 0 : status;
  const bool convert = !options.Convert.empty();
  const bool screenshot = !options.Screenshot.empty();
  const bool pdf = !options.Pdf.empty();
  const bool previewShot = !options.PreviewShot.empty();
  const bool print = options.Print;

  TApplication& application = Application();
  int status = 1;
  // Off screen an error is said on standard error, and a picture drawn
  // while one happened is not the picture asked for: it is not written.
  bool failedWhileDrawing = false;
  try {
    // A screenshot and a conversion need no display.
    const bool offScreen = screenshot || convert || pdf || previewShot || print;
    application.Initialize(argc, argv, offScreen ? TDisplayUse::OffScreenOnly : TDisplayUse::OnScreen);
    application.Title = u"quorix-richview-demo";
    if (offScreen)
      application.OnException = [&failedWhileDrawing](const Exception& e) {
        failedWhileDrawing = true;
        std::fprintf(stderr, "quorix-richview-demo: %s\n", e.what());
      };
    auto& form = application.CreateForm<TDemoForm>(options);
    // A file that cannot be read ends a run that only writes or draws it;
    // a window, and the editor, open empty instead and say why.
    std::string unread;
    if (options.File.empty()) {
      form.ShowEmptyDocument();
    } else {
      try {
        form.OpenFile(options.File, options.ScrollTo);
      } catch (const ERichViewError& e) {
        std::fprintf(stderr, "quorix-richview-demo: %s\n", e.what());
        if (convert || pdf || print || (offScreen && !options.Edit)) throw TDemoEnd();
        unread = e.what();
        form.ShowEmptyDocument();
      }
    }
    try {
      if (convert) {
        tool::WriteDemoFile(form.View(), options.Convert, options.ConvertKind, form.TextForm());
        status = 0;
      }
      if (pdf) {
        const std::string title = std::filesystem::path(options.File).stem().string();
        std::string why;
        if (!RV_SaveAsPdf(form.View().RVData(), options.Page, options.Pdf, Utf8ToUtf16(title), why)) {
          std::fprintf(stderr, "quorix-richview-demo: cannot write %s: %s\n", options.Pdf.c_str(), why.c_str());
          throw TDemoEnd();
        }
        status = 0;
      }
      if (print) {
        if (!RV_PrintOnDefaultPrinter(form.View(), options.Page, Utf8ToUtf16(std::filesystem::path(options.File).stem().string()))) {
          std::fprintf(stderr, "quorix-richview-demo: no printer to print on, or the printer failed\n");
          throw TDemoEnd();
        }
        status = 0;
      }
    } catch (const ERichViewError& e) {
      std::fprintf(stderr, "quorix-richview-demo: %s\n", e.what());
      throw TDemoEnd();
    }
    if (convert || pdf || print) {
      // Written above.
    } else if (screenshot || previewShot) {
      form.ShowOffScreen();
      if (previewShot) {
        form.ShowPreview();
        if (options.Zoom == rvzmPercent)
          form.Preview().SetZoomPercent(options.ZoomPercent);
        else
          form.Preview().SetZoomMode(options.Zoom);
        form.Preview().SetPageNo(options.PreviewPage);
      }
      application.ProcessMessages();
      TBitmap shot;
      form.GrabClientArea(shot);
      std::string why;
      const std::string& out = previewShot ? options.PreviewShot : options.Screenshot;
      if (failedWhileDrawing) {
        // Said above.
      } else if (shot.SaveToPngFile(out, why)) {
        status = 0;
      } else {
        std::fprintf(stderr, "quorix-richview-demo: cannot write %s: %s\n", out.c_str(), why.c_str());
      }
    } else {
      if (!unread.empty()) {
        // Shown over the window, which is up first.
        form.Show();
        application.ProcessMessages();
        application.HandleException(std::make_exception_ptr(ERichViewError(unread)));
      }
      application.Run();
      status = 0;
    }
  } catch (const TDemoEnd&) {
    // Said on standard error already.
  } catch (const EDisplayUnavailable& e) {
    std::fprintf(stderr, "quorix-richview-demo: %s; use --screenshot FILE.png to draw without one\n", e.what());
  } catch (...) {
    application.HandleException(std::current_exception());
  }
  application.Finalize();
  return status;
}
