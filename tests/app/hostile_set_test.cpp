// Sets damaged in the ways files copied from anywhere are damaged, in the
// running window (offscreen): the watch refreshes on the damage by itself, a
// press of "Refresh" shows the same, and once the good set is back the next
// refresh shows it again. The window never shows an error box for these,
// and a file that is no regular file, or one too large for a picture, is
// never read.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>

#include "app/main_form.h"
#include "app/set_watch.h"
#include "pictures/gif_writer.h"
#include "platform/testing/input.h"
#include "smilies/smilies_table.h"
#include "tests/app/app_test_fixture.h"
#include "tests/pictures/gif_test_util.h"
#include "tests/pictures/jpeg_test_util.h"
#include "tests/support/read_counter.h"

namespace quorix {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr char kGoodList[] = "width=300\nheight=150\n[A]\na.gif|(a)\nb.gif|(b)\nc.jpg|(c)\n[B]\na.gif|(d)\n";

std::string RandomBytes(std::size_t size, unsigned seed) {
  std::mt19937 rng(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(rng() & 0xFF);
  return bytes;
}

std::string NoisyGif(int width, int height) {
  return WriteGif(test::Picture(width, height, {test::Frame(0, 0, width, height, test::NoisyIndices(width, height, 16, 3))}));
}

// Two frames that take turns, so the page animates.
std::string AnimatedGif() {
  test::TOddGifImage image = test::Picture(16, 16);
  for (int i = 0; i < 2; ++i) {
    test::TOddGifFrame frame = test::Frame(0, 0, 16, 16, test::NoisyIndices(16, 16, 16, 10 + static_cast<unsigned>(i)));
    frame.ControlExtension = true;
    frame.Delay = 5;
    image.Frames.push_back(frame);
  }
  image.LoopCount = 0;
  return WriteGif(image);
}

// The largest screen a GIF can declare, holding one 1 x 1 frame.
std::string OneDotOnTheLargestScreen() {
  TGifWriterImage image = test::TinyFramesOnALargeScreen(65535, 65535);
  image.Frames.resize(1);
  return WriteGif(image);
}

// 5000 frames of 1 x 1 with no delay between them.
std::string FiveThousandFramesWithoutDelay() {
  test::TOddGifImage image;
  image.Width = 1;
  image.Height = 1;
  image.GlobalColorTable = {{0, 0, 0}, {255, 0, 0}};
  image.LoopCount = 0;
  for (int i = 0; i < 5000; ++i) {
    test::TOddGifFrame frame = test::Frame(0, 0, 1, 1, {static_cast<std::uint8_t>(i & 1)});
    frame.ControlExtension = true;
    frame.Delay = 0;
    image.Frames.push_back(frame);
  }
  return WriteGif(image);
}

// Replaces a file of the set by something else than a file.
void Replace(const test::TempDir& dir, const char* name, const std::function<void(const fs::path&)>& make) {
  const fs::path path = dir.Path() / name;
  fs::remove(path);
  make(path);
}

// What a refresh shows.
enum class TShows {
  GoodSet,        // the good set: 300 x 150, groups A and B, group A's three smilies
  EmptyPanel,     // the empty 100 x 100 panel of a build that failed on its first picture or its list
  NoSetPage,      // the page that says the folder holds no list, in place of the panel
  DamagedLine,    // the 300 x 100 panel with the damaged-set line
  TenEmptyGroups  // 300 x 150 with ten tabs and no smilies
};

using test::TReadCounter;

// A FIFO in place of a picture, with the bytes of a good GIF waiting in it
// and its writing end held open: a reader would get the bytes and then wait
// for more for ever, and once no writer is left, an opener would wait for
// one. So after five seconds, far more than a refresh takes, the writing end
// is closed and every reader or opener that waits is let go, again and
// again: the test then ends with a failure instead of hanging.
class TFifoPicture {
 public:
  TFifoPicture(const fs::path& path, const std::string& bytes) {
    fs::remove(path);
    if (mkfifo(path.c_str(), 0644) != 0) return;
    fd_ = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0 || write(fd_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) return;
    written_ = static_cast<int>(bytes.size());
    guard_ = std::thread([this, path] {
      std::unique_lock lock(mutex_);
      if (done_.wait_for(lock, std::chrono::seconds(5), [this] { return finished_; })) return;
      close(fd_);
      fd_ = -1;
      while (!done_.wait_for(lock, std::chrono::milliseconds(50), [this] { return finished_; })) {
        // Succeeds only while somebody waits to read: the close gives an end of file.
        const int writer = open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        if (writer >= 0) close(writer);
      }
    });
  }
  ~TFifoPicture() {
    {
      std::lock_guard lock(mutex_);
      finished_ = true;
    }
    done_.notify_all();
    if (guard_.joinable()) guard_.join();
    if (fd_ >= 0) close(fd_);
  }
  TFifoPicture(const TFifoPicture&) = delete;
  TFifoPicture& operator=(const TFifoPicture&) = delete;

  // The bytes still in the FIFO; -1 once the guard had to let a reader go.
  int Waiting() {
    std::lock_guard lock(mutex_);
    int left = -1;
    if (fd_ < 0 || ioctl(fd_, FIONREAD, &left) != 0) return -1;
    return left;
  }
  int Written() const { return written_; }

 private:
  int fd_ = -1;
  int written_ = 0;
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread guard_;
};

class HostileSetTest : public test::TAppTest {
 protected:
  void WriteGoodSet() {
    for (const char* name : {"a.gif", "b.gif", "c.jpg"}) {
      std::error_code ignored;
      fs::remove_all(dir.Path() / name, ignored);
    }
    fifo.reset();
    dir.Write("a.gif", NoisyGif(20, 20));
    dir.Write("b.gif", AnimatedGif());
    dir.Write("c.jpg", test::EncodeJpeg({}));
    dir.Write("Smilies_serv.txt", kGoodList);
  }

  // Counts the refresh cycles the window runs.
  void CountRefreshes(TfQuorixSmilies& form) {
    TNotifyEvent refresh = form.Button1->OnClick;
    form.Button1->OnClick = [this, refresh](TControl* sender) {
      ++refreshes;
      refresh(sender);
    };
  }

  // Runs the message loop until the watch has refreshed and no refresh
  // follows for a while; false when none came within five seconds.
  bool WatchRefreshed(int before) {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(5);
    while (refreshes == before && Clock::now() < end) Application().RunFor(10);
    if (refreshes == before) return false;
    int seen = -1;
    while (seen != refreshes) {
      seen = refreshes;
      Application().RunFor(4 * kSettleMs);
    }
    return true;
  }

  static void ExpectShows(TfQuorixSmilies& form, TShows shows) {
    TRichView& page = *form.rvSmilies;
    switch (shows) {
      case TShows::GoodSet:
        EXPECT_EQ(DisplayState, Shown);
        EXPECT_EQ(form.pSmilies->BoundsRect(), Bounds(8, 41, 300, 150));
        EXPECT_EQ(GroupCount, 2);
        EXPECT_EQ(SmileyCount, 4);
        ASSERT_EQ(page.RVData().GetItemCount(), 3);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(page.GetItemStyle(i), rvsHotPicture) << i;
        break;
      case TShows::EmptyPanel:
        EXPECT_FALSE(form.ShowsNoSet());
        EXPECT_TRUE(form.pSmilies->Visible());
        EXPECT_EQ(DisplayState, Shown);
        EXPECT_EQ(form.pSmilies->BoundsRect(), Bounds(8, 41, 100, 100));
        EXPECT_EQ(SmileyCount, 0);
        EXPECT_FALSE(form.imSmiliesGroups->Visible());
        EXPECT_EQ(page.RVData().GetItemCount(), 0);
        break;
      case TShows::NoSetPage:
        EXPECT_TRUE(form.ShowsNoSet());
        EXPECT_TRUE(form.NoSetPage().Visible());
        EXPECT_FALSE(form.pSmilies->Visible());
        break;
      case TShows::DamagedLine:
        EXPECT_EQ(DisplayState, Damaged);
        EXPECT_EQ(form.pSmilies->BoundsRect(), Bounds(8, 41, 300, 100));
        ASSERT_EQ(page.RVData().GetItemCount(), 1);
        EXPECT_GE(page.GetItemStyle(0), 0);  // a text item: the line
        break;
      case TShows::TenEmptyGroups:
        EXPECT_EQ(DisplayState, Shown);
        EXPECT_EQ(form.pSmilies->BoundsRect(), Bounds(8, 41, 300, 150));
        EXPECT_EQ(GroupCount, 10);
        EXPECT_EQ(SmileyCount, 0);
        EXPECT_TRUE(form.imSmiliesGroups->Visible());
        EXPECT_EQ(page.RVData().GetItemCount(), 0);
        break;
    }
  }

  static constexpr int kSettleMs = 50;
  int refreshes = 0;
  std::unique_ptr<TFifoPicture> fifo;
};

struct THostileCase {
  const char* Name;
  std::function<void(const test::TempDir&, std::unique_ptr<TFifoPicture>&)> Damage;
  TShows Shows;
  const char* NeverRead = nullptr;  // a file that must not be read
};

TEST_F(HostileSetTest, EachDamageShowsAsTheViewerShowsItAndTheGoodSetComesBack) {
  const THostileCase cases[] = {
      {"the list as random bytes",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) { d.Write("Smilies_serv.txt", RandomBytes(65536, 1)); },
       TShows::EmptyPanel},
      {"the list as one 5 MB line of the width's digits",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) {
         d.Write("Smilies_serv.txt", "width=" + std::string(5 << 20, '7'));
       },
       TShows::EmptyPanel},
      {"the list with 100000 group lines",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) {
         std::string list = "width=300\nheight=150\n";
         for (int i = 0; i < 100000; ++i) list += "[G" + std::to_string(i) + "]\n";
         d.Write("Smilies_serv.txt", list);
       },
       TShows::TenEmptyGroups},
      {"the list as a 2 GB sparse file",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) {
         const fs::path list = d.Path() / "Smilies_serv.txt";
         std::ofstream(list) << kGoodList;
         fs::resize_file(list, 2ull << 30);
       },
       TShows::EmptyPanel, "Smilies_serv.txt"},
      {"the list removed",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) { fs::remove(d.Path() / "Smilies_serv.txt"); }, TShows::NoSetPage},
      {"a picture as random bytes",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) { d.Write("a.gif", RandomBytes(4096, 2)); },
       TShows::DamagedLine},
      {"a GIF cut in half",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) {
         const std::string whole = NoisyGif(20, 20);
         d.Write("a.gif", whole.substr(0, whole.size() / 2));
       },
       TShows::GoodSet},
      {"a picture as a folder",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) {
         Replace(d, "a.gif", [](const fs::path& p) { fs::create_directory(p); });
       },
       TShows::EmptyPanel},
      {"a picture as a symlink loop",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) {
         Replace(d, "a.gif", [](const fs::path& p) { fs::create_symlink("loop.gif", p); });
         fs::create_symlink("a.gif", d.Path() / "loop.gif");
       },
       TShows::EmptyPanel},
      {"a picture as a FIFO holding a GIF",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>& fifo) {
         fifo = std::make_unique<TFifoPicture>(d.Path() / "a.gif", NoisyGif(20, 20));
         ASSERT_GT(fifo->Written(), 0);
       },
       TShows::EmptyPanel, "a.gif"},
      {"a picture as a 2 GB sparse file",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) {
         Replace(d, "a.gif", [](const fs::path& p) {
           std::ofstream{p};
           fs::resize_file(p, 2ull << 30);
         });
         ASSERT_EQ(fs::file_size(d.Path() / "a.gif"), 2ull << 30);
       },
       TShows::EmptyPanel, "a.gif"},
      {"a GIF declaring a 65535 x 65535 screen for one 1 x 1 frame",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) { d.Write("b.gif", OneDotOnTheLargestScreen()); },
       TShows::DamagedLine},
      {"a GIF of 5000 frames of 1 x 1 without delay",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) { d.Write("b.gif", FiveThousandFramesWithoutDelay()); },
       TShows::GoodSet},
      {"a JPEG declaring 60000 x 60000",
       [](const test::TempDir& d, std::unique_ptr<TFifoPicture>&) {
         d.Write("c.jpg", test::WithDeclaredSize(test::EncodeJpeg({}), 60000, 60000));
       },
       TShows::DamagedLine},
  };

  WriteGoodSet();
  TfQuorixSmilies form;
  form.ShowOffScreen();
  TSetWatch watch(form, kSettleMs);
  CountRefreshes(form);
  ExpectShows(form, TShows::GoodSet);

  for (const THostileCase& c : cases) {
    SCOPED_TRACE(c.Name);
    c.Damage(dir, fifo);
    std::unique_ptr<TReadCounter> reads;
    if (c.NeverRead) {
      reads = std::make_unique<TReadCounter>(dir.Path() / c.NeverRead);
      ASSERT_TRUE(reads->Watching());
    }

    // The watch sees the damage without any press...
    ASSERT_TRUE(WatchRefreshed(refreshes)) << "no refresh by the watch";
    ExpectShows(form, c.Shows);
    // ...and a press shows the same.
    SendClick(*form.Button1);
    Application().RunFor(20);
    ExpectShows(form, c.Shows);

    if (reads) {
      EXPECT_EQ(reads->Reads(), 0) << "the file was read";
    }
    if (fifo) {
      EXPECT_EQ(fifo->Waiting(), fifo->Written()) << "the FIFO was read";
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    errors.clear();

    // The good set back: the next refresh by the watch shows it.
    const int before = refreshes;
    reads.reset();
    WriteGoodSet();
    ASSERT_TRUE(WatchRefreshed(before)) << "no refresh once the good set is back";
    ExpectShows(form, TShows::GoodSet);
  }
}

}  // namespace
}  // namespace quorix
