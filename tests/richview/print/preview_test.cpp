// The print preview: its zooms and its page navigation, and the page it
// draws, on an offscreen form.

#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/testing/input.h"
#include "richview/print/print_preview.h"
#include "tests/richview/layout/layout_test_document.h"

namespace quorix::test {
namespace {

TEST(PrintPreviewTest, ZoomsAndTurnsPages) {
  TLayoutTestDocument doc;
  for (int i = 0; i < 3; ++i) doc.AddText(u"Page", 0).SetPageBreakBefore(i > 0);
  TRVPageSetup setup;  // A4 at 96 ppi: 794 x 1123
  TRVPrintData data(doc);
  data.Paginate(setup, doc.Canvas);
  ASSERT_EQ(data.PageCount(), 3);

  TForm form;
  form.SetBounds(0, 0, 424, 400);
  TRVPrintPreview preview(&form);
  preview.SetBounds(0, 0, 424, 400);
  preview.SetPrintData(&data, u"T");
  EXPECT_EQ(preview.PageNo(), 1);

  // The whole page: as tall as the window less its gaps, centred.
  EXPECT_DOUBLE_EQ(preview.Scale(), (400.0 - 2 * TRVPrintPreview::Gap) / 1123);
  const TRect whole = preview.PageRect();
  EXPECT_EQ(whole.Top, TRVPrintPreview::Gap);
  EXPECT_EQ(whole.Height(), 400 - 2 * TRVPrintPreview::Gap);
  EXPECT_EQ(whole.Left, (424 - whole.Width()) / 2);
  // The page's width: as wide as the window less its gaps; taller, so it scrolls.
  preview.SetZoomMode(rvzmPageWidth);
  EXPECT_EQ(preview.PageRect().Width(), 400);
  EXPECT_EQ(preview.PageRect().Top, TRVPrintPreview::Gap);
  // A percentage of the real size on a 96 ppi screen.
  preview.SetZoomPercent(50);
  EXPECT_EQ(preview.PageRect().Width(), 397);

  SendKey(preview, VK_NEXT);
  EXPECT_EQ(preview.PageNo(), 2);
  preview.LastPage();
  preview.NextPage();
  EXPECT_EQ(preview.PageNo(), 3);
  preview.SetPageNo(-5);
  EXPECT_EQ(preview.PageNo(), 1);
}

}  // namespace
}  // namespace quorix::test
