#pragma once
// Canvases that draw pages: a PDF file, a printer chosen in the system's
// print dialog, and a page's picture for a preview. They draw with the
// toolkit's vector painter at the page's resolution, so that text stays text
// (with its fonts embedded in a PDF) and pictures keep their own pixels. A
// page canvas draws one page at a time: NewPage closes the page drawn so far
// and starts the next, and nothing of a finished page is kept.

#include <memory>
#include <string>

#include "platform/canvas.h"
#include "platform/text.h"

namespace quorix {

class TBitmap;

// A sheet of paper and how the page is turned on it.
struct TPageFormat {
  double WidthMM = 210;   // the sheet as it stands (portrait)
  double HeightMM = 297;
  bool Landscape = false;
  int Dpi = 600;          // the device resolution drawing and measuring use
  UnicodeString Title;    // the document's title in the file's properties
  UnicodeString Creator;  // the program that made it
  // The pages to print, 1-based, as the print dialog's range chose them; 0
  // for all (the range's start) and to the last (its end).
  int FromPage = 0;
  int ToPage = 0;
};

class TPageCanvas : public TCanvas {
 public:
  // The page's size in device pixels (as turned).
  virtual int PageWidth() const = 0;
  virtual int PageHeight() const = 0;
  // Starts the next page; false when the device refuses it.
  virtual bool NewPage() = 0;
  // Finishes the output; false when the file or the printer failed.
  virtual bool Finish() = 0;
};

// A PDF made in memory: Finish puts the whole file in bytes (which must
// outlive the canvas) and says whether it was made. Nothing is written to a
// disk, so the caller writes the file whole or not at all. Raises nothing.
std::unique_ptr<TPageCanvas> CreatePdfCanvas(std::string& bytes, const TPageFormat& format);

// A canvas that only measures, as a page canvas of this resolution would: for
// laying pages out without drawing them.
std::unique_ptr<TCanvas> CreatePageMeasureCanvas(int dpi);

// A page drawn into a bitmap at Scale of its device pixels (a preview):
// the bitmap holds the part of the page at that scale whose top-left corner
// is ShownFrom (the whole page when it is as big), and coordinates are the
// page's device pixels. The bitmap must outlive the canvas.
std::unique_ptr<TCanvas> CreatePagePictureCanvas(TBitmap& bitmap, int dpi, double scale, TPoint ShownFrom = {});

// The system's print dialog for a document of PageCount pages on this paper;
// when the user accepts, a canvas that prints on the printer chosen (its
// resolution, the paper and orientation the user chose, and in FromPage and
// ToPage the range of pages when the user chose one). Null when cancelled or
// no printer can be used.
std::unique_ptr<TPageCanvas> ExecutePrintDialog(TPageFormat& format, int PageCount);

// The system's default printer, without asking, on the paper of format (its
// resolution is the printer's: format.Dpi says which). Null when there is
// no printer.
std::unique_ptr<TPageCanvas> CreateDefaultPrinterCanvas(TPageFormat& format);

}  // namespace quorix
