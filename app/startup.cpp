#include "app/startup.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/installed_files.h"
#include "app/main_form.h"
#include "app/set_watch.h"
#include "app/window_icon.h"
#include "platform/controls.h"
#include "platform/display.h"
#include "platform/graphics.h"
#include "platform/process_end.h"
#include "platform/translation.h"
#include "smilies/list_risks.h"
#include "smilies/package_builder.h"
#include "smilies/smilies_table.h"

namespace quorix {

namespace {

// A non-negative decimal number of at most nine digits.
bool ParseCount(const std::string& text, int& value) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
  }
  value = std::stoi(text);
  return true;
}

// Whether two folders of the command line are one: the same words, or two
// ways to the same folder.
bool SameFolder(const std::string& a, const std::string& b) {
  namespace fs = std::filesystem;
  // "set", "./set" and "set/" are one way.
  auto words = [](const std::string& path) {
    fs::path normal = fs::path(path).lexically_normal();
    if (!normal.has_filename() && normal.has_relative_path()) normal = normal.parent_path();
    return normal;
  };
  if (words(a) == words(b)) return true;
  std::error_code error;
  return fs::equivalent(a, b, error);
}

// The picture is written to path (resolved already); messages name it as given.
int WriteScreenshot(TfQuorixSmilies& form, const TViewerOptions& options, const std::filesystem::path& path) {
  form.ShowOffScreen();
  Application().RunFor(options.AfterMs);
  TBitmap shot;
  form.GrabClientArea(shot);
  std::string why;
  if (!shot.SaveToPngFile(path.string(), why)) {
    std::fprintf(stderr, "quorix-smilies: cannot write %s: %s\n", QuotePathForMessage(options.ScreenshotPath).c_str(),
                 why.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

bool ParseViewerOptions(int argc, char** argv, TViewerOptions& options, std::string& error) {
  bool afterMsGiven = false;
  bool optionsEnded = false;
  std::string dirOption;
  std::string folderArgument;
  bool folderGiven = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& out) {
      if (i + 1 >= argc) {
        error = arg + " needs a value";
        return false;
      }
      out = argv[++i];
      return true;
    };
    // The folder: any argument that is no option ("./-odd" or one after
    // "--" for a folder whose name starts with "-").
    if (optionsEnded || arg.empty() || arg[0] != '-' || arg == "-") {
      if (folderGiven) {
        error =
            "one folder at most, not both " + QuotePathForMessage(folderArgument) + " and " + QuotePathForMessage(arg);
        return false;
      }
      folderArgument = arg;
      folderGiven = true;
    } else if (arg == "--") {
      optionsEnded = true;
    } else if (arg == "--help" || arg == "-h") {
      options.Help = true;
    } else if (arg == "--version") {
      options.Version = true;
    } else if (arg == "--watch") {
      options.Watch = true;
    } else if (arg == "--dir") {
      if (!value(dirOption)) return false;
    } else if (arg == "--screenshot") {
      if (!value(options.ScreenshotPath)) return false;
      if (options.ScreenshotPath.empty()) {
        error = "--screenshot needs a file name";
        return false;
      }
    } else if (arg == "--group") {
      std::string text;
      if (!value(text)) return false;
      if (!ParseCount(text, options.Group)) {
        error = "--group needs a group number from 0, not " + text;
        return false;
      }
    } else if (arg == "--after-ms") {
      std::string text;
      if (!value(text)) return false;
      if (!ParseCount(text, options.AfterMs)) {
        error = "--after-ms needs a number of milliseconds, not " + text;
        return false;
      }
      afterMsGiven = true;
    } else {
      error = "unknown argument " + arg;
      return false;
    }
  }
  if (folderGiven && !dirOption.empty() && !SameFolder(dirOption, folderArgument)) {
    error = "--dir " + QuotePathForMessage(dirOption) + " and the folder " + QuotePathForMessage(folderArgument) +
            " are two folders; give one";
    return false;
  }
  if (folderGiven && folderArgument.empty()) {
    error = "the folder argument is empty";
    return false;
  }
  options.Directory = dirOption.empty() ? folderArgument : dirOption;
  if (afterMsGiven && options.ScreenshotPath.empty()) {
    error = "--after-ms goes with --screenshot";
    return false;
  }
  if (options.Watch && !options.ScreenshotPath.empty()) {
    error = "--watch keeps the window open; it does not go with --screenshot";
    return false;
  }
  return true;
}

std::string ViewerUsage() {
  return "Usage: quorix-smilies [DIR] [--group N] [--watch | --screenshot FILE.png [--after-ms N]]\n"
         "Shows the smilies set listed in Smilies_serv.txt of DIR, or of the working directory.\n"
         "Where the folder holds no Smilies_serv.txt, the window says so and offers to open one.\n"
         "In the window, Open... (Ctrl+O) or a set's folder dropped on it opens another set.\n"
         "Of a set it cannot show whole, every refresh writes why on standard error, in the\n"
         "words of quorix-smilies-tool check, and the damaged line's tip tells the same.\n"
         "  DIR, --dir DIR       the set's folder: change to DIR first (both ways at once only\n"
         "                       for the same folder); relative paths of the other options are\n"
         "                       taken from where the program starts\n"
         "  --group N            show group N (from 0) after the first refresh, as a tab press does\n"
         "  --watch              refresh by itself when the list, a picture it names or their folder\n"
         "                       changes, or the set's folder is replaced (300 ms after the last\n"
         "                       change), keeping the group you chose\n"
         "  --screenshot FILE    render the window after the first refresh, write it as PNG, exit\n"
         "  --after-ms N         with --screenshot: run the message loop N ms first\n"
         "  --help               this text\n"
         "  --version            the program's version\n";
}

int RunViewer(int argc, char** argv, const TViewerOptions& options) {
  // The user means the paths of the command line from where they stand: the
  // screenshot goes there, not into the set's folder.
  std::filesystem::path screenshotPath;
  if (!options.ScreenshotPath.empty()) {
    std::error_code ec;
    screenshotPath = std::filesystem::absolute(options.ScreenshotPath, ec);
    if (ec) {
      std::fprintf(stderr, "quorix-smilies: cannot place %s: %s\n", QuotePathForMessage(options.ScreenshotPath).c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  if (!options.Directory.empty()) {
    std::error_code ec;
    std::filesystem::current_path(options.Directory, ec);
    if (ec) {
      std::fprintf(stderr, "quorix-smilies: cannot change to %s: %s\n", QuotePathForMessage(options.Directory).c_str(),
                   ec.message().c_str());
      return 1;
    }
  }
  // The window could only show an empty set; this says why.
  if (const std::string why = UnknownCodePageReason(); !why.empty()) {
    std::fprintf(stderr, "quorix-smilies: %s\n", why.c_str());
  }
  const bool screenshot = !options.ScreenshotPath.empty();

  TApplication& application = Application();
  int status = 1;
  try {
    // A screenshot needs no display.
    application.Initialize(argc, argv, screenshot ? TDisplayUse::OffScreenOnly : TDisplayUse::OnScreen);
    application.SetIcon(WindowIconPngs());
    LoadTranslation(InstalledTranslations(), "quorix-smilies", UserLanguages());
    if (screenshot) {
      // Nobody is there to close an error box: errors go to standard error.
      application.OnException = [](const Exception& e) { std::fprintf(stderr, "quorix-smilies: %s\n", e.what()); };
    }
    auto& form = application.CreateForm<TfQuorixSmilies>(options.Directory);
    if (options.Group >= 0) {
      if (options.Group >= GroupCount) {
        std::fprintf(stderr, "quorix-smilies: --group %d: the set has %d group%s (0 to %d)\n%s", options.Group,
                     GroupCount, GroupCount == 1 ? "" : "s", GroupCount - 1, ViewerUsage().c_str());
        application.Finalize();
        return 2;
      }
      DeliverEvent([&form, &options] { form.ChooseGroup(options.Group); });
    }
    if (screenshot) {
      status = WriteScreenshot(form, options, screenshotPath);
      // The picture is written and nothing was shown: the process ends here
      // instead of freeing the form, its page and the pictures on it one by
      // one and then the toolkit. (A window the user closes still goes the
      // ordinary way below: the toolkit hands what it holds on the clipboard
      // over as it goes.) A build that checks for leaks at exit returns
      // from this and tears down as before.
      EndProcessNow(status);
    } else {
      std::unique_ptr<TSetWatch> watch;
      if (options.Watch) watch = std::make_unique<TSetWatch>(form);
      application.Run();
      status = 0;
    }
  } catch (const EDisplayUnavailable& e) {
    std::fprintf(stderr, "quorix-smilies: %s; use --screenshot FILE to draw without one\n", e.what());
  } catch (...) {
    // Shown in the error box (one that is no standard exception at all with an
    // empty message); then the program ends.
    application.HandleException(std::current_exception());
  }
  application.Finalize();
  return status;
}

}  // namespace quorix
