#pragma once
// Our own page setup dialog: the paper, how it is turned, and the margins.
// The toolkit's dialog works only over a printer the system knows; with no
// print server (a machine that only ever makes PDF files) it opens, warns that
// it "cannot be used on non-native printers" and keeps none of the user's
// choices. This one needs nothing but the values it edits.

#include <QDialog>

#include "platform/page_setup_dialog.h"

class QButtonGroup;
class QComboBox;
class QDoubleSpinBox;
class QRadioButton;

namespace quorix::qt {

class PageSetupForm : public QDialog {
 public:
  PageSetupForm(const TPageSetupValues& values, QWidget* parent);

  // What the dialog shows now: the sheet standing, the margins of the page
  // as turned.
  TPageSetupValues Values() const;

 private:
  // The sheet of the chosen paper, standing, in millimetres.
  void PaperChosen();
  // The margins may take at most what leaves a printable area of a
  // centimetre each way.
  void LimitMargins();
  double PageWidthMM() const;
  double PageHeightMM() const;

  QComboBox* paper_ = nullptr;
  QDoubleSpinBox* width_ = nullptr;
  QDoubleSpinBox* height_ = nullptr;
  QRadioButton* portrait_ = nullptr;
  QRadioButton* landscape_ = nullptr;
  QDoubleSpinBox* left_ = nullptr;
  QDoubleSpinBox* top_ = nullptr;
  QDoubleSpinBox* right_ = nullptr;
  QDoubleSpinBox* bottom_ = nullptr;
};

}  // namespace quorix::qt
