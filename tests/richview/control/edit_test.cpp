// The editor control driven as a user drives it: the caret over mixed text,
// each editing key, typed and composed text, undo and redo compared byte for
// byte in our format, read-only, and formatting.

#include "richview/control/rich_view_edit.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/input.h"
#include "platform/testing/keyboard.h"
#include "richview/document/document_edits.h"
#include "richview/formats/document_writer.h"
#include "tests/richview/control/editor_fixture.h"
#include "tests/richview/control/rich_view_fixture.h"
#include "tests/support/fixed_metrics_canvas.h"
#include "tests/support/document_shape.h"

namespace quorix::test {
namespace {

class EditTest : public EditorFixture {
 protected:
  EditTest() {
    rv->OnChange = [this](TCustomRichView*) { ++changes; };
    form.Show();
  }

  // Paragraphs split by |, lines by /, items of a line by ~, other items in
  // brackets, text in a style other than 0 in *.
  std::string Dump() const {
    return test::DocumentShape(rv->Document(),
                               test::EditorNotation([](const TCustomRVData& d, int i) { return d.GetItemStyle(i) != 0; }));
  }
  void Keys(const char* typed) {
    for (const char* c = typed; *c; ++c) {
      if (*c == ' ') SendKey(*rv, VK_SPACE);
      else SendKey(*rv, *c >= 'a' && *c <= 'z' ? *c - 'a' + 'A' : *c);
    }
  }

  int changes = 0;
};

TEST_F(EditTest, ArrowsStepByClusterOverMarksAndPictures) {
  rv->Clear();
  rv->AddNL(u"ae\u0301b", 0, 0);
  rv->AddPicture(StripedPicture(10, 10));
  rv->GetItem(1)->SetSameAsPrev(true);
  rv->GetItem(1)->ParaNo = 0;
  rv->AddNL(u"cd", 0, -1);
  rv->Format();
  rv->SetCaretPos({0, 1});
  const std::vector<TRVItemPos> right = {{0, 2}, {0, 4}, {0, 5}, {1, 1}, {2, 2}, {2, 3}, {2, 3}};
  for (const TRVItemPos& want : right) {
    SendKey(*rv, VK_RIGHT);
    EXPECT_EQ(rv->CaretPos(), want);
  }
  const std::vector<TRVItemPos> left = {{2, 2}, {2, 1}, {1, 0}, {0, 4}, {0, 2}, {0, 1}, {0, 1}};
  for (const TRVItemPos& want : left) {
    SendKey(*rv, VK_LEFT);
    EXPECT_EQ(rv->CaretPos(), want);
  }
  // The caret never stands between a letter and its mark, wherever a click is.
  SendMousePress(*rv, mbLeft, 17, 5);
  SendMouseRelease(*rv, mbLeft, 17, 5);
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 2}));
  rv->SetCaretPos({0, 4});
  const int afterMark = rv->CaretRect().Left;
  rv->SetCaretPos({0, 2});
  EXPECT_EQ(afterMark - rv->CaretRect().Left, 8 * 2);
}

TEST_F(EditTest, ArrowsMoveVisuallyInRightToLeftText) {
  const int rightToLeft = style.ParaStyles.Count();
  style.ParaStyles.Add().BiDiMode = rvbdRightToLeft;
  rv->Clear();
  rv->AddNL(u"ab", 0, 0);
  rv->AddNL(u"\u0627\u0644\u0639", 0, rightToLeft);
  rv->Format();
  rv->SetCaretPos({1, 1});
  const int start = rv->CaretRect().Left;
  SendKey(*rv, VK_LEFT);
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{1, 2}));
  // The caret stands on the right side of the character after it.
  EXPECT_EQ(rv->CaretRect().Left, start - 8);
  SendKey(*rv, VK_RIGHT);
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{1, 1}));
}

