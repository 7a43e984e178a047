#include "group_page/set_problems.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "group_page/group_page.h"
#include "group_page/group_tabs.h"
#include "pictures/gif_image.h"
#include "pictures/picture_limits.h"
#include "platform/controls.h"
#include "platform/offscreen_application.h"
#include "platform/streams.h"
#include "smilies/list_file.h"
#include "smilies/picture_kinds.h"
#include "smilies/smilies_table.h"

namespace quorix {

namespace {

std::string LinePrefix(const std::string& listName, int lineNo) {
  std::string prefix = listName;
  if (lineNo > 0) {
    prefix += ':';
    prefix += std::to_string(lineNo);
  }
  return prefix + ": ";
}

// The reader stops at the first picture it cannot load; all of them are
// named here, so that one run shows everything there is to mend.
bool NoteUnreadablePictures(const TSmiliesBuildReport& report, std::string_view package, const std::string& listName,
                            std::vector<std::string>& lines) {
  bool any = false;
  // The pictures take their pixels from one budget in the order the reader
  // loads them, so a picture past the set's bound is named with that reason.
  TDecodedPixelBudget budget;
  // The offsets count from the start of the package as built.
  const std::size_t taken = report.PackageBytes - std::min(report.PackageBytes, package.size());
  for (const TSmiliesPackedPicture& picture : report.Pictures) {
    const std::string reason =
        PictureLoadFailure(package.substr(picture.Offset - taken, picture.Size), picture.Kind, &budget);
    if (reason.empty()) continue;
    lines.push_back(LinePrefix(listName, picture.LineNo) + "picture " + picture.Name + " cannot be read as a " +
                    FindPictureKind(picture.Kind)->DisplayName + ": " + reason);
    any = true;
  }
  return any;
}

// What the viewer makes of each picture as it shows it: too wide or too tall
// for the group page to show without a scroll bar, or drawn only in part. Only
// a set that reads back has pictures to measure.
void NotePictures(const TSmiliesBuildReport& report, std::vector<TSmiliesBuildWarning>& warnings) {
  const int widest = WidestPictureWithoutScrollBar(PanelWidth);
  const int tallest = TallestPictureWithoutScrollBar(PanelHeight, GroupCount);
  const std::string tabs = GroupCount < 2 ? "" : " with group tabs";
  const std::vector<TSmiliesPackedPicture>& packed = report.Pictures;
  for (int k = 0; k < SmileyCount && static_cast<std::size_t>(k) < packed.size(); ++k) {
    const TSmileyEntry& entry = Smilies[static_cast<std::size_t>(k)];
    const TGraphic* graphic = PictureOf(entry);
    if (graphic == nullptr) continue;
    const TSmiliesPackedPicture& picture = packed[static_cast<std::size_t>(k)];
    const std::string name = "picture " + picture.Name;
    if (graphic->GetWidth() > widest) {
      warnings.push_back({picture.LineNo, name + " is " + std::to_string(graphic->GetWidth()) + " pixels wide; a " +
                                              std::to_string(PanelWidth) + "-pixel-wide panel shows at most " +
                                              std::to_string(widest) + " without a horizontal scroll bar"});
    }
    if (graphic->GetHeight() > tallest) {
      warnings.push_back({picture.LineNo, name + " is " + std::to_string(graphic->GetHeight()) + " pixels tall; a " +
                                              std::to_string(PanelHeight) + "-pixel-high panel" + tabs +
                                              " shows at most " + std::to_string(tallest) +
                                              " without a vertical scroll bar"});
    }
    if (entry.Gif && entry.Gif->GetCount() == 0) {
      warnings.push_back({picture.LineNo, name + " holds no frame (the file ends before its first one, or has none); "
                                                 "the viewer shows an empty space for it"});
    }
    if (entry.Gif) {
      const std::string earlyEnd = DescribeEarlyEnd(*entry.Gif);
      if (!earlyEnd.empty()) {
        warnings.push_back({picture.LineNo, name + " ends early (" + earlyEnd + "); the viewer draws it only in part"});
      }
    }
  }
}

// Two tabs whose labels read the same once cut to the tab's width cannot be
// told apart (groups of the same name are the builder's to warn about). The
// labels are measured as the viewer's strip measures them.
void NoteTabLabels(const TSmiliesBuildReport& report, std::vector<TSmiliesBuildWarning>& warnings) {
  const std::vector<int>& lines = report.GroupLines;
  if (GroupCount < 2 || lines.size() != static_cast<std::size_t>(GroupCount)) return;
  // A cut keeps the name's first character, so two labels can read the same
  // only for names that start alike; nothing else needs measuring.
  std::vector<AnsiString> names(GroupNames.begin(), GroupNames.begin() + GroupCount);
  std::sort(names.begin(), names.end());
  names.erase(std::unique(names.begin(), names.end()), names.end());
  const auto startAlike = [](const AnsiString& a, const AnsiString& b) { return a.substr(0, 1) == b.substr(0, 1); };
  if (std::adjacent_find(names.begin(), names.end(), startAlike) == names.end()) return;
  // Text is measured with the toolkit's fonts.
  std::optional<TOffScreenApplication> application;
  if (!Application().Initialized()) application.emplace();
  std::vector<UnicodeString> shown;
  std::vector<UnicodeString> labels;
  for (int g = 0; g < GroupCount; ++g) {
    shown.push_back(AnsiToUnicode(GroupNames[static_cast<std::size_t>(g)]));
    labels.push_back(GroupTabLabel(GroupNames[static_cast<std::size_t>(g)], PanelWidth, GroupCount));
  }
  for (std::size_t g = 1; g < labels.size(); ++g) {
    for (std::size_t first = 0; first < g; ++first) {
      if (labels[first] != labels[g] || shown[first] == shown[g]) continue;
      warnings.push_back({lines[g], "group " + QuoteForMessage(shown[g]) + " shows on its tab as " +
                                        QuoteForMessage(labels[g]) + ", as group " + QuoteForMessage(shown[first]) +
                                        " of line " + std::to_string(lines[first]) +
                                        " does; the two tabs cannot be told apart"});
      break;
    }
  }
}

// Puts the warnings of the read-back among the builder's, all in the order of
// their lines, as an editor shows them. The builder lists at most
// MaxBuildWarnings and counts the rest in one last warning; so it stays with
// them all, and nothing from the first warning the builder only counted on is
// listed.
void ListInLineOrder(TSmiliesBuildReport& report, const std::vector<TSmiliesBuildWarning>& added) {
  std::vector<TSmiliesBuildWarning>& warnings = report.Warnings;
  if (report.UnlistedWarnings > 0) warnings.pop_back();  // the one that counts them, made again below
  warnings.insert(warnings.end(), added.begin(), added.end());
  std::stable_sort(warnings.begin(), warnings.end(),
                   [](const TSmiliesBuildWarning& a, const TSmiliesBuildWarning& b) { return a.LineNo < b.LineNo; });
  std::size_t listed = 0;
  while (listed < warnings.size() && listed < MaxBuildWarnings &&
         (report.UnlistedWarnings == 0 || warnings[listed].LineNo < report.FirstUnlistedLine)) {
    ++listed;
  }
  for (std::size_t i = listed; i < warnings.size(); ++i) {
    const int line = warnings[i].LineNo;
    report.FirstUnlistedLine = report.UnlistedWarnings == 0 ? line : std::min(report.FirstUnlistedLine, line);
    report.LastUnlistedLine = std::max(report.LastUnlistedLine, line);
    ++report.UnlistedWarnings;
  }
  warnings.resize(listed);
  if (report.UnlistedWarnings > 0) {
    warnings.push_back(
        {report.FirstUnlistedLine, UnlistedWarningsText(report.UnlistedWarnings, report.LastUnlistedLine)});
  }
}

}  // namespace

std::string PictureLoadFailure(std::string_view bytes, int kind, TDecodedPixelBudget* budget) {
  // Without a set's budget, the picture is judged on its own.
  TDecodedPixelBudget alone;
  TDecodedPixelBudget& taken = budget ? *budget : alone;
  try {
    if (const TPictureKind* found = FindPictureKind(kind)) LoadPicture(*found, bytes, taken);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

std::vector<std::string> SetProblemLines(TSmiliesBuildReport& report, std::string_view package,
                                         const std::string& listName) {
  const bool built = report.Failure == TSmiliesBuildFailure::None;
  const bool readsBack = built && DisplayState == Shown;
  std::vector<TSmiliesBuildWarning> shown;
  if (readsBack) {
    NotePictures(report, shown);
    NoteTabLabels(report, shown);
  }
  ListInLineOrder(report, shown);
  std::vector<std::string> lines;
  for (const TSmiliesBuildWarning& w : report.Warnings) {
    lines.push_back(LinePrefix(listName, w.LineNo) + "warning: " + w.Text);
  }
  if (!built) lines.push_back(LinePrefix(listName, report.LineNo) + report.Reason);
  if (built && !readsBack && !NoteUnreadablePictures(report, package, listName, lines)) {
    // Every picture loads on its own, so the reader ran out of something.
    lines.push_back(LinePrefix(listName, 0) + "the package reads back as damaged, although each of its pictures loads");
  }
  return lines;
}

void WriteProblemLines(const std::vector<std::string>& lines) {
  for (const std::string& line : lines) std::fprintf(stderr, "%s\n", line.c_str());
}

UnicodeString ProblemLinesAsText(const std::vector<std::string>& lines) {
  UnicodeString text;
  for (const std::string& line : lines) {
    if (!text.empty()) text += u'\n';
    text += Utf8ToUtf16(line);
  }
  return text;
}

}  // namespace quorix
