// The file dialogs on QFileDialog and the unsaved-changes question on
// QMessageBox's standard buttons (in the user's language).

#include "platform/file_dialogs.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QString>

#include "platform/qt/control_window.h"
#include "platform/qt/file_dialogs_stand_in.h"

namespace quorix {

TFileDialogAnswer& FileDialogStandIn() {
  static TFileDialogAnswer answer;
  return answer;
}

TUnsavedQuestionAnswer& UnsavedQuestionStandIn() {
  static TUnsavedQuestionAnswer answer;
  return answer;
}

TFormatLossQuestionAnswer& FormatLossQuestionStandIn() {
  static TFormatLossQuestionAnswer answer;
  return answer;
}

bool ChooseFile(TForm& owner, const TFileDialogRequest& request, std::string& file) {
  std::optional<std::string> chosen;
  if (FileDialogStandIn()) {
    chosen = FileDialogStandIn()(request);
  } else {
    const QString title = QString::fromStdU16String(request.Title);
    const QString filter = QString::fromStdU16String(request.Filter);
    const QString start = QFile::decodeName(request.Start.c_str());
    const QString picked = request.Save ? QFileDialog::getSaveFileName(owner.Window().Widget, title, start, filter)
                                        : QFileDialog::getOpenFileName(owner.Window().Widget, title, start, filter);
    // An empty name is how the toolkit's dialog reports a cancel.
    if (!picked.isEmpty()) chosen = QFile::encodeName(picked).toStdString();
  }
  if (!chosen) return false;
  file = *chosen;
  return true;
}

TUnsavedAnswer AskUnsavedChanges(TForm& owner, const UnicodeString& title, const UnicodeString& text) {
  if (UnsavedQuestionStandIn()) return UnsavedQuestionStandIn()(text);
  const auto answer = QMessageBox::question(owner.Window().Widget, QString::fromStdU16String(title),
                                            QString::fromStdU16String(text),
                                            QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                            QMessageBox::Save);
  if (answer == QMessageBox::Save) return TUnsavedAnswer::Save;
  if (answer == QMessageBox::Discard) return TUnsavedAnswer::Discard;
  // Any answer but Save or Discard counts as Cancel, including the box closed without a button.
  return TUnsavedAnswer::Cancel;
}

TFormatLossAnswer AskFormatLoss(TForm& owner, const UnicodeString& title, const UnicodeString& text) {
  if (FormatLossQuestionStandIn()) return FormatLossQuestionStandIn()(text);
  QMessageBox box(QMessageBox::Warning, QString::fromStdU16String(title), QString::fromStdU16String(text),
                  QMessageBox::Cancel, owner.Window().Widget);
  // Cancel is the default: Enter pressed without reading loses nothing.
  const QPushButton* keep = box.addButton(QStringLiteral("&Keep Format"), QMessageBox::AcceptRole);
  box.setDefaultButton(QMessageBox::Cancel);
  box.exec();
  // Only the Keep button keeps; Cancel, Escape or closing the box all give Cancel.
  return box.clickedButton() == keep ? TFormatLossAnswer::Keep : TFormatLossAnswer::Cancel;
}

}  // namespace quorix
