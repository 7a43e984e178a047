// The live preview: a running window (offscreen) whose set is edited the ways
// an author and an editor edit one, seeing the new set within a second.

#include "app/set_watch.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/main_form.h"
#include "pictures/gif_image.h"
#include "platform/testing/input.h"
#include "platform/testing/keyboard.h"
#include "smilies/smilies_table.h"
#include "tests/app/app_test_fixture.h"
#include "tests/pictures/gif_test_util.h"

namespace quorix {
namespace {

using test::SelectedTab;
using Clock = std::chrono::steady_clock;

// A GIF of this size with noise in it, so it takes some bytes to write.
std::string NoisyGif(int width, int height) {
  return WriteGif(test::Picture(width, height, {test::Frame(0, 0, width, height, test::NoisyIndices(width, height, 16, 7))}));
}

class SetWatchTest : public test::TAppTest {
 protected:
  // Runs the message loop until done() holds. A refresh comes some 300 ms
  // after the last change; the ten seconds allowed are for a machine busy
  // with other work, not a figure the watch must meet.
  static bool Eventually(const std::function<bool()>& done) {
    const Clock::time_point end = Clock::now() + std::chrono::seconds(10);
    while (Clock::now() < end) {
      Application().RunFor(10);
      if (done()) return true;
    }
    return done();
  }

  // Lets the message loop run for a while without waiting for anything.
  static void Idle(int ms) {
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end) Application().RunFor(10);
  }

  void WriteList(const std::string& text) { dir.Write("Smilies_serv.txt", text); }

  // Writes the file as an editor that saves safely does: a new file renamed
  // over the old one.
  void SaveByRename(const std::string& name, const std::string& bytes) {
    dir.Write(name + ".tmp", bytes);
    std::filesystem::rename(dir.Path() / (name + ".tmp"), dir.Path() / name);
  }

  // The width of the first picture on the page; -1 without one.
  static int FirstPictureWidth(TfQuorixSmilies& form) {
    if (form.rvSmilies->RVData().GetItemCount() < 1 || form.rvSmilies->GetItemStyle(0) != rvsHotPicture) return -1;
    TRVAnsiString name;
    TGraphic* picture = nullptr;
    TRVVAlign align{};
    const TRVTag* tag = nullptr;
    form.rvSmilies->GetPictureInfo(0, name, picture, align, tag);
    return picture ? picture->GetWidth() : -1;
  }

  // The first bytes of a picture an image editor is still saving: too few to
  // read, so the set shows as damaged.
  static std::string HalfSaved(const std::string& picture) { return picture.substr(0, 10); }

