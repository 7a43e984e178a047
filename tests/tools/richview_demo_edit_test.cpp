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
#include "platform/testing/input.h"
#include "richview/document/rv_error.h"
#include "tests/support/out_of_memory_for_text.h"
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
        }),
        loss([this](const UnicodeString& text) {
          lossAsked.push_back(text);
          return lossAnswer;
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
  std::vector<UnicodeString> lossAsked;
  TFormatLossAnswer lossAnswer = TFormatLossAnswer::Cancel;
  ScopedFormatLossAnswer loss;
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

// Saving formatted text as a text file asks first, as word processors do:
// cancelled, nothing is written and the changes stay unsaved; kept, the
// text is written. Formats that keep the formatting ask nothing.
TEST_F(DemoEditTest, SavingFormattedTextAsTextAsksFirst) {
  form->Editor()->InsertText(u"word");
  form->Editor()->SelectAll();
  Menu(u"F&ormat", u"&Bold");
  form->Editor()->SetCaretPos({0, 5});
  const struct {
    const char* Name;
    TFormatLossAnswer Answer;
    std::size_t Asked;  // how many questions so far
    bool Written;
  } cases[] = {{"a.txt", TFormatLossAnswer::Cancel, 1, false},
               {"a.rtf", TFormatLossAnswer::Cancel, 1, true},
               {"b.txt", TFormatLossAnswer::Keep, 2, true}};
  for (const auto& c : cases) {
    form->Editor()->InsertText(u"!");  // unsaved again
    lossAnswer = c.Answer;
    answers = {dir.File(c.Name)};
    Menu(u"&File", u"Save &As...");
    EXPECT_EQ(lossAsked.size(), c.Asked) << c.Name;
    EXPECT_EQ(Holds(Read(dir.File(c.Name)), "word"), c.Written) << c.Name;
    EXPECT_EQ(form->Editor()->Modified(), !c.Written) << c.Name;
  }
  EXPECT_NE(lossAsked.back().find(u"b.txt"), UnicodeString::npos);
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

// A file that cannot be read is said (the error goes to the window's error
// box) and the document stays as it was.
TEST_F(DemoEditTest, AFileThatCannotBeOpenedIsSaidAndTheDocumentStays) {
  form->Editor()->InsertText(u"kept");
  form->Editor()->SetModified(false);
  const struct {
    std::string File;
    const char* Why;
  } cases[] = {{dir.File("missing.rtf"), "not found"}, {dir.Path().string(), "is a directory"}};
  for (const auto& c : cases) {
    answers = {c.File};
    std::string said;
    try {
      form->MenuItemOf(u"&File", u"&Open...").Click();
    } catch (const ERichViewError& e) {
      said = e.what();
    }
    EXPECT_EQ(said, "cannot read " + c.File + ": " + c.Why);
    EXPECT_EQ(form->View().GetItemTextW(0), u"kept");
    EXPECT_EQ(form->FileName(), "");
  }
}

TEST_F(DemoEditTest, OutOfMemoryWhileOpeningIsSaidAndTheDocumentStays) {
  form->Editor()->InsertText(u"kept");
  form->Editor()->SetModified(false);
  for (const char* name : {"page.html", "letter.rtf", "notes.txt"}) {
    const std::string file = dir.File(name);
    std::string why;
    ASSERT_TRUE(WriteWholeFile(file, name[0] == 'l' ? "{\\rtf1\\ansi new\\par}" : "new", why)) << why;
    answers = {file};
    const test::ScopedOutOfMemoryForText outOfMemory;
    std::string said;
    try {
      form->MenuItemOf(u"&File", u"&Open...").Click();
    } catch (const ERichViewError& e) {
      said = e.what();
    }
    EXPECT_EQ(said, "not enough memory to open " + file);
    EXPECT_EQ(form->View().GetItemTextW(0), u"kept");
    EXPECT_EQ(form->FileName(), "");
  }
}

// While the print preview shows, neither the menus nor keys typed after a
// toolbar click change the hidden document.
TEST_F(DemoEditTest, ThePreviewLeavesTheDocumentAlone) {
  form->Editor()->InsertText(u"text");
  form->Editor()->SetModified(false);
  Menu(u"&Edit", u"Select &All");
  Menu(u"&File", u"Print Pre&view");
  Menu(u"F&ormat", u"&Bold");
  Menu(u"&Edit", u"Cu&t");
  SendKey(form->View(), 'Q');  // typed where a toolbar button used to leave the focus
  Menu(u"&File", u"Print Pre&view");
  EXPECT_EQ(form->View().GetLineCount(), 1);
  EXPECT_EQ(form->View().GetItemTextW(0), u"text");
  EXPECT_FALSE(form->Editor()->Style()->TextStyles[form->View().GetItemStyle(0)].Style.Contains(fsBold));
  EXPECT_FALSE(form->Editor()->Modified());
  // Afterwards the document is edited again.
  form->Editor()->SetCaretPos({0, 5});
  SendKey(form->View(), 'S');
  EXPECT_EQ(form->View().GetItemTextW(0), u"texts");
}

// The find bar goes round the document and says so: after a click below
// the text (the caret at its end), the first of two matches is found.
TEST_F(DemoEditTest, FindGoesRoundTheDocumentAndSaysSo) {
  form->Editor()->InsertText(u"a reader and another reader");
  struct Step {
    const char16_t* Text;
    bool Down;
    const char16_t* Status;
    int Start;  // where the selection starts after the step
  } steps[] = {
      {u"reader", true, u"Passed the end of the document", 3},
      {u"reader", true, u"", 22},
      {u"another", true, u"Passed the end of the document", 14},
      {u"reader", false, u"", 3},
      {u"reader", false, u"Passed the start of the document", 22},
      {u"writer", true, u"Not found", 22},
  };
  for (const Step& s : steps) {
    form->FindText(s.Text, s.Down);
    EXPECT_EQ(form->FindStatus(), s.Status) << Utf16ToUtf8(s.Text);
    int a, b, c, d;
    form->View().GetSelectionBounds(a, b, c, d, true);
    EXPECT_EQ(b, s.Start) << Utf16ToUtf8(s.Text);
  }
}

}  // namespace
}  // namespace quorix::test