// Left and Right move through the text in its logical order, forward with
// the arrow that points where the paragraph reads (Right left to right, Left
// right to left), through runs of the other direction too.
TEST_F(EditTest, ArrowsStepThroughAMixedLineInItsLogicalOrder) {
  const int rightToLeft = style.ParaStyles.Count();
  style.ParaStyles.Add().BiDiMode = rvbdRightToLeft;
  const int leftToRight = style.ParaStyles.Count();
  style.ParaStyles.Add().BiDiMode = rvbdLeftToRight;
  const struct {
    const char16_t* Text;
    int ParaNo;
    int Forward;
  } cases[] = {
      {u"\u05D0\u05D1 def \u05D2", rightToLeft, VK_LEFT},
      {u"ab \u05D0\u05D1\u05D2 cd", leftToRight, VK_RIGHT},
      {u"\u05D0 12 \u05D1", rightToLeft, VK_LEFT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.Text));
    rv->Clear();
    rv->AddNL(c.Text, 0, c.ParaNo);
    rv->Format();
    rv->SetCaretPos({0, 1});
    const int length = static_cast<int>(std::u16string_view(c.Text).size());
    for (int p = 2; p <= length + 1; ++p) {
      SendKey(*rv, c.Forward);
      EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, p}));
    }
    for (int p = length; p >= 1; --p) {
      SendKey(*rv, c.Forward == VK_LEFT ? VK_RIGHT : VK_LEFT);
      EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, p}));
    }
  }
}

TEST_F(EditTest, HomeAndEndGoToTheLinesLogicalEndsInMixedDirections) {
  const int rightToLeft = style.ParaStyles.Count();
  style.ParaStyles.Add().BiDiMode = rvbdRightToLeft;
  rv->Clear();
  rv->AddNL(u"\u0627\u0644 ab", 0, rightToLeft);  // "ab" drawn left of the Arabic
  rv->AddNL(u"ab \u0627\u0644", 0, 0);            // the Arabic drawn at the right end
  rv->Format();
  for (int item : {0, 1}) {
    rv->SetCaretPos({item, 3});
    SendKey(*rv, VK_HOME);
    EXPECT_EQ(rv->CaretPos(), (TRVItemPos{item, 1})) << item;
    SendKey(*rv, VK_END);
    EXPECT_EQ(rv->CaretPos(), (TRVItemPos{item, 6})) << item;
  }
}

TEST_F(EditTest, WhereALineBreaksInsideAWordTheCaretShowsOnTheLineItCameTo) {
  Start({std::string(40, 'a').c_str()});  // two lines
  rv->SetCaretPos({0, 1});
  const int firstTop = rv->CaretRect().Top;
  SendKey(*rv, VK_END);
  const TRVItemPos boundary = rv->CaretPos();
  ASSERT_GT(boundary.Offs, 1);
  ASSERT_LT(boundary.Offs, 41);
  EXPECT_EQ(rv->CaretRect().Top, firstTop);  // End stays on the first line
  SendKey(*rv, VK_HOME);
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 1}));
  SendKey(*rv, VK_DOWN);  // the same position, shown at the second line's start
  EXPECT_EQ(rv->CaretPos(), boundary);
  const int secondTop = rv->CaretRect().Top;
  EXPECT_GT(secondTop, firstTop);
  EXPECT_EQ(rv->CaretRect().Left, rv->LeftMargin());
  SendKey(*rv, VK_END);
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 41}));
  SendKey(*rv, VK_HOME);
  EXPECT_EQ(rv->CaretPos(), boundary);
  EXPECT_EQ(rv->CaretRect().Top, secondTop);
  SendKey(*rv, VK_UP);
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 1}));
  // Right over the last letter of the first line goes on to the second.
  rv->SetCaretPos({0, boundary.Offs - 1});
  SendKey(*rv, VK_RIGHT);
  EXPECT_EQ(rv->CaretRect().Top, secondTop);
  // A click past the first line's end stays on it.
  SendMousePress(*rv, mbLeft, rv->ClientWidth() - 2, firstTop + 2);
  SendMouseRelease(*rv, mbLeft, rv->ClientWidth() - 2, firstTop + 2);
  EXPECT_EQ(rv->CaretPos(), boundary);
  EXPECT_EQ(rv->CaretRect().Top, firstTop);
}

