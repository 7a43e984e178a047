#include "contact_sheet/contact_sheet.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/errors.h"
#include "richview/control/control_data.h"
#include "richview/control/rich_view.h"
#include "richview/styles/rv_style.h"
#include "smilies/smilies_table.h"

namespace quorix::tool {

namespace {

constexpr int kMargin = 16;
// Between two smilies of a row, and the least a cell has.
constexpr int kCellGap = 18;
// More than the rich view puts on each side of a picture.
constexpr int kPictureSpacingAllowance = 8;

// Text styles of the sheet.
constexpr int kSummaryStyle = 0;
constexpr int kHeadingStyle = 1;
constexpr int kCodeStyle = 2;
// Paragraph styles; each row of smilies adds two of its own.
constexpr int kPlainPara = 0;
constexpr int kHeadingPara = 1;

void SetUpStyles(TRVStyle& style) {
  style.TextStyles.Clear();
  TFontInfo& summary = style.TextStyles.Add();
  summary.Size = 9;
  summary.Color = RGB(96, 96, 96);
  TFontInfo& heading = style.TextStyles.Add();
  heading.Size = 13;
  heading.Style = {fsBold};
  heading.Color = RGB(24, 48, 120);
  TFontInfo& code = style.TextStyles.Add();
  code.Size = 9;
  code.Color = RGB(40, 40, 40);

  style.ParaStyles.Clear();
  style.ParaStyles.Add();
  TParaInfo& headingPara = style.ParaStyles.Add();
  headingPara.SpaceBefore = 14;
  headingPara.SpaceAfter = 2;
}

struct TCell {
  const TSmileyEntry* Entry = nullptr;
  UnicodeString Code;  // as shown: an empty code as ""
  int PictureWidth = 0;
  int CodeWidth = 0;
  int Width = 0;  // the wider of picture and code, and the gap
};

TCell MeasureCell(const TSmileyEntry& entry, TCanvas& codeCanvas) {
  TCell cell;
  cell.Entry = &entry;
  cell.Code = entry.Code.empty() ? u"\"\"" : AnsiToUnicode(entry.Code);
  const TGraphic* picture = PictureOf(entry);
  cell.PictureWidth = picture ? picture->GetWidth() : 0;
  cell.CodeWidth = codeCanvas.TextWidth(cell.Code);
  cell.Width = std::max(cell.PictureWidth, cell.CodeWidth) + kCellGap;
  return cell;
}

// A canvas in the font of the codes, to measure them with.
class TCodeProbe {
 public:
  explicit TCodeProbe(TRVStyle& style) : bitmap_(1, 1) {
    style.ApplyStyle(bitmap_.Canvas(), kCodeStyle, rvbdUnspecified, false, nullptr, false);
  }
  TCanvas& Canvas() { return bitmap_.Canvas(); }

 private:
  TBitmap bitmap_;
};

// Two paragraph styles for a row: the pictures, and their codes beneath.
// The first cell's content starts the line, indented to sit in the middle of
// its cell; each later cell follows a centred tab stop in its middle. (A tab
// that starts a line would be measured from where the line before it ended.)
int AddRowStyles(TRVStyle& style, const std::vector<TCell>& row) {
  const int first = style.ParaStyles.Count();
  for (int k = 0; k < 2; ++k) {
    TParaInfo& para = style.ParaStyles.Add();
    const bool pictures = k == 0;
    if (pictures) para.SpaceBefore = 8;
    para.FirstIndent = (row.front().Width - (pictures ? row.front().PictureWidth : row.front().CodeWidth)) / 2;
    int x = row.front().Width;
    for (std::size_t i = 1; i < row.size(); ++i) {
      para.Tabs.Add(x + row[i].Width / 2, rvtaCenter);
      x += row[i].Width;
    }
  }
  return first;
}

class TSheetBuilder {
 public:
  TSheetBuilder(TRichView& view, TRVStyle& style, int textWidth)
      : view_(view), style_(style), textWidth_(textWidth), probe_(style) {}

