#pragma once
// The working directory held by its path. A process stays in the folder it
// changed to even when that folder is removed, or moved away and another one
// put under its path (a set replaced by a copy of its backup): files opened
// by relative names then come from the old folder, or from nowhere. This
// remembers the path and the folder found there, and goes into whatever
// folder is under the path now.

#include <cstdint>
#include <filesystem>

namespace quorix {

class TWorkingDirectory {
 public:
  // Remembers the working directory of now: its absolute path and the folder
  // it is.
  TWorkingDirectory();

  // Empty when the working directory had no path (it was removed already).
  const std::filesystem::path& Path() const { return path_; }

  // Makes the folder under the path the working directory when it is another
  // folder than the one entered last. With no folder under the path, or the
  // one entered last still there, the working directory stays as it is: a
  // change of it made on purpose is kept.
  void Follow();

 private:
  // A folder as the file system knows it, whatever its name.
  struct TFolderId {
    std::uint64_t Device = 0;
    std::uint64_t Inode = 0;
    bool operator==(const TFolderId&) const = default;
  };
  static bool IdOf(const char* path, TFolderId& id);

  std::filesystem::path path_;
  TFolderId entered_;
};

}  // namespace quorix
