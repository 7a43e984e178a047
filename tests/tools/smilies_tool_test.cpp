// quorix-smilies-tool run as a program: exit status and the one line it writes
// for each kind of bad input.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/pictures/gif_test_util.h"
#include "tests/pictures/jpeg_test_util.h"
#include "tests/smilies/smilies_test_support.h"
#include "tests/tools/tool_run.h"

namespace quorix {
namespace {

using test::Bytes;
using test::kGif1x1;
using test::TTempWorkDir;

// Holds what one run of the tool left behind. exitCode stays -1 when the tool did not exit
// normally (for example, it was killed by a signal), so no expected status of 0, 1 or 2 can match
// it.
struct TToolRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

// Reads the whole file as raw bytes. A file that cannot be opened yields an empty string, which is
// how a missing output file shows up in the expectations.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// Wraps the text in single quotes for the shell, and turns each single quote inside it into '\''
// (close, escaped quote, reopen); for example it's becomes 'it'\''s'. Names holding spaces, tabs
// or line breaks thus reach the tool as one argument.
std::string ShellQuoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Runs the tool in the working directory; its output goes to files beside the list.
TToolRun RunTool(const std::vector<std::string>& args) {
  std::string command = ShellQuoted(QUORIX_SMILIES_TOOL);
  for (const auto& a : args) command += " " + ShellQuoted(a);
  // Both streams go to fixed file names in the current directory, so each run overwrites the last.
  // Standard input is /dev/null, so the tool never waits for input.
  command += " >tool-stdout 2>tool-stderr </dev/null";
  const int status = std::system(command.c_str());
  TToolRun run;
  // A run ended by a signal reports -1 rather than a status.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.out = ReadFile("tool-stdout");
  run.err = ReadFile("tool-stderr");
  return run;
}

// Runs the tool with its standard output on a pseudo-terminal. what reached
// the terminal goes to out; false when the system has no pseudo-terminals.
bool RunToolOnTerminal(const std::vector<std::string>& args, TToolRun& run) {
  // openpty gives two ends: terminal is read here, and program becomes the tool's standard output,
  // so the tool sees a terminal there while standard error still goes to a file.
  int terminal = -1;
  int program = -1;
  if (openpty(&terminal, &program, nullptr, nullptr, nullptr) != 0) return false;
  // The argument vector is built before fork, so the child only redirects and calls execv. execv
  // takes non-const char pointers, hence data() on the copies, and the list ends in nullptr as
  // execv requires.
  std::vector<std::string> argv = {QUORIX_SMILIES_TOOL};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> cargv;
  for (std::string& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int in = open("/dev/null", O_RDONLY);
    const int err = open("tool-stderr", O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // A failed open or dup2 ends the child with 126, and a failed execv with 127. The test sees
    // these as exit statuses that match none of its expectations.
    if (in < 0 || err < 0 || dup2(in, 0) < 0 || dup2(program, 1) < 0 || dup2(err, 2) < 0) _exit(126);
    execv(cargv[0], cargv.data());
    _exit(127);
  }
  int status = 0;
  // The tool is waited for before anything is read, so its whole output already sits in the
  // terminal's buffer.
  waitpid(pid, &status, 0);
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.err = ReadFile("tool-stderr");
  // The program side stays open here, so what is buffered can be read
  // without the terminal reporting a hang-up.
  fcntl(terminal, F_SETFL, O_NONBLOCK);
  char buffer[4096];
  // Reads until read returns 0 or -1. Because the descriptor is non-blocking, an empty buffer ends
  // the loop instead of waiting.
  for (ssize_t n; (n = read(terminal, buffer, sizeof buffer)) > 0;) run.out.append(buffer, static_cast<std::size_t>(n));
  close(program);
  close(terminal);
  return true;
}

// One broken list, with the exact single line that both check and pack must write to standard
// error.
struct TBadListCase {
  const char* name;
  std::string list;  // empty: no list file at all
  // Each entry is a picture name and the size in bytes of the file to create under that name.
  std::vector<std::pair<std::string, std::size_t>> pictures;
  std::string stderrLine;
};

std::vector<TBadListCase> BadListCases() {
  const std::string head = "width=200\nheight=150\n";
  return {
      {"missing list", "", {}, "Smilies_serv.txt: the list file is missing\n"},
      {"empty list", "\n", {}, "Smilies_serv.txt: the list is empty; its first line must contain \"width=\"\n"},
      {"bad width", "width=abc\nheight=150\n", {}, "Smilies_serv.txt:1: width value \"abc\" is not an integer\n"},
      {"no width key",
       "// size\nheight=150\n",
       {},
       "Smilies_serv.txt:2: the first line must contain \"width=\" but reads \"height=150\"\n"},
      {"no height line", "width=200\n", {}, "Smilies_serv.txt: no height line after the width line\n"},
      {"unreadable picture",
       head + "dir.gif|(x)\n",
       {},
       "Smilies_serv.txt:3: picture file \"dir.gif\" is a directory\n"},
      {"missing picture", head + "\n// c\nb.gif|(y)\n", {}, "Smilies_serv.txt:5: picture file \"b.gif\" not found\n"},
      {"picture is a symlink loop",
       head + "loop.gif|(x)\n",
       {},
       "Smilies_serv.txt:3: picture file \"loop.gif\" cannot be opened: too many levels of symbolic links\n"},
      {"too large",
       head + "\n// c\n\n\nbig smile.gif|(x)\n",
       {{"bigsmile.gif", 500001}},
       "Smilies_serv.txt:7: picture file \"big smile.gif\" (read as \"bigsmile.gif\") is larger than 500000 bytes "
       "(500001 bytes)\n"},
      {"missing bar",
       head + "a.gif (x)\n",
       {{"a.gif", 1}},
       "Smilies_serv.txt:3: smiley line \"a.gif (x)\" has no \"|\" between picture file name and code\n"},
      {"17-character group name",
       head + "[abcdefghijklmnopq]\n",
       {},
       "Smilies_serv.txt:3: group name \"abcdefghijklmnopq\" has 17 characters, at most 16 are allowed\n"},
      {"33-unit code",
       head + "a.gif|(" + std::string(33, 'c') + ")\n",
       {{"a.gif", 1}},
       "Smilies_serv.txt:3: code \"" + std::string(33, 'c') + "\" has 33 characters, at most 32 are allowed\n"},
      {"wrong extension",
       head + "a.jpeg|(x)\n",
       {{"a.jpeg", 1}},
       "Smilies_serv.txt:3: picture file \"a.jpeg\" does not end in \"gif\" or \"jpg\"\n"},
  };
}

// Every case gets a fresh directory. Each one also holds a directory named dir.gif and a symlink
// loop.gif that points to itself. Only the "unreadable picture" and "symlink loop" cases name
// them, and the other cases never do. pack must fail in the same way as check, with no package
// bytes at all.
TEST(SmiliesToolTest, BadListsGetOneLineAndExitStatus1) {
  for (const TBadListCase& c : BadListCases()) {
    SCOPED_TRACE(c.name);
    TTempWorkDir dir;
    if (!c.list.empty()) dir.WriteList(c.list);
    for (const auto& [name, size] : c.pictures) dir.WritePicture(name, size);
    std::filesystem::create_directory("dir.gif");
    std::filesystem::create_symlink("loop.gif", "loop.gif");
    const TToolRun check = RunTool({"check"});
    EXPECT_EQ(check.exitCode, 1);
    EXPECT_EQ(check.err, c.stderrLine);
    EXPECT_EQ(check.out, "");
    const TToolRun pack = RunTool({"pack", "."});
    EXPECT_EQ(pack.exitCode, 1);
    EXPECT_EQ(pack.err, c.stderrLine);
    EXPECT_EQ(pack.out.size(), 0u);
  }
}

TEST(SmiliesToolTest, APictureWithoutReadPermissionIsSaidSo) {
  // The root user can read a file whatever its permission bits, so the expected message could not
  // appear.
  if (geteuid() == 0) GTEST_SKIP() << "root reads any file";
  TTempWorkDir dir;
  dir.WriteList("width=200\nheight=150\nsecret.gif|(x)\n");
  dir.Write("secret.gif", kGif1x1);
  std::filesystem::permissions("secret.gif", std::filesystem::perms::none);
  const TToolRun check = RunTool({"check"});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_EQ(check.err, "Smilies_serv.txt:3: picture file \"secret.gif\" cannot be opened: permission denied\n");
}

// Pictures the builder packs as they are but the viewer cannot load, which
// makes it show the whole set as damaged.
struct TUnreadablePicture {
  // One picture the viewer cannot load. reason is the text that follows the picture's quoted name
  // in the error line.
  const char* name;
  std::string file;
  std::string bytes;
  std::string reason;  // what follows the picture's name
};

// Deterministic bytes: a linear congruential step with a fixed seed, keeping the top byte of each
// state. The files, and so the messages, are the same on every run.
std::string Garbage(std::size_t n) {
  std::string out;
  unsigned state = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    state = state * 1103515245u + 12345u;
    out += static_cast<char>(state >> 24);
  }
  return out;
}

std::string SmallJpeg() { return test::EncodeJpeg({}); }

// Two 1 x 1 frames on a declared screen of 65535 x 65535.
std::string GifDeclaringAHugeScreen() {
  // Each piece is built with an explicit length because the literals hold NUL bytes, which would
  // end a string built from a plain char pointer.
  const std::string frame = std::string("\x21\xF9\x04\0\0\0\0\0", 8) + std::string("\x2C\0\0\0\0\x01\0\x01\0", 9) +
                            std::string("\0\x02\x02\x44\x01\0", 6);
  // The header is built with an explicit length for the same reason. frame is appended twice,
  // giving the file its two frames.
  return std::string("GIF89a\xFF\xFF\xFF\xFF\x80\x00\x00", 13) + std::string("\0\0\0\xFF\0\0", 6) + frame + frame +
         ";";
}

std::vector<TUnreadablePicture> UnreadablePictures() {
  const std::string jpeg = SmallJpeg();
  // The cut JPEG keeps only the bytes before the first start-of-scan marker. If no such marker is
  // found, substr keeps the whole file.
  const std::size_t scan = jpeg.find("\xFF\xDA");
  return {
      {"GIF declaring a huge screen", "huge.gif", GifDeclaringAHugeScreen(),
       "cannot be read as a GIF: the picture declares 65535 x 65535 pixels, more than 16384 on a side or 67108864 "
       "in all"},
      {"garbage GIF", "bad.gif", Garbage(500),
       "cannot be read as a GIF: the file does not start with a GIF signature"},
      {"garbage JPEG", "bad.jpg", Garbage(500),
       "cannot be read as a JPEG: the file does not start with a JPEG start-of-image marker"},
      {"JPEG cut before its scan data", "cut.jpg", jpeg.substr(0, scan),
       "cannot be read as a JPEG: the file ends before its image data"},
  };
}

// A set of two groups whose smiley lines 4, 8 and 11 name the pictures given;
// comments and a blank line keep list lines and records apart.
void WriteTwoGroupSet(const TTempWorkDir& dir, const std::string (&pictures)[3]) {
  // The list's lines are: 1 width, 2 height, 3 [Faces], 4 pictures[0], 5 smile.gif, 6 comment, 7
  // [Later], 8 pictures[1], 9 blank, 10 photo.jpg, 11 pictures[2]. This is where lineOf's 4, 8 and
  // 11 come from.
  dir.WriteList("width=200\nheight=150\n[Faces]\n" + pictures[0] + "|(a)\nsmile.gif|(b)\n// the second group\n" +
                "[Later]\n" + pictures[1] + "|(c)\n\nphoto.jpg|(d)\n" + pictures[2] + "|(e)\n");
  // All good pictures are written, even one the list no longer names. The caller writes the bad
  // file afterwards.
  for (const char* name : {"smile.gif", "a.gif", "c.gif"}) dir.Write(name, kGif1x1);
  for (const char* name : {"photo.jpg", "e.jpg"}) dir.Write(name, SmallJpeg());
}

TEST(SmiliesToolTest, APictureTheViewerCannotLoadIsNamedWithItsLine) {
  const std::string good[3] = {"a.gif", "c.gif", "e.jpg"};
  const int lineOf[3] = {4, 8, 11};
  const char* placeName[3] = {"first", "in the middle, in a later group", "last, in a later group"};
  {
    // The set is first checked with only good pictures, so any later failure comes from the bad
    // picture alone. The braces remove this directory before the loop starts.
    TTempWorkDir dir;
    WriteTwoGroupSet(dir, good);
    ASSERT_EQ(RunTool({"check"}).exitCode, 0) << "the set without a bad picture must check";
  }
  for (const TUnreadablePicture& bad : UnreadablePictures()) {
    for (int place = 0; place < 3; ++place) {
      SCOPED_TRACE(std::string(bad.name) + ", " + placeName[place]);
      TTempWorkDir dir;
      std::string pictures[3] = {good[0], good[1], good[2]};
      pictures[place] = bad.file;
      WriteTwoGroupSet(dir, pictures);
      dir.Write(bad.file, bad.bytes);
      const std::string line =
          "Smilies_serv.txt:" + std::to_string(lineOf[place]) + ": picture \"" + bad.file + "\" " + bad.reason + "\n";

      const TToolRun check = RunTool({"check"});
      EXPECT_EQ(check.exitCode, 1);
      EXPECT_EQ(check.err, line);
      EXPECT_EQ(check.out, "");

      // dump still exits 0 and writes its JSON, but reports the same line and marks the whole set
      // Damaged.
      const TToolRun dump = RunTool({"dump"});
      EXPECT_EQ(dump.exitCode, 0);
      EXPECT_EQ(dump.err, line);
      EXPECT_EQ(nlohmann::json::parse(dump.out, nullptr, false).value("displayState", ""), "Damaged");

      const TToolRun pack = RunTool({"pack"});
      EXPECT_EQ(pack.exitCode, 1);
      EXPECT_EQ(pack.err, line);
      EXPECT_EQ(pack.out.size(), 0u);
    }
  }
}

TEST(SmiliesToolTest, EveryUnreadablePictureIsNamed) {
  TTempWorkDir dir;
  // Both bad pictures are reported in list order, not only the first. bad.jpg starts like a GIF,
  // yet it is judged by its .jpg name, so the JPEG message is the one expected.
  WriteTwoGroupSet(dir, {"bad.gif", "c.gif", "bad.jpg"});
  dir.Write("bad.gif", Garbage(500));
  dir.Write("bad.jpg", "GIF89a, but named as a JPEG");
  const TToolRun check = RunTool({"check"});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_EQ(check.err,
            "Smilies_serv.txt:4: picture \"bad.gif\" cannot be read as a GIF: the file does not start with a GIF "
            "signature\n"
            "Smilies_serv.txt:11: picture \"bad.jpg\" cannot be read as a JPEG: the file does not start with a JPEG "
            "start-of-image marker\n");
}

// Each GIF a few bytes declaring two frames of 8192 x 8192 pixels; a set may
// hold eight such frames. The pictures past the bound are named with it, in
// the order the viewer loads them.
TEST(SmiliesToolTest, PicturesPastTheDecodedPixelsASetMayHoldAreNamed) {
  test::TOddGifImage image = test::Picture(8192, 8192);
  image.Frames = {test::Frame(0, 0, 8192, 8192, {1}), test::Frame(0, 0, 8192, 8192, {2})};
  TTempWorkDir dir;
  std::string list = "width=200\nheight=150\n";
  for (int k = 1; k <= 5; ++k) {
    list += "g" + std::to_string(k) + ".gif|(" + std::to_string(k) + ")\n";
    dir.Write("g" + std::to_string(k) + ".gif", WriteGif(image));
  }
  dir.WriteList(list + "last.gif|(x)\n");
  dir.Write("last.gif", kGif1x1);
  const std::string reason =
      "cannot be read as a GIF: with the pictures before it, the set's pictures decode to more than 536870912 "
      "pixels (frames x width x height), the most a set may hold\n";
  const TToolRun check = RunTool({"check"});
  EXPECT_EQ(check.exitCode, 1);
  EXPECT_EQ(check.err, "Smilies_serv.txt:7: picture \"g5.gif\" " + reason + "Smilies_serv.txt:8: picture \"last.gif\" " +
                           reason);
}

TEST(SmiliesToolTest, CheckSummarisesAndPackWritesThePackage) {
  TTempWorkDir dir;
  std::filesystem::create_directory("set");
  dir.Write("set/Smilies_serv.txt", "width=200\nheight=150\na.gif|(x)\n");
  dir.Write("set/a.gif", kGif1x1);
  // The directory argument makes the tool work in set rather than in the current directory.
  const TToolRun check = RunTool({"check", "set"});
  EXPECT_EQ(check.exitCode, 0);
  EXPECT_EQ(check.out, "ok: 1 smiley in 1 group, 57 bytes\n");
  EXPECT_EQ(check.err, "");
  const TToolRun pack = RunTool({"pack", "set"});
  EXPECT_EQ(pack.exitCode, 0);
  // The package is a fixed run of bytes followed by the GIF's own bytes, unchanged.
  EXPECT_EQ(pack.out, Bytes({0x0A, 0x00, 0xC8, 0x00, 0x96, 0x00, 0x01, 0x01, 0x30, 0x00, 0x01,
                             0x00, 0x09, 0x00, 0x01, 0x78, 0x00, 0x00, 0x23, 0x00, 0x00, 0x00}) +
                          kGif1x1);
  EXPECT_EQ(pack.err, "");
}

TEST(SmiliesToolTest, TheShippedSamplesCheckSilently) {
  TTempWorkDir dir;
  int sets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(QUORIX_SAMPLES_DIR)) {
    if (!entry.is_directory()) continue;
    SCOPED_TRACE(entry.path().string());
    ++sets;
    const TToolRun check = RunTool({"check", entry.path().string()});
    EXPECT_EQ(check.exitCode, 0);
    // rfind with position 0 only matches at the start, so this tests that the output begins with
    // "ok: ". Empty standard error means no sample gives any warning.
    EXPECT_EQ(check.out.rfind("ok: ", 0), 0u) << check.out;
    EXPECT_EQ(check.err, "");
  }
  EXPECT_GE(sets, 2);
  const TToolRun minimal = RunTool({"check", std::string(QUORIX_SAMPLES_DIR) + "/minimal"});
  EXPECT_EQ(minimal.out.rfind("ok: 6 smilies in 2 groups, ", 0), 0u) << minimal.out;
}

TEST(SmiliesToolTest, PackWritesNothingWhenTheBuildFails) {
  TTempWorkDir dir;
  dir.WriteList("width=200\nheight=150\na.gif|(x)\nb.gif|(y)\n");
  dir.Write("a.gif", kGif1x1);
  const TToolRun pack = RunTool({"pack"});
  EXPECT_EQ(pack.exitCode, 1);
  EXPECT_EQ(pack.out.size(), 0u);
  EXPECT_EQ(pack.err, "Smilies_serv.txt:4: picture file \"b.gif\" not found\n");
}

TEST(SmiliesToolTest, APackThatCannotBeWrittenWholeLeavesNoPartOfIt) {
  TTempWorkDir dir;
  dir.WriteList("width=200\nheight=150\na.jpg|(x)\n");
  // A picture of noise, so that the package is well past the 8 KB a file may grow by.
  dir.Write("a.jpg", test::NoiseJpeg(96));
  struct TCase {
    const char* Name;
    std::string Command;  // after the tool's call
    std::string Left;     // what the output file holds afterwards
    std::string Reason;
  };
  // Each command has the placeholder TOOL, which is replaced by the quoted tool path. The
  // "appended to" case shows that text already in the file stays as it was.
  const TCase cases[] = {
      // Files may not grow past 8 KB, as on a full disk.
      {"written over", std::string(test::kFileSizeLimit8K) + "TOOL pack >out.pkg", "", "file too large"},
      {"appended to", "printf earlier >out.pkg; " + std::string(test::kFileSizeLimit8K) + "TOOL pack >>out.pkg",
       "earlier", "file too large"},
      {"a full device", "TOOL pack >/dev/full", "", "no space left on device"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::string command = c.Command;
    command.replace(command.find("TOOL"), 4, ShellQuoted(QUORIX_SMILIES_TOOL));
    // Only standard error and standard input are redirected here; each command sends standard
    // output itself.
    const int status = std::system((command + " 2>tool-stderr </dev/null").c_str());
    EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1);
    EXPECT_EQ(ReadFile("tool-stderr"), "quorix-smilies-tool: cannot write the package to standard output: " + c.Reason + "\n");
    EXPECT_EQ(ReadFile("out.pkg"), c.Left);  // none at all for the device
    // The file is removed so the next case starts without it; for /dev/full it was never created.
    std::filesystem::remove("out.pkg");
  }
}

TEST(SmiliesToolTest, PackRefusesATerminal) {
  TTempWorkDir dir;
  dir.WriteList("width=200\nheight=150\na.gif|(x)\n");
  dir.Write("a.gif", kGif1x1);
  TToolRun pack;
  // pack must refuse the terminal with exit status 2 and write no byte to it.
  if (!RunToolOnTerminal({"pack"}, pack)) GTEST_SKIP() << "no pseudo-terminal";
  EXPECT_EQ(pack.exitCode, 2);
  EXPECT_EQ(pack.out, "");
  EXPECT_EQ(pack.err,
            "quorix-smilies-tool: the package is binary and is not written to a terminal; redirect standard output "
            "to a file, as in: quorix-smilies-tool pack > smilies.pkg\n");
  // Text goes to a terminal as usual.
  TToolRun check;
  // A pseudo-terminal worked a moment ago, so here its absence is a failure rather than a skip.
  ASSERT_TRUE(RunToolOnTerminal({"check"}, check));
  EXPECT_EQ(check.exitCode, 0);
  EXPECT_NE(check.out.find("ok: 1 smiley in 1 group"), std::string::npos) << check.out;
}

TEST(SmiliesToolTest, WarningsGoToStandardErrorWithTheirLine) {
  TTempWorkDir dir;
  std::string list = "width=200\nheight=150\n";
  for (int i = 1; i <= 11; ++i) list += "[g" + std::to_string(i) + "]\n";
  dir.WriteList(list);
  const TToolRun check = RunTool({"check"});
  EXPECT_EQ(check.exitCode, 0);
  // Warnings do not fail the check: the status is 0, and only the first 10 groups are counted.
  EXPECT_EQ(check.out, "ok: 0 smilies in 10 groups, 61 bytes\n");
  // Every group is empty, and its line says so.
  std::string warnings;
  for (int i = 1; i <= 10; ++i) {
    warnings += "Smilies_serv.txt:" + std::to_string(i + 2) + ": warning: group \"g" + std::to_string(i) +
                "\" holds no smilies; its page is empty\n";
  }
  EXPECT_EQ(check.err, warnings +
                           "Smilies_serv.txt:13: warning: group line \"[g11]\" ignored: a list holds at most 10 "
                           "groups; the smilies below it join group \"g10\"\n");
}

// An unknown code page would read every list as empty; the tool says which
// code page it was given instead.
TEST(SmiliesToolTest, AnUnknownCodePageIsNamed) {
  TTempWorkDir dir;
  dir.WriteList("width=200\nheight=150\n[A]\n");
  const std::string reason = "QUORIX_CODEPAGE names code page 99999, which is unknown here: no list can be read in it";
  // setenv changes this process's environment, which the shell started by std::system passes on to
  // the tool. It is cleared before any expectation, so later tests read lists normally.
  setenv("QUORIX_CODEPAGE", "99999", 1);
  const TToolRun check = RunTool({"check"});
  const TToolRun import = RunTool({"import-theme", "theme", "out"});
  unsetenv("QUORIX_CODEPAGE");
  EXPECT_EQ(check.exitCode, 1);
  // import-theme reads no list, so its message carries the tool's name where check names the list
  // file.
  EXPECT_EQ(check.err, "Smilies_serv.txt: " + reason + "\n");
  EXPECT_EQ(import.exitCode, 1);
  EXPECT_EQ(import.err, "quorix-smilies-tool: " + reason + "\n");
}

TEST(SmiliesToolTest, CommandLineErrors) {
  TTempWorkDir dir;
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string err;
  };
  // A directory that cannot be entered gives status 1, and a misuse of the command line gives 2. A
  // line break or tab in a name is written as \x0A or \t, so the message stays on one line.
  const Case cases[] = {
      {{"pack", "no-such-dir"},
       1,
       "quorix-smilies-tool: cannot change to directory \"no-such-dir\": No such file or directory\n"},
      {{"check", "no\nsuch\tdir"},
       1,
       "quorix-smilies-tool: cannot change to directory \"no\\x0Asuch\\tdir\": No such file or directory\n"},
      {{"frobnicate"}, 2, "quorix-smilies-tool: unknown command \"frobnicate\" (see --help)\n"},
      {{"check", "a", "b"}, 2, "quorix-smilies-tool: check takes at most one argument, DIR (see --help)\n"},
      {{"pack", "--fast"}, 2, "quorix-smilies-tool: unknown option \"--fast\" for pack (see --help)\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0]);
    const TToolRun run = RunTool(c.args);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_EQ(run.err, c.err);
  }
  // No arguments at all counts as a usage error.
  EXPECT_EQ(RunTool({}).exitCode, 2);
  const TToolRun help = RunTool({"--help"});
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("pack [DIR]"), std::string::npos);
  // Each command tells its own usage, wherever --help stands.
  const std::vector<std::vector<std::string>> helps = {
      {"check", "--help"}, {"pack", "-h"}, {"dump", "--help"}, {"gif-info", "--help"}, {"check", "set", "--help"}};
  // Every command prints its own usage to standard output with status 0, whether the flag is -h or
  // --help and even after a DIR argument.
  for (const auto& args : helps) {
    SCOPED_TRACE(args[0] + " " + args.back());
    const TToolRun run = RunTool(args);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.rfind("Usage: quorix-smilies-tool " + args[0] + " ", 0), 0u) << run.out;
    EXPECT_NE(run.out.find("Exit status:"), std::string::npos);
    EXPECT_EQ(run.err, "");
  }
  const TToolRun version = RunTool({"--version"});
  EXPECT_EQ(version.exitCode, 0);
  // --version prints only the tool's name and the build's version, on one line.
  EXPECT_EQ(version.out, std::string("quorix-smilies-tool ") + QUORIX_VERSION + "\n");
}

}  // namespace
}  // namespace quorix
