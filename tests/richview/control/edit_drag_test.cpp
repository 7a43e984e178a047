// The editor's drag and drop and picture resizing, driven by synthetic
// pointer and drag events: the selection moved and copied where it is let
// go, a drop on itself, text and pictures from other programs, and a
// picture resized by its handles, each undone to the bytes before.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/testing/clock.h"
#include "platform/testing/input.h"
#include "richview/control/control_data.h"
#include "richview/control/rich_view_edit.h"
#include "richview/document/document_edits.h"
#include "richview/document/picture_items.h"
#include "richview/formats/document_format.h"
#include "richview/formats/document_writer.h"
#include "richview/formats/plain_text.h"
#include "richview/formats/staged_document.h"
#include "tests/richview/control/editor_fixture.h"
#include "tests/richview/control/rich_view_fixture.h"
#include "tests/support/fixed_metrics_canvas.h"
#include "tests/support/document_shape.h"

namespace quorix::test {
namespace {

// The editor with its timers ticked by hand.
class TickedEdit : public TRichViewEdit {
 public:
  using TRichViewEdit::TRichViewEdit;
  void Tick(int Id) { Timer(Id); }
};

class EditDragTest : public EditorFixture {
 protected:
  EditDragTest() : EditorFixture(std::type_identity<TickedEdit>{}) {
    form.Show();
    CatchDrags(true);
  }
  ~EditDragTest() override { CatchDrags(false); }

