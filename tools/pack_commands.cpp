// pack and check: build the smilies package from a list directory and read it
// back as the viewer does.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "tools/commands.h"
#include "tools/set_check.h"

namespace quorix::tool {

namespace {

std::string Counted(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

int RunPackCommand(const TCommandArgs& args) {
  int exitCode = ExitOk;
  // Refused before any work, as compressors do: binary bytes on a terminal
  // help nobody and may leave it in a strange state.
  if (isatty(STDOUT_FILENO)) {
    std::fprintf(stderr,
                 "%s: the package is binary and is not written to a terminal; redirect standard output to a file, "
                 "as in: %s pack > smilies.pkg\n",
                 ToolName, ToolName);
    return ExitUsage;
  }
  std::string listName;
  if (!EnterSetDirectory("pack", args, listName, exitCode)) return exitCode;
  const TSetOutcome outcome = BuildAndReadBack(listName);
  // A package that did not build, or that the viewer would call damaged, is
  // not worth handing on: nothing is written, so "pack > file" leaves an
  // empty file rather than something that looks like a package.
  if (!outcome.ReadsBack) return ExitFailure;
  // The package is whole in memory and goes out in one write; when standard
  // output is a file and the write fails (a full disk), the file is cut back
  // to where it was, so no partial package is left that looks like one.
  std::string why;
  if (!WriteWholeToStandardOutput(outcome.Package, why)) {
    return ToolFailure("cannot write the package to standard output: " + why);
  }
  return ExitOk;
}

int RunCheckCommand(const TCommandArgs& args) {
  int exitCode = ExitOk;
  std::string listName;
  if (!EnterSetDirectory("check", args, listName, exitCode)) return exitCode;
  const TSetOutcome outcome = BuildAndReadBack(listName);
  if (!outcome.ReadsBack) return ExitFailure;
  const TSmiliesBuildReport& report = outcome.Report;
  std::printf("ok: %s in %s, %s\n", Counted(report.SmileyCount, "smiley", "smilies").c_str(),
              Counted(report.GroupCount, "group", "groups").c_str(),
              Counted(static_cast<long long>(report.PackageBytes), "byte", "bytes").c_str());
  return ExitOk;
}

}  // namespace quorix::tool
