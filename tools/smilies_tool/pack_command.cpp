// pack: the set's package built, checked as the viewer reads it, and its
// bytes written to standard output.

#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/files.h"
#include "tools/smilies_tool/commands.h"
#include "tools/smilies_tool/set_check.h"

namespace quorix::tool {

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

}  // namespace quorix::tool
