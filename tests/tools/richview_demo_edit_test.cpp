// quorix-richview-demo as a word processor, driven through its menu items
// with the file dialogs and the unsaved-changes question answered by the
// test: save, save as in each format, and the question before what is
// unsaved goes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/testing/dialogs.h"
#include "tests/support/temp_dir.h"
#include "tools/richview_demo/richview_demo_form.h"

namespace quorix::test {
namespace {

using tool::TDemoForm;

class DemoEditTest : public ::testing::Test {
 protected:
  DemoEditTest()
      : files([this](const TFileDialogRequest& r) -> std::optional<std::string> {
          requests.push_back(r);
          if (answers.empty()) return std::nullopt;
          std::string next = answers.front();
          answers.erase(answers.begin());
          return next;
        }),
        question([this](const UnicodeString&) {
          ++asked;
          return answer;
        }) {
    tool::DemoOptions options;
    options.Edit = true;
    form = std::make_unique<TDemoForm>(options);
    form->ShowDocument("", tool::TDemoFileKind::Text, "", -1);
    form->Editor()->ClearUndo();
    form->Editor()->SetModified(false);
    form->Editor()->SetCaretPos({0, 1});
    form->SetFileName({});
    form->ShowOffScreen();
  }

  void Menu(const char16_t* menu, const char16_t* item) { ASSERT_TRUE(form->MenuItemOf(menu, item).Click()); }
  // Whether the bytes hold the text, in UTF-8 or (our own format's) UTF-16.
  static bool Holds(const std::string& bytes, const std::string& text) {
    std::string wide;
    for (char c : text) wide += std::string{c, '\0'};
    return bytes.find(text) != std::string::npos || bytes.find(wide) != std::string::npos;
  }
  std::string Read(const std::string& file) {
    std::string bytes;
    ReadWholeFile(file, bytes);
    return bytes;
  }

  TempDir dir;
  std::vector<std::string> answers;
  std::vector<TFileDialogRequest> requests;
  TUnsavedAnswer answer = TUnsavedAnswer::Cancel;
  int asked = 0;
  ScopedFileDialogAnswer files;
  ScopedUnsavedAnswer question;
  std::unique_ptr<TDemoForm> form;
};

TEST_F(DemoEditTest, SaveAsWritesTheFormatOfTheNameAndSaveWritesThereWithoutAsking) {
  EXPECT_EQ(form->Caption(), u"Untitled - quorix-richview-demo");
  form->Editor()->InsertText(u"hello");
  EXPECT_EQ(form->Caption(), u"Untitled* - quorix-richview-demo");
  struct Case {
    const char* Name;
    const char* Starts;
  } cases[] = {{"a.rtf", "{\\rtf1"}, {"a.html", "<!DOCTYPE html>"}, {"a.txt", "hello"}, {"a.qrd", ""}};
  for (const Case& c : cases) {
    answers = {dir.File(c.Name)};
    Menu(u"&File", u"Save &As...");
    const std::string bytes = Read(dir.File(c.Name));
    EXPECT_EQ(bytes.rfind(c.Starts, 0), 0u) << c.Name;
    EXPECT_TRUE(Holds(bytes, "hello")) << c.Name;
    EXPECT_EQ(form->Caption(), Utf8ToUtf16(c.Name) + u" - quorix-richview-demo");
  }
  EXPECT_TRUE(requests.back().Save);
  // Save writes to the file it has, asking nothing.
  form->Editor()->InsertText(u" world");
  const std::size_t before = requests.size();
  Menu(u"&File", u"&Save");
  EXPECT_EQ(requests.size(), before);
  EXPECT_TRUE(Holds(Read(dir.File("a.qrd")), "hello world"));
  EXPECT_FALSE(form->Editor()->Modified());
}

TEST_F(DemoEditTest, UnsavedChangesAreAskedAboutBeforeAnotherFileOrTheEnd) {
  const std::string other = dir.Write("other.txt", "other text");
  form->Editor()->InsertText(u"draft");
  // Cancel: nothing happens.
  answer = TUnsavedAnswer::Cancel;
  answers = {other};
  Menu(u"&File", u"&Open...");
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(requests.empty());
  EXPECT_TRUE(form->Editor()->Modified());
  EXPECT_FALSE(form->OnCloseQuery(form.get()));
  // Save: saved through Save As (the document has no file yet), then opened.
  answer = TUnsavedAnswer::Save;
  answers = {dir.File("draft.txt"), other};
  Menu(u"&File", u"&Open...");
  EXPECT_EQ(Read(dir.File("draft.txt")), "draft");
  EXPECT_EQ(form->Caption(), u"other.txt - quorix-richview-demo");
  EXPECT_EQ(form->View().GetItemTextW(0), u"other text");
  // Nothing unsaved: nothing asked.
  const int askedBefore = asked;
  EXPECT_TRUE(form->OnCloseQuery(form.get()));
  EXPECT_EQ(asked, askedBefore);
  // Discard: a new document, the change gone.
  form->Editor()->InsertText(u"x");
  answer = TUnsavedAnswer::Discard;
  Menu(u"&File", u"&New");
  EXPECT_EQ(form->Caption(), u"Untitled - quorix-richview-demo");
  EXPECT_EQ(Read(other), "other text");
}

TEST_F(DemoEditTest, FormatCommandsAndUndo) {
  form->Editor()->InsertText(u"word");
  form->Editor()->SelectAll();
  Menu(u"F&ormat", u"&Bold");
  EXPECT_TRUE(form->Editor()->Style()->TextStyles[form->View().GetItemStyle(0)].Style.Contains(fsBold));
  Menu(u"F&ormat", u"&Centre");
  EXPECT_EQ(form->Editor()->Style()->ParaStyles[form->View().GetItemPara(0)].Alignment, rvaCenter);
  Menu(u"&Edit", u"&Undo");
  Menu(u"&Edit", u"&Undo");
  EXPECT_FALSE(form->Editor()->Style()->TextStyles[form->View().GetItemStyle(0)].Style.Contains(fsBold));
}

}  // namespace
}  // namespace quorix::test
