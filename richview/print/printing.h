#pragma once
// Printing a laid-out document: its pages, one at a time, on a page canvas
// (a PDF file or a printer), and a document written as a PDF file.

#include <string>

#include "platform/page_canvas.h"
#include "richview/print/print_layout.h"

namespace quorix {

// Draws pages FromPage..ToPage (1-based; ToPage 0: to the last) of Data,
// laid out for Canvas, one after the other; false when the device refused a
// page or failed at the end.
bool RV_PrintPages(TRVPrintData& Data, TPageCanvas& Canvas, const UnicodeString& Title, int FromPage = 1,
                   int ToPage = 0);

// The paper, turn and resolution of a page canvas for Setup.
TPageFormat RV_PageFormatOf(const TRVPageSetup& Setup, const UnicodeString& Title, int Dpi = 600);

// Lays Source out for Setup and writes it to a PDF file at Path (UTF-8):
// text as text with its fonts embedded, pictures at their own resolution.
// The file is written whole or not at all, as WriteWholeFile writes: a
// failure leaves what was at Path as it was. False, with the reason in Why
// ("no space left on device", "is not a regular file"), when the file could
// not be written.
bool RV_SaveAsPdf(TCustomRVFormattedData& Source, const TRVPageSetup& Setup, const std::string& Path,
                  const UnicodeString& Title, std::string& Why);
// The same, for a caller that needs no reason.
bool RV_SaveAsPdf(TCustomRVFormattedData& Source, const TRVPageSetup& Setup, const std::string& Path,
                  const UnicodeString& Title);

}  // namespace quorix
