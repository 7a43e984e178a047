#pragma once
// The system's page setup dialog: the paper, how it is turned, and the
// margins, asked of the user in a modal dialog.

#include "platform/controls.h"

namespace quorix {

// A page's paper and margins as the dialog shows them.
struct TPageSetupValues {
  double PaperWidthMM = 210;  // the sheet standing (portrait)
  double PaperHeightMM = 297;
  bool Landscape = false;
  // Of the page as turned.
  double LeftMarginMM = 20;
  double TopMarginMM = 20;
  double RightMarginMM = 20;
  double BottomMarginMM = 20;
};

// Shows the dialog over owner with Values; true with the user's choice in
// Values when accepted, false (Values unchanged) when cancelled.
bool ExecutePageSetupDialog(TForm& Owner, TPageSetupValues& Values);

}  // namespace quorix
