// Laying out again only the paragraphs an edit touched: for documents of
// several kinds and edits of several kinds made straight on the items, the
// layout afterwards is to the pixel and to the number what a whole pass
// gives, and the rectangle to repaint holds everything that changed.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "richview/document/break_item.h"
#include "richview/document/tab_item.h"
#include "tests/richview/layout/layout_test_document.h"

namespace quorix {
namespace {

using test::TLayoutTestDocument;

// A document whose items a test changes as an editor would: in place,
// without the paragraph rules of appending.
class TEditedDocument : public TLayoutTestDocument {
 public:
  void InsertText(int Index, const std::u16string& Text, int StyleNo, int ParaNo, bool SameAsPrev) {
    auto item = std::make_unique<TRVTextItemInfo>(this);
    item->StyleNo = StyleNo;
    item->ParaNo = ParaNo;
    item->ItemOptions.Include(rvioUnicode);
    item->SetSameAsPrev(SameAsPrev);
    ItemList().InsertObject(Index, TRVRawByteString(), std::move(item));
    SetItemTextW(Index, Text);
  }
  void InsertPicture(int Index, int Width, int Height, int ParaNo, bool SameAsPrev) {
    auto item = std::make_unique<TRVHotGraphicItemInfo>(this, std::make_unique<TBitmap>(Width, Height), rvvaBaseline);
    item->ParaNo = ParaNo;
    item->SetSameAsPrev(SameAsPrev);
    ItemList().InsertObject(Index, "inserted", std::move(item));
  }
  void AddBreak() { AddItemR("", std::make_unique<TRVBreakItemInfo>(this)); }
  void InsertBreak(int Index) { ItemList().InsertObject(Index, "", std::make_unique<TRVBreakItemInfo>(this)); }
  // Whether the last pass laid out only some paragraphs.
  bool LastPassPartial = false;
  void Formatted(int First, int Last, bool Partial) override {
    TLayoutTestDocument::Formatted(First, Last, Partial);
    LastPassPartial = Partial;
  }
  // The first item of each paragraph.
  std::vector<int> Paragraphs() const {
    std::vector<int> starts;
    for (int i = 0; i < GetItemCount(); ++i)
      if (IsParaStart(i)) starts.push_back(i);
    return starts;
  }
  int ParagraphEnd(int First) const {
    int last = First;
    while (last + 1 < GetItemCount() && !IsParaStart(last + 1)) ++last;
    return last;
  }
  // The first text item of the paragraph that begins at First; -1 for none.
  int TextIn(int First) const {
    for (int i = First; i <= ParagraphEnd(First); ++i)
      if (GetItemStyle(i) >= 0) return i;
    return -1;
  }
};

// Everything a pass leaves behind, one line per record, so that a failure
// shows where the two layouts part.
std::string Describe(const TEditedDocument& Doc) {
  std::ostringstream out;
  out << "height " << Doc.DocumentHeight << " width " << Doc.DocumentWidth << " text width " << Doc.TextWidth
      << " next jump " << Doc.NextJumpIndex << " last formatted " << Doc.LastFormattedItemNo << "\n";
  for (int i = 0; i < Doc.DrawItems.Count(); ++i) {
    const TRVDrawLineInfo& d = *Doc.DrawItems[i];
    out << "draw " << i << " " << typeid(d).name() << " (" << d.Left << "," << d.Top << " " << d.Width << "x"
        << d.Height << ") item " << d.ItemNo << " offs " << d.Offs << " len " << d.Length << " new line "
        << int(d.FromNewLine) << " level " << int(d.BiDiLevel) << " space " << d.GetSpaceBefore() << " above "
        << d.GetExtraSpaceAbove() << " below " << d.GetExtraSpaceBelow() << "\n";
  }
  for (const auto& j : Doc.Jumps)
    out << "jump " << j->Id << " draw " << j->DrawItemNo << " (" << j->Left << "," << j->Top << " " << j->Width
        << "x" << j->Height << ") cursor " << j->Cursor << "\n";
  for (int i = 0; i < Doc.GetItemCount(); ++i) {
    const TCustomRVItemInfo* item = Doc.GetItem(i);
    out << "item " << i << " first draw " << item->FirstDrawItemNo;
    if (Doc.GetItem(i)->GetBoolValueEx(rvbpJump, &Doc.Style) ||
        (Doc.GetItemStyle(i) >= 0 && Doc.Style.TextStyles[Doc.GetItemStyle(i)].Jump))
      out << " jump " << item->JumpIndex;
    out << "\n";
  }
  for (const auto& p : Doc.ParaStarts)
    out << "paragraph " << p.ItemNo << " top " << p.Top << " gap " << p.Gap << " jump " << p.JumpIndex << "\n";
  return out.str();
}

std::u16string Words(int Count, char16_t Letter) {
  std::u16string text;
  for (int i = 0; i < Count; ++i) {
    if (i) text += u' ';
    text += std::u16string(static_cast<std::size_t>(1 + i % 5), static_cast<char16_t>(Letter + i % 3));
  }
  return text;
}

// ---------------------------------------------------------------- documents

struct DocumentCase {
  const char* Name;
  std::function<void(TEditedDocument&)> Build;
};

const std::vector<DocumentCase>& Documents() {
  static const std::vector<DocumentCase> documents = {
      {"paragraphs of text",
       [](TEditedDocument& d) {
         for (int p = 0; p < 6; ++p) d.AddText(Words(8 + 9 * p, u'a'), 0, 0);
       }},
      {"text and pictures, hot and not",
       [](TEditedDocument& d) {
         for (int p = 0; p < 5; ++p) {
           d.AddText(Words(6 + 5 * p, u'k'), 0, 0);
           d.AddPicture(20 + 10 * p, 12 + 9 * p, -1, p % 2 ? rvvaBaseline : rvvaMiddle, p % 2 == 0);
           d.AddText(Words(7, u'p'), -1, p % 3);
           d.AddPicture(40, 30, p == 2 ? 0 : 1, rvvaAbsMiddle, true);
         }
         d.AddText(Words(11, u'v'), 1, 0);
       }},
      {"breaks between paragraphs",
       [](TEditedDocument& d) {
         for (int p = 0; p < 5; ++p) {
           d.AddText(Words(10 + 7 * p, u'c'), 0, 0);
           d.AddBreak();
         }
         d.AddText(Words(12, u'x'), 0, 0);
         d.AddText(Words(9, u'y'), 1, 0);
       }},
      {"mixed scripts and right to left",
       [](TEditedDocument& d) {
         TParaInfo& rtl = d.AddPara(rvaRight);
         rtl.BiDiMode = rvbdRightToLeft;
         TParaInfo& ltr = d.AddPara(rvaLeft);
         ltr.BiDiMode = rvbdLeftToRight;
         for (int p = 0; p < 5; ++p) {
           d.AddText(u"\u05e9\u05dc\u05d5\u05dd abc " + Words(6 + 3 * p, u'a') + u" \u05d0\u05d1\u05d2 (12)",
                     p % 2 ? d.LastParaNo() - 1 : d.LastParaNo(), 0);
           d.AddText(u" \u0645\u0631\u062d\u0628\u0627 " + Words(5, u'm'), -1, 0);
         }
       }},
      {"spacing, alignment and line height",
       [](TEditedDocument& d) {
         TParaInfo& spaced = d.AddPara(rvaCenter);
         spaced.SpaceBefore = 7;
         spaced.SpaceAfter = 5;
         TParaInfo& justified = d.AddPara(rvaJustify);
         justified.LineSpacing = 150;
         justified.SpaceAfter = 3;
         TParaInfo& tall = d.AddPara(rvaLeft);
         tall.LineSpacingType = rvlsLineHeightAtLeast;
         tall.LineSpacing = 20;
         tall.FirstIndent = 12;
         const int first = d.LastParaNo() - 2;
         for (int p = 0; p < 6; ++p) d.AddText(Words(9 + 6 * p, u'e'), first + p % 3, p % 2);
       }},
      {"text jumps and hot pictures",
       [](TEditedDocument& d) {
         for (int p = 0; p < 5; ++p) {
           d.AddText(Words(4 + 3 * p, u'h'), 0, 0);
           d.AddText(Words(5 + p, u'j'), -1, 4);
           d.AddPicture(16, 16, -1, rvvaMiddle, true);
           d.AddText(Words(3, u'q'), -1, 5);
         }
       }},
  };
  return documents;
}

// ---------------------------------------------------------------- edits

// What an edit changed, as the editor reports it.
struct EditRange {
  int First = 0;
  int Last = 0;
  int Delta = 0;
};

struct EditCase {
  const char* Name;
  bool Partial;  // whether only the touched paragraphs are laid out again
  // Makes the edit; false when the document has nothing it applies to.
  std::function<bool(TEditedDocument&, EditRange&)> Apply;
};

int Middle(const TEditedDocument& d) { return d.Paragraphs()[d.Paragraphs().size() / 2]; }
// The first paragraph with text from the middle on.
int MiddleText(const TEditedDocument& d) {
  const std::vector<int> paras = d.Paragraphs();
  for (std::size_t k = paras.size() / 2; k < paras.size(); ++k)
    if (d.TextIn(paras[k]) >= 0) return paras[k];
  return paras.front();
}

// Inserts Text in the middle of the first text item of the paragraph at First.
bool InsertIntoText(TEditedDocument& d, int First, const std::u16string& Text, EditRange& r) {
  const int i = d.TextIn(First);
  if (i < 0) return false;
  UnicodeString s = d.GetItemTextW(i);
  s.insert(s.size() / 2, Text);
  d.SetItemTextW(i, s);
  r = {i, i, 0};
  return true;
}

const std::vector<EditCase>& Edits() {
  static const std::vector<EditCase> edits = {
      {"type a character", true,
       [](TEditedDocument& d, EditRange& r) { return InsertIntoText(d, MiddleText(d), u"w", r); }},
      {"insert text that takes more lines", true,
       [](TEditedDocument& d, EditRange& r) { return InsertIntoText(d, MiddleText(d), u" " + Words(30, u'n'), r); }},
      {"type in the first paragraph", true,
       [](TEditedDocument& d, EditRange& r) { return InsertIntoText(d, 0, Words(9, u'f'), r); }},
      {"type in the last paragraph", true,
       [](TEditedDocument& d, EditRange& r) { return InsertIntoText(d, d.Paragraphs().back(), Words(9, u'z'), r); }},
      {"delete text, the paragraph shrinks", true,
       [](TEditedDocument& d, EditRange& r) {
         const int i = d.TextIn(MiddleText(d));
         if (i < 0) return false;
         d.SetItemTextW(i, d.GetItemTextW(i).substr(0, 3));
         r = {i, i, 0};
         return true;
       }},
      {"split a paragraph in two", true,
       [](TEditedDocument& d, EditRange& r) {
         const int i = d.TextIn(MiddleText(d));
         if (i < 0) return false;
         const UnicodeString s = d.GetItemTextW(i);
         const std::size_t at = s.size() / 2;
         d.SetItemTextW(i, s.substr(0, at));
         d.InsertText(i + 1, s.substr(at), d.GetItemStyle(i), d.GetItemPara(i), false);
         r = {i, i + 1, 1};
         return true;
       }},
      {"join two paragraphs", true,
       [](TEditedDocument& d, EditRange& r) {
         // Two paragraphs from the middle on that can be one: a break stays alone.
         const std::vector<int> paras = d.Paragraphs();
         std::size_t k = paras.size() / 2 + 1;
         while (k < paras.size() && (d.GetItem(paras[k])->GetBoolValue(rvbpFullWidth) ||
                                     d.GetItem(paras[k] - 1)->GetBoolValue(rvbpFullWidth)))
           ++k;
         if (k == paras.size()) return false;
         const int second = paras[k];
         d.GetItem(second)->SetSameAsPrev(true);
         d.NormalizeParas(second);
         r = {second, d.ParagraphEnd(second), 0};
         return true;
       }},
      {"insert a picture into a paragraph", true,
       [](TEditedDocument& d, EditRange& r) {
         const int at = Middle(d) + 1;
         d.InsertPicture(at, 50, 45, d.GetItemPara(at - 1), true);
         r = {at, at, 1};
         return true;
       }},
      {"insert a paragraph", true,
       [](TEditedDocument& d, EditRange& r) {
         const int at = Middle(d);
         d.InsertText(at, Words(20, u'r'), 0, 0, false);
         r = {at, at, 1};
         return true;
       }},
      {"delete an item", true,
       [](TEditedDocument& d, EditRange& r) {
         const int first = Middle(d);
         const int at = d.ParagraphEnd(first) > first ? first + 1 : first;
         d.DeleteItems(at, 1);
         r = {at, at - 1, -1};
         return true;
       }},
      {"delete a whole paragraph", true,
       [](TEditedDocument& d, EditRange& r) {
         const int first = Middle(d);
         const int count = d.ParagraphEnd(first) - first + 1;
         d.DeleteItems(first, count);
         r = {first, first - 1, -count};
         return true;
       }},
      {"insert a picture wider than the window", false,
       [](TEditedDocument& d, EditRange& r) {
         const int at = Middle(d) + 1;
         d.InsertPicture(at, 400, 20, d.GetItemPara(at - 1), true);
         r = {at, at, 1};
         return true;
       }},
  };
  return edits;
}

struct ReformatCase {
  std::size_t Document;
  std::size_t Edit;
};

std::vector<ReformatCase> AllCases() {
  std::vector<ReformatCase> cases;
  for (std::size_t d = 0; d < Documents().size(); ++d)
    for (std::size_t e = 0; e < Edits().size(); ++e) cases.push_back({d, e});
  return cases;
}

class ReformatTest : public ::testing::TestWithParam<ReformatCase> {};

TEST_P(ReformatTest, EqualsAWholePass) {
  const DocumentCase& document = Documents()[GetParam().Document];
  const EditCase& edit = Edits()[GetParam().Edit];
  SCOPED_TRACE(std::string(document.Name) + ", " + edit.Name);
  TEditedDocument doc;
  doc.ClientHeight = 100000;  // no scroll bar to come or go
  document.Build(doc);
  doc.Format(true);
  const std::string before = Describe(doc);
  const int heightBefore = doc.DocumentHeight;
  const std::vector<TRect> boxesBefore = doc.Boxes();

  EditRange range;
  if (!edit.Apply(doc, range)) GTEST_SKIP() << "nothing to edit";
  const TRect repaint = doc.ReformatParagraphs(range.First, range.Last, range.Delta);
  EXPECT_EQ(doc.LastPassPartial, edit.Partial);
  const std::string partial = Describe(doc);
  const std::vector<TRect> boxesAfter = doc.Boxes();
  doc.Format(true);
  EXPECT_EQ(partial, Describe(doc));
  EXPECT_NE(before, partial);

  // Whatever moved or changed lies in the rectangle, before and after.
  const int right = doc.DocumentWidth;
  EXPECT_EQ(repaint.Left, 0);
  EXPECT_GE(repaint.Right, right);
  if (doc.DocumentHeight != heightBefore) {
    EXPECT_EQ(repaint.Bottom, std::max(heightBefore, doc.DocumentHeight));
  }
  auto inside = [&](const TRect& box) { return box.Top >= repaint.Top && box.Bottom <= repaint.Bottom; };
  for (const TRect& box : boxesBefore) {
    if (std::find(boxesAfter.begin(), boxesAfter.end(), box) == boxesAfter.end()) {
      EXPECT_TRUE(inside(box)) << "gone: " << box.Left << "," << box.Top;
    }
  }
  for (const TRect& box : boxesAfter) {
    if (std::find(boxesBefore.begin(), boxesBefore.end(), box) == boxesBefore.end()) {
      EXPECT_TRUE(inside(box)) << "new: " << box.Left << "," << box.Top;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(DocumentsAndEdits, ReformatTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<ReformatCase>& info) {
                           std::string name = std::string(Documents()[info.param.Document].Name) + "_" +
                                              Edits()[info.param.Edit].Name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

// Edits one after another, each laid out on its own, never drift from what
// a whole pass gives.
TEST(ReformatSequenceTest, ManyEditsInARow) {
  TEditedDocument doc;
  doc.ClientHeight = 100000;
  Documents()[5].Build(doc);
  doc.Format(true);
  for (int round = 0; round < 3; ++round)
    for (const EditCase& edit : Edits()) {
      if (std::string(edit.Name).find("wider") != std::string::npos) continue;
      SCOPED_TRACE(std::string(edit.Name) + " in round " + std::to_string(round));
      EditRange range;
      if (!edit.Apply(doc, range)) continue;
      doc.ReformatParagraphs(range.First, range.Last, range.Delta);
      const std::string partial = Describe(doc);
      doc.Format(true);
      ASSERT_EQ(partial, Describe(doc));
    }
}

TEST(ReformatRectTest, ATypedCharacterRepaintsItsParagraphOnly) {
  TEditedDocument doc;
  doc.ClientHeight = 100000;
  for (int p = 0; p < 5; ++p) doc.AddText(Words(12, u'a'), 0, 0);
  doc.Format(true);
  const std::vector<int> paras = doc.Paragraphs();
  const int top = doc.DrawItems[doc.GetItem(paras[2])->FirstDrawItemNo]->Top;
  const int nextTop = doc.DrawItems[doc.GetItem(paras[3])->FirstDrawItemNo]->Top;
  const int layouts = doc.LayoutPasses;
  doc.SetItemTextW(paras[2], u"x" + doc.GetItemTextW(paras[2]).substr(1));
  const TRect repaint = doc.ReformatParagraphs(paras[2], paras[2], 0);
  EXPECT_EQ(repaint, Rect(0, top, doc.DocumentWidth, nextTop));
  EXPECT_EQ(doc.LayoutPasses, layouts + 1u);
}

TEST(ReformatRectTest, ALayoutNotCurrentIsMadeWhole) {
  TEditedDocument doc;
  for (int p = 0; p < 3; ++p) doc.AddText(Words(12, u'a'), 0, 0);
  // Never formatted: the whole document is laid out.
  TRect repaint = doc.ReformatParagraphs(1, 1, 0);
  EXPECT_EQ(repaint, Rect(0, 0, doc.DocumentWidth, doc.DocumentHeight));
  EXPECT_EQ(doc.LastFormattedItemNo, 2);
  // A count that does not match the layout's: whole again.
  doc.AddText(Words(12, u'b'), 0, 0);
  doc.SetItemTextW(1, u"short");
  repaint = doc.ReformatParagraphs(1, 1, 0);
  EXPECT_EQ(repaint.Top, 0);
  const std::string partial = Describe(doc);
  doc.Format(true);
  EXPECT_EQ(partial, Describe(doc));
}

// An item that continues a break's paragraph joins the line left open
// before the break: the paragraphs are laid out from the top.
TEST(ReformatRectTest, ABreakContinuedByItsParagraphIsLaidOutWhole) {
  TEditedDocument doc;
  doc.AddText(Words(10, u'a'), 0, 0);
  doc.AddBreak();
  doc.AddText(Words(10, u'b'), 0, 0);
  doc.Format(true);
  doc.InsertPicture(2, 30, 30, 0, true);
  const TRect repaint = doc.ReformatParagraphs(2, 2, 1);
  EXPECT_FALSE(doc.LastPassPartial);
  EXPECT_EQ(repaint.Top, 0);
  std::string partial = Describe(doc);
  doc.Format(true);
  EXPECT_EQ(partial, Describe(doc));

  // Two breaks below an edited line: the picture joins that line still.
  doc.InsertBreak(2);
  doc.Format(true);
  doc.SetItemTextW(0, Words(4, u'c'));
  doc.ReformatParagraphs(0, 0, 0);
  EXPECT_FALSE(doc.LastPassPartial);
  partial = Describe(doc);
  doc.Format(true);
  EXPECT_EQ(partial, Describe(doc));
}

// A picture wider than the window sets the document's width: an edit
// elsewhere keeps it and lays out only its paragraph; deleting the picture
// narrows the document, and the whole is laid out at the new width.
TEST(ReformatRectTest, TheWidestItemDecidesWhetherTheWidthHolds) {
  TEditedDocument doc;
  doc.ClientHeight = 100000;
  doc.AddText(Words(10, u'a'), 0, 0);
  doc.AddPicture(400, 20, 0, rvvaBaseline, false);
  doc.AddText(Words(10, u'b'), 0, 0);
  doc.Format(true);
  ASSERT_GT(doc.DocumentWidth, 400);
  doc.SetItemTextW(2, Words(20, u'c'));
  doc.ReformatParagraphs(2, 2, 0);
  EXPECT_TRUE(doc.LastPassPartial);
  std::string partial = Describe(doc);
  doc.Format(true);
  EXPECT_EQ(partial, Describe(doc));

  doc.DeleteItems(1, 1);
  doc.ReformatParagraphs(1, 0, -1);
  EXPECT_FALSE(doc.LastPassPartial);
  EXPECT_EQ(doc.DocumentWidth, 296);
  partial = Describe(doc);
  doc.Format(true);
  EXPECT_EQ(partial, Describe(doc));
}

// A tab that begins a paragraph is sized from where the last line before
// it ended, breaks between them or not: an edit of that line lays out the
// whole document.
TEST(ReformatRectTest, ATabBeginningAParagraphAfterTheEditIsLaidOutWhole) {
  TEditedDocument doc;
  doc.AddText(Words(3, u'a'), 0, 0);
  doc.AddBreak();
  auto tab = std::make_unique<TRVTabItemInfo>(&doc);
  tab->ParaNo = 0;
  doc.AddItemR("", std::move(tab));
  doc.AddText(u"after", -1, 0);
  doc.Format(true);
  doc.SetItemTextW(0, Words(5, u'b'));
  doc.ReformatParagraphs(0, 0, 0);
  EXPECT_FALSE(doc.LastPassPartial);
  const std::string partial = Describe(doc);
  doc.Format(true);
  EXPECT_EQ(partial, Describe(doc));
}

// A picture that fails while it is laid out, when told to.
class TFailingPicture : public TRVHotGraphicItemInfo {
 public:
  explicit TFailingPicture(TCustomRVData* RVData)
      : TRVHotGraphicItemInfo(RVData, std::make_unique<TBitmap>(10, 10), rvvaMiddle) {}
  void OnDocWidthChange(int DocWidth, TRVDrawLineInfo* DrawItem, bool Printing, TCanvas* Canvas, TCustomRVData* RVData,
                        const TRVScreenAndDevice* sad, int& HShift, int& Desc, bool NoCaching,
                        bool Reformatting) override {
    if (Fail) throw std::runtime_error("item failed");
    TRVHotGraphicItemInfo::OnDocWidthChange(DocWidth, DrawItem, Printing, Canvas, RVData, sad, HShift, Desc, NoCaching,
                                            Reformatting);
  }
  bool Fail = false;
};

// A failure inside the partial pass leaves no half-made layout behind and
// does not block the next pass, which lays out the whole.
TEST(ReformatRectTest, AFailureLeavesNoHalfMadeLayout) {
  TEditedDocument doc;
  doc.AddText(Words(10, u'a'), 0, 0);
  auto picture = std::make_unique<TFailingPicture>(&doc);
  picture->ParaNo = 0;
  TFailingPicture& failing = *picture;
  doc.AddItemR("failing", std::move(picture));
  doc.AddText(Words(10, u'b'), 0, 0);
  doc.Format(true);
  failing.Fail = true;
  EXPECT_THROW(doc.ReformatParagraphs(1, 1, 0), std::runtime_error);
  EXPECT_FALSE(doc.GetState().Contains(rvstSkipFormatting));
  EXPECT_EQ(doc.DrawItems.Count(), 0);
  failing.Fail = false;
  doc.ReformatParagraphs(1, 1, 0);
  EXPECT_FALSE(doc.LastPassPartial);
  const std::string partial = Describe(doc);
  doc.Format(true);
  EXPECT_EQ(partial, Describe(doc));
}

// Growing past the window brings a scroll bar, which narrows the area: the
// whole document is laid out at the new width.
TEST(ReformatRectTest, AScrollBarThatComesLaysOutTheWhole) {
  TEditedDocument doc;
  doc.ClientHeight = 60;
  doc.ScrollBarWidth = 16;
  for (int p = 0; p < 3; ++p) doc.AddText(Words(6, u'a'), 0, 0);
  doc.Format(true);
  ASSERT_FALSE(doc.ScrollBarShown);
  doc.SetItemTextW(1, Words(80, u'g'));
  const TRect repaint = doc.ReformatParagraphs(1, 1, 0);
  EXPECT_TRUE(doc.ScrollBarShown);
  EXPECT_EQ(repaint.Top, 0);
  EXPECT_EQ(doc.TextWidth, 296 - 16);
  const std::string partial = Describe(doc);
  doc.Format(true);
  EXPECT_EQ(partial, Describe(doc));
}

}  // namespace
}  // namespace quorix
