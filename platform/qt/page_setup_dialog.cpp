// The page setup dialog: the toolkit's, over a printer object that only
// carries the page layout (the dialog edits it and we read it back), where
// the system has a printer; our own form where it has none, since the
// toolkit's then refuses to work.

#include "platform/page_setup_dialog.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrinter>
#include <QSizeF>
#include <algorithm>

#include "platform/qt/control_window.h"
#include "platform/qt/page_setup_dialog_stand_in.h"
#include "platform/qt/page_setup_form.h"

namespace quorix {

TPageSetupAnswer& PageSetupStandIn() {
  static TPageSetupAnswer answer;
  return answer;
}

bool ExecutePageSetupDialog(TForm& Owner, TPageSetupValues& Values) {
  TPageSetupValues chosen = Values;
  if (PageSetupStandIn()) {
    if (!PageSetupStandIn()(chosen)) return false;
    Values = chosen;
    return true;
  }
  QPrinter printer(QPrinter::HighResolution);
  if (printer.outputFormat() != QPrinter::NativeFormat) {
    qt::PageSetupForm form(Values, Owner.Window().Widget);
    if (form.exec() != QDialog::Accepted) return false;
    Values = form.Values();
    return true;
  }
  // The layout is set as a whole: margins checked against the paper they
  // belong to, not the printer's default one.
  printer.setPageLayout(QPageLayout(QPageSize(QSizeF(Values.PaperWidthMM, Values.PaperHeightMM), QPageSize::Millimeter),
                                    Values.Landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                    QMarginsF(Values.LeftMarginMM, Values.TopMarginMM, Values.RightMarginMM,
                                              Values.BottomMarginMM),
                                    QPageLayout::Millimeter));
  QPageSetupDialog dialog(&printer, Owner.Window().Widget);
  if (dialog.exec() != QDialog::Accepted) return false;
  const QPageLayout layout = printer.pageLayout();
  const QSizeF paper = layout.pageSize().size(QPageSize::Millimeter);
  const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
  // The sheet standing: the dialog may hand a turned page back as a paper
  // of its own, wider than tall.
  chosen.PaperWidthMM = std::min(paper.width(), paper.height());
  chosen.PaperHeightMM = std::max(paper.width(), paper.height());
  chosen.Landscape = layout.orientation() == QPageLayout::Landscape;
  chosen.LeftMarginMM = margins.left();
  chosen.TopMarginMM = margins.top();
  chosen.RightMarginMM = margins.right();
  chosen.BottomMarginMM = margins.bottom();
  Values = chosen;
  return true;
}

}  // namespace quorix
