/*
 * Shared steps of the set commands: EnterSetDirectory vets the optional DIR and makes it the
 * working directory, then BuildAndReadBack builds the package there, reads it back through the
 * smilies table and prints the set's problems.
 */
#include "tools/smilies_tool/set_check.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "group_page/set_problems.h"
#include "smilies/package_reader.h"
#include "smilies/smilies_table.h"

namespace quorix::tool {

bool EnterSetDirectory(std::string_view command, const TCommandArgs& args, std::string& listName, int& exitCode) {
  if (args.size() > 1) {
    exitCode = UsageError(std::string(command) + " takes at most one argument, DIR");
    return false;
  }
  // A lone "-" passes as a directory name; only longer arguments starting with '-' are rejected as
  // options.
  if (!args.empty() && args[0].size() > 1 && args[0][0] == '-') {
    exitCode = UsageError("unknown option \"" + args[0] + "\" for " + std::string(command));
    return false;
  }
  const std::string dir = args.empty() ? "." : args[0];
  listName = ListFileForMessages(dir);
  if (chdir(dir.c_str()) == 0) return true;
  exitCode = ToolFailure("cannot change to directory " + QuotePathForMessage(dir) + ": " + std::strerror(errno));
  return false;
}

TSetOutcome BuildAndReadBack(const std::string& listName) {
  TSetOutcome outcome;
  outcome.ListName = listName;
  outcome.Built = BuildSmiliesPackage(&outcome.Report);
  // The copy must come before ReadSmiliesPackage, which changes SmiliesPackage.
  outcome.Package = SmiliesPackage;
  ReadSmiliesPackage();
  // A failed build never counts as reading back, whatever DisplayState holds.
  outcome.ReadsBack = outcome.Built && DisplayState == Shown;
  WriteProblemLines(SetProblemLines(outcome.Report, outcome.Package, listName));
  return outcome;
}

}  // namespace quorix::tool
