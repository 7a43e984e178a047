#pragma once
// Counts the reads (not the opens) of one file while the object lives, so a
// test can tell a file that was refused by its size from one that was read.

#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>

namespace quorix::test {

class TReadCounter {
 public:
  explicit TReadCounter(const std::filesystem::path& path) : fd_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    if (fd_ >= 0) watch_ = inotify_add_watch(fd_, path.c_str(), IN_ACCESS);
  }
  ~TReadCounter() {
    if (fd_ >= 0) close(fd_);
  }
  TReadCounter(const TReadCounter&) = delete;
  TReadCounter& operator=(const TReadCounter&) = delete;

  bool Watching() const { return fd_ >= 0 && watch_ >= 0; }
  int Reads() {
    alignas(inotify_event) char buffer[4096];
    for (;;) {
      const ssize_t got = read(fd_, buffer, sizeof buffer);
      if (got <= 0) break;
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->mask & IN_ACCESS) ++reads_;
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    }
    return reads_;
  }

 private:
  int fd_ = -1;
  int watch_ = -1;
  int reads_ = 0;
};

}  // namespace quorix::test
