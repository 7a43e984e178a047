#pragma once
// The panel size a new list asks for: laid out on the viewer's own group
// page, so what is measured is exactly the page the viewer will show.

namespace quorix::tool {

struct TPanelSize {
  int Width = 0;
  int Height = 0;
  bool Fits = false;  // every group's page shows without a scroll bar
};

// For the set in the working directory (its list and pictures written, and
// the platform's application started): the first panel, trying widths from
// the narrowest up, whose every group page fits without a scroll bar in a
// height of at most three quarters of the width (at least the smallest
// height), with the least height that does. The widths tried start at the
// narrowest at which every group's tab label is whole, when there is one.
// The largest panel when no page size lets the largest group fit; for a set
// the viewer would call damaged, also what is wrong with it on standard
// error, as the viewer tells it there.
TPanelSize ChoosePanelSize();

}  // namespace quorix::tool
