// Ending the process at once: the status it gives, the streams flushed
// first, and no destructor run on the way; a build that checks for leaks at
// exit goes on instead.

#include "platform/process_end.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_dir.h"

namespace quorix {
namespace {

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes "written" through a buffered stream and "teardown" from a static
// object's destructor, then ends the process.
void WriteAndEnd(const std::string& path, int status) {
  static std::FILE* out = nullptr;
  out = std::fopen(path.c_str(), "w");
  std::setvbuf(out, nullptr, _IOFBF, 4096);
  std::fputs("written", out);
  struct Teardown {
    ~Teardown() {
      std::fputs(" teardown", out);
      std::fflush(out);
    }
  };
  static Teardown teardown;
  EndProcessNow(status);
  std::fputs(" returned", out);
  std::exit(status);
}

TEST(ProcessEndTest, EndsWithTheStatusAfterFlushingAndRunsNoTeardown) {
  const test::TempDir dir;
  const std::string path = (dir.Path() / "out.txt").string();
  EXPECT_EXIT(WriteAndEnd(path, 3), ::testing::ExitedWithCode(3), "");
  if (EndsProcessNow()) {
    EXPECT_EQ(ReadText(path), "written");
  } else {
    EXPECT_EQ(ReadText(path), "written returned teardown");
  }
}

}  // namespace
}  // namespace quorix
