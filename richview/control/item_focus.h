#pragma once
// The moves of the keyboard focus among a document's focusable items (hot
// pictures, hotspots, jump text), as a program asks the control for them;
// where a move takes the focus on the laid-out page is the library's own
// (item_focus_p.h).

namespace quorix {

/// Where the keyboard moves the focus among the items that take it (jumps), and the key that does it.
enum TRVFocusMove {
  rvfmPrevious,  ///< the item before in the document (Left)
  rvfmNext,      ///< the item after (Right)
  rvfmLineUp,    ///< the item of the line above nearest by horizontal centre (Up)
  rvfmLineDown,  ///< the same in the line below (Down)
  rvfmPageUp,    ///< the top line of a page that ends with the current line (Page Up)
  rvfmPageDown,  ///< the bottom line of a page that begins with it (Page Down)
  rvfmFirst,     ///< the first focusable item (Home)
  rvfmLast,      ///< the last one (End)
};

}  // namespace quorix
