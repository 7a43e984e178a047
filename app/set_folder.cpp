#include "app/set_folder.h"

#include <system_error>

#include "smilies/list_file.h"

namespace quorix {

bool HoldsSmiliesList(const std::filesystem::path& folder) {
  // By the entry itself: a link that leads nowhere is a list that cannot be read.
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(folder / SmiliesListFileName, error));
}

std::optional<std::filesystem::path> SetFolderOf(const std::filesystem::path& path) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return path;
  if (path.filename() == SmiliesListFileName && std::filesystem::exists(path, error)) {
    // A list named by its bare name lies in the current folder.
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
  }
  return std::nullopt;
}

}  // namespace quorix