  void Summary() {
    const std::string text = std::to_string(SmileyCount) + (SmileyCount == 1 ? " smiley in " : " smilies in ") +
                             std::to_string(GroupCount) + (GroupCount == 1 ? " group" : " groups") + ", panel " +
                             std::to_string(PanelWidth) + " x " + std::to_string(PanelHeight);
    view_.AddNL(Utf8ToUtf16(text), kSummaryStyle, kPlainPara);
  }

  void Group(int group) {
    view_.AddNL(AnsiToUnicode(GroupNames[static_cast<std::size_t>(group)]), kHeadingStyle, kHeadingPara);
    std::vector<TCell> row;
    int x = 0;
    bool any = false;
    for (int k = 0; k < SmileyCount; ++k) {
      const TSmileyEntry& entry = Smilies[static_cast<std::size_t>(k)];
      if (entry.Group != group) continue;
      any = true;
      TCell cell = MeasureCell(entry, probe_.Canvas());
      // A centred stop places the cell's content from its middle; the line
      // must hold that, and the spacing around a picture, before the rich
      // view centres it.
      if (!row.empty() &&
          x + cell.Width / 2 + std::max(cell.PictureWidth, cell.CodeWidth) + kPictureSpacingAllowance > textWidth_) {
        Row(row);
        row.clear();
        x = 0;
      }
      x += cell.Width;
      row.push_back(std::move(cell));
    }
    if (!row.empty()) Row(row);
    if (!any) view_.AddNL(u"(no smilies)", kSummaryStyle, kPlainPara);
  }

 private:
  void Row(const std::vector<TCell>& row) {
    const int para = AddRowStyles(style_, row);
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) view_.AddTab(kCodeStyle, -1);
      std::unique_ptr<TGraphic> copy = CopyOfPicture(*row[i].Entry);
      if (!copy) copy = std::make_unique<TBitmap>();  // not in a table that reads back whole
      view_.AddPictureEx({}, std::move(copy), i == 0 ? para : -1, rvvaBaseline);
    }
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) view_.AddTab(kCodeStyle, -1);
      view_.AddNL(row[i].Code, kCodeStyle, i == 0 ? para + 1 : -1);
    }
  }

  TRichView& view_;
  TRVStyle& style_;
  int textWidth_;
  TCodeProbe probe_;
};

}  // namespace

TSheetFit LeastSheetWidth() {
  TRVStyle style;
  SetUpStyles(style);
  TCodeProbe probe(style);
  TSheetFit fit;
  for (int k = 0; k < SmileyCount; ++k) {
    // A cell alone on its row: centred in its width, with the spacing the
    // rich view puts around a picture, between the margins.
    const int need = MeasureCell(Smilies[static_cast<std::size_t>(k)], probe.Canvas()).Width +
                     kPictureSpacingAllowance + 2 * kMargin;
    if (need > fit.Width) fit = {need, k};
  }
  return fit;
}

TBitmap DrawContactSheet(int width) {
  TRVStyle style;
  SetUpStyles(style);
  TForm form;
  TRichView view(&form);
  view.SetStyle(&style);
  view.SetBorderStyle(bsNone);
  view.SetLeftMargin(kMargin);
  view.SetRightMargin(kMargin);
  view.SetTopMargin(kMargin);
  view.SetBottomMargin(kMargin);
  // Still pictures: an animation would only repaint frames nobody sees.
  view.SetAnimationMode(rvaniDisabled);
  view.SetVScrollVisible(false);
  view.SetBounds(0, 0, width, 100);

  TSheetBuilder builder(view, style, width - 2 * kMargin);
  builder.Summary();
  for (int group = 0; group < GroupCount; ++group) builder.Group(group);
  view.Format();

  const int height = std::max(1, view.GetDocumentHeight());
  // Measured before any picture is decoded for drawing: what the sheet
  // shows of its pictures is at most what it holds.
  if (static_cast<std::int64_t>(width) * height > MaxSheetPixels) {
    throw Exception("the sheet would be " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels, more than the " + std::to_string(MaxSheetPixels) + " a sheet may have");
  }
  TBitmap sheet(width, height);
  const TRect all = Rect(0, 0, width, height);
  view.RVData().DrawBackground(sheet.Canvas(), all);
  view.RVData().PaintTo(sheet.Canvas(), all, false, false, false, false, 0, 0);
  return sheet;
}

}  // namespace quorix::tool