  // Paragraphs split by |, pictures as [p].
  std::string Dump() const {
    test::TShapeNotation notation = test::EditorNotation(nullptr);
    notation.ItemsOfALine = "";
    return test::DocumentShape(rv->Document(), notation);
  }
  // The middle of the caret's place before character Offs (1-based) of item ItemNo.
  TPoint At(int ItemNo, int Offs) {
    rv->SetCaretPos({ItemNo, Offs});
    const TRect r = rv->CaretRect();
    return TPoint{r.Left, (r.Top + r.Bottom) / 2};
  }
  // Selects, presses inside the selection and drags past the drag distance:
  // the formats the control offered.
  TDragFormats DragOut(TRVItemPos From, TRVItemPos To) {
    const TPoint inside = At(From.ItemNo, From.Offs + 1);
    rv->SetSelectionBounds(From.ItemNo, From.Offs, To.ItemNo, To.Offs);
    SendMousePress(*rv, mbLeft, inside.X + 2, inside.Y);
    SendMouseMove(*rv, inside.X + 2 + DragDistance() + 1, inside.Y, TShiftState{ssLeft});
    return TakeCaughtDrag();
  }
};

TEST_F(EditDragTest, AMoveLandsWhereDroppedAndIsOneUndoStep) {
  Start({"one two three", "four"});
  const std::string before = Bytes();
  const TPoint drop = At(1, 5);  // the end of "four"
  const TDragFormats offered = DragOut({0, 5}, {0, 9});  // "two "
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(Dump(), "one two three|four");  // nothing moves before the drop
  EXPECT_EQ(SendDragEnter(*rv, offered, drop.X, drop.Y), daMove);
  EXPECT_EQ(SendDrop(*rv, offered, drop.X, drop.Y), daMove);
  EXPECT_EQ(Dump(), "one three|fourtwo ");
  EXPECT_EQ(RV_CheckDocumentRules(rv->RVData()), "");
  rv->Undo();
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(rv->CanUndo());
  rv->Redo();
  EXPECT_EQ(Dump(), "one three|fourtwo ");
}

TEST_F(EditDragTest, OtherProgramsAreOfferedWhatACopyOffers) {
  Start({"one two three"});
  const TDragFormats offered = DragOut({0, 5}, {0, 9});  // "two "
  const auto bytes = [&](const std::string& type) {
    for (const auto& [t, b] : offered)
      if (t == type) return b;
    return std::string("(none)");
  };
  EXPECT_EQ(bytes("text/plain"), "two ");
  EXPECT_NE(bytes("text/html").find("two"), std::string::npos);
  EXPECT_EQ(bytes("text/rtf").rfind("{\\rtf", 0), 0u);
  EXPECT_EQ(bytes("application/rtf"), bytes("text/rtf"));
  EXPECT_TRUE(IsRVDocument(bytes(RVDocumentMimeType)));
}

TEST_F(EditDragTest, AMoveBackwardsAndACopyWithCtrl) {
  Start({"one two three"});
  TPoint drop = At(0, 1);
  TDragFormats offered = DragOut({0, 9}, {0, 14});  // "three"
  EXPECT_EQ(SendDrop(*rv, offered, drop.X, drop.Y), daMove);
  EXPECT_EQ(Dump(), "threeone two ");

  Start({"one two three"});
  const std::string before = Bytes();
  drop = At(0, 14);
  offered = DragOut({0, 1}, {0, 4});  // "one"
  EXPECT_EQ(SendDragMove(*rv, offered, drop.X, drop.Y, TShiftState{ssCtrl}), daCopy);
  EXPECT_EQ(SendDrop(*rv, offered, drop.X, drop.Y, TShiftState{ssCtrl}), daCopy);
  EXPECT_EQ(Dump(), "one two threeone");
  rv->Undo();
  EXPECT_EQ(Bytes(), before);
}

TEST_F(EditDragTest, ADropOnTheSelectionItselfDoesNothing) {
  Start({"one two three"});
  const std::string before = Bytes();
  const TPoint drop = At(0, 7);
  const TDragFormats offered = DragOut({0, 5}, {0, 9});
  EXPECT_EQ(SendDrop(*rv, offered, drop.X, drop.Y), daNone);
  EXPECT_EQ(Bytes(), before);
  EXPECT_FALSE(rv->CanUndo());
}

TEST_F(EditDragTest, ADragNearTheBottomEdgeScrollsThePage) {
  Start(std::vector<const char*>(60, "line"));
  const TDragFormats text = {{"text/plain", "x"}};
  ASSERT_EQ(SendDragEnter(*rv, text, 10, rv->ClientHeight() - 3), daCopy);
  const int first = rv->VPos();
  EXPECT_GT(first, 0);
  ASSERT_TRUE(rv->TimerActive(kRVDropScrollTimer));
  static_cast<TickedEdit&>(*rv).Tick(kRVDropScrollTimer);
  EXPECT_GT(rv->VPos(), first);
  // In the middle the page stands still; leaving puts the drop caret away.
  SendDragMove(*rv, text, 10, rv->ClientHeight() / 2);
  EXPECT_FALSE(rv->TimerActive(kRVDropScrollTimer));
  SendDragLeave(*rv);
  EXPECT_EQ(SendDrop(*rv, text, 10, 3), daCopy);
}

TEST_F(EditDragTest, APressInTheSelectionWithoutADragPutsTheCaretThere) {
  Start({"one two three"});
  const TPoint inside = At(0, 7);
  rv->SetSelectionBounds(0, 5, 0, 9);
  SendMousePress(*rv, mbLeft, inside.X, inside.Y);
  SendMouseRelease(*rv, mbLeft, inside.X, inside.Y);
  EXPECT_TRUE(TakeCaughtDrag().empty());
  EXPECT_FALSE(rv->SelectionExists());
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{0, 7}));
}

// The third press of a triple click, inside the word the double click
// selected, selects the paragraph instead of starting a drag.
TEST_F(EditDragTest, ATripleClickSelectsTheParagraph) {
  ScopedManualClock clock;
  Start({"one two three", "four"});
  const TPoint p = At(0, 6);
  SendMousePress(*rv, mbLeft, p.X, p.Y);
  SendMouseRelease(*rv, mbLeft, p.X, p.Y);
  SendMouseDoublePress(*rv, mbLeft, p.X, p.Y);
  SendMouseRelease(*rv, mbLeft, p.X, p.Y);
  EXPECT_EQ(Utf16ToUtf8(rv->GetSelText()), "two");
  clock.Advance(100);
  SendMousePress(*rv, mbLeft, p.X, p.Y);
  SendMouseRelease(*rv, mbLeft, p.X, p.Y);
  EXPECT_EQ(Utf16ToUtf8(rv->GetSelText()), "one two three");
  EXPECT_TRUE(TakeCaughtDrag().empty());
}

