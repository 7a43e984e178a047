// dump [DIR]: build the package as pack does, read it back as the viewer does,
// and print the smilies table as JSON.

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/graphics.h"
#include "platform/text.h"
#include "smilies/picture_kinds.h"
#include "smilies/smilies_table.h"
#include "tools/smilies_tool/commands.h"
#include "tools/smilies_tool/set_check.h"

namespace quorix::tool {

namespace {

const char* DisplayStateName(TDisplayState state) {
  switch (state) {
    case Shown:
      return "Shown";
    case Damaged:
      return "Damaged";
    case None:
      break;
  }
  return "None";
}

// Table texts are 8-bit text in the system code page; JSON is UTF-8.
std::string TableTextToUtf8(const AnsiString& text) { return Utf16ToUtf8(AnsiToUnicode(text)); }

nlohmann::ordered_json EntryJson(const TSmileyEntry& entry) {
  nlohmann::ordered_json j;
  j["code"] = TableTextToUtf8(entry.Code);
  j["group"] = entry.Group;
  j["kind"] = entry.Kind;
  const TGraphic* picture = PictureOf(entry);
  const TPictureKind* kind = FindPictureKind(entry.Kind);
  if (picture && kind) {
    j["width"] = picture->GetWidth();
    j["height"] = picture->GetHeight();
    j["frames"] = kind->FrameCount(*picture);
  }
  return j;
}

}  // namespace

int RunDumpCommand(const TCommandArgs& args) {
  int exitCode = ExitOk;
  std::string listName;
  if (!EnterSetDirectory("dump", args, listName, exitCode)) return exitCode;
  // The reasons check gives go to standard error; the table is what the
  // viewer would show, damaged or not.
  const bool built = BuildAndReadBack(listName).Built;

  nlohmann::ordered_json out;
  out["displayState"] = DisplayStateName(DisplayState);
  out["buildSucceeded"] = built;
  out["panelWidth"] = PanelWidth;
  out["panelHeight"] = PanelHeight;
  out["groups"] = nlohmann::ordered_json::array();
  for (int i = 0; i < GroupCount; ++i) out["groups"].push_back(TableTextToUtf8(GroupNames[static_cast<std::size_t>(i)]));
  out["smilies"] = nlohmann::ordered_json::array();
  for (int k = 0; k < SmileyCount; ++k) out["smilies"].push_back(EntryJson(Smilies[static_cast<std::size_t>(k)]));

  // Texts that do not decode are replaced rather than failing the dump.
  const std::string text = out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
  if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
    return ToolFailure("cannot write the table to standard output");
  }
  // A list that does not pack is a failure, even though the table of what the
  // reader made of the store was printed. A set that packs but reads back
  // damaged is not: displayState says so, and the reasons are on standard error.
  return built ? ExitOk : ExitFailure;
}

}  // namespace quorix::tool
