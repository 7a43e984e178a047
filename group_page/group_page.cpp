#include "group_page/group_page.h"

#include <memory>

#include "richview/control/rich_view.h"
#include "richview/control/scroller.h"
#include "richview/document/picture_items.h"
#include "smilies/smilies_table.h"

namespace quorix {

int WidestPictureWithoutScrollBar(int panelWidth) {
  // A picture's box is the picture and its spacing on both sides; the page's
  // document is as wide as the widest box, and the bar shows as soon as the
  // document is wider than the page.
  return GroupPageWidth(panelWidth) - 2 * DefaultPictureSpacing;
}

int TallestPictureWithoutScrollBar(int panelHeight, int groupCount) {
  const int page = GroupPageHeight(panelHeight, groupCount);
  // The bar shows when the page allows it and the document takes more whole
  // scroll units than the page holds: always for a document taller than the
  // page, so the tallest without one is found stepping down from the page's
  // height (a step at most).
  auto barShows = [page](int document) {
    return PageAllowsScrollBar(document, page) &&
           (document + DefaultVSmallStep - 1) / DefaultVSmallStep > page / DefaultVSmallStep;
  };
  int document = page;
  while (document > 0 && barShows(document)) --document;
  // A picture's box is the picture and its spacing above and below.
  return document - 2 * DefaultPictureSpacing;
}

void SetUpGroupPage(TRichView& page) {
  page.SetAnimationMode(rvaniOnFormat);
  page.SetBorderStyle(bsNone);
  page.SetLeftMargin(0);
  page.SetTopMargin(0);
  page.SetRightMargin(0);
  page.SetBottomMargin(0);
  page.SetDoInPaletteMode(rvpaCreateCopies);
  page.SetOptions(TRVOptions{rvoTagsArePChars, rvoFormatInvalidate, rvoShowItemHints, rvoFastFormatting});
  page.SetTabNavigation(rvtnNone);
  page.SetVAlign(tlCenter);
}

void ShowGroupSmilies(TRichView& page, int group) {
  page.Clear();
  bool first = true;
  for (int k = 0; k < SmileyCount; ++k) {
    const TSmileyEntry& entry = Smilies[static_cast<std::size_t>(k)];
    if (entry.Group != group) continue;
    std::unique_ptr<TGraphic> copy = CopyOfPicture(entry);
    if (!copy) continue;
    page.AddHotPicture(entry.Code, std::move(copy), first ? 1 : -1, rvvaMiddle);
    first = false;
  }
  page.Format();
  // The bar is allowed only for a page about as tall as the control.
  page.SetVScrollVisible(false);
  if (PageAllowsScrollBar(page.GetDocumentHeight(), page.Height())) page.SetVScrollVisible(true);
}

}  // namespace quorix
