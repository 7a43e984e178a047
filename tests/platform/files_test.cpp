#include "platform/files.h"

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fcntl.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "tests/support/scoped_state.h"

namespace quorix {
namespace {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quorix-files-XXXXXX").string();
    path_ = mkdtemp(tmpl.data());
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const std::string& name, const std::string& bytes) const {
    std::string p = path_ + "/" + name;
    std::ofstream(p, std::ios::binary) << bytes;
    return p;
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

TEST(ReadWholeFileTest, ReadsBytesAndReportsFailures) {
  TempDir dir;
  std::string buffer = "old content";
  const std::string bytes("a\0b\xFF", 4);
  EXPECT_EQ(ReadWholeFile(dir.File("x.bin", bytes), buffer), ReadFileResult::Ok);
  EXPECT_EQ(buffer, bytes);
  EXPECT_EQ(ReadWholeFile(dir.File("empty", ""), buffer), ReadFileResult::Ok);
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(ReadWholeFile(dir.Path() + "/missing", buffer), ReadFileResult::CannotOpen);
  EXPECT_EQ(ReadWholeFile(dir.Path(), buffer), ReadFileResult::CannotOpen);
  EXPECT_EQ(ReadWholeFile("", buffer), ReadFileResult::CannotOpen);
  // A FIFO is not a file to read: refused at once instead of blocking.
  const std::string fifo = dir.Path() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_EQ(ReadWholeFile(fifo, buffer), ReadFileResult::CannotOpen);
}

TEST(ReadWholeFileTest, WhyAFileCannotBeRead) {
  TempDir dir;
  const std::string file = dir.File("file", "x");
  const std::string fifo = dir.Path() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string loop = dir.Path() + "/loop";
  std::filesystem::create_symlink("loop", loop);
  const std::string dangling = dir.Path() + "/dangling";
  std::filesystem::create_symlink("nowhere", dangling);
  const struct {
    std::string path;
    std::string why;
  } cases[] = {
      {dir.Path() + "/missing", "not found"},
      {dangling, "not found"},
      {file + "/below", "not found"},
      {"", "not found"},
      {dir.Path(), "is a directory"},
      {fifo, "is not a regular file"},
      {loop, "cannot be opened: too many levels of symbolic links"},
      // Regular in name only: a view of the process's environment.
      {"/proc/self/environ", "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    std::string buffer;
    EXPECT_NE(ReadWholeFile(c.path, buffer), ReadFileResult::Ok);
    EXPECT_EQ(WhyFileCannotBeRead(c.path), c.why);
  }
  if (geteuid() != 0) {
    std::filesystem::permissions(file, std::filesystem::perms::none);
    EXPECT_EQ(WhyFileCannotBeRead(file), "cannot be opened: permission denied");
  }
}

// Opening a FIFO is itself an act (it lets a writer waiting on it go on),
// so neither reading nor asking why opens one.
TEST(ReadWholeFileTest, NeverOpensAFifo) {
  TempDir dir;
  const std::string fifo = dir.Path() + "/fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);
  std::string buffer;
  EXPECT_EQ(ReadWholeFile(fifo, buffer), ReadFileResult::CannotOpen);
  EXPECT_EQ(WhyFileCannotBeRead(fifo), "is not a regular file");
  char events[256];
  EXPECT_LT(read(watch, events, sizeof events), 0) << "the FIFO was opened";
  close(watch);
}

TEST(ReadWholeFileTest, TooLargeFileIsNotRead) {
  TempDir dir;
  std::string buffer;
  std::size_t size = 0;
  EXPECT_EQ(ReadWholeFile(dir.File("big", std::string(11, 'x')), buffer, 10, &size), ReadFileResult::TooLarge);
  EXPECT_EQ(size, 11u);
  EXPECT_TRUE(buffer.empty());
  EXPECT_EQ(ReadWholeFile(dir.File("fits", std::string(10, 'x')), buffer, 10, &size), ReadFileResult::Ok);
}

// The names in a folder, hidden ones included: what a write left there.
std::set<std::string> NamesIn(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

std::string Content(const std::string& path) {
  std::string bytes;
  ReadWholeFile(path, bytes);
  return bytes;
}

TEST(WriteWholeFileTest, ReplacesWhatIsThereInOneStep) {
  TempDir dir;
  std::string why;
  // A new file, and one written over: it keeps its permissions.
  const std::string fresh = dir.Path() + "/fresh.png";
  ASSERT_TRUE(WriteWholeFile(fresh, "new", why)) << why;
  EXPECT_EQ(Content(fresh), "new");
  const std::string old = dir.File("old.png", "old bytes, longer than the new");
  ASSERT_EQ(chmod(old.c_str(), 0640), 0);
  ASSERT_TRUE(WriteWholeFile(old, "short", why)) << why;
  EXPECT_EQ(Content(old), "short");
  struct stat st {};
  ASSERT_EQ(stat(old.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  // Through a link, the file it leads to is written; the link stays.
  const std::string link = dir.Path() + "/link.png";
  std::filesystem::create_symlink("old.png", link);
  ASSERT_TRUE(WriteWholeFile(link, "through the link", why)) << why;
  EXPECT_TRUE(std::filesystem::is_symlink(link));
  EXPECT_EQ(Content(old), "through the link");
  EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"fresh.png", "link.png", "old.png"}));
}

// Replacing another user's file leaves it theirs, with its permissions.
TEST(WriteWholeFileTest, AReplacedFileKeepsItsOwner) {
  if (::geteuid() != 0) GTEST_SKIP() << "only the superuser can make a file of another user";
  TempDir dir;
  std::string why;
  const std::string theirs = dir.File("theirs.txt", "their bytes");
  ASSERT_EQ(chown(theirs.c_str(), 4321, 4322), 0);
  ASSERT_EQ(chmod(theirs.c_str(), 0604), 0);
  ASSERT_TRUE(WriteWholeFile(theirs, "new", why)) << why;
  struct stat st {};
  ASSERT_EQ(stat(theirs.c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 4321u);
  EXPECT_EQ(st.st_gid, 4322u);
  EXPECT_EQ(st.st_mode & 07777, 0604u);
  EXPECT_EQ(Content(theirs), "new");
}

TEST(WriteWholeFileTest, AFailedWriteLeavesWhatWasThereAndSaysWhy) {
  TempDir dir;
  const std::string old = dir.File("shot.png", "the old picture");
  const std::string folder = dir.Path() + "/folder.png";
  std::filesystem::create_directory(folder);
  const std::string big(64 * 1024, 'x');
  std::string why;
  {
    // As a full disk would: the file cannot grow past 4 KB.
    test::ScopedFileSizeLimit limit(4096);
    EXPECT_FALSE(WriteWholeFile(old, big, why));
  }
  EXPECT_EQ(why, "file too large");
  EXPECT_EQ(Content(old), "the old picture");
  EXPECT_FALSE(WriteWholeFile(folder, "x", why));
  EXPECT_EQ(why, "is a directory");
  // A FIFO is refused at once, not opened (that would wait for a reader) nor
  // replaced; so is a device.
  const std::string fifo = dir.Path() + "/fifo.png";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(WriteWholeFile(fifo, "x", why));
  EXPECT_EQ(why, "is not a regular file");
  EXPECT_FALSE(WriteWholeFile("/dev/null", "x", why));
  EXPECT_EQ(why, "is not a regular file");
  EXPECT_FALSE(WriteWholeFile(dir.Path() + "/no/such/folder.png", "x", why));
  EXPECT_EQ(why, "no such file or directory");
  // No new file was left beside them, cut short or whole.
  EXPECT_EQ(NamesIn(dir.Path()), (std::set<std::string>{"fifo.png", "folder.png", "shot.png"}));
}

// Standard output put on a file of the test's for the scope.
class ScopedStandardOutput {
 public:
  ScopedStandardOutput(const std::string& path, int flags) : saved_(dup(STDOUT_FILENO)) {
    std::fflush(stdout);
    const int fd = open(path.c_str(), O_WRONLY | flags);
    dup2(fd, STDOUT_FILENO);
    close(fd);
  }
  ~ScopedStandardOutput() {
    std::fflush(stdout);
    dup2(saved_, STDOUT_FILENO);
    close(saved_);
  }
  ScopedStandardOutput(const ScopedStandardOutput&) = delete;
  ScopedStandardOutput& operator=(const ScopedStandardOutput&) = delete;

 private:
  int saved_;
};

TEST(WriteWholeToStandardOutputTest, AFailedWriteToAFileIsTakenBack) {
  TempDir dir;
  const std::string big(64 * 1024, 'p');
  const struct {
    const char* name;
    int flags;
  } cases[] = {{"written over (>)", O_TRUNC}, {"appended to (>>)", O_APPEND}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string out = dir.File("out.pkg", "before|");
    std::string why;
    {
      ScopedStandardOutput redirect(out, c.flags);
      if (c.flags == O_APPEND) {
        EXPECT_TRUE(WriteWholeToStandardOutput("small|", why)) << why;
      }
      test::ScopedFileSizeLimit limit(4096);
      EXPECT_FALSE(WriteWholeToStandardOutput(big, why));
    }
    EXPECT_EQ(why, "file too large");
    // Only what was there before the failed write is left.
    EXPECT_EQ(Content(out), c.flags == O_APPEND ? "before|small|" : "");
  }
  // A device that is full says so.
  std::string why;
  {
    ScopedStandardOutput redirect("/dev/full", 0);
    EXPECT_FALSE(WriteWholeToStandardOutput("bytes", why));
  }
  EXPECT_EQ(why, "no space left on device");
}

TEST(SplitLinesTest, AllLineEnds) {
  using V = std::vector<UnicodeString>;
  EXPECT_EQ(SplitLines(u"a\r\nb\nc\rd"), (V{u"a", u"b", u"c", u"d"}));
  EXPECT_EQ(SplitLines(u"a\n"), (V{u"a"}));
  EXPECT_EQ(SplitLines(u"a\n\nb"), (V{u"a", u"", u"b"}));
  EXPECT_EQ(SplitLines(u"\r\n"), (V{u""}));
  EXPECT_EQ(SplitLines(u""), V{});
  EXPECT_EQ(SplitLines(u"a\n\r"), (V{u"a", u""}));  // LF then a lone CR: two line ends
}

TEST(DecodeTextFileTest, ByteOrderMarksSelectTheEncoding) {
  struct Case {
    std::string bytes;
    TextFileEncoding encoding;
  };
  const Case cases[] = {
      {std::string("\xFF\xFE\x16\x04\x31\x00", 6), TextFileEncoding::Utf16LE},
      {std::string("\xFE\xFF\x04\x16\x00\x31", 6), TextFileEncoding::Utf16BE},
      {"\xEF\xBB\xBF\xD0\x96\x31", TextFileEncoding::Utf8},
      {"\xC6\x31", TextFileEncoding::Ansi},  // Ж1 in Windows-1251
  };
  for (const auto& c : cases) {
    TextFileEncoding enc{};
    EXPECT_EQ(DecodeTextFile(c.bytes, 1251, &enc), u"\u04161");
    EXPECT_EQ(enc, c.encoding);
  }
  // An odd trailing byte of UTF-16 text is dropped.
  EXPECT_EQ(DecodeTextFile(std::string("\xFF\xFE\x41\x00\x42", 5), 1251), u"A");
}

}  // namespace
}  // namespace quorix
