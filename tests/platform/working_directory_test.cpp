// The working directory held by its path: a folder put in place of the one
// entered is entered; anything else leaves the process where it is.

#include "platform/working_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/scoped_state.h"
#include "tests/support/temp_dir.h"

namespace quorix {
namespace {

namespace fs = std::filesystem;

// The file "note" of the working directory; empty when there is none.
std::string NoteHere() {
  std::ifstream in("note");
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(WorkingDirectoryTest, EntersTheFolderPutUnderItsPathAndNothingElse) {
  const test::TempDir root;
  const fs::path set = root.Path() / "set";
  root.Write("set/note", "first");
  const test::ScopedWorkingDirectory inSet(set);
  TWorkingDirectory folder;
  EXPECT_EQ(folder.Path(), fs::canonical(set));
  folder.Follow();
  EXPECT_EQ(NoteHere(), "first");

  // Moved away: no folder under the path, so the process stays in the moved one.
  fs::rename(set, root.Path() / "set.old");
  folder.Follow();
  EXPECT_EQ(NoteHere(), "first");
  // Another folder put there: entered.
  root.Write("set/note", "second");
  folder.Follow();
  EXPECT_EQ(NoteHere(), "second");
  // Removed and made again: the new one.
  fs::remove_all(set);
  root.Write("set/note", "third");
  folder.Follow();
  EXPECT_EQ(NoteHere(), "third");

  // A working directory changed on purpose stays where it was put.
  fs::current_path(root.Path() / "set.old");
  folder.Follow();
  EXPECT_EQ(NoteHere(), "first");
}

}  // namespace
}  // namespace quorix
