// What the viewer tells of a set it cannot show whole: resting the pointer on
// the damaged line shows check's lines for the set, and each refresh writes
// them once on standard error. And the page's hints as the user reads them:
// a smiley's whole code, "|" and all, as plain text.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/testing/input.h"
#include "platform/testing/probes.h"
#include "richview/layout/draw_lines.h"
#include "platform/text.h"
#include "smilies/smilies_table.h"
#include "tests/app/app_test_fixture.h"
#include "tests/pictures/gif_test_util.h"

namespace quorix {
namespace {

using test::SolidGif;

// Standard error, as the tool writes it for the working directory's set.
std::string CheckStandardError() {
  const std::string command = std::string("'") + QUORIX_SMILIES_TOOL_PATH + "' check 2>&1 >/dev/null";
  std::string out;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  char buffer[4096];
  for (std::size_t n; pipe && (n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0;) out.append(buffer, n);
  return out;
}

int Occurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
  return n;
}

class SetProblemsHintTest : public test::TAppTest {
 protected:
  // The tip shown after the pointer rests on the middle of item ItemNo of the page.
  static UnicodeString TipOver(TRichView& rv, int ItemNo) {
    const TCustomRVFormattedData& data = rv.RVData();
    for (int d = 0; d < data.DrawItems.Count(); ++d) {
      const TRVDrawLineInfo& item = *data.DrawItems[d];
      if (item.ItemNo != ItemNo) continue;
      const int x = item.Left + item.Width / 2 - data.GetHOffs();
      const int y = item.Top + item.Height / 2 - data.GetVOffs();
      SendMouseMove(rv, x, y);
      SendHintPause(rv, x, y);
      return ShownHintText();
    }
    ADD_FAILURE() << "item " << ItemNo << " is not drawn";
    return {};
  }
};

TEST_F(SetProblemsHintTest, TheDamagedLineShowsWhatCheckSaysOfTheSet) {
  struct Case {
    const char* what;
    std::string list;
    std::vector<std::pair<std::string, std::string>> files;
    const char* firstLine;  // of the lines check writes
  };
  // A build that stops partway leaves the records packed so far where the
  // reader looks for the header: these two read back damaged.
  const std::string ok = SolidGif(16, 16, clRed);
  const Case cases[] = {
      {"a bad line", "width=200\nheight=150\n[A]\nok.gif|(abcdefgh)\nok.gif|(b)\nno bar here\n", {{"ok.gif", ok}},
       "Smilies_serv.txt:6: smiley line \"no bar here\" has no \"|\" "},
      {"a missing picture, after a warning", "width=2000\nheight=150\n[A]\nok.gif|(:-|)\nok.gif|(:-)\nmissing.gif|(m)\n",
       {{"ok.gif", ok}}, "Smilies_serv.txt:1: warning: "},
      {"a broken GIF and one that loads", "width=200\nheight=150\n[A]\nok.gif|(a)\nbroken.gif|(b)\n",
       {{"ok.gif", ok}, {"broken.gif", "GIF89a\x10"}},  // cut inside its logical screen
       "Smilies_serv.txt:5: picture \"broken.gif\" cannot be read as a GIF: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [name, bytes] : c.files) dir.Write(name, bytes);
    dir.Write("Smilies_serv.txt", c.list);
    std::string expected = CheckStandardError();
    ASSERT_EQ(expected.rfind(c.firstLine, 0), 0u) << expected;
    expected.pop_back();  // the last line's end

    testing::internal::CaptureStderr();
    TfQuorixSmilies form;
    testing::internal::GetCapturedStderr();
    ASSERT_EQ(DisplayState, Damaged);
    ASSERT_EQ(form.rvSmilies->GetLineCount(), 1);
    // The line itself stays as it is.
    EXPECT_EQ(form.rvSmilies->GetItemText(0), u"Используемый набор смайлов поврежден");
    EXPECT_EQ(TipOver(*form.rvSmilies, 0), Utf8ToUtf16(expected));
    form.rvSmilies->CancelHint();
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(SetProblemsHintTest, EachRefreshWritesTheProblemsOnStandardErrorOnce) {
  dir.Write("broken.gif", "GIF89a");
  dir.Write("Smilies_serv.txt", "width=200\nheight=150\n[A]\nbroken.gif|(b)\n");
  const std::string problem = "Smilies_serv.txt:4: picture \"broken.gif\" cannot be read as a GIF: ";
  testing::internal::CaptureStderr();
  TfQuorixSmilies form;
  std::string written = testing::internal::GetCapturedStderr();
  ASSERT_EQ(Occurrences(written, problem), 1) << written;

  // Hints, paints and showing the page again are no refresh.
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) {
    TipOver(*form.rvSmilies, 0);
    form.rvSmilies->CancelHint();
    Grab(form);
    form.ShowGroup(0);
  }
  written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Occurrences(written, problem), 0) << written;

  testing::internal::CaptureStderr();
  form.Button1->Click();
  form.RefreshKeepingChosenGroup();
  written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Occurrences(written, problem), 2) << written;

  // A list the build stops on shows what the reader makes of what was packed
  // (here an empty page), and tells why too.
  dir.Write("Smilies_serv.txt", "width=200\nheight=abc\n");
  testing::internal::CaptureStderr();
  form.Button1->Click();
  written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Occurrences(written, "Smilies_serv.txt:2: height value \"abc\" is not an integer\n"), 1) << written;
  EXPECT_EQ(DisplayState, Shown);

  // A list that is not there is no set at all: nothing to tell of it.
  std::filesystem::remove(dir.File("Smilies_serv.txt"));
  testing::internal::CaptureStderr();
  form.Button1->Click();
  written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(written.find("Smilies_serv.txt"), std::string::npos) << written;

  // A set that shows whole has nothing to tell, and its page no damaged line.
  dir.Write("m.gif", SolidGif(16, 16, clRed));
  dir.Write("Smilies_serv.txt", "width=200\nheight=150\n[A]\nm.gif|(m)\n");
  testing::internal::CaptureStderr();
  form.Button1->Click();
  written = testing::internal::GetCapturedStderr();
  EXPECT_EQ(written.find("Smilies_serv.txt"), std::string::npos) << written;
  EXPECT_EQ(TipOver(*form.rvSmilies, 0), u"m");
  EXPECT_TRUE(errors.empty());
}

// The page shows a code whole, and as the characters it is: a "|" is part of
// many a real code, and a code that looks like markup is no markup.
TEST_F(SetProblemsHintTest, ASmileysHintIsItsWholeCodeAsPlainText) {
  const std::vector<std::u16string> codes = {u":-|", u"|-)", u"a|b|c", u"<b>x</b>", u"<br>", u"<i>", u"&amp;"};
  std::string list = "width=400\nheight=150\n[A]\n";
  dir.Write("s.gif", SolidGif(16, 16, clRed));
  for (const std::u16string& code : codes) list += "s.gif|(" + Utf16ToUtf8(code) + ")\n";
  dir.Write("Smilies_serv.txt", list);
  TfQuorixSmilies form;
  ASSERT_EQ(DisplayState, Shown);
  ASSERT_EQ(form.rvSmilies->GetLineCount(), static_cast<int>(codes.size()));
  for (std::size_t i = 0; i < codes.size(); ++i) {
    EXPECT_EQ(TipOver(*form.rvSmilies, static_cast<int>(i)), codes[i]) << Utf16ToUtf8(codes[i]);
    form.rvSmilies->CancelHint();
  }
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace quorix