TEST_F(EditDragTest, TextAndPicturesFromOtherProgramsGoInWhereDropped) {
  Start({"one two"});
  const std::string before = Bytes();
  TPoint drop = At(0, 5);
  EXPECT_EQ(SendDrop(*rv, {{"text/plain", "new\nlines "}}, drop.X, drop.Y), daCopy);
  EXPECT_EQ(Dump(), "one new|lines two");
  EXPECT_EQ(RV_CheckDocumentRules(rv->RVData()), "");
  rv->Undo();
  EXPECT_EQ(Bytes(), before);

  TBitmap picture;
  picture.SetSize(6, 4);
  const std::string png = EncodePngFile(picture);
  drop = At(0, 4);
  EXPECT_EQ(SendDragEnter(*rv, {{"image/png", png}}, drop.X, drop.Y), daCopy);
  EXPECT_EQ(SendDrop(*rv, {{"image/png", png}}, drop.X, drop.Y), daCopy);
  EXPECT_EQ(Dump(), "one[p] two");
  // An empty document takes a drop anywhere, as its one empty paragraph:
  // the line break the text begins with ends that paragraph, as in a paste.
  rv->Clear();
  rv->Format();
  EXPECT_EQ(SendDrop(*rv, {{"text/plain", "\nab\ncd"}}, 50, 50), daCopy);
  EXPECT_EQ(Dump(), "|ab|cd");
  EXPECT_EQ(RV_CheckDocumentRules(rv->RVData()), "");
  // What no reader takes is refused.
  EXPECT_EQ(SendDragEnter(*rv, {{"application/x-unknown", "?"}}, drop.X, drop.Y), daNone);
  rv->SetReadOnly(true);
  EXPECT_EQ(SendDrop(*rv, {{"text/plain", "x"}}, drop.X, drop.Y), daNone);
}

TEST_F(EditDragTest, RichFormatsGoThroughTheProgramsPasteFormats) {
  Start({"ab"});
  std::string asked;
  for (const char* type : {"text/rtf", "text/html"})
    rv->PasteFormats.push_back({{type}, [&asked, type](std::string_view bytes, TCustomRVData& into) {
                                  asked = type;
                                  ReadPlainText(bytes, TRVTextReadOptions{}).MoveInto(into, nullptr);
                                  return true;
                                }});
  const TPoint drop = At(0, 2);
  EXPECT_EQ(SendDrop(*rv, {{"text/plain", "plain"}, {"text/html", "rich"}}, drop.X, drop.Y), daCopy);
  EXPECT_EQ(asked, "text/html");
  EXPECT_EQ(Dump(), "arichb");
}

// A picture of 20 x 10 after "ab", its box at (17, 1) (one pixel of spacing).
class PictureResizeTest : public EditDragTest {
 protected:
  PictureResizeTest() {
    rv->Clear();
    rv->AddNL(u"ab", 0, 0);
    rv->AddPicture(StripedPicture(20, 10));
    rv->GetItem(1)->SetSameAsPrev(true);
    rv->GetItem(1)->ParaNo = 0;
    rv->Format();
    rv->ClearUndo();
    picture = static_cast<TRVGraphicItemInfo*>(rv->GetItem(1));
    TRichViewRVData& data = rv->RVData();
    int d = -1;
    data.Item2FirstDrawItem(1, d);
    box = Bounds(data.DrawItems[d]->Left + 1, data.DrawItems[d]->Top + 1, 20, 10);
  }
  void Resize(TPoint from, int dx, int dy, TShiftState shift = {}) {
    SendMousePress(*rv, mbLeft, from.X, from.Y, shift);
    TShiftState held = shift;
    held.Include(ssLeft);
    SendMouseMove(*rv, from.X + dx, from.Y + dy, held);
    SendMouseRelease(*rv, mbLeft, from.X + dx, from.Y + dy);
  }
  TRVGraphicItemInfo* picture = nullptr;
  TRect box{};
};

