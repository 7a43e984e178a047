#pragma once
// What check, pack and dump share: entering the set's directory, building its
// package, reading the package back as the viewer does, and telling on
// standard error why a set fails.

#include <string>
#include <string_view>

#include "platform/text.h"
#include "smilies/package_builder.h"
#include "tools/commands.h"

namespace quorix {
class TDecodedPixelBudget;
}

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

// Loads a picture of the given kind (0 GIF, 1 JPEG) from its bytes as the
// package reader does: empty when it loads, otherwise the picture class's
// reason. With a budget, the picture takes its pixels from it as the reader's
// pictures take them from the set's.
std::string PictureLoadFailure(std::string_view bytes, int kind, TDecodedPixelBudget* budget = nullptr);

// Builds the package from the list in the working directory and reads it
// back into the smilies table, as the viewer's refresh does. On standard
// error: the build's warnings and, for a set that reads back, those of what
// the viewer would show: a picture too wide or too tall for the group page to
// show without a scroll bar, a GIF that ends early, two tabs whose labels read
// the same; all in the order of their lines, at most MaxBuildWarnings of them
// and one that counts the rest
// ("Smilies_serv.txt:LINE: warning: ...", the list named by listName); then why the set fails, if it does: the
// builder's reason, or one line for each packed picture that its picture
// class will not load ("Smilies_serv.txt:LINE: picture "NAME" cannot be read
// as a GIF: REASON").
TSetOutcome BuildAndReadBack(const std::string& listName);

}  // namespace quorix::tool
