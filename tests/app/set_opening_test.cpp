// Opening a set from the window: the page shown where the folder holds no
// list, "Open…" with the folder chooser, a folder or list dropped on the
// window, the sample set installed with the viewer; the title, the list's
// name in messages, the group chosen and the live preview following the set
// opened.

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/installed_files.h"
#include "app/main_form.h"
#include "app/set_watch.h"
#include "app/viewer_texts.h"
#include "platform/testing/dialogs.h"
#include "platform/testing/input.h"
#include "platform/testing/keyboard.h"
#include "smilies/smilies_table.h"
#include "tests/app/app_test_fixture.h"

namespace quorix {
namespace {

namespace fs = std::filesystem;

class SetOpeningTest : public test::TAppTest {
 protected:
  // The folder's name and the program's, as the title gives them.
  static UnicodeString TitleOf(const fs::path& folder) {
    return Utf8ToUtf16(folder.filename().string()) + u" \u2014 Quorix smilies viewer";
  }
};

TEST_F(SetOpeningTest, WithoutAListThePageSaysSoNamesTheFolderAndOffersWhatToDo) {
  TfQuorixSmilies form;
  EXPECT_TRUE(form.ShowsNoSet());
  EXPECT_FALSE(form.pSmilies->Visible());
  const TNoSetPage& page = form.NoSetPage();
  ASSERT_TRUE(page.Visible());
  EXPECT_EQ(page.Text(), u"There is no smilies set here: the folder \"" + Utf8ToUtf16(dir.Path().string()) +
                             u"\" holds no Smilies_serv.txt.\n"
                             u"Choose the folder of a set, drop one on this window, or look at the sample set.");
  EXPECT_EQ(page.BoundsRect().Left, 8);
  EXPECT_EQ(page.BoundsRect().Top, 41);
  // Its buttons show, and the window keeps room for the whole page.
  TNoSetPage& buttons = form.NoSetPage();
  EXPECT_TRUE(buttons.ChooseFolderButton().Visible());
  EXPECT_TRUE(buttons.SampleSetButton().Visible());
  EXPECT_EQ(form.MinClientWidth(), page.BoundsRect().Right + 8);
  EXPECT_EQ(form.MinClientHeight(), page.BoundsRect().Bottom + 8);
  EXPECT_EQ(form.Caption(), TitleOf(dir.Path()));
  EXPECT_TRUE(errors.empty());

  // The list appears: F5 shows the set, and the page goes.
  dir.Write("Smilies_serv.txt", "width=200\nheight=150\n[A]\n[B]\n");
  SendClick(*form.Button1);
  EXPECT_FALSE(form.ShowsNoSet());
  EXPECT_FALSE(page.Visible());
  EXPECT_TRUE(form.pSmilies->Visible());
  EXPECT_EQ(GroupCount, 2);
}

TEST_F(SetOpeningTest, AListThatCannotBeReadIsADamagedSetNotNone) {
  fs::create_directory(dir.Path() / "Smilies_serv.txt");
  TfQuorixSmilies form;
  EXPECT_FALSE(form.ShowsNoSet());
  EXPECT_FALSE(form.NoSetPage().Visible());
  EXPECT_TRUE(form.pSmilies->Visible());
}

TEST_F(SetOpeningTest, TheSampleSetButtonOpensTheInstalledSampleSet) {
  const fs::path sample = InstalledSampleSet();
  ASSERT_FALSE(sample.empty()) << "no sample set beside " << InstalledDataFolder();
  TfQuorixSmilies form;
  SendClick(form.NoSetPage().SampleSetButton());
  EXPECT_FALSE(form.ShowsNoSet());
  EXPECT_TRUE(fs::equivalent(form.SetFolder(), sample));
  EXPECT_TRUE(fs::equivalent(fs::current_path(), sample));
  EXPECT_EQ(DisplayState, Shown);
  EXPECT_GE(GroupCount, 2);
  EXPECT_EQ(form.Caption(), u"default \u2014 Quorix smilies viewer");
  EXPECT_TRUE(errors.empty());
}

TEST_F(SetOpeningTest, OpenAsksTheFolderChooserAndOpensTheFolderChosen) {
  dir.Write("faces/Smilies_serv.txt", "width=250\nheight=150\n[A]\n[B]\n[C]\n");
  TfQuorixSmilies form;
  std::vector<UnicodeString> asked;
  std::optional<std::string> answer;
  ScopedFolderChooserAnswer chooser([&](const UnicodeString& title) {
    asked.push_back(title);
    return answer;
  });

  // The no-set page's button asks; cancelled, nothing changes.
  SendClick(form.NoSetPage().ChooseFolderButton());
  ASSERT_EQ(asked, std::vector<UnicodeString>{u"Open the folder of a smilies set"});
  EXPECT_TRUE(form.ShowsNoSet());

  answer = dir.File("faces");
  SendClick(*form.btOpen);
  EXPECT_FALSE(form.ShowsNoSet());
  EXPECT_EQ(form.SetFolder(), dir.Path() / "faces");
  EXPECT_EQ(PanelWidth, 250);
  EXPECT_EQ(GroupCount, 3);
  EXPECT_EQ(form.Caption(), u"faces \u2014 Quorix smilies viewer");
  // Messages name the list by its whole path now.
  EXPECT_EQ(form.ListFileForMessages(), dir.File("faces") + "/Smilies_serv.txt");

  // Ctrl+O asks too.
  ASSERT_TRUE(ActivateForm(form));
  ASSERT_TRUE(TypeKey('O', TShiftState{ssCtrl}));
  EXPECT_EQ(asked.size(), 3u);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SetOpeningTest, AFolderThatCannotBeOpenedLeavesTheSetAndSaysWhy) {
  dir.Write("Smilies_serv.txt", "width=300\nheight=150\n[A]\n[B]\n");
  TfQuorixSmilies form;
  ScopedFolderChooserAnswer chooser([&](const UnicodeString&) { return dir.File("gone"); });
  SendClick(*form.btOpen);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Cannot open the folder \"" + dir.File("gone") + "\": ", 0), 0u) << errors[0];
  EXPECT_EQ(form.SetFolder(), dir.Path());
  EXPECT_EQ(PanelWidth, 300);
}

