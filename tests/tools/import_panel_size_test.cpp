// The panel size import-theme writes, checked in the viewer's own window: the
// largest group's page shows without a scroll bar, and one pixel less height
// brings the bar back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "pictures/gif_writer.h"
#include "platform/files.h"
#include "smilies/smilies_table.h"
#include "tests/pictures/gif_test_util.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_dir.h"
#include "tests/tools/tool_run.h"

namespace quorix {
namespace {

std::string SolidGif(int index, int size) { return test::SolidGif(size, size, RGB((index * 7) & 0xFF, 100, 50)); }

// Whether some group's page allows its scroll bar at this panel size.
bool SomePageScrolls(TfQuorixSmilies& form, int width, int height) {
  PanelWidth = width;
  PanelHeight = height;
  form.LayoutPanel();
  for (int g = 0; g < GroupCount; ++g) {
    form.ShowGroup(g);
    if (form.rvSmilies->GetVScrollVisible()) return true;
  }
  return false;
}

TEST(ImportPanelSizeTest, TheLargestGroupFitsInTheLeastHeight) {
  test::TempDir root;
  // A small theme and a large one of bigger pictures.
  std::vector<std::string> args = {"import-theme"};
  for (const auto& [name, count, size] : {std::tuple{"small", 3, 16}, std::tuple{"large", 36, 28}}) {
    std::string theme = std::string("Name=") + name + "\n[default]\n";
    for (int i = 0; i < count; ++i) {
      const std::string file = std::string(name) + std::to_string(i) + ".gif";
      theme += file + " :" + std::to_string(i) + ":\n";
      root.Write(std::string(name) + "/" + file, SolidGif(i + size, size));
    }
    root.Write(std::string(name) + "/theme", theme);
    args.push_back(root.File(name));
  }
  args.push_back(root.File("set"));
  const test::TToolResult run = test::RunSmiliesTool(root, args);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;

  std::string list;
  ReadWholeFile(root.File("set/Smilies_serv.txt"), list);
  int width = 0;
  int height = 0;
  ASSERT_EQ(std::sscanf(list.c_str(), "width=%d\r\nheight=%d", &width, &height), 2) << list;
  EXPECT_GE(width, 100);
  EXPECT_LE(width, 500);
  EXPECT_GE(height, 100);
  EXPECT_LE(height, 300);

  test::ScopedWorkingDirectory inSet{root.Path() / "set"};
  TfQuorixSmilies form;
  ASSERT_EQ(DisplayState, Shown);
  ASSERT_EQ(GroupCount, 2);
  EXPECT_FALSE(SomePageScrolls(form, width, height));
  // 36 pictures of 28 pixels need more than the smallest panel.
  ASSERT_GT(height, 100);
  EXPECT_TRUE(SomePageScrolls(form, width, height - 1));
}

}  // namespace
}  // namespace quorix
