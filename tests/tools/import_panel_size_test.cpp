// The panel size import-theme writes, checked in the viewer's own window: the
// largest group's page shows without a scroll bar, and one pixel less height
// brings the bar back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/main_form.h"
#include "pictures/gif_writer.h"
#include "platform/files.h"
#include "smilies/package_builder.h"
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

struct TListSize {
  int Width = 0;
  int Height = 0;
};

// Imports the theme folders into root/set and reads the panel size its list asks for.
TListSize ImportedPanelSize(const test::TempDir& root, const std::vector<std::string>& themeDirs) {
  std::vector<std::string> args = {"import-theme"};
  args.insert(args.end(), themeDirs.begin(), themeDirs.end());
  args.push_back(root.File("set"));
  const test::TToolResult run = test::RunSmiliesTool(root, args);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  std::string list;
  ReadWholeFile(root.File("set/Smilies_serv.txt"), list);
  TListSize size;
  EXPECT_EQ(std::sscanf(list.c_str(), "width=%d\r\nheight=%d", &size.Width, &size.Height), 2) << list;
  return size;
}

TEST(ImportPanelSizeTest, TheLargestGroupFitsInTheLeastHeight) {
  test::TempDir root;
  // A small theme and a large one of bigger pictures.
  std::vector<std::string> themes;
  for (const auto& [name, count, size] : {std::tuple{"small", 3, 16}, std::tuple{"large", 36, 28}}) {
    std::string theme = std::string("Name=") + name + "\n[default]\n";
    for (int i = 0; i < count; ++i) {
      const std::string file = std::string(name) + std::to_string(i) + ".gif";
      theme += file + " :" + std::to_string(i) + ":\n";
      root.Write(std::string(name) + "/" + file, SolidGif(i + size, size));
    }
    root.Write(std::string(name) + "/theme", theme);
    themes.push_back(root.File(name));
  }
  const auto [width, height] = ImportedPanelSize(root, themes);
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

// Imports one theme per name, each of two small smilies, and gives the width
// of the list written.
int ImportedWidth(const test::TempDir& root, const std::vector<std::string>& names) {
  std::vector<std::string> themes;
  for (std::size_t t = 0; t < names.size(); ++t) {
    const std::string dir = "theme" + std::to_string(t);
    root.Write(dir + "/theme", "Name=" + names[t] + "\n[default]\na.gif :a" + std::to_string(t) + ":\nb.gif :b" +
                                   std::to_string(t) + ":\n");
    root.Write(dir + "/a.gif", SolidGif(static_cast<int>(2 * t), 16));
    root.Write(dir + "/b.gif", SolidGif(static_cast<int>(2 * t + 1), 16));
    themes.push_back(root.File(dir));
  }
  return ImportedPanelSize(root, themes).Width;
}

TEST(ImportPanelSizeTest, EveryTabLabelIsWholeWhenSomeWidthAllowsIt) {
  {
    // The pages fit the narrowest panel; "SmallSmiles" does not fit its tab there.
    test::TempDir root;
    const std::vector<AnsiString> groups = {"SmallSmiles", "Big"};
    const int width = ImportedWidth(root, {"Small Smiles", "Big"});
    for (const AnsiString& name : groups) EXPECT_EQ(GroupTabLabel(name, width, 2), AnsiToUnicode(name)) << width;
    // And no wider than that takes.
    EXPECT_NE(GroupTabLabel(groups[0], width - 1, 2), AnsiToUnicode(groups[0])) << width;
  }
  {
    // Ten long names never fit ten tabs: the pages alone decide.
    test::TempDir root;
    EXPECT_EQ(ImportedWidth(root, std::vector<std::string>(10, "WWWWWWWWWWWWWWWW")), MinPanelWidth);
  }
}

}  // namespace
}  // namespace quorix