TEST_F(SetOpeningTest, AFolderOrAListDroppedOnTheWindowOpensThatSet) {
  dir.Write("one/Smilies_serv.txt", "width=210\nheight=150\n[A]\n[B]\n");
  dir.Write("two/Smilies_serv.txt", "width=220\nheight=150\n[A]\n[B]\n");
  dir.Write("two/a.gif", "GIF89a");
  TfQuorixSmilies form;

  // What is no set's folder or list is not taken.
  const std::vector<std::vector<std::string>> refused = {
      {dir.File("two/a.gif")}, {dir.File("one"), dir.File("two")}, {dir.File("missing")}, {}};
  for (const std::vector<std::string>& paths : refused) {
    SCOPED_TRACE(testing::PrintToString(paths));
    EXPECT_FALSE(SendFileDrop(form, paths));
    EXPECT_TRUE(form.ShowsNoSet());
  }

  ASSERT_TRUE(SendFileDrop(form, {dir.File("one")}));
  EXPECT_EQ(form.SetFolder(), dir.Path() / "one");
  EXPECT_EQ(PanelWidth, 210);
  EXPECT_EQ(form.Caption(), u"one \u2014 Quorix smilies viewer");

  ASSERT_TRUE(SendFileDrop(form, {dir.File("two/Smilies_serv.txt")}));
  EXPECT_EQ(form.SetFolder(), dir.Path() / "two");
  EXPECT_EQ(PanelWidth, 220);
  EXPECT_TRUE(errors.empty());
}

TEST_F(SetOpeningTest, TheGroupChosenAndTheRefreshFollowTheSetOpened) {
  dir.Write("one/Smilies_serv.txt", "width=300\nheight=150\n[A]\n[B]\n[C]\n");
  dir.Write("two/Smilies_serv.txt", "width=300\nheight=150\n[A]\n[B]\n[C]\n");
  test::ScopedWorkingDirectory inOne(dir.Path() / "one");
  TfQuorixSmilies form;
  form.ChooseGroup(2);
  form.OpenSet(dir.Path() / "two");
  // A new set starts at its first group, as a refresh by hand does.
  EXPECT_EQ(form.ShownGroup(), 0);
  // F5 reads the new set's folder, also once a copy took its place.
  fs::rename(dir.Path() / "two", dir.Path() / "two.old");
  dir.Write("two/Smilies_serv.txt", "width=320\nheight=150\n[A]\n");
  SendClick(*form.Button1);
  EXPECT_EQ(PanelWidth, 320);
}

TEST_F(SetOpeningTest, TheLivePreviewWatchesTheSetOpened) {
  dir.Write("one/Smilies_serv.txt", "width=300\nheight=150\n[A]\n[B]\n");
  dir.Write("two/Smilies_serv.txt", "width=300\nheight=150\n[A]\n[B]\n");
  test::ScopedWorkingDirectory inOne(dir.Path() / "one");
  TfQuorixSmilies form;
  TSetWatch watch(form, 20);
  form.OpenSet(dir.Path() / "two");
  dir.Write("two/Smilies_serv.txt", "width=333\nheight=150\n[A]\n[B]\n");
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (PanelWidth != 333 && std::chrono::steady_clock::now() < end) Application().RunFor(10);
  EXPECT_EQ(PanelWidth, 333);
}

TEST_F(SetOpeningTest, TheListIsNamedInMessagesByTheFolderAsGiven) {
  dir.Write("myset/Smilies_serv.txt", "width=300\nheight=150\n");
  const struct {
    const char* given;
    const char* named;
  } cases[] = {
      {"", "Smilies_serv.txt"},
      {".", "Smilies_serv.txt"},
      {"myset", "myset/Smilies_serv.txt"},
      {"myset/", "myset/Smilies_serv.txt"},
      {"../sets/new\nset", "../sets/new\\x0Aset/Smilies_serv.txt"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    TfQuorixSmilies form(c.given);
    EXPECT_EQ(form.ListFileForMessages(), c.named);
  }
}

TEST(WindowTitleTest, NamesTheSetsFolderBeforeTheProgram) {
  EXPECT_EQ(WindowTitle("/home/me/smileys"), u"smileys \u2014 Quorix smilies viewer");
  EXPECT_EQ(WindowTitle("/"), u"/ \u2014 Quorix smilies viewer");
  EXPECT_EQ(WindowTitle(""), u"Quorix smilies viewer");
  // A name in an 8-bit code page is shown as far as it reads.
  EXPECT_EQ(WindowTitle("/sets/caf\xE9").substr(0, 3), u"caf");
}

}  // namespace
}  // namespace quorix