TEST_F(EditTest, LineDocumentWordAndShiftMoves) {
  Start({"alpha beta", "gamma"});
  SendKey(*rv, VK_RIGHT, {ssCtrl});
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 7}));
  SendKey(*rv, VK_END);
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 11}));
  SendKey(*rv, VK_LEFT, {ssCtrl});
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 7}));
  SendKey(*rv, VK_DOWN);
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{1, 6}));
  SendKey(*rv, VK_HOME, {ssShift});
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{1, 1}));
  EXPECT_EQ(rv->RVData().SelAnchor, (TRVItemPos{1, 6}));
  EXPECT_EQ(rv->GetSelText(), u"gamma");
  SendKey(*rv, VK_HOME, {ssCtrl, ssShift});
  EXPECT_EQ(rv->GetSelText(), u"alpha beta\ngamma");
  SendKey(*rv, VK_HOME, {ssCtrl});
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 1}));
  EXPECT_FALSE(rv->SelectionExists());
}

struct KeyCase {
  const char* name;
  TRVItemPos caret;
  std::vector<std::pair<int, TShiftState>> keys;
  const char* expected;
};

class EditKeyCases : public EditTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(EditKeyCases, EditsAndUndoesToTheSameBytes) {
  const KeyCase& c = GetParam();
  rv->Clear();
  rv->AddNL(u"abc", 0, 0);
  rv->AddNL(u"de\u0301f", 0, 0);
  rv->AddPicture(StripedPicture(10, 10));
  rv->GetItem(2)->SetSameAsPrev(true);
  rv->GetItem(2)->ParaNo = 0;
  rv->Format();
  rv->SetCaretPos(c.caret);
  rv->ClearUndo();
  const std::string before = Bytes();
  for (const auto& [key, shift] : c.keys) SendKey(*rv, key, shift);
  EXPECT_EQ(Dump(), c.expected);
  EXPECT_EQ(RV_CheckDocumentRules(rv->RVData()), "");
  const std::string after = Bytes();
  while (rv->CanUndo()) SendKey(*rv, 'Z', {ssCtrl});
  EXPECT_EQ(Bytes(), before);
  while (rv->CanRedo()) SendKey(*rv, 'Z', {ssCtrl, ssShift});
  EXPECT_EQ(Bytes(), after);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, EditKeyCases,
    ::testing::Values(KeyCase{"Backspace", {0, 3}, {{VK_BACK, {}}}, "ac|de\u0301f~[p]"},
                      KeyCase{"Delete", {0, 3}, {{VK_DELETE, {}}}, "ab|de\u0301f~[p]"},
                      KeyCase{"BackspaceJoins", {1, 1}, {{VK_BACK, {}}}, "abcde\u0301f~[p]"},
                      KeyCase{"DeleteJoins", {0, 4}, {{VK_DELETE, {}}}, "abcde\u0301f~[p]"},
                      KeyCase{"BackspaceTakesTheMark", {1, 4}, {{VK_BACK, {}}}, "abc|df~[p]"},
                      KeyCase{"BackspaceTakesThePicture", {2, 1}, {{VK_BACK, {}}}, "abc|de\u0301f"},
                      KeyCase{"Enter", {0, 2}, {{VK_RETURN, {}}}, "a|bc|de\u0301f~[p]"},
                      KeyCase{"ShiftEnter", {0, 2}, {{VK_RETURN, {ssShift}}}, "a/bc|de\u0301f~[p]"},
                      KeyCase{"Tab", {0, 2}, {{VK_TAB, {}}}, "a~[tab]~bc|de\u0301f~[p]"},
                      KeyCase{"Typing", {0, 2}, {{'X', {}}, {'Y', {}}}, "axybc|de\u0301f~[p]"},
                      KeyCase{"Overwrite", {0, 2}, {{VK_INSERT, {}}, {'X', {}}}, "axc|de\u0301f~[p]"},
                      KeyCase{"TypingReplacesTheSelection", {0, 1}, {{VK_END, {ssShift}}, {'X', {}}},
                              "x|de\u0301f~[p]"},
                      KeyCase{"BackspaceASelectionAcross", {0, 3}, {{VK_DOWN, {ssShift}}, {VK_BACK, {}}},
                              "ab\u0301f~[p]"},
                      KeyCase{"CtrlBackspaceAWord", {0, 4}, {{VK_BACK, {ssCtrl}}}, "|de\u0301f~[p]"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EditTest, TypingIsUndoneAWordAtATime) {
  Start({""});
  Keys("hello world");
  EXPECT_EQ(Dump(), "hello world");
  SendKey(*rv, 'Z', {ssCtrl});
  EXPECT_EQ(Dump(), "hello ");
  SendKey(*rv, 'Z', {ssCtrl});
  EXPECT_EQ(Dump(), "");
  SendKey(*rv, 'Y', {ssCtrl});
  SendKey(*rv, 'Y', {ssCtrl});
  EXPECT_EQ(Dump(), "hello world");
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 12}));
}

