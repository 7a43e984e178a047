#include "platform/program_location.h"

#include <system_error>

namespace quorix {

std::filesystem::path ProgramDirectory() {
  // The kernel's own link to the program's file: right however the program
  // was started (a relative path, a name found on PATH, a link to it).
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return program.parent_path();
}

}  // namespace quorix
