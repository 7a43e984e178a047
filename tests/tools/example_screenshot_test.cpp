// The example programs' screenshots: only a regular file takes one, so a FIFO
// without a reader or a device at the name is refused with the reason
// instead of blocking the program or swallowing the picture.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "platform/files.h"
#include "tests/support/temp_dir.h"

namespace quorix::test {
namespace {

TEST(ExampleScreenshotTest, OnlyARegularFileTakesTheScreenshot) {
  TempDir dir;
  const std::string page = dir.Write("page.html", "<p>page</p>");
  const std::string fifo = dir.File("fifo.png");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string err = dir.File("err.txt");
  struct Case {
    const char* Name;
    const char* Program;
  };
  const Case programs[] = {{"richview-browser", QUORIX_RICHVIEW_BROWSER}, {"richview-editor", QUORIX_RICHVIEW_EDITOR}};
  for (const Case& program : programs) {
    for (const std::string& out : {fifo, std::string("/dev/full"), dir.File("shot.png")}) {
      SCOPED_TRACE(std::string(program.Name) + " " + out);
      // The guard only ends a run that would hang; the run is not timed.
      const std::string command = "QT_QPA_PLATFORM=offscreen timeout 120 '" + std::string(program.Program) + "' '" +
                                  page + "' --screenshot '" + out + "' 2>'" + err + "'";
      const int status = std::system(command.c_str());
      std::string message;
      ReadWholeFile(err, message);
      const bool regular = out == dir.File("shot.png");
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == (regular ? 0 : 1)) << status;
      // The toolkit may say things of its own before.
      if (!regular) {
        EXPECT_NE(message.find(std::string(program.Name) + ": cannot write " + out + ": is not a regular file\n"),
                  std::string::npos)
            << message;
      }
    }
  }
  std::string png;
  ASSERT_EQ(ReadWholeFile(dir.File("shot.png"), png), ReadFileResult::Ok);
  EXPECT_EQ(png.rfind("\x89PNG", 0), 0u);
}

}  // namespace
}  // namespace quorix::test
