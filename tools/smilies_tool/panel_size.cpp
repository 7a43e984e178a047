#include "tools/smilies_tool/panel_size.h"

#include <algorithm>

#include "group_page/group_page.h"
#include "group_page/group_tabs.h"
#include "group_page/set_problems.h"
#include "platform/controls.h"
#include "richview/control/rich_view.h"
#include "richview/styles/rv_style.h"
#include "smilies/package_builder.h"
#include "smilies/package_reader.h"
#include "smilies/smilies_table.h"

namespace quorix::tool {

namespace {

// Widths tried; a step finer than this gains the eye nothing.
constexpr int kWidthStep = 10;

// Whether every group's page of the table just read shows without a scroll
// bar in a panel of this size, as the viewer lays it out: the page sized for
// the panel, the first group shown, then each group in turn.
bool EveryPageFits(TRichView& page, int width, int height) {
  PanelWidth = width;
  PanelHeight = height;
  page.SetHeight(GroupPageHeight(height, GroupCount));
  page.SetWidth(GroupPageWidth(width));
  ShowGroupSmilies(page, 0);
  for (int group = 0; group < GroupCount; ++group) {
    ShowGroupSmilies(page, group);
    // The page allows its bar when it is about as tall as the control, and
    // only then: an allowed bar counts as one.
    if (page.GetVScrollVisible()) return false;
  }
  return true;
}

// The narrowest panel width at which every group's tab shows its whole name,
// as the viewer cuts the labels; 0 when no width does.
int NarrowestWidthForWholeTabLabels() {
  for (int width = MinPanelWidth; width <= MaxPanelWidth; ++width) {
    bool whole = true;
    for (int group = 0; group < GroupCount && whole; ++group) {
      const AnsiString& name = GroupNames[static_cast<std::size_t>(group)];
      whole = GroupTabLabel(name, width, GroupCount) == AnsiToUnicode(name);
    }
    if (whole) return width;
  }
  return 0;
}

}  // namespace

TPanelSize ChoosePanelSize() {
  // The set read as the viewer's refresh reads it.
  TSmiliesBuildReport report;
  const bool built = BuildSmiliesPackage(&report);
  // The reader takes the package's header out; a picture it fails on is
  // found again in the package as built.
  const RawByteString package = built ? SmiliesPackage : RawByteString();
  ReadSmiliesPackage();
  if (report.Failure != TSmiliesBuildFailure::None || DisplayState != Shown) {
    WriteProblemLines(SetProblemLines(report, package));
    return {MaxPanelWidth, MaxPanelHeight, false};
  }
  TForm form;
  TRVStyle style;
  TRichView page(&form);
  SetUpGroupPage(page);
  page.SetStyle(&style);
  // A tab that cuts its group's name leaves the reader guessing; a wider
  // panel is the lesser cost, when some width lets every name show.
  const int labelsWhole = NarrowestWidthForWholeTabLabels();
  for (int width = labelsWhole > 0 ? labelsWhole : MinPanelWidth; width <= MaxPanelWidth; width += kWidthStep) {
    const int tallest = std::clamp(width * 3 / 4, MinPanelHeight, MaxPanelHeight);
    if (!EveryPageFits(page, width, tallest)) continue;
    // A taller panel never brings a bar back: search for the least height.
    int low = MinPanelHeight - 1;  // does not fit (or is below the range)
    int high = tallest;            // fits
    while (high - low > 1) {
      const int middle = low + (high - low) / 2;
      (EveryPageFits(page, width, middle) ? high : low) = middle;
    }
    return {width, high, true};
  }
  return {MaxPanelWidth, MaxPanelHeight, false};
}

}  // namespace quorix::tool
