// The editor's edits on a document: what each leaves, that the document's
// rules hold afterwards, and that undoing gives back the very bytes.

#include "richview/document/document_edits.h"

#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>

#include "platform/text.h"
#include "richview/document/break_item.h"
#include "richview/document/picture_items.h"
#include "richview/document/standalone_document.h"
#include "richview/document/text_item.h"
#include "richview/formats/document_writer.h"
#include "richview/styles/rv_style.h"
#include "tests/support/document_shape.h"

namespace quorix {
namespace {

// Builds a standalone document on its own style sheet item by item, then reads it back two ways:
// as the shape notation, to check what an edit left, and as written bytes, to check that undo and
// redo restore it exactly.
class DocumentEditsTest : public ::testing::Test {
 public:
  DocumentEditsTest() {
    // Text style 0 stays plain and the added style 1 is bold; the loop then marks every style, the
    // new one included, as Unicode, like the rvioUnicode text items that Text adds.
    sheet.TextStyles.Add();  // style 1
    sheet.TextStyles[1].Style.Include(fsBold);
    for (int i = 0; i < sheet.TextStyles.Count(); ++i) sheet.TextStyles[i].Unicode = true;
  }

  // A para of 0 or more starts a new paragraph of that paragraph style, and -1 goes on in the
  // current one: Text("ab", 0, 0) then Text("cd", 0, 0) dumps as "ab|cd", while Text("X", 1, -1)
  // after "ab" dumps as "ab~*X*".
  void Text(const char* s, int style, int para) {
    auto item = RichViewTextItemClass(&doc);
    item->StyleNo = style;
    item->ParaNo = para;
    item->ItemOptions.Include(rvioUnicode);
    doc.AddItem(Utf8ToUtf16(s), std::move(item));
  }
  // A picture carries no text; with para -1 it sits on the line of the item before it, as in
  // "ab~[p]".
  void Picture(int para) {
    auto item = std::make_unique<TRVGraphicItemInfo>(&doc);
    item->ParaNo = para;
    doc.AddItem(u"", std::move(item));
  }
  // A break always has paragraph style 0, so it stands as its own paragraph: "ab|[br]".
  void Break() {
    auto item = std::make_unique<TRVBreakItemInfo>(&doc);
    item->ParaNo = 0;
    doc.AddItem(u"", std::move(item));
  }

  // The document as one line: paragraphs split by |, line breaks by /,
  // items by ~ (same line) and non-text items as [p] or [br], bold text in *.
  std::string Dump() const {
    // The predicate picks which items the notation wraps in *: those of text style 1, the bold
    // one.
    return test::DocumentShape(doc, test::EditorNotation([](const TCustomRVData& d, int i) { return d.GetItemStyle(i) == 1; }));
  }

  // The bytes hold both the items and the sheet, so an undo that left an extra style behind would
  // not compare equal.
  std::string Bytes() const { return WriteRVDocument(doc, sheet); }

