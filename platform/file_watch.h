#pragma once
// Watching files and folders for a live preview: after a change the watch
// waits until changes have stopped for a while, then tells once, so a file
// written in pieces or a burst of saves gives one notice.
//
// Paths are watched by name, not as the files that hold them at the time: a
// file removed and made again, or replaced by another (an editor that saves
// by writing a new file and renaming it over the old one), is watched again
// as soon as it exists. A file that does not exist yet is noticed when it
// appears, as long as its folder is among the paths.

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace quorix {

class TFileWatch {
 public:
  explicit TFileWatch(int settleMs);
  ~TFileWatch();
  TFileWatch(const TFileWatch&) = delete;
  TFileWatch& operator=(const TFileWatch&) = delete;

  // Replaces the paths watched: files and folders, named by the bytes of
  // their names (UTF-8 or not), relative ones taken from the working
  // directory of the time of the call.
  void SetPaths(const std::vector<std::string>& paths);

  // Runs on the user-interface thread, inside the application's event guard,
  // once no change has come for settleMs milliseconds after a change.
  std::function<void()> OnChange;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace quorix
