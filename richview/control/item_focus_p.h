#pragma once
// The keyboard focus among a document's focusable items (hot pictures,
// hotspots, jump text: the items that answer rvbpAllowsFocus): where a
// focus-moving key takes it on the page as it is laid out. Private to the
// library: the moves themselves are in item_focus.h.

#include "platform/types.h"
#include "richview/control/item_focus.h"
#include "richview/layout/formatted_data.h"

namespace quorix {

// Whether the item can take the keyboard focus.
bool RVItemAllowsFocus(const TCustomRVFormattedData& Data, int ItemNo);

// The first focusable item of the document, or -1 when none can take the focus.
int FirstFocusableItem(const TCustomRVFormattedData& Data);

// The item the focus goes to from item From by Move, on a page PageHeight
// pixels tall. Lines are the formatted lines that hold focusable items (a
// line without one is passed over); a page move goes at least one line, and
// a move beyond an end stays on From. A
// From that cannot take the focus (-1, or an item gone) moves to the first
// focusable item whatever the move. -1 when nothing can take the focus.
int FindFocusTarget(const TCustomRVFormattedData& Data, int From, TRVFocusMove Move, int PageHeight);

// The item's box in document coordinates: the rectangle of its first drawing
// item (a picture's box holds the picture and its spacing). Empty when the
// item has no drawing item.
TRect RVItemBox(const TCustomRVFormattedData& Data, int ItemNo);

}  // namespace quorix