TEST_F(EditTest, TextWithoutAKeyAndFromInputMethodsIsTyped) {
  Start({"ab"});
  rv->SetCaretPos({0, 3});
  SendText(*rv, u"\u0436");           // a Cyrillic letter of the layout
  SendInputMethod(*rv, u"", u"\u00B4");  // a dead key under way types nothing yet
  SendInputMethod(*rv, u"\u00E9");       // and its composed letter
  SendInputMethod(*rv, u"\u65E5\u672C");
  EXPECT_EQ(Dump(), "ab\u0436\u00E9\u65E5\u672C");
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 7}));
}

TEST_F(EditTest, ACompositionStandsInTheTextUntilCommittedAndIsNoUndoStep) {
  Start({"ab"});
  rv->SetCaretPos({0, 2});
  const std::string before = Bytes();
  SendInputMethod(*rv, u"", u"ni");
  EXPECT_EQ(Dump(), "anib");
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 4}));
  SendInputMethod(*rv, u"", u"nih");
  EXPECT_EQ(Dump(), "anihb");
  SendInputMethod(*rv, u"\u4F60", u"");
  EXPECT_EQ(Dump(), "a\u4F60b");
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 3}));
  SendKey(*rv, 'Z', {ssCtrl});
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(rv->CanUndo());

  // Given up, or left by a click: the text is as it was.
  SendInputMethod(*rv, u"", u"x");
  SendInputMethod(*rv, u"", u"");
  EXPECT_EQ(Bytes(), before);
  SendInputMethod(*rv, u"", u"x");
  SendMousePress(*rv, mbLeft, 1, 1);
  EXPECT_EQ(Bytes(), before);
}

TEST_F(EditTest, ReadOnlyMovesAndSelectsButChangesNothing) {
  Start({"abc"});
  rv->SetReadOnly(true);
  const std::string before = Bytes();
  SendKey(*rv, VK_RIGHT);
  SendKey(*rv, VK_RIGHT, {ssShift});
  EXPECT_EQ(rv->GetSelText(), u"b");
  for (int key : {int('X'), VK_BACK, VK_DELETE, VK_RETURN, VK_TAB}) SendKey(*rv, key);
  SendText(*rv, u"\u0436");
  rv->InsertText(u"x");
  rv->ApplyStyleConversion([](TFontInfo& f) { f.Style.Include(fsBold); });
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(rv->Modified());
  EXPECT_EQ(changes, 0);
}

TEST_F(EditTest, ModifiedAndOnChangeFollowEveryChange) {
  Start({"abc"});
  EXPECT_FALSE(rv->Modified());
  SendKey(*rv, 'X');
  EXPECT_TRUE(rv->Modified());
  EXPECT_EQ(changes, 1);
  rv->SetModified(false);
  SendKey(*rv, 'Z', {ssCtrl});
  EXPECT_TRUE(rv->Modified());
  EXPECT_EQ(changes, 2);
  SendKey(*rv, VK_RIGHT);
  EXPECT_EQ(changes, 2);
}

