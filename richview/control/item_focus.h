#pragma once
// The keyboard focus among a document's focusable items (hot pictures,
// hotspots, jump text: the items that answer rvbpAllowsFocus): where a
// focus-moving key takes it on the page as it is laid out.

#include "platform/types.h"
#include "richview/layout/formatted_data.h"

namespace quorix {

enum TRVFocusMove {
  rvfmPrevious,  // the item before in the document (Left)
  rvfmNext,      // the item after (Right)
  rvfmLineUp,    // the item of the line above nearest by horizontal centre (Up)
  rvfmLineDown,  // the same in the line below (Down)
  rvfmPageUp,    // the top line of a page that ends with the current line (Page Up)
  rvfmPageDown,  // the bottom line of a page that begins with it (Page Down)
  rvfmFirst,     // the first focusable item (Home)
  rvfmLast,      // the last one (End)
};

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
