// The file watch on Qt's file system watcher (inotify on Linux) and a
// single-shot timer for the settling.

#include "platform/file_watch.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <filesystem>

#include "platform/controls.h"

namespace quorix {

struct TFileWatch::Impl {
  explicit Impl(TFileWatch& owner, int settleMs) : owner_(owner) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    rearm_.setSingleShot(true);
    rearm_.setInterval(0);
    QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, &settle_, [this] { Changed(); });
    QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, &settle_, [this] { Changed(); });
    // Out of the watcher's own signal, which is no place to change its paths.
    QObject::connect(&rearm_, &QTimer::timeout, &settle_, [this] { Rearm(); });
    QObject::connect(&settle_, &QTimer::timeout, &settle_, [this] { Settled(); });
  }

  void Changed() {
    settle_.start();  // again from now: the changes have not settled yet
    rearm_.start();
  }

  // Qt forgets a file whose name went away, and a file replaced under its
  // name is another file, which the old watch does not see. So every path is
  // watched afresh, now that whatever replaced what may exist.
  void Rearm() {
    const QStringList old = watcher_.files() + watcher_.directories();
    if (!old.isEmpty()) watcher_.removePaths(old);
    QStringList present;
    for (const QString& path : wanted_) {
      if (QFileInfo::exists(path)) present << path;
    }
    if (!present.isEmpty()) watcher_.addPaths(present);
  }

  void Settled() {
    Rearm();
    DeliverEvent([this] {
      if (owner_.OnChange) owner_.OnChange();
    });
  }

  TFileWatch& owner_;
  QFileSystemWatcher watcher_;
  QTimer settle_;
  QTimer rearm_;
  QStringList wanted_;
};

TFileWatch::TFileWatch(int settleMs) {
  Application().Initialize(0, nullptr);  // the watcher and the timers need the toolkit
  impl_ = std::make_unique<Impl>(*this, settleMs);
}

TFileWatch::~TFileWatch() = default;

void TFileWatch::SetPaths(const std::vector<std::string>& paths) {
  impl_->wanted_.clear();
  QSet<QString> seen;  // a set of 999 pictures in one folder names that folder 999 times
  for (const std::string& path : paths) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
    if (error) continue;
    QString name = QString::fromStdString(absolute.string());
    // "dir/" and "dir" are one folder to the watcher.
    while (name.size() > 1 && name.endsWith(u'/')) name.chop(1);
    if (seen.contains(name)) continue;
    seen.insert(name);
    impl_->wanted_ << name;
  }
  impl_->Rearm();
}

}  // namespace quorix
