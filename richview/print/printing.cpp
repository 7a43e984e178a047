/*
 * Turns a formatted document into pages on a device. Each entry point builds a TRVPrintData over
 * the source, paginates it on the target page canvas (a PDF, a printer chosen in the dialog, or
 * the default printer), and then RV_PrintPages draws the requested range and finishes the canvas.
 * Printing with the dialog paginates twice: once on a measuring canvas so the dialog can offer the
 * page count, then on the canvas the dialog returns, with the paper chosen there. The page setup
 * dialog copies values between TRVPageSetup and the dialog's fields.
 */
#include "richview/print/printing.h"

#include <algorithm>
#include <cmath>

#include "platform/files.h"
#include "platform/page_setup_dialog.h"

#include "richview/control/control_data.h"
#include "richview/control/rich_view.h"
#include "richview/print/rich_view_printing.h"

namespace quorix {

bool RV_PrintPages(TRVPrintData& Data, TPageCanvas& Canvas, const UnicodeString& Title, int FromPage, int ToPage) {
  // A ToPage of 0 or less means the last page, and a larger one is cut to the count. For example,
  // with 5 pages, FromPage 2 and ToPage 9, pages 2 to 5 are drawn. If first is past last, nothing
  // is drawn and the canvas is only finished.
  const int last = ToPage <= 0 ? Data.PageCount() : std::min(ToPage, Data.PageCount());
  const int first = std::max(FromPage, 1);
  for (int page = first; page <= last; ++page) {
    // NewPage is called only between pages, so the first page goes on the canvas's starting page.
    // On refusal the canvas is still finished, but false is returned whatever Finish says.
    if (page > first && !Canvas.NewPage()) {
      Canvas.Finish();
      return false;
    }
    Data.DrawPage(page, Canvas, Title);
  }
  return Canvas.Finish();
}

TPageFormat RV_PageFormatOf(const TRVPageSetup& Setup, const UnicodeString& Title, int Dpi) {
  TPageFormat format;
  Setup.GetPaperSizeMM(format.WidthMM, format.HeightMM);
  format.Landscape = Setup.Landscape;
  format.Dpi = Dpi;
  format.Title = Title;
  return format;
}

bool RV_SaveAsPdf(TCustomRVFormattedData& Source, const TRVPageSetup& Setup, const std::string& Path,
                  const UnicodeString& Title, std::string& Why) {
  Why.clear();
  std::string bytes;
  {
    // The block ends before the write, so the canvas and the layout are destroyed first, the
    // layout before the canvas it measured on.
    const std::unique_ptr<TPageCanvas> canvas = CreatePdfCanvas(bytes, RV_PageFormatOf(Setup, Title));
    TRVPrintData data(Source);
    // The layout is made at the canvas's own page size in device pixels.
    data.Paginate(Setup, *canvas, canvas->PageWidth(), canvas->PageHeight());
    if (!RV_PrintPages(data, *canvas, Title)) {
      // Why is set here only when drawing fails; a failed write takes its reason from
      // WriteWholeFile.
      Why = "the PDF could not be made";
      return false;
    }
  }
  return WriteWholeFile(Path, bytes, Why);
}

bool RV_SaveAsPdf(TCustomRVFormattedData& Source, const TRVPageSetup& Setup, const std::string& Path,
                  const UnicodeString& Title) {
  std::string why;
  return RV_SaveAsPdf(Source, Setup, Path, Title, why);
}

bool RV_PrintToPdf(TCustomRichView& View, const TRVPageSetup& Setup, const std::string& Path,
                   const UnicodeString& Title) {
  return RV_SaveAsPdf(View.RVData(), Setup, Path, Title);
}

namespace {
bool PrintOn(TCustomRichView& View, TRVPageSetup setup, const std::unique_ptr<TPageCanvas>& canvas,
             const TPageFormat& format, const UnicodeString& Title);
}  // namespace

bool RV_PrintWithDialog(TCustomRichView& View, const TRVPageSetup& Setup, const UnicodeString& Title) {
  TRVPageSetup setup = Setup;
  TPageFormat format = RV_PageFormatOf(setup, Title);
  // This probe uses Setup's paper, not yet the printer's.
  TRVPrintData probe(View.RVData());
  {
    // The dialog offers the pages there are on the paper asked for.
    const std::unique_ptr<TCanvas> measure = CreatePageMeasureCanvas(format.Dpi);
    probe.Paginate(setup, *measure);
  }
  // A null canvas from the dialog makes PrintOn return false without printing.
  return PrintOn(View, setup, ExecutePrintDialog(format, probe.PageCount()), format, Title);
}

bool RV_PrintOnDefaultPrinter(TCustomRichView& View, const TRVPageSetup& Setup, const UnicodeString& Title) {
  TPageFormat format = RV_PageFormatOf(Setup, Title);
  return PrintOn(View, Setup, CreateDefaultPrinterCanvas(format), format, Title);
}

namespace {

bool PrintOn(TCustomRichView& View, TRVPageSetup setup, const std::unique_ptr<TPageCanvas>& canvas,
             const TPageFormat& format, const UnicodeString& Title) {
  // setup is a copy, so the overrides below leave the caller's Setup unchanged.
  if (!canvas) return false;
  // The paper and turn the printer was given, at its resolution.
  setup.Paper = rvpkCustom;
  setup.CustomWidthMM = format.WidthMM;
  setup.CustomHeightMM = format.HeightMM;
  setup.Landscape = format.Landscape;
  TRVPrintData data(View.RVData());
  data.Paginate(setup, *canvas, canvas->PageWidth(), canvas->PageHeight());
  // A FromPage below 1 starts at page 1, and a ToPage of 0 prints to the last page.
  return RV_PrintPages(data, *canvas, Title, std::max(format.FromPage, 1), format.ToPage);
}

}  // namespace

bool RV_PageSetupDialog(TForm& Owner, TRVPageSetup& Setup) {
  TPageSetupValues values;
  Setup.GetPaperSizeMM(values.PaperWidthMM, values.PaperHeightMM);
  values.Landscape = Setup.Landscape;
  values.LeftMarginMM = Setup.LeftMarginMM;
  values.TopMarginMM = Setup.TopMarginMM;
  values.RightMarginMM = Setup.RightMarginMM;
  values.BottomMarginMM = Setup.BottomMarginMM;
  if (!ExecutePageSetupDialog(Owner, values)) return false;
  // A paper we know by name keeps its name; the dialog gives sizes rounded
  // its own way (points), so "the same" is within half a millimetre.
  Setup.Paper = rvpkCustom;
  for (const TRVPaperKind kind : {rvpkA4, rvpkLetter, rvpkLegal, rvpkA5}) {
    TRVPageSetup named;
    named.Paper = kind;
    double w = 0, h = 0;
    named.GetPaperSizeMM(w, h);
    // The first name whose width and height both differ by less than 0.5 mm wins. For example,
    // differences of 0.3 and 0.2 match, but 0.5 does not.
    if (std::abs(w - values.PaperWidthMM) < 0.5 && std::abs(h - values.PaperHeightMM) < 0.5) {
      Setup.Paper = kind;
      break;
    }
  }
  // The dialog's sizes are stored even when a name matched.
  Setup.CustomWidthMM = values.PaperWidthMM;
  Setup.CustomHeightMM = values.PaperHeightMM;
  Setup.Landscape = values.Landscape;
  Setup.LeftMarginMM = values.LeftMarginMM;
  Setup.TopMarginMM = values.TopMarginMM;
  Setup.RightMarginMM = values.RightMarginMM;
  Setup.BottomMarginMM = values.BottomMarginMM;
  return true;
}

}  // namespace quorix
