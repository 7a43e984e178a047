#pragma once
// What makes a folder a smilies set's, and which folder a path the user
// hands the viewer (dropped on the window, chosen, given on the command
// line) names.

#include <filesystem>
#include <optional>

namespace quorix {

// Whether folder holds the list file, readable or not: a list that cannot be
// read is a damaged set, not a folder without one.
bool HoldsSmiliesList(const std::filesystem::path& folder);

// The set's folder a path names: a folder is one (with a list in it or
// not), and so is the folder of a list file, Smilies_serv.txt. Nothing for
// any other file, or a path that leads nowhere.
std::optional<std::filesystem::path> SetFolderOf(const std::filesystem::path& path);

}  // namespace quorix
