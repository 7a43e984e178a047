#pragma once
// Where the running program's own file lies, so that it can find the files
// installed beside it (share/<name>/ under the same prefix) wherever the
// prefix is.

#include <filesystem>

namespace quorix {

// The folder that holds the running program's file, symbolic links
// resolved; empty when the system cannot tell.
std::filesystem::path ProgramDirectory();

}  // namespace quorix
