#pragma once
// For the targets that go through the tool's commands: their two outputs
// taken into strings, and the lines of a text as messages number them.

#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>

#include <string>
#include <string_view>

namespace quorix::fuzz {

struct TToolOutput {
  std::string Out;
  std::string Err;
};

// Runs work with standard output and standard error taken. The streams are
// swapped, not the file descriptors, so that a sanitizer's report still
// reaches the terminal.
template <class Work>
TToolOutput TakeOutput(Work&& work) {
  char* out = nullptr;
  char* err = nullptr;
  std::size_t outSize = 0;
  std::size_t errSize = 0;
  FILE* outStream = open_memstream(&out, &outSize);
  FILE* errStream = open_memstream(&err, &errSize);
  if (!outStream || !errStream) __builtin_trap();
  FILE* const savedOut = stdout;
  FILE* const savedErr = stderr;
  stdout = outStream;
  stderr = errStream;
  work();
  stdout = savedOut;
  stderr = savedErr;
  fclose(outStream);
  fclose(errStream);
  TToolOutput taken{std::string(out, outSize), std::string(err, errSize)};
  free(out);
  free(err);
  return taken;
}

// Runs work in dir and comes back: libFuzzer names its corpus and artifact
// folders relative to the folder it started in.
inline const std::filesystem::path& StartFolder() {
  static const std::filesystem::path start = std::filesystem::current_path();
  return start;
}

template <class Work>
void InFolder(const std::filesystem::path& dir, Work&& work) {
  StartFolder();
  if (chdir(dir.c_str()) != 0) __builtin_trap();
  work();
  if (chdir(StartFolder().c_str()) != 0) __builtin_trap();
}

// Stops the run with what the command wrote when a condition fails.
inline void Require(bool condition, const TToolOutput& output) {
  if (condition) return;
  dprintf(2, "-- standard output:\n%s-- standard error:\n%s--\n", output.Out.c_str(), output.Err.c_str());
  __builtin_trap();
}

// The lines of a text as an editor numbers them: a line ends at CR, LF or
// CR LF; text after the last end is one more line.
inline int LineCount(std::u16string_view text) {
  int lines = 0;
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == u'\r' || text[i] == u'\n') {
      ++lines;
      open = false;
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') ++i;
    } else {
      open = true;
    }
  }
  return lines + (open ? 1 : 0);
}

// The number after prefix at the start of a message line ("theme:12: ..."),
// or 0 when the line names no line there.
inline int MessageLineNumber(std::string_view line, std::string_view prefix) {
  if (!line.starts_with(prefix)) return 0;
  line.remove_prefix(prefix.size());
  int number = 0;
  std::size_t digits = 0;
  while (digits < line.size() && digits < 9 && line[digits] >= '0' && line[digits] <= '9')
    number = number * 10 + (line[digits++] - '0');
  return digits > 0 && digits < line.size() && line[digits] == ':' ? number : 0;
}

}  // namespace quorix::fuzz
