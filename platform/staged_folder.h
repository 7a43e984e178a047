#pragma once
// A folder of files put in place whole or not at all: the files are written
// into a new folder beside the one they are meant for, and only when every
// one of them is written does the new folder take that one's place, in one
// step. Until then the folder under the name is as it was; a failure leaves
// it so and removes the new folder.

#include <functional>
#include <string>
#include <string_view>
#include <utility>

namespace quorix {

class TStagedFolder {
 public:
  TStagedFolder() = default;
  // Removes the new folder and what was written into it, unless it was put
  // in place.
  ~TStagedFolder();
  TStagedFolder(const TStagedFolder&) = delete;
  TStagedFolder& operator=(const TStagedFolder&) = delete;

  // Makes the new folder for target: a hidden one in target's parent, so
  // that the two are on one file system and can change places. Target need
  // not exist; when it does, it is a folder (through a symbolic link, the
  // folder it leads to). False, with the system's reason in why, when the
  // new folder cannot be made.
  bool Begin(const std::string& target, std::string& why);

  // Names of the old folder that are not carried over (they go with the old
  // folder): for files an earlier write of the same kind made, which the new
  // folder replaces as a whole. Set before PutInPlace; by default every name
  // is carried over.
  void LeaveBehind(std::function<bool(const std::string& name)> isOld) { leaveBehind_ = std::move(isOld); }

  // The new folder, while it is filled (absolute).
  const std::string& Path() const { return path_; }

  // Writes the file name of the new folder, flushed to the disk; false with
  // the system's reason ("no space left on device") when it cannot.
  bool Write(const std::string& name, std::string_view bytes, std::string& why) const;

  // Puts the new folder in place of the target. What the target holds under
  // names the new folder does not have is carried over, so none of it is
  // lost: files (as further names of the same file, or copies where the file
  // system has no such names) before the two change places, folders moved
  // in just after. The old folder is then removed. False, with the reason in
  // why, when the new folder could not be put in place; the target is then
  // as it was.
  bool PutInPlace(std::string& why);

  // After PutInPlace: where the old folder was left when it could not be
  // removed whole (a folder of it that could not be moved in); empty when it
  // is gone.
  const std::string& OldFolderKept() const { return oldKept_; }

 private:
  bool CarryOverFiles(std::string& why) const;
  bool MoveFoldersFrom(const std::string& oldFolder) const;

  std::string target_;   // absolute, links resolved
  std::string path_;     // the new folder
  bool targetExists_ = false;
  bool placed_ = false;
  std::string oldKept_;
  std::function<bool(const std::string& name)> leaveBehind_;
};

}  // namespace quorix
