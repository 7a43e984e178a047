// sheet [DIR] OUT.png [--width N]: the whole set on one picture.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "contact_sheet/contact_sheet.h"
#include "platform/offscreen_application.h"
#include "platform/text.h"
#include "smilies/list_file.h"
#include "smilies/package_builder.h"
#include "tools/smilies_tool/commands.h"
#include "tools/smilies_tool/set_check.h"

namespace quorix::tool {

namespace fs = std::filesystem;

namespace {

bool ParseWidth(const std::string& text, int& width) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  width = std::stoi(text);
  return width >= MinSheetWidth && width <= MaxSheetWidth;
}

bool EndsInPng(const std::string& path) {
  const std::string name = fs::path(path).filename().string();
  if (name.size() <= 4) return false;
  return AsciiLowerCase(name.substr(name.size() - 4)) == ".png";
}

bool StartsAsPng(const fs::path& file) {
  static constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
  char head[8] = {};
  // Only a regular file is opened: a FIFO of that name would wait for a writer.
  std::error_code ec;
  if (!fs::is_regular_file(file, ec)) return false;
  std::ifstream in(file, std::ios::binary);
  return in.read(head, sizeof head) && std::equal(head, head + sizeof head, kSignature);
}

// A forgotten OUT.png must not cost the set or anything else: the sheet only
// ever replaces a file that is a PNG already and is not one of the set's own.
// Empty when the sheet may be written at out.
std::string WhyNotWritable(const fs::path& out, const TSmiliesBuildReport& report) {
  std::error_code ec;
  if (!fs::exists(out, ec)) return {};
  const std::string shown = QuotePathForMessage(out.string());
  if (fs::is_directory(out, ec)) return shown + " is a folder";
  auto same = [&](const std::string& file) { return fs::equivalent(out, file, ec); };
  if (same(SmiliesListFileName)) return shown + " is the set's list file; it is not overwritten";
  for (const std::string& picture : report.PictureFiles) {
    if (same(picture)) return shown + " is the set's picture " + QuotePathForMessage(picture) + "; it is not overwritten";
  }
  if (!StartsAsPng(out)) return shown + " exists and is not a PNG picture; it is not overwritten";
  return {};
}

void WarnAboutWidth(const std::string& listName, const TSmiliesBuildReport& report, const TSheetFit& fit, int width, bool widthGiven,
                    int widened) {
  const std::size_t k = static_cast<std::size_t>(fit.Smiley);
  const bool named = k < report.Pictures.size();
  const std::string where = named ? listName + ":" + std::to_string(report.Pictures[k].LineNo)
                                  : std::string(ToolName);
  const std::string what = named ? "picture " + report.Pictures[k].Name : "a smiley";
  std::fprintf(stderr, "%s: warning: %s needs a sheet %d pixels wide, wider than %s %d; the sheet is drawn %d pixels wide%s\n",
               where.c_str(), what.c_str(), fit.Width, widthGiven ? "--width" : "the default width", width, widened,
               widened < fit.Width ? ", the most a sheet can be, so the smiley is cut" : "");
}

}  // namespace

int RunSheetCommand(const TCommandArgs& args) {
  int width = DefaultSheetWidth;
  bool widthGiven = false;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--width") {
      if (i + 1 >= args.size() || !ParseWidth(args[i + 1], width)) {
        return UsageError("--width needs a number of pixels from " + std::to_string(MinSheetWidth) + " to " +
                          std::to_string(MaxSheetWidth));
      }
      widthGiven = true;
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option \"" + arg + "\" for sheet");
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.empty() || paths.size() > 2) return UsageError("sheet takes [DIR] and OUT.png");
  std::error_code ec;
  if (paths.size() == 1 && fs::is_directory(paths.back(), ec)) {
    return UsageError("the output file OUT.png is missing after the folder " + QuotePathForMessage(paths.back()));
  }
  if (!EndsInPng(paths.back())) return UsageError("the output file must end in .png: " + QuotePathForMessage(paths.back()));
  // The picture goes where the command line meant it, before DIR becomes
  // the working directory.
  const fs::path out = fs::absolute(paths.back(), ec);
  if (ec) return ToolFailure("cannot place " + QuotePathForMessage(paths.back()) + ": " + ec.message());
  paths.pop_back();

  int exitCode = ExitOk;
  std::string listName;
  if (!EnterSetDirectory("sheet", paths, listName, exitCode)) return exitCode;
  // Started once for the check's measuring and the drawing.
  TOffScreenApplication application;
  // A damaged set has nothing to show: the reasons are those check gives.
  const TSetOutcome outcome = BuildAndReadBack(listName);
  if (!outcome.ReadsBack) return ExitFailure;
  if (const std::string why = WhyNotWritable(out, outcome.Report); !why.empty()) return ToolFailure(why);
  try {
    // A sheet narrower than a smiley would cut it without a word: it grows
    // to the widest one instead, and says so.
    const TSheetFit fit = LeastSheetWidth();
    if (fit.Width > width) {
      const int widened = std::min(fit.Width, MaxSheetWidth);
      WarnAboutWidth(outcome.ListName, outcome.Report, fit, width, widthGiven, widened);
      width = widened;
    }
    const TBitmap sheet = DrawContactSheet(width);
    std::string why;
    if (!sheet.SaveToPngFile(out.string(), why)) return ToolFailure("cannot write " + QuotePathForMessage(out.string()) + ": " + why);
  } catch (const std::exception& e) {
    return ToolFailure(std::string("cannot draw the sheet: ") + e.what());
  }
  return ExitOk;
}

}  // namespace quorix::tool
