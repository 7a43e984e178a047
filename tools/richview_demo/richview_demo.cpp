// quorix-richview-demo FILE: the rich-view component on its own. Shows a
// document of the component's own format (.qrd), an HTML page (.html, .htm)
// or a text file (UTF-8, or UTF-16 with a byte-order mark) in a TRichView: a
// text one paragraph per line, a line that starts with "# " as a heading, an
// empty line as an empty paragraph, a line whose first letter is of a
// right-to-left script read right to left; the window can be resized and scrolled with its vertical
// bar. Text is selected with the mouse and copied with Ctrl+C; Ctrl+F opens
// a find bar below the page (Enter or F3: the next match, Shift+F3: the
// previous one, Escape: closed). With --screenshot it renders the window headless into a PNG file
// instead; with --convert it writes what it would show to another file.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/controls.h"
#include "platform/custom_control.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "richview/control/rich_view.h"
#include "richview/formats/format_error.h"
#include "tools/richview_demo/richview_demo_document.h"

namespace {

using namespace quorix;

// The window's surface (and a screenshot's copy of it) takes four bytes a
// pixel, so its area is bounded as a picture's is: 8K UHD (7680 x 4320) fits,
// 10000 x 10000 (400 MB a copy) does not.
constexpr std::int64_t kMaxWindowPixels = std::int64_t{1} << 25;

struct DemoOptions {
  std::string File;
  int Width = 640;
  int Height = 480;
  int ScrollTo = -1;
  std::string Screenshot;
  std::string Convert;
  tool::TDemoFileKind ConvertKind = tool::TDemoFileKind::Unknown;
};

const char* const kUsage =
    "Usage: quorix-richview-demo FILE [--width N] [--height N] [--scroll-to Y] [--screenshot FILE.png]\n"
    "       quorix-richview-demo FILE --convert OUT\n"
    "       quorix-richview-demo --help | --version\n"
    "Shows a rich document (.qrd), an HTML page (.html, .htm) or a text file\n"
    "(.txt: UTF-8, or UTF-16 with a byte-order mark) in the rich-view control; a\n"
    "file of another name is a document or a page when it starts as one. A text\n"
    "shows one paragraph per line, lines starting with \"# \" as headings, empty\n"
    "lines as empty paragraphs. A page's pictures are read from beside it;\n"
    "remote ones are never fetched.\n"
    "  --width N, --height N  the window's client size (default 640 x 480, at most\n"
    "                         33554432 pixels in all)\n"
    "  --scroll-to Y          scroll the document to pixel Y first\n"
    "  --screenshot FILE      render the window headless, write it as PNG and exit\n"
    "  --convert OUT          write the document to OUT in the format its extension\n"
    "                         names (.qrd, .html, .htm, .txt) and exit\n"
    "  --help, --version      this text, the program's version\n";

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
    if (arg == "--width") {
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
    } else if (arg == "--convert") {
      if (i + 1 >= argc || std::string(argv[i + 1]).empty()) {
        std::fprintf(stderr, "quorix-richview-demo: --convert needs a file name\n");
        return 2;
      }
      options.Convert = argv[++i];
      options.ConvertKind = tool::DemoOutputKind(options.Convert);
      if (options.ConvertKind == tool::TDemoFileKind::Unknown) {
        std::fprintf(stderr, "quorix-richview-demo: cannot write %s: the formats are %s\n", options.Convert.c_str(),
                     tool::DemoOutputExtensions());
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
  if (options.File.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  if (!options.Convert.empty() && !options.Screenshot.empty()) {
    std::fprintf(stderr, "quorix-richview-demo: --convert and --screenshot do not go together\n");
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

// The window: one rich view filling the client area, and below it, while
// it is open, the find bar.
class TDemoForm : public TForm {
 public:
  explicit TDemoForm(const DemoOptions& options)
      : view_(this), findBar_(this), findText_(&findBar_), findNext_(&findBar_), findPrevious_(&findBar_),
        findStatus_(&findBar_) {
    SetCaption(u"quorix-richview-demo");
    SetBounds(100, 100, options.Width, options.Height);
    view_.Name = "rvDemo";
    view_.SetStyle(&document_.Style());
    view_.SetBorderStyle(bsNone);
    findNext_.SetCaption(u"Next");
    findPrevious_.SetCaption(u"Previous");
    findNext_.OnClick = [this](TControl*) { Find(true); };
    findPrevious_.OnClick = [this](TControl*) { Find(false); };
    findText_.OnChange = [this](TControl*) { findStatus_.SetCaption({}); };
    findText_.OnKeyDown = [this](TControl*, int& Key, TShiftState Shift) {
      if (Key == VK_RETURN || Key == VK_F3) {
        Find(!(Key == VK_F3 && Shift.Contains(ssShift)));
        Key = 0;
      } else if (Key == VK_ESCAPE) {
        CloseFindBar();
        Key = 0;
      }
    };
    findBar_.Hide();
    OnShortCut = [this](int Key, TShiftState Shift, bool& Handled) {
      if (Key == 'F' && Shift.Contains(ssCtrl)) {
        OpenFindBar();
        Handled = true;
      } else if (Key == VK_F3 && findBar_.Visible()) {
        Find(!Shift.Contains(ssShift));
        Handled = true;
      }
    };
    OnResize = [this](TControl*) { Arrange(); };
    SetClientSizeTo(options.Width, options.Height);
  }

  // Raises ERichViewError for a document that cannot be read.  // Raises ERichViewError for a document that cannot be read.
  // What was read differently from the file goes to standard error.
  void ShowDocument(std::string_view bytes, tool::TDemoFileKind kind, const std::string& path, int scrollTo) {
    for (const std::string& warning : document_.Open(view_, bytes, kind, path))
      std::fprintf(stderr, "quorix-richview-demo: %s: %s\n", path.c_str(), warning.c_str());
    if (scrollTo >= 0) view_.ScrollTo(scrollTo);
  }

  const TRichView& View() const { return view_; }

 private:
  static constexpr int kFindBarHeight = 32;

  void SetClientSizeTo(int Width, int Height) {
    view_.SetBounds(0, 0, Width, Height);
    Arrange();
  }

  void Arrange() {
    const int bar = findBar_.Visible() ? kFindBarHeight : 0;
    const int w = ClientWidth();
    const int h = ClientHeight();
    if (w <= 0 || h <= 0) return;
    view_.SetBounds(0, 0, w, std::max(h - bar, 0));
    findBar_.SetBounds(0, std::max(h - bar, 0), w, bar);
    findText_.SetBounds(4, 4, 200, 24);
    findNext_.SetBounds(208, 4, 80, 24);
    findPrevious_.SetBounds(292, 4, 80, 24);
    findStatus_.SetBounds(380, 4, std::max(w - 384, 0), 24);
  }

  void OpenFindBar() {
    findBar_.Show();
    Arrange();
    findText_.SelectAll();
    findText_.SetFocus();
  }

  void CloseFindBar() {
    findBar_.Hide();
    findStatus_.SetCaption({});
    Arrange();
    view_.SetFocus();
  }

  void Find(bool Down) {
    const UnicodeString text = findText_.Text();
    if (text.empty()) return;
    TRVSearchOptions options;
    if (Down) options.Include(rvsroDown);
    findStatus_.SetCaption(view_.SearchText(text, options) ? UnicodeString() : UnicodeString(u"not found"));
  }

  tool::TDemoDocument document_;
  TRichView view_;
  TPanel findBar_;
  TEdit findText_;
  TButton findNext_;
  TButton findPrevious_;
  TLabel findStatus_;
};

}  // namespace

int main(int argc, char** argv) {
  DemoOptions options;
  if (const int status = ParseOptions(argc, argv, options)) return status == 1 ? 0 : status;
  std::string bytes;
  if (!tool::ReadDemoFile(options.File, bytes)) return 1;
  const tool::TDemoFileKind kind = tool::DemoInputKind(options.File, bytes);
  const bool convert = !options.Convert.empty();
  const bool screenshot = !options.Screenshot.empty();

  TApplication& application = Application();
  int status = 1;
  try {
    // A screenshot and a conversion need no display.
    const bool offScreen = screenshot || convert;
    application.Initialize(argc, argv, offScreen ? TDisplayUse::OffScreenOnly : TDisplayUse::OnScreen);
    application.Title = u"quorix-richview-demo";
    if (offScreen)
      application.OnException = [](const Exception& e) { std::fprintf(stderr, "quorix-richview-demo: %s\n", e.what()); };
    auto& form = application.CreateForm<TDemoForm>(options);
    try {
      form.ShowDocument(bytes, kind, options.File, options.ScrollTo);
      if (convert) {
        tool::WriteDemoFile(form.View(), options.Convert, options.ConvertKind);
        status = 0;
      }
    } catch (const ERVFormatError& e) {
      std::fprintf(stderr, "quorix-richview-demo: cannot read %s: %s\n", options.File.c_str(), e.what());
      throw TDemoEnd();
    } catch (const ERichViewError& e) {
      std::fprintf(stderr, "quorix-richview-demo: %s\n", e.what());
      throw TDemoEnd();
    }
    if (convert) {
      // Written above.
    } else if (screenshot) {
      form.ShowOffScreen();
      application.ProcessMessages();
      TBitmap shot;
      form.GrabClientArea(shot);
      std::string why;
      if (shot.SaveToPngFile(options.Screenshot, why)) {
        status = 0;
      } else {
        std::fprintf(stderr, "quorix-richview-demo: cannot write %s: %s\n", options.Screenshot.c_str(), why.c_str());
      }
    } else {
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
