#pragma once
// The group page: the rich-view control in the smilies panel that shows one
// group's smilies as hot pictures. Its size in a panel, how its control is
// set, and how a group's smilies are put into it, shared by the viewer's
// window and by the tool's commands that must see a page as the viewer shows
// it (import-theme's panel size, check's warnings).

#include "group_page/group_tabs.h"

namespace quorix {

class TRichView;

// The group page's width in a panel of this width: the page sits 2 pixels
// inside the panel's frame on each side.
constexpr int GroupPageWidth(int panelWidth) { return panelWidth - 4; }
// Its height: below the tab strip when the set has one (two groups or more),
// 2 pixels inside the frame at the bottom, and at the top without a strip.
constexpr int GroupPageHeight(int panelHeight, int groupCount) {
  return panelHeight - (groupCount < 2 ? 0 : GroupTabStripHeight) - 4;
}
// Whether a page lets its vertical scroll bar show: only when its document is
// about as tall as the page's control (its whole height, not its client's).
constexpr bool PageAllowsScrollBar(int documentHeight, int pageHeight) { return documentHeight + 2 >= pageHeight; }

// The largest picture a group page shows alone without a scroll bar, in a
// panel of this size: a picture 1 pixel wider brings the horizontal bar, one
// 1 pixel taller the vertical bar (when it is not too wide as well).
int WidestPictureWithoutScrollBar(int panelWidth);
int TallestPictureWithoutScrollBar(int panelHeight, int groupCount);

// Sets the control as a group page: no border and no margins, the pictures
// centred in its height and animated once formatted, string tags, a repaint
// after every format, item hints and the measuring cache, nothing to select
// and no moving between items with Tab.
void SetUpGroupPage(TRichView& page);

// Shows one group of the smilies table as the last read left it (a table
// shown, not damaged) on the page: its smilies in the table's order, each a
// hot picture of a fresh copy of the table's picture, formatted; the vertical
// bar allowed only for a page about as tall as the control.
void ShowGroupSmilies(TRichView& page, int group);

}  // namespace quorix
