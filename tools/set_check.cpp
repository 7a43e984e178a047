#include "tools/set_check.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "platform/streams.h"
#include "smilies/list_file.h"
#include "smilies/package_reader.h"
#include "smilies/smilies_table.h"

namespace quorix::tool {

namespace {

std::string LinePrefix(int lineNo) {
  std::string prefix = SmiliesListFileName;
  if (lineNo > 0) {
    prefix += ':';
    prefix += std::to_string(lineNo);
  }
  return prefix + ": ";
}

void PrintLine(const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); }

// The reader stops at the first picture it cannot load; all of them are
// named here, so that one run shows everything there is to mend.
bool PrintUnreadablePictures(const TSetOutcome& outcome) {
  bool any = false;
  for (const TSmiliesPackedPicture& picture : outcome.Report.Pictures) {
    const std::string reason =
        PictureLoadFailure(std::string_view(outcome.Package).substr(picture.Offset, picture.Size), picture.Kind);
    if (reason.empty()) continue;
    PrintLine(LinePrefix(picture.LineNo) + "picture " + picture.Name + " cannot be read as a " +
              (picture.Kind == SmileyKindGif ? "GIF" : "JPEG") + ": " + reason);
    any = true;
  }
  return any;
}

// A picture wider than the group page is never shown whole: the page has no
// room to the side of it. Only a set that reads back has pictures to measure.
void NoteWidePictures(TSetOutcome& outcome) {
  const int page = GroupPageWidth(PanelWidth);
  const std::vector<TSmiliesPackedPicture>& packed = outcome.Report.Pictures;
  for (int k = 0; k < SmileyCount && static_cast<std::size_t>(k) < packed.size(); ++k) {
    const TSmileyEntry& entry = Smilies[static_cast<std::size_t>(k)];
    const int width = entry.Gif ? entry.Gif->GetWidth() : entry.Jpeg ? entry.Jpeg->GetWidth() : 0;
    if (width <= page) continue;
    const TSmiliesPackedPicture& picture = packed[static_cast<std::size_t>(k)];
    outcome.Report.Warnings.push_back(
        {picture.LineNo, "picture " + picture.Name + " is " + std::to_string(width) +
                             " pixels wide, wider than the panel's page (" + std::to_string(page) + " pixels in a " +
                             std::to_string(PanelWidth) + "-pixel panel); it can never be shown whole"});
  }
}

}  // namespace

std::string PictureLoadFailure(std::string_view bytes, int kind) {
  TMemoryStream stream = TMemoryStream::View(bytes);
  try {
    if (kind == SmileyKindGif) {
      TGIFImage gif;
      gif.LoadFromStream(stream);
    } else if (kind == SmileyKindJpeg) {
      TJPEGImage jpeg;
      jpeg.LoadFromStream(stream);
    }
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

bool EnterSetDirectory(std::string_view command, const TCommandArgs& args, int& exitCode) {
  if (args.size() > 1) {
    exitCode = UsageError(std::string(command) + " takes at most one argument, DIR");
    return false;
  }
  if (!args.empty() && args[0].size() > 1 && args[0][0] == '-') {
    exitCode = UsageError("unknown option \"" + args[0] + "\" for " + std::string(command));
    return false;
  }
  const std::string dir = args.empty() ? "." : args[0];
  if (chdir(dir.c_str()) == 0) return true;
  exitCode = ToolFailure("cannot change to directory \"" + dir + "\": " + std::strerror(errno));
  return false;
}

TSetOutcome BuildAndReadBack() {
  TSetOutcome outcome;
  outcome.Built = BuildSmiliesPackage(&outcome.Report);
  outcome.Package = SmiliesPackage;
  ReadSmiliesPackage();
  outcome.ReadsBack = outcome.Built && DisplayState == Shown;
  if (outcome.ReadsBack) NoteWidePictures(outcome);

  // Warnings in the order of the list's lines, as an editor shows them.
  std::vector<TSmiliesBuildWarning>& warnings = outcome.Report.Warnings;
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const TSmiliesBuildWarning& a, const TSmiliesBuildWarning& b) { return a.LineNo < b.LineNo; });
  for (const TSmiliesBuildWarning& w : warnings) PrintLine(LinePrefix(w.LineNo) + "warning: " + w.Text);
  if (!outcome.Built) PrintLine(LinePrefix(outcome.Report.LineNo) + outcome.Report.Reason);
  if (outcome.Built && !outcome.ReadsBack && !PrintUnreadablePictures(outcome)) {
    // Every picture loads on its own, so the reader ran out of something.
    PrintLine(LinePrefix(0) + "the package reads back as damaged, although each of its pictures loads");
  }
  return outcome;
}

}  // namespace quorix::tool
