// check: the set's package built and read back as the viewer does, and a
// one-line summary when the viewer would show it.

#include <cstdio>
#include <string>

#include "tools/smilies_tool/commands.h"
#include "tools/smilies_tool/set_check.h"

namespace quorix::tool {

namespace {

std::string Counted(long long n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}

}  // namespace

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