// The modified mark follows the saved point through undo and redo: back
// at the document as it was saved, it is clear again.
TEST_F(EditTest, UndoAndRedoBackToTheSavedPointClearTheModifiedMark) {
  Start({"abc"});
  const struct {
    const char* Do;  // a key typed, Ctrl+Z, Ctrl+Y, or the program's save
    bool Modified;
  } steps[] = {{"X", true},  {"^Z", false}, {"^Y", true},  {"save", false}, {"Y", true}, {"^Z", false},
               {"^Z", true}, {"^Y", false}, {"^Y", true},  {"^Z", false},  {"Q", true}, {"^Z", false}};
  for (const auto& s : steps) {
    const std::string what = s.Do;
    if (what == "save")
      rv->SetModified(false);
    else if (what[0] == '^')
      SendKey(*rv, what[1], {ssCtrl});
    else
      SendKey(*rv, what[0]);
    EXPECT_EQ(rv->Modified(), s.Modified) << "after " << what << ": " << Dump();
  }
}

TEST_F(EditTest, AnEmptyDocumentTakesTypingAndGivesItBack) {
  rv->Clear();
  rv->Format();
  rv->InsertText(u"x");
  EXPECT_EQ(Dump(), "x");
  rv->Undo();
  EXPECT_EQ(rv->GetLineCount(), 0);
  EXPECT_EQ(rv->CaretPos().ItemNo, -1);
  rv->Redo();
  EXPECT_EQ(Dump(), "x");
}

TEST_F(EditTest, ANewDocumentHasNoUndo) {
  Start({"abc"});
  SendKey(*rv, 'X');
  ASSERT_TRUE(rv->CanUndo());
  rv->Clear();
  EXPECT_FALSE(rv->CanUndo());
  rv->AddNL(u"new", 0, 0);
  rv->Format();
  SendKey(*rv, 'Z', {ssCtrl});
  EXPECT_EQ(Dump(), "new");
}

TEST_F(EditTest, UndoLimitKeepsTheLatestSteps) {
  Start({"abc"});
  rv->SetUndoLimit(2);
  for (int i = 0; i < 3; ++i) SendKey(*rv, VK_RETURN);
  int undone = 0;
  while (rv->CanUndo()) {
    rv->Undo();
    ++undone;
  }
  EXPECT_EQ(undone, 2);
  EXPECT_EQ(Dump(), "|abc");
}

TEST_F(EditTest, StylesApplyToTheSelectionAndToWhatIsTypedNext) {
  Start({"abcd"});
  const std::string before = Bytes();
  const int styles = style.TextStyles.Count();
  rv->SetSelectionBounds(0, 2, 0, 4);
  rv->ApplyStyleConversion([](TFontInfo& f) { f.Style.Include(fsBold); });
  EXPECT_EQ(Dump(), "a~*bc*~d");
  ASSERT_EQ(style.TextStyles.Count(), styles + 1);
  EXPECT_TRUE(style.TextStyles[styles].Style.Contains(fsBold));
  // The same change again finds the style.
  rv->SetSelectionBounds(2, 1, 2, 2);
  rv->ApplyStyleConversion([](TFontInfo& f) { f.Style.Include(fsBold); });
  EXPECT_EQ(Dump(), "a~*bcd*");
  EXPECT_EQ(style.TextStyles.Count(), styles + 1);
  // Without a selection, what is typed next.
  rv->SetCaretPos({0, 2});
  rv->ApplyStyleConversion([](TFontInfo& f) { f.Style.Include(fsItalic); });
  SendKey(*rv, 'X');
  EXPECT_EQ(Dump(), "a~*x*~*bcd*");
  EXPECT_TRUE(style.TextStyles[rv->GetItemStyle(1)].Style.Contains(fsItalic));
  // A tab in the selection takes the style its leader is drawn in.
  rv->SetCaretPos({0, 2});
  SendKey(*rv, VK_TAB);
  rv->SetSelectionBounds(0, 1, rv->GetLineCount() - 1, rv->GetOffsAfterItem(rv->GetLineCount() - 1));
  rv->ApplyStyleConversion([](TFontInfo& f) { f.Style.Include(fsUnderline); });
  for (int i = 0; i < rv->GetLineCount(); ++i) {
    const int s = rv->GetItemStyle(i) == rvsTab ? rv->GetItem(i)->GetAssociatedTextStyleNo() : rv->GetItemStyle(i);
    EXPECT_TRUE(style.TextStyles[s].Style.Contains(fsUnderline)) << i;
  }
  // Paragraphs.
  rv->ApplyParaConversion([](TParaInfo& p) { p.Alignment = rvaCenter; });
  EXPECT_EQ(style.ParaStyles[rv->GetItemPara(0)].Alignment, rvaCenter);
  while (rv->CanUndo()) rv->Undo();
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(style.TextStyles.Count(), styles);
}

