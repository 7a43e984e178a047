// sheet [DIR] OUT.png [--width N]: the whole set on one picture.

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/commands.h"
#include "tools/contact_sheet.h"
#include "tools/offscreen_application.h"
#include "tools/set_check.h"

namespace quorix::tool {

namespace {

bool ParseWidth(const std::string& text, int& width) {
  if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos) return false;
  width = std::stoi(text);
  return width >= MinSheetWidth && width <= MaxSheetWidth;
}

}  // namespace

int RunSheetCommand(const TCommandArgs& args) {
  int width = DefaultSheetWidth;
  std::vector<std::string> paths;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--width") {
      if (i + 1 >= args.size() || !ParseWidth(args[i + 1], width)) {
        return UsageError("--width needs a number of pixels from " + std::to_string(MinSheetWidth) + " to " +
                          std::to_string(MaxSheetWidth));
      }
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return UsageError("unknown option \"" + arg + "\" for sheet");
    } else {
      paths.push_back(arg);
    }
  }
  if (paths.empty() || paths.size() > 2) return UsageError("sheet takes [DIR] and OUT.png");
  // The picture goes where the command line meant it, before DIR becomes
  // the working directory.
  std::error_code ec;
  const std::filesystem::path out = std::filesystem::absolute(paths.back(), ec);
  if (ec) return ToolFailure("cannot place \"" + paths.back() + "\": " + ec.message());
  paths.pop_back();

  int exitCode = ExitOk;
  if (!EnterSetDirectory("sheet", paths, exitCode)) return exitCode;
  // Started once for the check's measuring and the drawing.
  TOffScreenApplication application;
  // A damaged set has nothing to show: the reasons are those check gives.
  if (!BuildAndReadBack().ReadsBack) return ExitFailure;
  try {
    const TBitmap sheet = DrawContactSheet(width);
    if (!sheet.SaveToPngFile(out.string())) return ToolFailure("cannot write \"" + out.string() + "\"");
  } catch (const std::exception& e) {
    return ToolFailure(std::string("cannot draw the sheet: ") + e.what());
  }
  return ExitOk;
}

}  // namespace quorix::tool