TEST_F(PictureResizeTest, AClickSelectsThePictureAndItsHandlesShow) {
  EXPECT_EQ(rv->SelectedPicture(), -1);
  SendMousePress(*rv, mbLeft, box.Left + 5, box.Top + 5);
  SendMouseRelease(*rv, mbLeft, box.Left + 5, box.Top + 5);
  EXPECT_EQ(rv->SelectedPicture(), 1);
  rv->Update();
  // A handle's white inside at the bottom-right corner, and the cursor over it.
  EXPECT_EQ(rv->Surface().PixelColor(box.Right, box.Bottom), clWhite);
  SendMouseMove(*rv, box.Right, box.Bottom);
  EXPECT_EQ(rv->Cursor(), crSizeNWSE);
  SendMouseMove(*rv, box.Left + (box.Right - box.Left) / 2, box.Top);
  EXPECT_EQ(rv->Cursor(), crSizeNS);
}

TEST_F(PictureResizeTest, ACornerResizesFreelyOrInProportionAndUndoes) {
  const std::string before = WriteRVDocument(rv->RVData(), style);
  rv->SetSelectionBounds(1, 0, 1, 1);
  Resize({box.Right, box.Bottom}, 10, 6);
  EXPECT_EQ(picture->ImageWidth, 30);
  EXPECT_EQ(picture->ImageHeight, 16);
  EXPECT_EQ(rv->SelectedPicture(), 1);
  rv->Undo();
  EXPECT_EQ(picture->ImageWidth, 0);
  EXPECT_EQ(WriteRVDocument(rv->RVData(), style), before);
  EXPECT_FALSE(rv->CanUndo());

  // With Shift the side that moved the more leads: 1.5 times as wide, so as tall.
  rv->SetSelectionBounds(1, 0, 1, 1);
  Resize({box.Right, box.Bottom}, 10, 2, TShiftState{ssShift});
  EXPECT_EQ(picture->ImageWidth, 30);
  EXPECT_EQ(picture->ImageHeight, 15);
  // The top-left corner moves the near edges: dragging it out grows the picture.
  rv->Undo();
  rv->SetSelectionBounds(1, 0, 1, 1);
  Resize({box.Left, box.Top}, -4, -2);
  EXPECT_EQ(picture->ImageWidth, 24);
  EXPECT_EQ(picture->ImageHeight, 12);
}

// Undoing a resize takes the handles of the larger picture off the page
// with it: where the far corner's handle was, the page shows again.
TEST_F(PictureResizeTest, UndoingAResizeLeavesNoHandleBehind) {
  rv->SetSelectionBounds(1, 0, 1, 1);
  Resize({box.Right, box.Bottom}, 40, 30);
  ASSERT_EQ(picture->ImageWidth, 60);
  rv->Update();
  const TRect corner = Rect(box.Right + 40 - 3, box.Bottom + 30 - 3, box.Right + 40 + 4, box.Bottom + 30 + 4);
  const TColor page = rv->Surface().PixelColor(190, 90);
  ASSERT_NE(rv->Surface().PixelColor(corner.Right - 1, corner.Bottom - 1), page);
  rv->Undo();
  rv->Update();
  for (int y = corner.Top; y < corner.Bottom; ++y)
    for (int x = corner.Left; x < corner.Right; ++x) EXPECT_EQ(rv->Surface().PixelColor(x, y), page) << x << "," << y;
}

}  // namespace
}  // namespace quorix::test
