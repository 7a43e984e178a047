// Our own page setup form, used where the system has no printer: it opens
// with the values it is given, hands back what the user chose (the sheet
// standing, the margins of the page as turned), and keeps the margins from
// swallowing the page.

#include "platform/qt/page_setup_form.h"

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPrinter>
#include <QRadioButton>
#include <QTimer>

#include <gtest/gtest.h>

#include "platform/controls.h"
#include "platform/page_setup_dialog.h"

namespace quorix {
namespace {

// A form of ours brings the toolkit up, which the form's widgets need.
class PageSetupFormTest : public ::testing::Test {
 protected:
  TForm owner;
};

template <typename T>
T* Child(QWidget& form, const char* name) {
  T* child = form.findChild<T*>(QString::fromLatin1(name));
  EXPECT_NE(child, nullptr) << name;
  return child;
}

void Choose(QComboBox* box, const char* text) {
  const int index = box->findText(QString::fromLatin1(text));
  ASSERT_GE(index, 0) << text;
  box->setCurrentIndex(index);
}

TEST_F(PageSetupFormTest, OpensWithThePaperByNameOrAsCustom) {
  const struct {
    double WidthMM, HeightMM;
    const char* Shown;
    bool SizeEditable;
  } cases[] = {
      {210, 297, "A4", false},
      {215.9, 279.4, "Letter", false},
      {148.2, 209.9, "A5", false},  // within the half millimetre of rounding
      {100, 150, "Custom", true},
  };
  for (const auto& c : cases) {
    TPageSetupValues values;
    values.PaperWidthMM = c.WidthMM;
    values.PaperHeightMM = c.HeightMM;
    values.Landscape = true;
    values.LeftMarginMM = 12.5;
    qt::PageSetupForm form(values, nullptr);
    EXPECT_EQ(Child<QComboBox>(form, "paper")->currentText().toStdString(), c.Shown) << c.WidthMM;
    EXPECT_EQ(Child<QDoubleSpinBox>(form, "width")->isEnabled(), c.SizeEditable) << c.WidthMM;
    const TPageSetupValues shown = form.Values();
    EXPECT_NEAR(shown.PaperWidthMM, c.WidthMM, 0.5);
    EXPECT_NEAR(shown.PaperHeightMM, c.HeightMM, 0.5);
    EXPECT_TRUE(shown.Landscape);
    EXPECT_DOUBLE_EQ(shown.LeftMarginMM, 12.5);
  }
}

TEST_F(PageSetupFormTest, GivesTheChoiceBackWithTheSheetStanding) {
  qt::PageSetupForm form(TPageSetupValues{}, nullptr);
  auto* paper = Child<QComboBox>(form, "paper");
  Choose(paper, "Letter");
  Child<QRadioButton>(form, "landscape")->setChecked(true);
  Child<QDoubleSpinBox>(form, "left")->setValue(30);
  Child<QDoubleSpinBox>(form, "bottom")->setValue(5);
  TPageSetupValues chosen = form.Values();
  EXPECT_NEAR(chosen.PaperWidthMM, 215.9, 0.1);
  EXPECT_NEAR(chosen.PaperHeightMM, 279.4, 0.1);
  EXPECT_TRUE(chosen.Landscape);
  EXPECT_DOUBLE_EQ(chosen.LeftMarginMM, 30);
  EXPECT_DOUBLE_EQ(chosen.BottomMarginMM, 5);

  // A custom sheet typed in wider than tall is the same sheet turned.
  Choose(paper, "Custom");
  Child<QDoubleSpinBox>(form, "width")->setValue(300);
  Child<QDoubleSpinBox>(form, "height")->setValue(200);
  chosen = form.Values();
  EXPECT_DOUBLE_EQ(chosen.PaperWidthMM, 200);
  EXPECT_DOUBLE_EQ(chosen.PaperHeightMM, 300);
}

TEST_F(PageSetupFormTest, MarginsLeaveAPrintableArea) {
  TPageSetupValues values;  // A4 standing, margins of 20 mm
  qt::PageSetupForm form(values, nullptr);
  auto* left = Child<QDoubleSpinBox>(form, "left");
  left->setValue(500);
  EXPECT_DOUBLE_EQ(form.Values().LeftMarginMM, 210 - 20 - 10);
  // Turned, the page is wider: the margin may grow.
  Child<QRadioButton>(form, "landscape")->setChecked(true);
  left->setValue(500);
  EXPECT_DOUBLE_EQ(form.Values().LeftMarginMM, 297 - 20 - 10);
  // A paper too small for the margins as they stand brings them in.
  auto* paper = Child<QComboBox>(form, "paper");
  Choose(paper, "A5");
  const TPageSetupValues small = form.Values();
  EXPECT_LE(small.LeftMarginMM + small.RightMarginMM, 210 - 10 + 0.05);
}

// The fault this form mends: without a printer the system's dialog kept none
// of the user's choices. The dialog as the program opens it, answered as a
// user would.
TEST_F(PageSetupFormTest, TheDialogWithoutAPrinterKeepsTheUsersChoice) {
  if (QPrinter(QPrinter::HighResolution).outputFormat() == QPrinter::NativeFormat)
    GTEST_SKIP() << "the system has a printer: its own dialog is shown";
  QTimer::singleShot(0, [] {
    auto* dialog = dynamic_cast<qt::PageSetupForm*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    Child<QRadioButton>(*dialog, "landscape")->setChecked(true);
    Child<QDoubleSpinBox>(*dialog, "top")->setValue(33);
    dialog->accept();
  });
  TPageSetupValues values;
  ASSERT_TRUE(ExecutePageSetupDialog(owner, values));
  EXPECT_TRUE(values.Landscape);
  EXPECT_DOUBLE_EQ(values.TopMarginMM, 33);
  EXPECT_DOUBLE_EQ(values.PaperWidthMM, 210);
}

}  // namespace
}  // namespace quorix
