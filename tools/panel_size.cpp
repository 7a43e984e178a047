#include "tools/panel_size.h"

#include <algorithm>

#include "app/main_form.h"
#include "smilies/package_builder.h"
#include "smilies/smilies_table.h"

namespace quorix::tool {

namespace {

// Widths tried; a step finer than this gains the eye nothing.
constexpr int kWidthStep = 10;

// Whether every group's page of the table just read shows without a scroll
// bar in a panel of this size, as the viewer lays it out.
bool EveryPageFits(TfQuorixSmilies& form, int width, int height) {
  PanelWidth = width;
  PanelHeight = height;
  form.LayoutPanel();
  for (int group = 0; group < GroupCount; ++group) {
    form.ShowGroup(group);
    // The page allows its bar when it is about as tall as the control, and
    // only then: an allowed bar counts as one.
    if (form.rvSmilies->GetVScrollVisible()) return false;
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
  // Creating the window runs the viewer's refresh on the list in the
  // working directory.
  TfQuorixSmilies form;
  if (DisplayState != Shown) return {MaxPanelWidth, MaxPanelHeight, false};
  // A tab that cuts its group's name leaves the reader guessing; a wider
  // panel is the lesser cost, when some width lets every name show.
  const int labelsWhole = NarrowestWidthForWholeTabLabels();
  for (int width = labelsWhole > 0 ? labelsWhole : MinPanelWidth; width <= MaxPanelWidth; width += kWidthStep) {
    const int tallest = std::clamp(width * 3 / 4, MinPanelHeight, MaxPanelHeight);
    if (!EveryPageFits(form, width, tallest)) continue;
    // A taller panel never brings a bar back: search for the least height.
    int low = MinPanelHeight - 1;  // does not fit (or is below the range)
    int high = tallest;            // fits
    while (high - low > 1) {
      const int middle = low + (high - low) / 2;
      (EveryPageFits(form, width, middle) ? high : low) = middle;
    }
    return {width, high, true};
  }
  return {MaxPanelWidth, MaxPanelHeight, false};
}

}  // namespace quorix::tool
