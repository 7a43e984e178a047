#pragma once
// Names for the new files and folders that are written beside the one they
// will replace.
//
// Private to the platform: writing a whole file and the staged folder share it.

#include <string>

namespace quorix {

// A hidden name beside path in its folder, made from its own name (cut, so a
// long name stays within the file system's limit), this process and a
// counter: ".NAME.TAG-PID-N". The caller creates it exclusively and asks
// again when it is taken.
std::string TemporaryNameBeside(const std::string& path, const char* tag);

}  // namespace quorix
