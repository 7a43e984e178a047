// The folder chooser on QFileDialog: the desktop's own chooser where the
// platform offers one, the toolkit's otherwise.

#include "platform/folder_chooser.h"

#include <QFile>
#include <QFileDialog>
#include <QString>

#include "platform/qt/control_window.h"
#include "platform/qt/folder_chooser_stand_in.h"

namespace quorix {

TFolderChooserAnswer& FolderChooserStandIn() {
  static TFolderChooserAnswer answer;
  return answer;
}

bool ChooseFolder(TForm& owner, const UnicodeString& title, const std::filesystem::path& start, std::string& folder) {
  std::optional<std::string> chosen;
  if (FolderChooserStandIn()) {
    chosen = FolderChooserStandIn()(title);
  } else {
    const QString picked = QFileDialog::getExistingDirectory(owner.Window().Widget, QString::fromStdU16String(title),
                                                             QFile::decodeName(start.string().c_str()));
    if (!picked.isEmpty()) chosen = QFile::encodeName(picked).toStdString();
  }
  if (!chosen) return false;
  folder = *chosen;
  return true;
}

}  // namespace quorix
