/*
 * Builds a page setup dialog from a set of page values and reads the edited values back through
 * Values(). The constructor picks the named paper that matches the given sheet, or Custom, and
 * runs PaperChosen once before connecting any signals. PaperChosen fills in the sheet size for a
 * named paper and then calls LimitMargins. LimitMargins runs again whenever a size, a margin or
 * the orientation changes, capping each margin against the page as turned. The sheet is always
 * kept standing, with the short side as its width, and orientation is carried only by the radio
 * buttons.
 */
#include "platform/qt/page_setup_form.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPageSize>
#include <QRadioButton>
#include <QSizeF>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <utility>

namespace quorix::qt {

namespace {

// The papers offered by name, the commonest first, under their short names
// (the toolkit's own run long: "Letter / ANSI A").
constexpr struct {
  QPageSize::PageSizeId Id;
  const char* Name;
} kPapers[] = {{QPageSize::A4, "A4"},         {QPageSize::Letter, "Letter"},       {QPageSize::Legal, "Legal"},
               {QPageSize::A3, "A3"},         {QPageSize::A5, "A5"},               {QPageSize::B5, "B5"},
               {QPageSize::Executive, "Executive"}, {QPageSize::Tabloid, "Tabloid"}};
// The item data of the Custom entry, which PaperChosen reads back to tell it from a named paper.
constexpr int kCustom = -1;

// Sheets from a label to a poster.
constexpr double kMinPaperMM = 50;
constexpr double kMaxPaperMM = 1200;
// What the margins leave at least, each way.
constexpr double kMinPrintableMM = 10;

// The toolkit's size is reordered so the short side comes first, so 297 x 210 becomes 210 x 297.
QSizeF StandingMM(QPageSize::PageSizeId id) {
  const QSizeF size = QPageSize(id).size(QPageSize::Millimeter);
  return {std::min(size.width(), size.height()), std::max(size.width(), size.height())};
}

QDoubleSpinBox* MillimetreBox(const char* name, double minimum, double maximum, double value) {
  auto* box = new QDoubleSpinBox;
  box->setObjectName(QString::fromLatin1(name));
  box->setDecimals(1);
  box->setSuffix(QStringLiteral(" mm"));
  box->setRange(minimum, maximum);
  box->setValue(value);
  return box;
}

}  // namespace

PageSetupForm::PageSetupForm(const TPageSetupValues& values, QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("Page Setup"));

  paper_ = new QComboBox;
  paper_->setObjectName(QStringLiteral("paper"));
  // The first paper whose standing size is within half a millimetre each way is selected: 210.3 x
  // 296.8 picks A4. A sheet given as 297 x 210 matches nothing, because the papers are compared
  // standing, and falls to Custom.
  int chosen = -1;
  for (const auto& [id, name] : kPapers) {
    const QSizeF size = StandingMM(id);
    if (chosen < 0 && std::abs(size.width() - values.PaperWidthMM) < 0.5 &&
        std::abs(size.height() - values.PaperHeightMM) < 0.5)
      chosen = paper_->count();
    paper_->addItem(QString::fromLatin1(name), static_cast<int>(id));
  }
  paper_->addItem(QStringLiteral("Custom"), kCustom);
  // No match selects Custom, which was added last.
  if (chosen < 0) chosen = paper_->count() - 1;
  // The range is set before the value, so a given width of 40 mm shows as 50.
  width_ = MillimetreBox("width", kMinPaperMM, kMaxPaperMM, values.PaperWidthMM);
  height_ = MillimetreBox("height", kMinPaperMM, kMaxPaperMM, values.PaperHeightMM);
  auto* paperBox = new QGroupBox(QStringLiteral("Paper"));
  auto* paperLayout = new QFormLayout(paperBox);
  paperLayout->addRow(QStringLiteral("&Size:"), paper_);
  paperLayout->addRow(QStringLiteral("&Width:"), width_);
  paperLayout->addRow(QStringLiteral("&Height:"), height_);

  portrait_ = new QRadioButton(QStringLiteral("&Portrait"));
  portrait_->setObjectName(QStringLiteral("portrait"));
  landscape_ = new QRadioButton(QStringLiteral("&Landscape"));
  landscape_->setObjectName(QStringLiteral("landscape"));
  (values.Landscape ? landscape_ : portrait_)->setChecked(true);
  auto* orientationBox = new QGroupBox(QStringLiteral("Orientation"));
  auto* orientationLayout = new QHBoxLayout(orientationBox);
  orientationLayout->addWidget(portrait_);
  orientationLayout->addWidget(landscape_);

