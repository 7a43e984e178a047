// The page setup dialog's answer put into a document's page parameters: the
// dialog opens with them, a paper of a size we name keeps its name, and a
// cancelled dialog changes nothing.

#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/testing/dialogs.h"
#include "richview/print/rich_view_printing.h"

namespace quorix::test {
namespace {

TEST(PageSetupDialogTest, OpensWithTheSetupAndPutsTheAnswerBack) {
  const struct {
    double WidthMM, HeightMM;
    TRVPaperKind Paper;
  } cases[] = {
      {215.9, 279.4, rvpkLetter},
      {148.2, 209.9, rvpkA5},  // as the dialog rounds it
      {100, 150, rvpkCustom},
  };
  TForm form;
  for (const auto& c : cases) {
    TRVPageSetup setup;
    setup.Landscape = true;
    setup.SetAllMarginsMM(15);
    setup.FooterText = u"{page}";
    TPageSetupValues shown;
    ScopedPageSetupAnswer answer([&](TPageSetupValues& values) {
      shown = values;
      values.PaperWidthMM = c.WidthMM;
      values.PaperHeightMM = c.HeightMM;
      values.Landscape = false;
      values.LeftMarginMM = 10;
      values.BottomMarginMM = 30;
      return true;
    });
    ASSERT_TRUE(RV_PageSetupDialog(form, setup));
    EXPECT_EQ(shown.PaperWidthMM, 210);
    EXPECT_EQ(shown.PaperHeightMM, 297);
    EXPECT_TRUE(shown.Landscape);
    EXPECT_EQ(shown.TopMarginMM, 15);

    EXPECT_EQ(setup.Paper, c.Paper) << c.WidthMM;
    EXPECT_FALSE(setup.Landscape);
    EXPECT_NEAR(setup.PageWidthMM(), c.Paper == rvpkCustom ? 100 : c.WidthMM, 0.5);
    EXPECT_EQ(setup.LeftMarginMM, 10);
    EXPECT_EQ(setup.TopMarginMM, 15);
    EXPECT_EQ(setup.BottomMarginMM, 30);
    EXPECT_EQ(setup.FooterText, u"{page}");  // what the dialog does not show stays
  }
}

TEST(PageSetupDialogTest, ACancelledDialogChangesNothing) {
  TForm form;
  TRVPageSetup setup;
  ScopedPageSetupAnswer answer([](TPageSetupValues& values) {
    values.PaperWidthMM = 100;
    values.Landscape = true;
    return false;
  });
  EXPECT_FALSE(RV_PageSetupDialog(form, setup));
  EXPECT_EQ(setup.Paper, rvpkA4);
  EXPECT_FALSE(setup.Landscape);
}

}  // namespace
}  // namespace quorix::test
