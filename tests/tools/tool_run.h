#pragma once
// Running quorix-smilies-tool as a program from a test: exit status and
// what it wrote on its two outputs.

#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace quorix::test {

struct TToolResult {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

inline std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Shell commands that let no file the tool writes grow past 8 KB (dash counts
// ulimit's blocks in 512 bytes), as a full disk would stop it: a write past
// that fails with "file too large" instead of ending the program.
inline constexpr const char* kFileSizeLimit8K = "trap '' XFSZ; ulimit -f 16; ";

// Runs the tool with these arguments; its outputs go to files in scratch.
// before: shell commands run first, in the tool's shell (kFileSizeLimit8K).
inline TToolResult RunSmiliesTool(const TempDir& scratch, const std::vector<std::string>& args,
                                  const std::string& before = "") {
  std::string command = before + ShellQuote(QUORIX_SMILIES_TOOL);
  for (const std::string& a : args) command += " " + ShellQuote(a);
  const std::string out = scratch.File("tool.out");
  const std::string err = scratch.File("tool.err");
  command += " >" + ShellQuote(out) + " 2>" + ShellQuote(err) + " </dev/null";
  const int status = std::system(command.c_str());
  TToolResult result;
  result.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  ReadWholeFile(out, result.Out);
  ReadWholeFile(err, result.Err);
  return result;
}

}  // namespace quorix::test
