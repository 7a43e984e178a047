// The tool's two kinds of failure message, shared by every command.

#include <cstdio>
#include <string_view>

#include "tools/smilies_tool/commands.h"

namespace quorix::tool {

int UsageError(std::string_view message) {
  std::fprintf(stderr, "%s: %.*s (see --help)\n", ToolName, static_cast<int>(message.size()), message.data());
  return ExitUsage;
}

int ToolFailure(std::string_view message) {
  std::fprintf(stderr, "%s: %.*s\n", ToolName, static_cast<int>(message.size()), message.data());
  return ExitFailure;
}

}  // namespace quorix::tool
