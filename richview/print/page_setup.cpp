/*
 * Holds paper sizes, reads paper names, fills header and footer fields, and turns millimetres into
 * device pixels. A TRVPageSetup gives its sheet from a fixed table or its custom size, swapped
 * when landscape; TRVPageGeometry::Of then converts the page and margins at a resolution into the
 * body rectangle used for printing.
 */
#include "richview/print/page_setup.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <string>

namespace quorix {

namespace {

struct PaperRow {
  TRVPaperKind Kind;
  const char* Name;
  double WidthMM, HeightMM;
};

constexpr PaperRow kPapers[] = {
    {rvpkA4, "a4", 210, 297},
    {rvpkLetter, "letter", 215.9, 279.4},
    {rvpkLegal, "legal", 215.9, 355.6},
    {rvpkA5, "a5", 148, 210},
};

bool ParseMM(std::string_view text, double& value) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number, from 10 to 5000 millimetres.
  return ec == std::errc{} && end == text.data() + text.size() && value >= 10 && value <= 5000;
}

}  // namespace

void TRVPageSetup::GetPaperSizeMM(double& WidthMM, double& HeightMM) const {
  for (const PaperRow& row : kPapers) {
    // A kind not in the table, rvpkCustom among them, takes the custom size.
    if (row.Kind == Paper) {
      WidthMM = row.WidthMM;
      HeightMM = row.HeightMM;
      return;
    }
  }
  WidthMM = CustomWidthMM;
  HeightMM = CustomHeightMM;
}

double TRVPageSetup::PageWidthMM() const {
  double w = 0, h = 0;
  GetPaperSizeMM(w, h);
  // Landscape swaps the sheet's sides: A4 turned is 297 wide.
  return Landscape ? h : w;
}

double TRVPageSetup::PageHeightMM() const {
  double w = 0, h = 0;
  GetPaperSizeMM(w, h);
  return Landscape ? w : h;
}

bool RV_ParsePaper(std::string_view Text, TRVPageSetup& Setup) {
  std::string lower(Text);
  // Lower-casing first lets "A4", "MM" and an "X" separator all match.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const PaperRow& row : kPapers) {
    if (lower == row.Name) {
      Setup.Paper = row.Kind;
      return true;
    }
  }
  // For example, "100x150mm" leaves "100x150", read as width 100 and height 150; a failed part
  // leaves Setup untouched.
  if (lower.size() < 3 || lower.substr(lower.size() - 2) != "mm") return false;
  const std::string_view size = std::string_view(lower).substr(0, lower.size() - 2);
  const std::size_t x = size.find('x');
  double w = 0, h = 0;
  if (x == std::string_view::npos || !ParseMM(size.substr(0, x), w) || !ParseMM(size.substr(x + 1), h)) return false;
  Setup.Paper = rvpkCustom;
  Setup.CustomWidthMM = w;
  Setup.CustomHeightMM = h;
  return true;
}

UnicodeString RV_ExpandPageFields(const UnicodeString& Text, int PageNo, int PageCount, const UnicodeString& Title) {
  UnicodeString result;
  std::size_t i = 0;
  while (i < Text.size()) {
    if (Text[i] == u'{') {
      // A "{" with no later "}" is copied as an ordinary character.
      const std::size_t close = Text.find(u'}', i);
      if (close != UnicodeString::npos) {
        const std::u16string_view name = std::u16string_view(Text).substr(i + 1, close - i - 1);
        if (name == u"page") {
          result += Utf8ToUtf16(std::to_string(PageNo));
        } else if (name == u"pages") {
          result += Utf8ToUtf16(std::to_string(PageCount));
        } else if (name == u"title") {
          result += Title;
        } else {
          // An unknown field is kept with its braces; "{a{page}" has the name "a{page" and stays
          // as it is.
          result.append(Text, i, close - i + 1);
        }
        // Scanning resumes after the brace, so "{page} of {pages}" on page 3 of 10 gives "3 of
        // 10".
        i = close + 1;
        continue;
      }
    }
    result += Text[i++];
  }
  return result;
}

// For example, 210 mm at 96 dpi is 793.7 pixels, rounded to 794.
int RV_MMToPixels(double MM, int Dpi) { return static_cast<int>(std::lround(MM / 25.4 * Dpi)); }

TRVPageGeometry TRVPageGeometry::Of(const TRVPageSetup& Setup, int Dpi) {
  return Of(Setup, Dpi, RV_MMToPixels(Setup.PageWidthMM(), Dpi), RV_MMToPixels(Setup.PageHeightMM(), Dpi));
}

TRVPageGeometry TRVPageGeometry::Of(const TRVPageSetup& Setup, int Dpi, int PageWidth, int PageHeight) {
  TRVPageGeometry g;
  g.Dpi = Dpi;
  g.PageWidth = PageWidth;
  g.PageHeight = PageHeight;
  g.Body.Left = RV_MMToPixels(Setup.LeftMarginMM, Dpi);
  g.Body.Top = RV_MMToPixels(Setup.TopMarginMM, Dpi);
  // Margins wider than the page still leave a body one pixel wide and high.
  g.Body.Right = std::max(g.Body.Left + 1, PageWidth - RV_MMToPixels(Setup.RightMarginMM, Dpi));
  g.Body.Bottom = std::max(g.Body.Top + 1, PageHeight - RV_MMToPixels(Setup.BottomMarginMM, Dpi));
  return g;
}

}  // namespace quorix
