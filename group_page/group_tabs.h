#pragma once
// The group tab strip: one framed rectangle and one centred label per group,
// painted on the strip image's bitmap canvas.

#include <span>

#include "platform/canvas.h"
#include "platform/text.h"
#include "platform/types.h"

namespace quorix {

constexpr TColor TabFillColor = RGB(224, 224, 224);
constexpr TColor SelectedTabFillColor = RGB(255, 255, 128);
// The outer frame of every tab: the panel shape's pen colour.
constexpr TColor TabFrameColor = RGB(173, 165, 157);
constexpr TColor TabLabelColor = RGB(0, 0, 0);

// The strip lies 2 pixels inside the panel's frame, along its top.
constexpr int GroupTabStripWidth(int panelWidth) { return panelWidth - 4; }
constexpr int GroupTabStripHeight = 18;

// The per-channel average of a tab's fill and its outer frame, remainders dropped.
constexpr TColor InnerFrameColor(TColor fill, TColor frame) {
  return RGB((GetRValue(fill) + GetRValue(frame)) / 2, (GetGValue(fill) + GetGValue(frame)) / 2,
             (GetBValue(fill) + GetBValue(frame)) / 2);
}

// The nominal width of each tab on a strip of this width: the division's
// remainder goes to the last tab, but labels are centred and cut on this width.
constexpr int NominalTabWidth(int stripWidth, int groupCount) { return stripWidth / groupCount; }

// Whether the label is drawn whole on a tab of nominal width w: narrower
// than w - 4 pixels.
bool TabLabelFits(TCanvas& canvas, const UnicodeString& label, int w);

// The label as it is drawn on a tab of nominal width w: whole when it is
// narrower than w - 4 pixels, otherwise cut character by character (never below
// one character) until it fits with "..." appended, and then "..." appended.
UnicodeString FitTabLabel(TCanvas& canvas, UnicodeString label, int w);

// The label the tab of a group named `name` (8-bit text of the system code
// page) shows in a panel of panelWidth pixels holding groupCount groups: the
// whole name when it fits its tab, otherwise cut as the strip cuts it,
// measured in the strip's own font. With fewer than two groups there is no
// strip, and the name is whole.
UnicodeString GroupTabLabel(const AnsiString& name, int panelWidth, int groupCount);

// Paints the whole strip of an image of width x height pixels: groupNames holds
// the groups' 8-bit names (system code page); group `selected` is highlighted,
// and framed by the focus frame when the strip has the keyboard focus.
// Nothing is drawn for fewer than two groups.
void PaintGroupTabs(TCanvas& canvas, int width, int height, std::span<const AnsiString> groupNames, int selected,
                    bool focused = false);

}  // namespace quorix
