// A folder of files put in place whole or not at all.

#include "platform/staged_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/files.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_dir.h"

namespace quorix {
namespace {

namespace fs = std::filesystem;

// Every entry under folder, hidden ones included, with what it holds: a
// file's bytes, "<folder>", "<fifo>", "-> target" for a link.
std::map<std::string, std::string> Contents(const fs::path& folder) {
  std::map<std::string, std::string> contents;
  for (const auto& entry : fs::recursive_directory_iterator(folder)) {
    const std::string name = entry.path().lexically_relative(folder).string();
    if (entry.is_symlink()) {
      contents[name] = "-> " + fs::read_symlink(entry.path()).string();
    } else if (entry.is_directory()) {
      contents[name] = "<folder>";
    } else if (entry.is_fifo()) {
      contents[name] = "<fifo>";
    } else {
      ReadWholeFile(entry.path().string(), contents[name]);
    }
  }
  return contents;
}

ino_t InodeOf(const std::string& path) {
  struct stat st {};
  return lstat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

TEST(StagedFolderTest, ANewFolderAppearsOnlyWhenPutInPlace) {
  test::TempDir root;
  const std::string target = root.File("set");
  std::string why;
  TStagedFolder staged;
  ASSERT_TRUE(staged.Begin(target, why)) << why;
  ASSERT_TRUE(staged.Write("a.gif", "A", why)) << why;
  ASSERT_TRUE(staged.Write("list.txt", "list", why)) << why;
  EXPECT_FALSE(fs::exists(target));
  ASSERT_TRUE(staged.PutInPlace(why)) << why;
  EXPECT_EQ(Contents(target), (std::map<std::string, std::string>{{"a.gif", "A"}, {"list.txt", "list"}}));
  EXPECT_EQ(Contents(root.Path()).size(), 3u);  // the folder and its two files: nothing beside it
}

TEST(StagedFolderTest, ReplacingAFolderKeepsWhatWasNotWritten) {
  test::TempDir root;
  root.Write("set/list.txt", "old list");
  root.Write("set/a.gif", "old A");
  const std::string notes = root.Write("set/notes.txt", "the user's notes");
  root.Write("set/sub/inner.gif", "a folder of the user's");
  fs::create_symlink("notes.txt", root.File("set/link"));
  ASSERT_EQ(mkfifo(root.File("set/pipe").c_str(), 0600), 0);
  ASSERT_EQ(chmod(root.File("set").c_str(), 0750), 0);
  const ino_t notesInode = InodeOf(notes);
  // Through a link to it, the folder itself is replaced.
  fs::create_directory_symlink("set", root.File("alias"));

  std::string why;
  TStagedFolder staged;
  ASSERT_TRUE(staged.Begin(root.File("alias"), why)) << why;
  ASSERT_TRUE(staged.Write("list.txt", "new list", why)) << why;
  ASSERT_TRUE(staged.Write("a.gif", "new A", why)) << why;
  ASSERT_TRUE(staged.Write("b.gif", "new B", why)) << why;
  // Until it is put in place, the old folder is all there is.
  EXPECT_EQ(Contents(root.File("set")).at("list.txt"), "old list");
  ASSERT_TRUE(staged.PutInPlace(why)) << why;
  EXPECT_TRUE(staged.OldFolderKept().empty());

  EXPECT_EQ(Contents(root.File("set")), (std::map<std::string, std::string>{{"a.gif", "new A"},
                                                                          {"b.gif", "new B"},
                                                                          {"link", "-> notes.txt"},
                                                                          {"list.txt", "new list"},
                                                                          {"notes.txt", "the user's notes"},
                                                                          {"pipe", "<fifo>"},
                                                                          {"sub", "<folder>"},
                                                                          {"sub/inner.gif", "a folder of the user's"}}));
  EXPECT_EQ(InodeOf(notes), notesInode);  // the same file, not a copy
  struct stat st {};
  ASSERT_EQ(stat(root.File("set").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0750u);
  EXPECT_TRUE(fs::is_symlink(root.File("alias")));
  // Neither the new folder nor the old one is left beside it.
  for (const auto& entry : fs::directory_iterator(root.Path())) {
    EXPECT_TRUE(entry.path().filename() == "set" || entry.path().filename() == "alias") << entry.path();
  }
}

// Replacing another user's folder leaves it theirs, with its permissions.
TEST(StagedFolderTest, AReplacedFolderKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make a folder of another user";
  test::TempDir root;
  root.Write("theirs/a.gif", "old A");
  ASSERT_EQ(chown(root.File("theirs").c_str(), 4321, 4322), 0);
  ASSERT_EQ(chmod(root.File("theirs").c_str(), 0755), 0);
  std::string why;
  TStagedFolder staged;
  ASSERT_TRUE(staged.Begin(root.File("theirs"), why)) << why;
  ASSERT_TRUE(staged.Write("a.gif", "new A", why)) << why;
  ASSERT_TRUE(staged.PutInPlace(why)) << why;
  struct stat st {};
  ASSERT_EQ(stat(root.File("theirs").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(st.st_mode & 07777, 0755u);
}

TEST(StagedFolderTest, AFailedWriteLeavesTheFolderAsItWas) {
  test::TempDir root;
  root.Write("set/list.txt", "old list");
  root.Write("set/a.gif", "old A");
  const auto before = Contents(root.Path());
  std::string why;
  {
    TStagedFolder staged;
    ASSERT_TRUE(staged.Begin(root.File("set"), why)) << why;
    ASSERT_TRUE(staged.Write("list.txt", "new list", why)) << why;
    test::ScopedFileSizeLimit limit(4096);
    EXPECT_FALSE(staged.Write("a.gif", std::string(64 * 1024, 'A'), why));
    EXPECT_EQ(why, "file too large");
  }
  EXPECT_EQ(Contents(root.Path()), before);

  // A file where the folder should be is refused before anything is made.
  root.Write("file", "x");
  TStagedFolder staged;
  EXPECT_FALSE(staged.Begin(root.File("file"), why));
  EXPECT_EQ(why, "not a directory");
}

}  // namespace
}  // namespace quorix