TEST_F(EditTest, PicturesAndBreaksGoInAtTheCaret) {
  Start({"abcd"});
  rv->SetCaretPos({0, 3});
  rv->InsertPicture("", StripedPicture(10, 10), rvvaBaseline);
  EXPECT_EQ(Dump(), "ab~[p]~cd");
  rv->InsertBreak(1, rvbsLine, clNone);
  EXPECT_EQ(Dump(), "ab~[p]|[br]|cd");
  SendKey(*rv, 'X');
  EXPECT_EQ(Dump(), "ab~[p]|[br]|xcd");
  EXPECT_EQ(RV_CheckDocumentRules(rv->RVData()), "");
}

// An edit lays out and repaints the paragraphs it touched, not the page:
// typing, Enter and their undo each leave a band of a line or so invalid, and
// the layout equals a whole pass's.
TEST_F(EditTest, AnEditRepaintsWhatItTouched) {
  std::vector<const char*> many(40, "some words");
  Start(many);
  rv->SetCaretPos({2, 5});
  Application().ProcessMessages();
  const struct {
    const char* Name;
    void (*Do)(TRichViewEdit& Edit);
  } steps[] = {
      {"a letter", [](TRichViewEdit& e) { SendKey(e, 'X'); }},
      {"undo", [](TRichViewEdit& e) { e.Undo(); }},
      {"redo", [](TRichViewEdit& e) { e.Redo(); }},
      {"backspace", [](TRichViewEdit& e) { SendKey(e, VK_BACK); }},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.Name);
    step.Do(*rv);
    ASSERT_TRUE(rv->HasInvalidPart());
    EXPECT_LE(rv->InvalidBounds().Height(), 2 * 13) << "the page is " << rv->ClientHeight() << " tall";
    const std::string bytes = Bytes();
    const int height = rv->RVData().DocumentHeight;
    const int lines = rv->RVData().DrawItems.Count();
    rv->Format();
    EXPECT_EQ(rv->RVData().DocumentHeight, height);
    EXPECT_EQ(rv->RVData().DrawItems.Count(), lines);
    EXPECT_EQ(Bytes(), bytes);
    Application().ProcessMessages();
  }
}

TEST_F(EditTest, TheCaretBlinksOnlyWithTheFocus) {
  Start({"abc"});
  EXPECT_FALSE(rv->CaretShown());
  if (!ActivateForm(form)) GTEST_SKIP() << "no active window here";
  rv->SetFocus();
  Application().ProcessMessages();
  EXPECT_TRUE(rv->CaretShown());
  rv->SetCaretPos({0, 2});
  const TRect caret = rv->CaretRect();
  EXPECT_EQ(caret.Left, 8);
  EXPECT_EQ(caret.Height(), 13);
}

// Alt with a letter is a menu's key, not text; AltGr's letters (Ctrl+Alt
// where the system reports it so) are text.
TEST_F(EditTest, AltWithALetterTypesNothing) {
  Start({"ab"});
  SendKey(*rv, 'F', {ssAlt});
  EXPECT_EQ(Dump(), "ab");
  SendKey(*rv, 'F', {ssAlt, ssCtrl});
  EXPECT_EQ(Dump(), "fab");
}

}  // namespace
}  // namespace quorix::test
