// The print preview: its zooms and its page navigation, and the page it
// draws, on an offscreen form.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/testing/probes.h"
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
  // The page's width: as wide as the window less its gaps and the bar it
  // now needs; taller, so it scrolls.
  preview.SetZoomMode(rvzmPageWidth);
  EXPECT_TRUE(preview.ScrollBarVisible(sbVertical));
  EXPECT_FALSE(preview.ScrollBarVisible(sbHorizontal));
  EXPECT_EQ(preview.PageRect().Width(), 424 - ScrollBarSize - 2 * TRVPrintPreview::Gap);
  EXPECT_EQ(preview.PageRect().Top, TRVPrintPreview::Gap);
  // A percentage of the real size on a 96 ppi screen.
  preview.SetZoomPercent(50);
  EXPECT_EQ(preview.PageRect().Width(), 397);

  // The keys beside the digits zoom by steps.
  SendKey(preview, VK_OEM_PLUS);
  EXPECT_EQ(preview.ZoomPercent(), 75);
  SendKey(preview, VK_OEM_MINUS);
  SendKey(preview, VK_OEM_MINUS);
  EXPECT_EQ(preview.ZoomPercent(), 25);
  preview.SetZoomPercent(50);

  SendKey(preview, VK_NEXT);
  EXPECT_EQ(preview.PageNo(), 2);
  preview.LastPage();
  preview.NextPage();
  EXPECT_EQ(preview.PageNo(), 3);
  preview.SetPageNo(-5);
  EXPECT_EQ(preview.PageNo(), 1);
}

TEST(PrintPreviewTest, APageLargerThanTheWindowScrollsBothWays) {
  TLayoutTestDocument doc;
  doc.AddText(u"Page", 0);
  TRVPageSetup setup;  // A4 at 96 ppi: 794 x 1123
  TRVPrintData data(doc);
  data.Paginate(setup, doc.Canvas);
  TForm form;
  form.SetBounds(0, 0, 424, 400);
  TRVPrintPreview preview(&form);
  preview.SetBounds(0, 0, 424, 400);
  form.Show();
  preview.SetPrintData(&data, u"T");

  // The whole page fits: no bars.
  EXPECT_FALSE(preview.ScrollBarVisible(sbHorizontal));
  EXPECT_FALSE(preview.ScrollBarVisible(sbVertical));
  preview.SetZoomPercent(100);
  ASSERT_TRUE(preview.ScrollBarVisible(sbHorizontal));
  ASSERT_TRUE(preview.ScrollBarVisible(sbVertical));
  EXPECT_EQ(preview.PageRect().Left, TRVPrintPreview::Gap);
  const int step = preview.ClientWidth() / 10;

  const struct {
    const char* Name;
    void (*Do)(TRVPrintPreview& preview);
    int X;  // where it leaves ScrollX: -1 at the far end
    int Y;
  } steps[] = {
      {"right arrow", [](TRVPrintPreview& p) { SendKey(p, VK_RIGHT); }, step, 0},
      {"wheel with Shift, back", [](TRVPrintPreview& p) { SendWheel(p, 120, 50, 50, {ssShift}); }, 0, 0},
      {"bar to its end", [](TRVPrintPreview& p) { SendScrollCommand(p, sbHorizontal, scBottom); }, -1, 0},
      {"bar dragged", [](TRVPrintPreview& p) { SendScrollCommand(p, sbHorizontal, scTrack, 100); }, 100, 0},
      {"page dragged up and left",
       [](TRVPrintPreview& p) {
         SendMousePress(p, mbLeft, 200, 200);
         SendMouseMove(p, 170, 150, {ssLeft});
         SendMouseRelease(p, mbLeft, 170, 150);
         SendMouseMove(p, 10, 10);  // released: moves nothing
       },
       130, 50},
      {"bar past its start", [](TRVPrintPreview& p) { SendScrollCommand(p, sbHorizontal, scTop); }, 0, 50},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.Name);
    s.Do(preview);
    if (s.X < 0) {
      EXPECT_EQ(preview.PageRect().Right + TRVPrintPreview::Gap, preview.ClientWidth());
    } else {
      EXPECT_EQ(preview.ScrollX(), s.X);
      EXPECT_EQ(preview.PageRect().Left, TRVPrintPreview::Gap - s.X);
    }
    EXPECT_EQ(preview.ScrollY(), s.Y);
    EXPECT_EQ(preview.GetScrollPos(sbHorizontal), preview.ScrollX());
    EXPECT_EQ(preview.GetScrollPos(sbVertical), preview.ScrollY());
  }
}

TEST(PrintPreviewTest, AHugeSheetAtTheLargestZoomDrawsWhatTheWindowShows) {
  TLayoutTestDocument doc;
  doc.AddText(u"Page", 0);
  TRVPageSetup setup;
  setup.Paper = rvpkCustom;
  setup.CustomWidthMM = setup.CustomHeightMM = 5000;  // at 800 %, 151,181 pixels square
  TRVPrintData data(doc);
  data.Paginate(setup, doc.Canvas);
  TForm form;
  form.SetBounds(0, 0, 424, 400);
  TRVPrintPreview preview(&form);
  preview.SetBounds(0, 0, 424, 400);
  form.Show();
  std::vector<std::string> errors;
  const auto savedHandler = Application().OnException;
  Application().OnException = [&](const Exception& e) { errors.push_back(e.what()); };
  preview.SetPrintData(&data, u"T");
  preview.SetZoomPercent(800);
  SendScrollCommand(preview, sbVertical, scTrack, 5000);
  Application().ProcessMessages();
  const TBitmap shown = WindowPixels(preview);
  Application().OnException = savedHandler;
  EXPECT_EQ(errors, std::vector<std::string>{});
  ASSERT_FALSE(shown.GetEmpty());
  // The sheet fills the window past the gap at its left.
  EXPECT_EQ(shown.PixelColor(200, 200), clWhite);
}

}  // namespace
}  // namespace quorix::test
