#pragma once
// The page parameters a document is printed with: the paper, how it is
// turned, the margins, and the header and footer with their fields; and the
// page's geometry in device pixels that pagination and drawing work in.

#include <string_view>

#include "platform/export.h"
#include "platform/text.h"
#include "platform/types.h"

namespace quorix {

/// The paper a document is printed on; rvpkCustom takes the custom size.
enum TRVPaperKind { rvpkA4, rvpkLetter, rvpkLegal, rvpkA5, rvpkCustom };

/// How a document is put on pages: paper, orientation, margins (millimetres), header and footer.
struct QUORIX_RICHVIEW_EXPORT TRVPageSetup {
  /// The paper.
  TRVPaperKind Paper = rvpkA4;
  /// The sheet of a custom paper, standing (portrait), in millimetres.
  double CustomWidthMM = 210;
  /// The custom paper's height, standing, in millimetres.
  double CustomHeightMM = 297;
  /// Whether the sheet is turned (landscape).
  bool Landscape = false;
  /// Margins in millimetres, of the page as turned.
  double LeftMarginMM = 20;
  /// The top margin in millimetres.
  double TopMarginMM = 20;
  /// The right margin in millimetres.
  double RightMarginMM = 20;
  /// The bottom margin in millimetres.
  double BottomMarginMM = 20;
  /// Printed centred in the top and the bottom margin. Fields: {page} the
  /// page's number, {pages} the page count, {title} the document's title.
  UnicodeString HeaderText;
  /// The footer's text, with the same fields as HeaderText.
  UnicodeString FooterText;
  /// Whether the first page has the header and footer too.
  bool HeaderFooterOnFirstPage = true;
  /// The header and footer's font (points at the page's resolution).
  UnicodeString HeaderFontName = u"Arial";
  /// The header and footer's font size in points.
  int HeaderFontSize = 9;

  /// The sheet standing, in millimetres.
  void GetPaperSizeMM(double& WidthMM, double& HeightMM) const;
  /// The page as turned, in millimetres.
  double PageWidthMM() const;
  /// The page's height as turned, in millimetres.
  double PageHeightMM() const;
  /// Sets all four margins to MM millimetres.
  void SetAllMarginsMM(double MM) { LeftMarginMM = TopMarginMM = RightMarginMM = BottomMarginMM = MM; }
};

/// Reads a paper's name: "A4", "Letter", "Legal", "A5" (any case) or a custom
/// "WxHmm" ("100x150mm"); false, Setup unchanged, for anything else.
QUORIX_RICHVIEW_EXPORT bool RV_ParsePaper(std::string_view Text, TRVPageSetup& Setup);

/// The text with its fields filled in; an unknown {field} stays as it is.
QUORIX_RICHVIEW_EXPORT UnicodeString RV_ExpandPageFields(const UnicodeString& Text, int PageNo, int PageCount,
                                                         const UnicodeString& Title);

/// The page in device pixels at a resolution: its size, and the text area
/// inside the margins.
struct QUORIX_RICHVIEW_EXPORT TRVPageGeometry {
  /// The resolution, in pixels per inch.
  int Dpi = 96;
  /// The page's width in device pixels.
  int PageWidth = 0;
  /// The page's height in device pixels.
  int PageHeight = 0;
  TRect Body;  ///< the text area

  /// The geometry of Setup's page at Dpi pixels per inch.
  static TRVPageGeometry Of(const TRVPageSetup& Setup, int Dpi);
  /// The same, for a device whose page is PageWidth x PageHeight pixels (a
  /// printer may round the paper's size its own way).
  static TRVPageGeometry Of(const TRVPageSetup& Setup, int Dpi, int PageWidth, int PageHeight);
};

/// Millimetres to device pixels, rounded to the nearest.
QUORIX_RICHVIEW_EXPORT int RV_MMToPixels(double MM, int Dpi);

}  // namespace quorix