  // Counts the refresh cycles the window runs.
  void CountRefreshes(TfQuorixSmilies& form) {
    TNotifyEvent refresh = form.Button1->OnClick;
    form.Button1->OnClick = [this, refresh](TControl* sender) {
      ++refreshes;
      refresh(sender);
    };
  }
  int refreshes = 0;
};

TEST_F(SetWatchTest, AnEditedListShowsKeepingTheShownGroup) {
  dir.Write("a.gif", NoisyGif(10, 10));
  WriteList("width=300\nheight=150\n[A]\na.gif|(a)\n[B]\na.gif|(b)\n[C]\n");
  TfQuorixSmilies form;
  TSetWatch watch(form);
  CountRefreshes(form);
  SendMouseDown(*form.imSmiliesGroups, mbLeft, 150, 9);
  ASSERT_EQ(SelectedTab(form), 1);

  // Written in place: the new panel size, group 1 still there.
  WriteList("width=400\nheight=150\n[A]\na.gif|(a)\n[B]\na.gif|(b)\na.gif|(c)\n");
  EXPECT_TRUE(Eventually([&] { return PanelWidth == 400; }));
  EXPECT_EQ(form.pSmilies->Width(), 400);
  EXPECT_EQ(SelectedTab(form), 1);
  EXPECT_EQ(form.ShownGroup(), 1);
  EXPECT_EQ(form.rvSmilies->RVData().GetItemCount(), 2);
  EXPECT_EQ(refreshes, 1);

  // Saved by rename, a few times in a burst: one refresh once they settle.
  for (int i = 0; i < 3; ++i) {
    SaveByRename("Smilies_serv.txt", "width=" + std::to_string(410 + i) + "\nheight=150\n[A]\n[B]\n");
    Idle(50);
  }
  EXPECT_TRUE(Eventually([&] { return PanelWidth == 412; }));
  EXPECT_EQ(refreshes, 2);
  EXPECT_EQ(SelectedTab(form), 1);

  // And in place again after the rename: the list is watched as a name.
  WriteList("width=200\nheight=150\n[Only]\n");
  EXPECT_TRUE(Eventually([&] { return PanelWidth == 200; }));
  // The one group left is group 0.
  EXPECT_EQ(form.ShownGroup(), 0);
  EXPECT_FALSE(form.imSmiliesGroups->Visible());
  EXPECT_TRUE(errors.empty());
}

TEST_F(SetWatchTest, APictureWrittenInTwoHalvesEndsAsTheFinishedPicture) {
  dir.Write("a.gif", NoisyGif(10, 10));
  WriteList("width=300\nheight=150\na.gif|(a)\n");
  TfQuorixSmilies form;
  TSetWatch watch(form);
  ASSERT_EQ(FirstPictureWidth(form), 10);

  const std::string finished = NoisyGif(40, 30);
  ASSERT_GT(finished.size(), 200u);
  {
    std::ofstream out(dir.Path() / "a.gif", std::ios::binary | std::ios::trunc);
    out.write(finished.data(), static_cast<std::streamsize>(finished.size() / 2));
    out.flush();
    // Long enough for the window to refresh on the half it finds.
    Idle(600);
    out.write(finished.data() + finished.size() / 2,
              static_cast<std::streamsize>(finished.size() - finished.size() / 2));
  }
  EXPECT_TRUE(Eventually([&] { return DisplayState == Shown && FirstPictureWidth(form) == 40; }));
  ASSERT_TRUE(Smilies[0].Gif);
  EXPECT_EQ(Smilies[0].Gif->GetHeight(), 30);
  EXPECT_TRUE(errors.empty());

  // Replaced by rename, then written in place: both are seen.
  SaveByRename("a.gif", NoisyGif(20, 20));
  EXPECT_TRUE(Eventually([&] { return FirstPictureWidth(form) == 20; }));
  dir.Write("a.gif", NoisyGif(25, 20));
  EXPECT_TRUE(Eventually([&] { return FirstPictureWidth(form) == 25; }));
  EXPECT_TRUE(errors.empty());
}

TEST_F(SetWatchTest, AListRemovedAndBroughtBackShowsAgain) {
  WriteList("width=300\nheight=150\n[A]\n[B]\n");
  TfQuorixSmilies form;
  TSetWatch watch(form);
  ASSERT_EQ(form.pSmilies->Width(), 300);

  std::filesystem::remove(dir.Path() / "Smilies_serv.txt");
  // Without a list: the page that says so, as at a start without one.
  EXPECT_TRUE(Eventually([&] { return form.ShowsNoSet(); }));
  EXPECT_FALSE(form.pSmilies->Visible());

  WriteList("width=250\nheight=120\n[A]\n[B]\n[C]\n");
  EXPECT_TRUE(Eventually([&] { return PanelWidth == 250; }));
  EXPECT_FALSE(form.ShowsNoSet());
  EXPECT_EQ(GroupCount, 3);
  EXPECT_TRUE(form.imSmiliesGroups->Visible());

  // A picture that was missing fails the build until it appears.
  WriteList("width=250\nheight=120\nsub/late.gif|(x)\n");
  EXPECT_TRUE(Eventually([&] { return PanelWidth != 250; }));
  EXPECT_EQ(FirstPictureWidth(form), -1);
  dir.Write("sub/late.gif", NoisyGif(12, 12));
  EXPECT_TRUE(Eventually([&] { return FirstPictureWidth(form) == 12; }));
  EXPECT_TRUE(errors.empty());
}

TEST_F(SetWatchTest, TheChosenGroupComesBackAfterDamagedAndEmptyMomentsByItsNameElseItsNumber) {
  const std::string picture = NoisyGif(10, 10);
  dir.Write("a.gif", picture);
  WriteList("width=300\nheight=150\n[A]\na.gif|(a)\n[B]\na.gif|(b)\na.gif|(c)\n[C]\n");
  TfQuorixSmilies form;
  TSetWatch watch(form);
  SendMouseDown(*form.imSmiliesGroups, mbLeft, 150, 9);
  ASSERT_EQ(form.ShownGroup(), 1);

  // A picture caught half-saved damages the set for a moment.
  dir.Write("a.gif", HalfSaved(picture));
  ASSERT_TRUE(Eventually([&] { return DisplayState == Damaged; }));
  dir.Write("a.gif", picture);
  EXPECT_TRUE(Eventually([&] { return DisplayState == Shown; }));
  EXPECT_EQ(form.ShownGroup(), 1);
  EXPECT_EQ(SelectedTab(form), 1);
  EXPECT_EQ(form.rvSmilies->RVData().GetItemCount(), 2);

  // The list removed and written again, a group now before B: B by its name.
  std::filesystem::remove(dir.Path() / "Smilies_serv.txt");
  ASSERT_TRUE(Eventually([&] { return PanelWidth == 100 && PanelHeight == 100; }));
  WriteList("width=320\nheight=150\n[New]\n[A]\na.gif|(a)\n[B]\na.gif|(b)\na.gif|(c)\n");
  EXPECT_TRUE(Eventually([&] { return PanelWidth == 320; }));
  EXPECT_EQ(form.ShownGroup(), 2);
  EXPECT_EQ(SelectedTab(form), 2);

  // Renamed groups: B's number; too few of them: the first group; and B
  // again once it is back, as nothing in between was the user's choice.
  const struct {
    const char* groups;
    int shown;
  } steps[] = {{"[X]\n[Y]\n[Z]\n", 1}, {"[X]\n", 0}, {"[A]\n[B]\n", 1}};
  int width = 330;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.groups);
    WriteList("width=" + std::to_string(width) + "\nheight=150\n" + step.groups);
    EXPECT_TRUE(Eventually([&] { return PanelWidth == width; }));
    EXPECT_EQ(form.ShownGroup(), step.shown);
    width += 10;
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(SetWatchTest, AGroupChosenByKeyOutlivesARefreshByHandOfADamagedSetButNotOfAWholeOne) {
  const std::string picture = NoisyGif(10, 10);
  dir.Write("a.gif", picture);
  WriteList("width=300\nheight=150\n[A]\n[B]\n[C]\na.gif|(c)\n");
  TfQuorixSmilies form;
  TSetWatch watch(form);
  ASSERT_TRUE(ActivateForm(form));
  form.rvSmilies->SetFocus();
  Application().ProcessMessages();
  ASSERT_TRUE(TypeKey(VK_TAB, TShiftState{ssShift, ssCtrl}));
  ASSERT_EQ(form.ShownGroup(), 2);

  dir.Write("a.gif", HalfSaved(picture));
  ASSERT_TRUE(TypeKey(VK_F5));
  ASSERT_EQ(DisplayState, Damaged);
  dir.Write("a.gif", picture);
  EXPECT_TRUE(Eventually([&] { return DisplayState == Shown; }));
  EXPECT_EQ(form.ShownGroup(), 2);

  // A refresh by hand shows the first group, as it always does; the live
  // preview then keeps that one.
  ASSERT_TRUE(TypeKey(VK_F5));
  ASSERT_EQ(form.ShownGroup(), 0);
  WriteList("width=310\nheight=150\n[A]\n[B]\n[C]\na.gif|(c)\n");
  EXPECT_TRUE(Eventually([&] { return PanelWidth == 310; }));
  EXPECT_EQ(form.ShownGroup(), 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SetWatchTest, ASetFolderReplacedByACopyIsFollowedThroughTheMomentItIsGone) {
  namespace fs = std::filesystem;
  const fs::path set = dir.Path() / "set";
  const std::string list = "height=150\n[A]\na.gif|(a)\n[B]\na.gif|(b)\n";
  dir.Write("set/a.gif", NoisyGif(10, 10));
  dir.Write("set/Smilies_serv.txt", "width=300\n" + list);
  test::ScopedWorkingDirectory inSet(set);
  TfQuorixSmilies form;
  TSetWatch watch(form);
  SendMouseDown(*form.imSmiliesGroups, mbLeft, 150, 9);
  ASSERT_EQ(form.ShownGroup(), 1);

  // rm -rf set: the page that says there is no set, while there is no
  // folder at all.
  fs::remove_all(set);
  ASSERT_TRUE(Eventually([&] { return form.ShowsNoSet(); }));
  // cp -r backup set, caught with its picture half-copied, then finished.
  const std::string picture = NoisyGif(14, 14);
  dir.Write("set/a.gif", HalfSaved(picture));
  dir.Write("set/Smilies_serv.txt", "width=320\n" + list);
  EXPECT_TRUE(Eventually([&] { return DisplayState == Damaged; }));
  dir.Write("set/a.gif", picture);
  EXPECT_TRUE(Eventually([&] { return DisplayState == Shown && PanelWidth == 320; }));
  EXPECT_EQ(FirstPictureWidth(form), 14);
  EXPECT_EQ(form.ShownGroup(), 1);

  // mv set set.old; cp -r set.old set: the copy is the set now, and its
  // edits show.
  fs::rename(set, dir.Path() / "set.old");
  fs::copy(dir.Path() / "set.old", set, fs::copy_options::recursive);
  dir.Write("set/Smilies_serv.txt", "width=340\n" + list);
  EXPECT_TRUE(Eventually([&] { return PanelWidth == 340; }));
  EXPECT_EQ(form.ShownGroup(), 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SetWatchTest, ASetInAFolderWhoseNameIsNotUtf8IsWatched) {
  // Bytes of an 8-bit code page, as a folder copied from an older system is named.
  const std::string folder = "\xD1\xEC\xE0\xE9\xEB\xFB";
  dir.Write(folder + "/a.gif", NoisyGif(10, 10));
  dir.Write(folder + "/Smilies_serv.txt", "width=300\nheight=150\na.gif|(a)\n");
  test::ScopedWorkingDirectory inSet(dir.Path() / folder);
  TfQuorixSmilies form;
  TSetWatch watch(form);
  ASSERT_EQ(form.pSmilies->Width(), 300);

  dir.Write(folder + "/Smilies_serv.txt", "width=350\nheight=150\na.gif|(a)\n");
  EXPECT_TRUE(Eventually([&] { return PanelWidth == 350; }));
  dir.Write(folder + "/a.gif", NoisyGif(16, 16));
  EXPECT_TRUE(Eventually([&] { return FirstPictureWidth(form) == 16; }));
  EXPECT_TRUE(errors.empty());
}

// Saves that keep coming, each sooner after the one before than the watch
// waits for changes to settle, give one refresh once they stop, though
// together they last longer than that wait. The watch waits on the toolkit's
// timers, not on the platform's clock, so this runs in real time; a machine
// too busy to keep the saves well inside the wait cannot tell either way. The
// set is in a folder of the test's own, as the folder that holds the set is
// watched too, and the shared temporary folder never rests.
TEST_F(SetWatchTest, SixSavesA120MsApartGiveOneRefresh) {
  dir.Write("set/Smilies_serv.txt", "width=300\nheight=150\n");
  test::ScopedWorkingDirectory inSet(dir.Path() / "set");
  TfQuorixSmilies form;
  TSetWatch watch(form);
  CountRefreshes(form);
  Clock::time_point last = Clock::now();
  Clock::duration longestGap{};
  for (int i = 0; i < 6; ++i) {
    if (i > 0) Idle(120);
    const Clock::time_point now = Clock::now();
    if (i > 0) longestGap = std::max(longestGap, now - last);
    last = now;
    dir.Write("set/Smilies_serv.txt", "width=" + std::to_string(401 + i) + "\nheight=150\n");
  }
  EXPECT_TRUE(Eventually([&] { return PanelWidth == 406; }));
  Idle(600);
  if (longestGap > std::chrono::milliseconds(TSetWatch::SettleMs - 50)) GTEST_SKIP() << "saves came too far apart";
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SetWatchTest, WithoutTheWatchNothingRefreshesByItself) {
  WriteList("width=300\nheight=150\n");
  TfQuorixSmilies form;
  CountRefreshes(form);
  WriteList("width=400\nheight=150\n");
  Idle(600);
  EXPECT_EQ(refreshes, 0);
  EXPECT_EQ(form.pSmilies->Width(), 300);
}

}  // namespace
}  // namespace quorix
