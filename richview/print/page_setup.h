#pragma once
// The page parameters a document is printed with: the paper, how it is
// turned, the margins, and the header and footer with their fields; and the
// page's geometry in device pixels that pagination and drawing work in.

#include <string_view>

#include "platform/export.h"
#include "platform/text.h"
#include "platform/types.h"

namespace quorix {

enum TRVPaperKind { rvpkA4, rvpkLetter, rvpkLegal, rvpkA5, rvpkCustom };

struct QUORIX_RICHVIEW_EXPORT TRVPageSetup {
  TRVPaperKind Paper = rvpkA4;
  // The sheet of a custom paper, standing (portrait), in millimetres.
  double CustomWidthMM = 210;
  double CustomHeightMM = 297;
  bool Landscape = false;
  // Margins in millimetres, of the page as turned.
  double LeftMarginMM = 20;
  double TopMarginMM = 20;
  double RightMarginMM = 20;
  double BottomMarginMM = 20;
  // Printed centred in the top and the bottom margin. Fields: {page} the
  // page's number, {pages} the page count, {title} the document's title.
  UnicodeString HeaderText;
  UnicodeString FooterText;
  // Whether the first page has the header and footer too.
  bool HeaderFooterOnFirstPage = true;
  // The header and footer's font (points at the page's resolution).
  UnicodeString HeaderFontName = u"Arial";
  int HeaderFontSize = 9;

  // The sheet standing, in millimetres.
  void GetPaperSizeMM(double& WidthMM, double& HeightMM) const;
  // The page as turned, in millimetres.
  double PageWidthMM() const;
  double PageHeightMM() const;
  void SetAllMarginsMM(double MM) { LeftMarginMM = TopMarginMM = RightMarginMM = BottomMarginMM = MM; }
};

// Reads a paper's name: "A4", "Letter", "Legal", "A5" (any case) or a custom
// "WxHmm" ("100x150mm"); false, Setup unchanged, for anything else.
QUORIX_RICHVIEW_EXPORT bool RV_ParsePaper(std::string_view Text, TRVPageSetup& Setup);

// The text with its fields filled in; an unknown {field} stays as it is.
QUORIX_RICHVIEW_EXPORT UnicodeString RV_ExpandPageFields(const UnicodeString& Text, int PageNo, int PageCount, const UnicodeString& Title);

// The page in device pixels at a resolution: its size, and the text area
// inside the margins.
struct QUORIX_RICHVIEW_EXPORT TRVPageGeometry {
  int Dpi = 96;
  int PageWidth = 0;
  int PageHeight = 0;
  TRect Body;  // the text area

  static TRVPageGeometry Of(const TRVPageSetup& Setup, int Dpi);
  // The same, for a device whose page is PageWidth x PageHeight pixels (a
  // printer may round the paper's size its own way).
  static TRVPageGeometry Of(const TRVPageSetup& Setup, int Dpi, int PageWidth, int PageHeight);
};

// Millimetres to device pixels, rounded to the nearest.
QUORIX_RICHVIEW_EXPORT int RV_MMToPixels(double MM, int Dpi);

}  // namespace quorix
