// The viewer's command line: the set's folder given as an argument, with
// --dir, or both ways for one folder.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/startup.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_dir.h"

namespace quorix {
namespace {

struct TParse {
  bool Ok = false;
  TViewerOptions Options;
  std::string Error;
};

TParse Parse(std::vector<std::string> words) {
  words.insert(words.begin(), "quorix-smilies");
  std::vector<char*> argv;
  for (std::string& w : words) argv.push_back(w.data());
  TParse parse;
  parse.Ok = ParseViewerOptions(static_cast<int>(argv.size()), argv.data(), parse.Options, parse.Error);
  return parse;
}

TEST(ViewerOptionsTest, TheSetsFolderAsAnArgumentOrWithDir) {
  test::TempDir dir;
  dir.Write("set/Smilies_serv.txt", "width=200\nheight=150\n");
  test::ScopedWorkingDirectory here(dir.Path());
  const struct {
    std::vector<std::string> words;
    std::string directory;  // as the options keep it
  } cases[] = {
      {{}, ""},
      {{"set"}, "set"},
      {{"--dir", "set"}, "set"},
      {{"set", "--group", "1"}, "set"},
      {{"--watch", "set"}, "set"},
      // Both ways, one folder: the same words, or two ways to it.
      {{"--dir", "set", "set"}, "set"},
      {{"set", "--dir", "./set/"}, "./set/"},
      {{"--dir", "set", dir.File("set")}, "set"},
      // A folder whose name starts with "-", after "--".
      {{"--", "-odd"}, "-odd"},
      {{"./-odd"}, "./-odd"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    const TParse parse = Parse(c.words);
    ASSERT_TRUE(parse.Ok) << parse.Error;
    EXPECT_EQ(parse.Options.Directory, c.directory);
  }
}

TEST(ViewerOptionsTest, TwoFoldersAreAUsageError) {
  test::TempDir dir;
  dir.Write("a/Smilies_serv.txt", "");
  dir.Write("b/Smilies_serv.txt", "");
  test::ScopedWorkingDirectory here(dir.Path());
  const struct {
    std::vector<std::string> words;
    std::string error;
  } cases[] = {
      {{"a", "b"}, "one folder at most, not both \"a\" and \"b\""},
      {{"--dir", "a", "b"}, "--dir \"a\" and the folder \"b\" are two folders; give one"},
      {{"--dir", "a", "missing"}, "--dir \"a\" and the folder \"missing\" are two folders; give one"},
      {{"--", "--watch"}, ""},  // a folder named "--watch": taken, not an option
      {{"-x"}, "unknown argument -x"},
      {{""}, "the folder argument is empty"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words));
    const TParse parse = Parse(c.words);
    EXPECT_EQ(parse.Ok, c.error.empty());
    EXPECT_EQ(parse.Error, c.error);
  }
}

}  // namespace
}  // namespace quorix