  TRVStyle sheet;
  TStandaloneDocument doc{sheet};
};

// A position is {item, offset}, with text offsets counted from 1: in "abcd", {0,1} is before the
// "a" and {0,3} is between "b" and "c". Typing "XY" at {0,3} gives "abXYcd", and the expected
// caret is {0,5}, after the "Y". For a picture or break, offset 0 is before it and 1 after it.
struct EditCase {
  const char* name;
  std::function<void(DocumentEditsTest&)> build;
  std::function<TRVItemPos(TRVEditRecorder&)> edit;
  const char* expected;
  TRVItemPos caret;
};

// The parameter is an index into kCases, which also names each instance.
class EditCases : public DocumentEditsTest, public ::testing::WithParamInterface<int> {};

// When the typed style differs from the text around it, the item is split: a bold "X" typed at
// {0,3} in "abcd" leaves three items, and the caret {1,2} falls after the "X" in the new middle
// item.
const EditCase kCases[] = {
    {"type inside a word", [](auto& t) { t.Text("abcd", 0, 0); },
     [](auto& r) { return RV_InsertText(r, {0, 3}, u"XY", 0); }, "abXYcd", {0, 5}},
    {"type bold inside a word", [](auto& t) { t.Text("abcd", 0, 0); },
     [](auto& r) { return RV_InsertText(r, {0, 3}, u"X", 1); }, "ab~*X*~cd", {1, 2}},
    {"type bold at a paragraph start", [](auto& t) { t.Text("ab", 0, 0); t.Text("cd", 0, 0); },
     [](auto& r) { return RV_InsertText(r, {1, 1}, u"X", 1); }, "ab|*X*~cd", {1, 2}},
    {"type into an empty paragraph", [](auto& t) { t.Text("ab", 0, 0); t.Text("", 0, 0); },
     [](auto& r) { return RV_InsertText(r, {1, 1}, u"X", 1); }, "ab|*X*", {1, 2}},
    {"type after a picture", [](auto& t) { t.Text("ab", 0, 0); t.Picture(-1); },
     [](auto& r) { return RV_InsertText(r, {1, 1}, u"c", 0); }, "ab~[p]~c", {2, 2}},
    {"type after a break", [](auto& t) { t.Text("ab", 0, 0); t.Break(); },
     [](auto& r) { return RV_InsertText(r, {1, 1}, u"c", 0); }, "ab|[br]|c", {2, 2}},
    {"type before a break", [](auto& t) { t.Text("ab", 0, 0); t.Break(); },
     [](auto& r) { return RV_InsertText(r, {1, 0}, u"c", 0); }, "abc|[br]", {0, 4}},
    {"picture before a break", [](auto& t) { t.Text("ab", 0, 0); t.Break(); },
     [](auto& r) { return RV_InsertItem(r, {1, 0}, {}, std::make_unique<TRVGraphicItemInfo>(&r.Data)); },
     "ab~[p]|[br]", {1, 1}},
    {"delete inside an item", [](auto& t) { t.Text("abcd", 0, 0); },
     [](auto& r) { return RV_DeleteRange(r, {{0, 2}, {0, 4}}); }, "ad", {0, 2}},
    {"delete a bold word merges its neighbours", [](auto& t) { t.Text("ab", 0, 0); t.Text("X", 1, -1); t.Text("cd", 0, -1); },
     [](auto& r) { return RV_DeleteRange(r, {{0, 3}, {2, 1}}); }, "abcd", {0, 3}},
    {"delete across paragraphs joins them", [](auto& t) { t.Text("abc", 0, 0); t.Text("def", 0, 0); },
     [](auto& r) { return RV_DeleteRange(r, {{0, 3}, {1, 2}}); }, "abef", {0, 3}},
    {"delete a paragraph end joins", [](auto& t) { t.Text("ab", 0, 0); t.Text("cd", 0, 0); },
     [](auto& r) { return RV_DeleteRange(r, {{0, 3}, {1, 1}}); }, "abcd", {0, 3}},
    {"delete a paragraph's whole text leaves it empty", [](auto& t) { t.Text("ab", 0, 0); t.Text("cd", 0, 0); t.Text("ef", 0, 0); },
     [](auto& r) { return RV_DeleteRange(r, {{1, 1}, {1, 3}}); }, "ab||ef", {1, 1}},
    {"delete a whole paragraph with its end", [](auto& t) { t.Text("ab", 0, 0); t.Text("cd", 0, 0); t.Text("ef", 0, 0); },
     [](auto& r) { return RV_DeleteRange(r, {{1, 1}, {2, 1}}); }, "ab|ef", {1, 1}},
    {"delete from after a picture into another paragraph", [](auto& t) { t.Text("ab", 0, 0); t.Picture(-1); t.Text("cdef", 0, 1); },
     [](auto& r) { return RV_DeleteRange(r, {{1, 1}, {2, 3}}); }, "ab~[p]~ef", {2, 1}},
    {"delete a picture", [](auto& t) { t.Text("ab", 0, 0); t.Picture(-1); t.Text("cd", 0, -1); },
     [](auto& r) { return RV_DeleteRange(r, {{1, 0}, {1, 1}}); }, "abcd", {0, 3}},
    {"delete everything", [](auto& t) { t.Text("ab", 0, 0); t.Text("cd", 1, 0); },
     [](auto& r) { return RV_DeleteRange(r, {{0, 1}, {1, 3}}); }, "", {0, 1}},
    {"split a paragraph", [](auto& t) { t.Text("abcd", 0, 0); },
     [](auto& r) { return RV_SplitParagraph(r, {0, 3}, 0); }, "ab|cd", {1, 1}},
    {"split at a paragraph's end", [](auto& t) { t.Text("ab", 0, 0); },
     [](auto& r) { return RV_SplitParagraph(r, {0, 3}, 0); }, "ab|", {1, 1}},
    {"split at a paragraph's start", [](auto& t) { t.Text("ab", 0, 0); },
     [](auto& r) { return RV_SplitParagraph(r, {0, 1}, 0); }, "|ab", {1, 1}},
    {"line break inside", [](auto& t) { t.Text("abcd", 0, 0); },
     [](auto& r) { return RV_InsertLineBreak(r, {0, 3}, 0); }, "ab/cd", {1, 1}},
    {"line break at the end", [](auto& t) { t.Text("ab", 0, 0); },
     [](auto& r) { return RV_InsertLineBreak(r, {0, 3}, 0); }, "ab/", {1, 1}},
    {"remove a line break", [](auto& t) { t.Text("ab", 0, 0); t.Text("cd", 0, 0); t.doc.GetItem(1)->SetBR(true); },
     [](auto& r) { return RV_DeleteRange(r, {{0, 3}, {1, 1}}); }, "abcd", {0, 3}},
    {"picture into text", [](auto& t) { t.Text("abcd", 0, 0); },
     [](auto& r) { return RV_InsertItem(r, {0, 3}, {}, std::make_unique<TRVGraphicItemInfo>(&r.Data)); },
     "ab~[p]~cd", {2, 1}},
    {"break into text", [](auto& t) { t.Text("abcd", 0, 0); },
     [](auto& r) { return RV_InsertItem(r, {0, 3}, {}, std::make_unique<TRVBreakItemInfo>(&r.Data)); },
     "ab|[br]|cd", {1, 1}},
    {"bold a part", [](auto& t) { t.Text("abcd", 0, 0); },
     [](auto& r) { return RV_ApplyTextStyle(r, {{0, 2}, {0, 4}}, [](int) { return 1; }).To; }, "a~*bc*~d", {1, 3}},
    {"unbold the whole", [](auto& t) { t.Text("a", 0, 0); t.Text("bc", 1, -1); t.Text("d", 0, -1); },
     [](auto& r) { return RV_ApplyTextStyle(r, {{0, 1}, {2, 2}}, [](int) { return 0; }).To; }, "abcd", {0, 5}},
};

TEST_P(EditCases, LeavesTheDocumentWellFormedAndUndoesToTheSameBytes) {
  // Every case is checked in this order: the shape, the document rules (an empty string means none
  // is broken), the returned caret, then the bytes after undo and after redo.
  const EditCase& c = kCases[GetParam()];
  SCOPED_TRACE(c.name);
  c.build(*this);
  const std::string before = Bytes();
  TRVEditRecorder rec(doc);
  const TRVItemPos caret = c.edit(rec);
  EXPECT_EQ(Dump(), c.expected);
  // These checks run on the document as the edit left it, before any undo.
  EXPECT_EQ(RV_CheckDocumentRules(doc), "");
  EXPECT_EQ(caret, c.caret);
  const std::string after = Bytes();
  // Apply returns the op that reverses what it applied, so redo exists only after the undo has
  // been applied; redoing must give back the bytes recorded right after the edit.
  auto undo = rec.TakeUndo();
  auto redo = undo->Apply(doc);
  EXPECT_EQ(Bytes(), before);
  redo->Apply(doc);
  EXPECT_EQ(Bytes(), after);
}

// gtest names allow only letters, digits and underscores, so every other character becomes '_':
// "type inside a word" gives "type_inside_a_word".
INSTANTIATE_TEST_SUITE_P(Edits, EditCases, ::testing::Range(0, static_cast<int>(std::size(kCases))),
                         [](const auto& info) {
                           std::string name = kCases[info.param].name;
                           for (char& ch : name)
                             if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           return name;
                         });

// The new style is added through the recorder, so its removal is part of the same undo; it takes
// the index equal to the old count, and that index is applied to all of "ab", {0,1} to {0,3}.
TEST_F(DocumentEditsTest, ANewStyleGoesWithItsUndo) {
  Text("ab", 0, 0);
  const std::string before = Bytes();
  const int styles = sheet.TextStyles.Count();
  TRVEditRecorder rec(doc);
  auto style = std::make_unique<TFontInfo>();
  style->Assign(sheet.TextStyles[0]);
  style->Style.Include(fsItalic);
  rec.Do(std::make_unique<TRVAddTextStyleOp>(std::move(style)));
  RV_ApplyTextStyle(rec, {{0, 1}, {0, 3}}, [&](int) { return styles; });
  EXPECT_EQ(sheet.TextStyles.Count(), styles + 1);
  // The single undo must take away both the style and its use, so that the count and the bytes
  // both match their values from before.
  rec.TakeUndo()->Apply(doc);
  EXPECT_EQ(sheet.TextStyles.Count(), styles);
  EXPECT_EQ(Bytes(), before);
}

// Each checkpoint attaches to the item added after it: "first" to "cd" and "second" to "ef", as
// the item numbers checked after the undo show.
TEST_F(DocumentEditsTest, ACheckpointGoesWithItsItemAndComesBackInItsPlace) {
  Text("ab", 0, 0);
  doc.AddNamedCheckpointExTag(u"first", false, 0);
  Text("cd", 0, 0);
  doc.AddNamedCheckpointExTag(u"second", false, 0);
  Text("ef", 0, 0);
  const std::string before = Bytes();
  TRVEditRecorder rec(doc);
  // Deletes from after "ab" up to before "ef", so "cd" goes with its checkpoint, and "ef" joins
  // the paragraph of "ab".
  RV_DeleteRange(rec, {{0, 3}, {2, 1}});
  // The item that keeps a checkpoint keeps its own item too.
  EXPECT_EQ(Dump(), "ab~ef");
  EXPECT_EQ(doc.GetCheckpointCount(), 1);
  EXPECT_EQ(RV_CheckDocumentRules(doc), "");
  rec.TakeUndo()->Apply(doc);
  EXPECT_EQ(Bytes(), before);
  // Undo must put both checkpoints back on their own items, 1 and 2, and not merely restore their
  // count.
  ASSERT_EQ(doc.GetCheckpointCount(), 2);
  EXPECT_EQ(doc.GetCheckpointItemNo(doc.GetFirstCheckpoint()), 1);
  EXPECT_EQ(doc.GetCheckpointItemNo(doc.GetLastCheckpoint()), 2);
}

// A place is {paragraph, offset}, with the offset counting the characters before it across all the
// paragraph's items.
TEST_F(DocumentEditsTest, PlacesSurviveMergingAndCountLineBreaks) {
  Text("ab", 0, 0);
  Text("c", 1, -1);
  Text("de", 0, 0);
  // The line break together with ParaNo 0 keeps "de" in the first paragraph, so this paragraph has
  // two lines: "abc" then "de".
  doc.GetItem(2)->SetBR(true);
  doc.GetItem(2)->ParaNo = 0;
  // After the "c" is 3 characters in. Before "de" is 4, because the line break counts as one.
  EXPECT_EQ(RV_PlaceOf(doc, {1, 2}).Offset, 3);
  EXPECT_EQ(RV_PlaceOf(doc, {2, 1}).Offset, 4);
  EXPECT_EQ(RV_PosOfPlace(doc, {0, 3}), (TRVItemPos{1, 2}));
  // A place at an item boundary maps to the end of the earlier item: offset 2 gives {0,3}, after
  // "ab", and not {1,1}.
  EXPECT_EQ(RV_PosOfPlace(doc, {0, 2}), (TRVItemPos{0, 3}));
  EXPECT_EQ(RV_PosOfPlace(doc, {0, 4}), (TRVItemPos{2, 1}));
}

}  // namespace
}  // namespace quorix
