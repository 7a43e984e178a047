// The file watch on the kernel's inotify, its descriptor read from the
// toolkit's message loop, and a single-shot timer for the settling.
//
// Not on Qt's file system watcher: that one takes names as QString, and a
// name that is not UTF-8 (a folder copied from a system with an 8-bit code
// page) does not survive the way there and back, so such a set would never be
// watched. inotify takes the name as the bytes it is.

#include "platform/file_watch.h"

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/controls.h"

namespace quorix {

namespace {

// A file tells of its bytes and its attributes changing; a folder of names
// coming and going in it, not of every write to the files it holds (the
// files that matter are watched themselves). Both tell of themselves going.
constexpr std::uint32_t kGone = IN_DELETE_SELF | IN_MOVE_SELF;
constexpr std::uint32_t kFileEvents = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | kGone;
constexpr std::uint32_t kFolderEvents = IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | kGone;

}  // namespace

struct TFileWatch::Impl {
  explicit Impl(TFileWatch& owner, int settleMs) : owner_(owner), inotify_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    settle_.setSingleShot(true);
    settle_.setInterval(settleMs);
    rearm_.setSingleShot(true);
    rearm_.setInterval(0);
    // Without inotify (too many watches in the system already) nothing is
    // told, as if nothing changed.
    if (inotify_ >= 0) {
      notifier_ = std::make_unique<QSocketNotifier>(inotify_, QSocketNotifier::Read);
      QObject::connect(notifier_.get(), &QSocketNotifier::activated, &settle_, [this] { Drain(); });
    }
    QObject::connect(&rearm_, &QTimer::timeout, &settle_, [this] { Rearm(); });
    QObject::connect(&settle_, &QTimer::timeout, &settle_, [this] { Settled(); });
  }

  ~Impl() {
    notifier_.reset();
    if (inotify_ >= 0) close(inotify_);
  }

  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Reads every event waiting. The notices that a watch ended (the file
  // went, or Rearm let it go) are no change of their own.
  void Drain() {
    alignas(inotify_event) char buffer[16384];
    bool changed = false;
    for (;;) {
      const ssize_t got = read(inotify_, buffer, sizeof buffer);
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if ((event->mask & ~IN_IGNORED) != 0) changed = true;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    if (changed) Changed();
  }

  void Changed() {
    settle_.start();  // again from now: the changes have not settled yet
    rearm_.start();
  }

  // A watch follows the file that had the name when it was made: a file
  // replaced under its name is another file, which the old watch does not
  // see, and a name that went away has no watch at all. So every path is
  // watched afresh, now that whatever replaced what may exist; watches of
  // files that no longer have a wanted name are let go.
  void Rearm() {
    if (inotify_ < 0) return;
    std::set<int> now;
    for (const std::string& path : wanted_) {
      struct stat info {};
      if (stat(path.c_str(), &info) != 0) continue;
      const int watch = inotify_add_watch(inotify_, path.c_str(), S_ISDIR(info.st_mode) ? kFolderEvents : kFileEvents);
      if (watch >= 0) now.insert(watch);
    }
    for (int watch : watches_) {
      if (!now.contains(watch)) inotify_rm_watch(inotify_, watch);
    }
    watches_ = std::move(now);
  }

  void Settled() {
    Rearm();
    DeliverEvent([this] {
      if (owner_.OnChange) owner_.OnChange();
    });
  }

  TFileWatch& owner_;
  const int inotify_;
  std::unique_ptr<QSocketNotifier> notifier_;
  QTimer settle_;
  QTimer rearm_;
  std::vector<std::string> wanted_;  // absolute, as bytes
  std::set<int> watches_;
};

TFileWatch::TFileWatch(int settleMs) {
  Application().Initialize(0, nullptr);  // the message loop and the timers need the toolkit
  impl_ = std::make_unique<Impl>(*this, settleMs);
}

TFileWatch::~TFileWatch() = default;

void TFileWatch::SetPaths(const std::vector<std::string>& paths) {
  impl_->wanted_.clear();
  std::set<std::string> seen;  // a set of 999 pictures in one folder names that folder 999 times
  for (const std::string& path : paths) {
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error).lexically_normal();
    if (error) continue;
    std::string name = absolute.string();
    // "dir/" and "dir" are one folder to the watch.
    while (name.size() > 1 && name.back() == '/') name.pop_back();
    if (!seen.insert(name).second) continue;
    impl_->wanted_.push_back(std::move(name));
  }
  impl_->Rearm();
}

}  // namespace quorix
