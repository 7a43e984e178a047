// libFuzzer target: any bytes as the "theme" file of a chat-client theme
// folder holding a few pictures (PNG, GIF, JPEG, one too wide for a panel,
// one that does not load, an SVG drawing, an empty file, a folder), imported
// with import-theme as the tool runs it. Then:
// - a set it writes passes check (warnings only) with the counts it printed;
// - when it refuses, it says why in one message of the tool's and writes
//   nothing;
// - every warning names the theme file, and a line inside it when it names one.

#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/set_fixtures.h"
#include "fuzz/tool_output.h"
#include "tests/support/temp_dir.h"
#include "theme_import/chat_theme.h"
#include "tools/smilies_tool/commands.h"

using namespace quorix;

namespace {

namespace fs = std::filesystem;

using fuzz::Require;

// Made once; removed when the process ends.
struct TThemeRoot : test::TempDir {
  TThemeRoot() {
    fuzz::WriteThemeFolder(*this, "theme");
    // A runtime folder of its own, or the toolkit says on standard error
    // that it made one up.
    const fs::path runtime = Path() / "runtime";
    fs::create_directory(runtime);
    fs::permissions(runtime, fs::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  }
};

const test::TempDir& Root() {
  static const TThemeRoot root;
  return root;
}

// The lines of what a command wrote on standard error.
std::vector<std::string_view> Lines(const fuzz::TToolOutput& output) {
  std::vector<std::string_view> lines;
  std::string_view text = output.Err;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    Require(end != std::string_view::npos, output);  // every message ends its line
    lines.push_back(text.substr(0, end));
    text.remove_prefix(end + 1);
  }
  return lines;
}

// N and G of "imported N smilies in G groups, ..." or "ok: N smilies in G
// groups, ..." (read with format), or -1 and -1.
std::pair<int, int> Counts(const std::string& line, const char* format) {
  int smilies = -1;
  int groups = -1;
  if (std::sscanf(line.c_str(), format, &smilies, &groups) != 2) return {-1, -1};
  return {smilies, groups};
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  Root();
  // Drawing starts the toolkit for the whole process; import-theme then finds
  // it running and leaves it running, instead of starting and ending it on
  // every input.
  TBitmap bitmap(1, 1);
  bitmap.Canvas();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const test::TempDir& root = Root();
  const std::string themeDir = root.File("theme");
  const std::string outDir = root.File("out");
  const std::string themeFile = root.Write("theme/theme", bytes);
  const int lines = fuzz::LineCount(tool::DecodeThemeText(bytes));
  fs::remove_all(outDir);

  int imported = -1;
  // import-theme ends in the set's folder; InFolder comes back.
  const fuzz::TToolOutput import = fuzz::TakeOutput(
      [&] { fuzz::InFolder(root.Path(), [&] { imported = tool::RunImportThemeCommand({themeDir, outDir}); }); });

  const std::vector<std::string_view> messages = Lines(import);
  const std::string toolPrefix = std::string(tool::ToolName) + ": ";
  for (std::size_t i = 0; i < messages.size(); ++i) {
    const std::string_view m = messages[i];
    if (imported != tool::ExitOk && i + 1 == messages.size()) {
      Require(m.starts_with(toolPrefix) && m.size() > toolPrefix.size(), import);
      continue;
    }
    Require(m.starts_with(themeFile + ":"), import);
    if (m.substr(themeFile.size() + 1).starts_with(" warning: ")) continue;
    const int number = fuzz::MessageLineNumber(m, themeFile + ":");
    Require(number >= 1 && number <= lines && m.find(": warning: ") != std::string_view::npos, import);
  }

  if (imported != tool::ExitOk) {
    Require(imported == tool::ExitFailure && !messages.empty() && import.Out.empty(), import);
    Require(!fs::exists(outDir), import);
    return 0;
  }
  // One theme makes one group.
  const auto [importedSmilies, importedGroups] = Counts(import.Out, "imported %d smil%*[a-z] in %d group");
  Require(importedSmilies >= 1 && importedGroups == 1, import);

  int checked = -1;
  const fuzz::TToolOutput check =
      fuzz::TakeOutput([&] { fuzz::InFolder(root.Path(), [&] { checked = tool::RunCheckCommand({outDir}); }); });
  Require(checked == tool::ExitOk, check);
  for (const std::string_view m : Lines(check)) Require(m.find(": warning: ") != std::string_view::npos, check);
  const auto [okSmilies, okGroups] = Counts(check.Out, "ok: %d smil%*[a-z] in %d group");
  Require(okSmilies == importedSmilies && okGroups == importedGroups, check);
  return 0;
}
