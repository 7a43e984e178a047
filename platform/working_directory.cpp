#include "platform/working_directory.h"

#include <sys/stat.h>
#include <unistd.h>

#include <system_error>

namespace quorix {

TWorkingDirectory::TWorkingDirectory() {
  std::error_code error;
  path_ = std::filesystem::current_path(error);
  if (error) path_.clear();
  IdOf(".", entered_);
}

bool TWorkingDirectory::IdOf(const char* path, TFolderId& id) {
  // The folder the process is in answers by its numbers even after it was
  // removed: they stay its own as long as the process is in it.
  struct stat st {};
  if (::stat(path, &st) != 0 || !S_ISDIR(st.st_mode)) return false;
  id = {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino)};
  return true;
}

void TWorkingDirectory::Follow() {
  if (path_.empty()) return;
  TFolderId there;
  if (!IdOf(path_.c_str(), there) || there == entered_) return;
  if (::chdir(path_.c_str()) != 0) return;
  // The folder entered, should the path have been replaced again meanwhile.
  IdOf(".", entered_);
}

}  // namespace quorix
