// Cut, copy and paste in the editor: each format the clipboard may hold,
// pasted into the middle of a paragraph and over a selection, its styles
// joining the sheet, and undo giving the document back byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/testing/input.h"
#include "richview/control/rich_view_edit.h"
#include "richview/document/document_edits.h"
#include "richview/formats/document_writer.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/rtf_reader.h"
#include "tests/richview/control/editor_fixture.h"
#include "tests/richview/control/rich_view_fixture.h"
#include "tests/support/fixed_metrics_canvas.h"
#include "tests/support/document_shape.h"

namespace quorix::test {
namespace {

class EditClipboardTest : public EditorFixture {
 protected:
  EditClipboardTest() {
    rv->PasteFormats = {RtfPasteFormat(), HtmlPasteFormat()};
    form.Show();
  }

  // Paragraphs split by |, items of a line by ~, bold text in *, pictures [p], rules [br].
  std::string Dump() const {
    return test::DocumentShape(rv->Document(), test::EditorNotation([this](const TCustomRVData& d, int i) {
                                 return style.TextStyles[d.GetItemStyle(i)].Style.Contains(fsBold);
                               }));
  }
};

// A fragment of two paragraphs, "bold x" (bold in bold) and "second", in
// each format the editor reads.
TClipboardContent Fragment(const std::string& Format) {
  TClipboardContent content;
  if (Format == "own" || Format == "own_earlier") {
    TForm form;
    TRVStyle sheet;
    TRichViewEdit source(&form);
    MakePlain(source, sheet);
    const int bold = sheet.TextStyles.Count();
    sheet.TextStyles.Add().Assign(sheet.TextStyles[0]);
    sheet.TextStyles[bold].Style.Include(fsBold);
    source.AddNL(u"bold", bold, 0);
    source.AddNL(u" x", 0, -1);
    source.AddNL(u"second", 0, 0);
    // The type the format's documentation names, or the one the first
    // versions offered it under.
    content.Custom.push_back(
        {Format == "own" ? "application/x-quorix-richdoc" : "application/x-quorix-richview",
         WriteRVDocument(source.RVData(), sheet)});
  } else if (Format == "rtf") {
    content.Rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 {\\b bold} x\\par second}";
  } else if (Format == "html") {
    content.Html = "<html><body><p><b>bold</b> x</p><p>second</p></body></html>";
  } else if (Format == "text") {
    content.Text = u"bold x\nsecond";
  } else if (Format == "image") {
    content.Image.SetSize(3, 2);
  }
  return content;
}

struct PasteCase {
  const char* Format;
  const char* Into;  // the caret after "hel", or at the start of "end", or "lo wor" selected
  const char* Expected;
};

class PasteTest : public EditClipboardTest, public ::testing::WithParamInterface<PasteCase> {};

TEST_P(PasteTest, PastesIntoTheParagraphAndUndoGivesTheBytesBack) {
  const PasteCase& c = GetParam();
  Start({"hello world", "end"});
  if (std::string(c.Into) == "caret")
    rv->SetCaretPos({0, 4});
  else if (std::string(c.Into) == "start")
    rv->SetCaretPos({1, 1});
  else
    rv->SetSelectionBounds(0, 4, 0, 10);
  const std::string before = Bytes();
  const int stylesBefore = style.TextStyles.Count();
  SetClipboardContent(Fragment(c.Format));
  ASSERT_TRUE(rv->CanPaste());
  SendKey(*rv, 'V', {ssCtrl});
  EXPECT_EQ(Dump(), c.Expected);
  EXPECT_EQ(RV_CheckDocumentRules(rv->RVData()), "");
  const std::string after = Bytes();
  rv->Undo();
  EXPECT_EQ(Bytes(), before);
  EXPECT_EQ(style.TextStyles.Count(), stylesBefore);
  rv->Redo();
  EXPECT_EQ(Bytes(), after);
}

INSTANTIATE_TEST_SUITE_P(
    EachFormat, PasteTest,
    ::testing::Values(PasteCase{"own", "caret", "hel~*bold*~ x|secondlo world|end"},
                      PasteCase{"rtf", "caret", "hel~*bold*~ x|secondlo world|end"},
                      PasteCase{"html", "caret", "hel~*bold*~ x|secondlo world|end"},
                      PasteCase{"text", "caret", "helbold x|secondlo world|end"},
                      PasteCase{"image", "caret", "hel~[p]~lo world|end"},
                      PasteCase{"own", "start", "hello world|*bold*~ x|secondend"},
                      PasteCase{"text", "start", "hello world|bold x|secondend"},
                      PasteCase{"image", "start", "hello world|[p]~end"},
                      PasteCase{"own", "selection", "hel~*bold*~ x|secondld|end"},
                      PasteCase{"text", "selection", "helbold x|secondld|end"},
                      PasteCase{"image", "selection", "hel~[p]~ld|end"},
                      PasteCase{"own_earlier", "caret", "hel~*bold*~ x|secondlo world|end"}),
    [](const ::testing::TestParamInfo<PasteCase>& info) {
      return std::string(info.param.Format) + "_" + info.param.Into;
    });

TEST_F(EditClipboardTest, CutTakesTheSelectionToTheClipboardAndUndoBringsItBack) {
  Start({"hello world", "end"});
  const std::string before = Bytes();
  rv->SetSelectionBounds(0, 3, 1, 2);
  SendKey(*rv, 'X', {ssCtrl});
  EXPECT_EQ(Dump(), "hend");
  EXPECT_EQ(Utf16ToUtf8(ClipboardText()), "llo world\ne");
  rv->Undo();
  EXPECT_EQ(Bytes(), before);
  // Pasted back where it was cut, it is the document it was.
  rv->Redo();
  rv->SetCaretPos({0, 3});
  SendKey(*rv, VK_INSERT, {ssShift});
  EXPECT_EQ(Dump(), "hello world|end");
  EXPECT_EQ(RV_CheckDocumentRules(rv->RVData()), "");
}

TEST_F(EditClipboardTest, PlainTextKeyIgnoresTheRichFormats) {
  Start({"ab"});
  TClipboardContent content = Fragment("rtf");
  content.Text = u"plain";
  SetClipboardContent(content);
  rv->SetCaretPos({0, 2});
  SendKey(*rv, 'V', {ssCtrl, ssShift});
  EXPECT_EQ(Dump(), "aplainb");
}

TEST_F(EditClipboardTest, ReadOnlyPastesNothing) {
  Start({"ab"});
  SetClipboardContent(Fragment("text"));
  rv->SetReadOnly(true);
  EXPECT_FALSE(rv->CanPaste());
  SendKey(*rv, 'V', {ssCtrl});
  EXPECT_EQ(Dump(), "ab");
}

// Fragments with breaks at their ends and with several paragraphs, put in
// at each kind of place: the document keeps its rules, holds the fragment's
// text where it went, and undo gives its bytes back.
TEST_F(EditClipboardTest, FragmentsKeepTheRulesWhereverTheyGo) {
  const std::vector<std::string> fragments = {"x", "x|y", "x|[br]", "[br]|y", "x|[br]|y", "[br]"};
  const std::vector<TRVItemPos> places = {{0, 1}, {0, 3}, {0, 6}, {1, 0}, {1, 1}, {2, 1}, {2, 4}};
  for (const std::string& fragment : fragments) {
    for (const TRVItemPos& place : places) {
      Start({"hello"});
      rv->AddBreak();
      rv->AddNL(u"end", 0, 0);
      rv->Format();
      rv->SetCaretPos(place);
      rv->ClearUndo();
      const std::string before = Bytes();
      TForm sourceForm;
      TRVStyle sheet;
      TRichViewEdit source(&sourceForm);
      MakePlain(source, sheet);
      std::size_t from = 0;
      while (from <= fragment.size()) {
        std::size_t bar = fragment.find('|', from);
        if (bar == std::string::npos) bar = fragment.size();
        const std::string part = fragment.substr(from, bar - from);
        if (part == "[br]")
          source.AddBreak();
        else
          source.AddNL(Utf8ToUtf16(part), 0, 0);
        from = bar + 1;
      }
      const std::string where = fragment + " at " + std::to_string(place.ItemNo) + "," + std::to_string(place.Offs);
      rv->InsertDocument(source.RVData(), sheet);
      EXPECT_EQ(RV_CheckDocumentRules(rv->RVData()), "") << where;
      std::string flat = Dump();
      flat.erase(std::remove(flat.begin(), flat.end(), '~'), flat.end());
      // The fragment's text and breaks are all there.
      for (const char* text : {"x", "y"}) {
        if (fragment.find(text) != std::string::npos) {
          EXPECT_NE(flat.find(text), std::string::npos) << where << ": " << flat;
        }
      }
      auto count = [](const std::string& in, const std::string& what) {
        int n = 0;
        for (std::size_t at = in.find(what); at != std::string::npos; at = in.find(what, at + 1)) ++n;
        return n;
      };
      EXPECT_EQ(count(flat, "[br]"), 1 + count(fragment, "[br]")) << where << ": " << flat;
      rv->Undo();
      EXPECT_EQ(Bytes(), before) << where;
    }
  }
}

}  // namespace
}  // namespace quorix::test
