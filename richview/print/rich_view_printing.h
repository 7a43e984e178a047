#pragma once
// Printing a rich view's document: to a PDF file, or to a printer the user
// chooses in the system's print dialog. The pages are laid out afresh at the
// device's resolution from the control's document, which is left as shown.

#include <string>

#include "platform/export.h"
#include "platform/text.h"
#include "richview/print/page_setup.h"

namespace quorix {

class TCustomRichView;
class TForm;

/// Writes the control's document to a PDF file at Path (UTF-8) on pages of
/// Setup: text as text with its fonts embedded, pictures at their own
/// resolution. False when the file could not be written.
QUORIX_RICHVIEW_EXPORT bool RV_PrintToPdf(TCustomRichView& View, const TRVPageSetup& Setup, const std::string& Path,
                                          const UnicodeString& Title);

/// Shows the system's print dialog and prints the control's document on the
/// printer, paper and orientation chosen there, with Setup's margins, header
/// and footer. False when the user cancelled or the printer failed.
QUORIX_RICHVIEW_EXPORT bool RV_PrintWithDialog(TCustomRichView& View, const TRVPageSetup& Setup,
                                               const UnicodeString& Title);

/// Shows the system's page setup dialog over Owner with Setup's paper,
/// orientation and margins; when the user accepts, puts the choice into Setup
/// (a paper of a size we name keeps its name) and returns true.
QUORIX_RICHVIEW_EXPORT bool RV_PageSetupDialog(TForm& Owner, TRVPageSetup& Setup);

/// Prints on the system's default printer without asking, on Setup's paper.
/// False when there is no printer or it failed.
QUORIX_RICHVIEW_EXPORT bool RV_PrintOnDefaultPrinter(TCustomRichView& View, const TRVPageSetup& Setup,
                                                     const UnicodeString& Title);

}  // namespace quorix
