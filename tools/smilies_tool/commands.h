#pragma once
// The commands of quorix-smilies-tool. Each takes the arguments after its name
// and returns the process's exit status; each is a file of its own here
// (check_command.cpp, ...), named in the command table of
// quorix_smilies_tool.cpp.

#include <string>
#include <string_view>
#include <vector>

namespace quorix::tool {

inline constexpr char ToolName[] = "quorix-smilies-tool";

constexpr int ExitOk = 0;
constexpr int ExitFailure = 1;  // the work failed: a bad list, a damaged picture, a missing directory, ...
constexpr int ExitUsage = 2;    // the command line was wrong, or pack's output is a terminal

using TCommandArgs = std::vector<std::string>;

// "quorix-smilies-tool: MESSAGE (see --help)" on stderr; returns ExitUsage.
int UsageError(std::string_view message);
// "quorix-smilies-tool: MESSAGE" on stderr; returns ExitFailure.
int ToolFailure(std::string_view message);

// pack [DIR]: the package bytes on standard output, when the set packs and
// reads back; nothing otherwise.
int RunPackCommand(const TCommandArgs& args);
// check [DIR]: build, read back as the viewer does, a one-line summary.
int RunCheckCommand(const TCommandArgs& args);
// dump [DIR]: build, read back as the viewer does, print the smilies table as JSON.
int RunDumpCommand(const TCommandArgs& args);

// import-theme THEME_DIR... OUT_DIR [--force]: chat-client smiley themes to
// one smilies set.
int RunImportThemeCommand(const TCommandArgs& args);
// sheet [DIR] OUT.png [--width N]: the whole set drawn on one picture.
int RunSheetCommand(const TCommandArgs& args);

// gif-info FILE: the frames of one GIF, as our decoder loads them, as JSON on
// standard output; 1 when the file cannot be read or does not load.
int RunGifInfoCommand(const TCommandArgs& args);

}  // namespace quorix::tool