  // Ranges wide enough for the values given; LimitMargins narrows them.
  const double widest = kMaxPaperMM;
  // These ranges let the given margins through unclamped until LimitMargins sets the real maxima.
  left_ = MillimetreBox("left", 0, widest, values.LeftMarginMM);
  top_ = MillimetreBox("top", 0, widest, values.TopMarginMM);
  right_ = MillimetreBox("right", 0, widest, values.RightMarginMM);
  bottom_ = MillimetreBox("bottom", 0, widest, values.BottomMarginMM);
  auto* marginsBox = new QGroupBox(QStringLiteral("Margins"));
  auto* marginsLayout = new QFormLayout(marginsBox);
  marginsLayout->addRow(QStringLiteral("L&eft:"), left_);
  marginsLayout->addRow(QStringLiteral("&Top:"), top_);
  marginsLayout->addRow(QStringLiteral("&Right:"), right_);
  marginsLayout->addRow(QStringLiteral("&Bottom:"), bottom_);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(paperBox);
  layout->addWidget(orientationBox);
  layout->addWidget(marginsBox);
  layout->addWidget(buttons);

  // The index is set and PaperChosen runs before the connections are made. Its setValue calls
  // therefore fire no handler, and LimitMargins runs just once during construction.
  paper_->setCurrentIndex(chosen);
  PaperChosen();
  connect(paper_, &QComboBox::currentIndexChanged, this, [this] { PaperChosen(); });
  for (QDoubleSpinBox* box : {width_, height_, left_, top_, right_, bottom_})
    connect(box, &QDoubleSpinBox::valueChanged, this, [this] { LimitMargins(); });
  // Only landscape is connected, because the two buttons are exclusive and any change of
  // orientation toggles landscape.
  connect(landscape_, &QRadioButton::toggled, this, [this] { LimitMargins(); });
}

void PageSetupForm::PaperChosen() {
  const int id = paper_->currentData().toInt();
  const bool custom = id == kCustom;
  width_->setEnabled(custom);
  height_->setEnabled(custom);
  // Choosing a named paper overwrites the sizes, so switching from Custom to A4 discards the typed
  // sheet.
  if (!custom) {
    const QSizeF size = StandingMM(static_cast<QPageSize::PageSizeId>(id));
    width_->setValue(size.width());
    height_->setValue(size.height());
  }
  LimitMargins();
}

double PageSetupForm::PageWidthMM() const {
  // The page as turned: for A4, landscape gives 297 and portrait gives 210.
  return landscape_->isChecked() ? std::max(width_->value(), height_->value())
                                 : std::min(width_->value(), height_->value());
}

double PageSetupForm::PageHeightMM() const {
  return landscape_->isChecked() ? std::min(width_->value(), height_->value())
                                 : std::max(width_->value(), height_->value());
}

void PageSetupForm::LimitMargins() {
  // Each margin's maximum leaves the printable area with its opposite
  // margin as it stands; a margin already past it shrinks to it.
  const auto limit = [](QDoubleSpinBox* box, QDoubleSpinBox* opposite, double extent) {
    // For an A4 portrait page with a 20 mm right margin, left may reach 210 - 20 - 10 = 180. The
    // result is floored at 0 when the opposite margin already leaves less than 10 mm.
    const double maximum = std::max(0.0, extent - opposite->value() - kMinPrintableMM);
    // Lowering the maximum can clamp the value and emit valueChanged, which would run LimitMargins
    // again from inside itself.
    const QSignalBlocker quiet(box);
    box->setMaximum(maximum);
  };
  limit(left_, right_, PageWidthMM());
  // Right is capped after left, against left's value as it may just have shrunk.
  limit(right_, left_, PageWidthMM());
  limit(top_, bottom_, PageHeightMM());
  limit(bottom_, top_, PageHeightMM());
}

TPageSetupValues PageSetupForm::Values() const {
  TPageSetupValues values;
  // A custom 300 x 200 sheet is returned as 200 x 300, so only Landscape tells how the page is
  // turned.
  values.PaperWidthMM = std::min(width_->value(), height_->value());
  values.PaperHeightMM = std::max(width_->value(), height_->value());
  values.Landscape = landscape_->isChecked();
  values.LeftMarginMM = left_->value();
  values.TopMarginMM = top_->value();
  values.RightMarginMM = right_->value();
  values.BottomMarginMM = bottom_->value();
  return values;
}

}  // namespace quorix::qt
