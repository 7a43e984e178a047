#pragma once
// What check, pack and dump share: entering the set's directory, building its
// package, reading the package back as the viewer does, and telling on
// standard error why a set fails.

#include <string>
#include <string_view>

#include "platform/text.h"
#include "smilies/package_builder.h"
#include "tools/smilies_tool/commands.h"

namespace quorix::tool {

// Takes the optional DIR argument of command and makes DIR the working
// directory, since the builder reads the list by its bare name; listName is
// then the list as messages name it, by DIR as given (ListFileForMessages).
// False, with the message written and exitCode set, when the command line or
// the directory is wrong.
bool EnterSetDirectory(std::string_view command, const TCommandArgs& args, std::string& listName, int& exitCode);

struct TSetOutcome {
  bool Built = false;      // the builder packed the whole list
  bool ReadsBack = false;  // built, and the viewer would show the set rather than call it damaged
  TSmiliesBuildReport Report;
  RawByteString Package;  // the package as built; reading takes the header out of SmiliesPackage
  std::string ListName;   // the list as the messages name it
};

// Builds the package from the list in the working directory and reads it
// back into the smilies table, as the viewer's refresh does, and writes on
// standard error what is wrong with the set (SetProblemLines, the list named
// by listName): its warnings, then why it fails, if it does.
TSetOutcome BuildAndReadBack(const std::string& listName);

}  // namespace quorix::tool
