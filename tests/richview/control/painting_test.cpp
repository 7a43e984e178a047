// Painting: the vertical placement of a short document, the background
// under it, partial repaints, background pictures that scroll or stay, and
// the messages painted instead of a document.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "richview/document/picture_items.h"
#include "tests/richview/control/rich_view_fixture.h"

namespace quorix::test {
namespace {

using PaintingTest = RichViewFixture;

TEST_F(PaintingTest, CentredShortDocumentIsMovedDownOverTheBackground) {
  rv->SetVScrollVisible(false);
  rv->SetBounds(0, 0, 200, 200);
  rv->SetVAlign(tlCenter);
  struct Case {
    int DocumentHeight;
    int Offset;
  };
  for (const Case c : {Case{99, 50}, Case{199, 0}, Case{300, 0}}) {
    SCOPED_TRACE(c.DocumentHeight);
    MakeDocument(c.DocumentHeight);
    rv->Invalidate();
    const TBitmap& surface = Painted();
    const int x = rv->ClientWidth() / 2;
    EXPECT_EQ(rv->GetExtraVOffs(), c.Offset);
    EXPECT_EQ(PixelAt(surface, x, c.Offset + 1), StripeColor(0));
    if (c.Offset > 0) {
      EXPECT_TRUE(AllPixels(surface, clYellow, Rect(0, 0, 200, c.Offset + 1)));
      EXPECT_TRUE(AllPixels(surface, clYellow, Rect(0, c.Offset + c.DocumentHeight - 1, 200, 200)));
    }
  }
  // The alignment moves the picture, never the document's own height.
  const int centred = rv->GetDocumentHeight();
  rv->SetVAlign(tlTop);
  rv->Format();
  EXPECT_EQ(rv->GetDocumentHeight(), centred);
}

TEST_F(PaintingTest, HiddenTextIsNeverDrawn) {
  TFontInfo& red = style.TextStyles.Add();
  red.Color = clRed;
  red.BackColor = clRed;
  const int redNo = style.TextStyles.Count() - 1;
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    if (hidden) red.StyleEx.Include(rvfsHidden);
    rv->Clear();
    rv->AddNL(u"secret words", redNo, 0);
    rv->Format();
    rv->Invalidate();
    EXPECT_EQ(CountPixels(Painted(), clRed) > 0, !hidden);
  }
}

TEST_F(PaintingTest, APartialRepaintRendersOnlyItsRectangle) {
  MakeDocument(80);
  Painted();
  std::vector<TRect> clips;
  rv->OnPaint = [&](TCustomRichView*, TCanvas& canvas, bool) { clips.push_back(canvas.GetClipRect()); };
  rv->Canvas().Brush.Color = clRed;
  rv->Canvas().Brush.Style = bsSolid;
  rv->Canvas().FillRect(rv->ClientRect());
  rv->InvalidateRect(Bounds(20, 20, 10, 10));
  const TBitmap& surface = Painted();
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0], Bounds(20, 20, 10, 10));
  EXPECT_TRUE(AllPixels(surface, clYellow, Bounds(20, 20, 10, 10)));
  EXPECT_EQ(CountPixels(surface, clRed), 200 * 100 - 100);
}

TEST_F(PaintingTest, WhatNothingPaintsIsWhiteWhateverTheWindowShowedBefore) {
  style.Color = clNone;  // no colour of its own: the background paints nothing
  MakeDocument(80);
  Painted();
  TCanvas& window = rv->Canvas();
  window.Brush.Color = clRed;
  window.Brush.Style = bsSolid;
  window.Font.Color = clLime;
  window.FillRect(rv->ClientRect());
  rv->InvalidateRect(Rect(80, 10, 130, 30));
  const TBitmap& surface = Painted();
  // The picture is centred: columns 98 to 101, its row 0 at y = 1.
  EXPECT_EQ(PixelAt(surface, 100, 15), StripeColor(14));
  EXPECT_TRUE(AllPixels(surface, clWhite, Rect(80, 10, 97, 30)));
  EXPECT_TRUE(AllPixels(surface, clWhite, Rect(103, 10, 130, 30)));
  EXPECT_EQ(CountPixels(surface, clRed), 200 * 100 - 50 * 20);
  // The paint leaves the window's canvas as it found it.
  EXPECT_EQ(window.Brush.Color, clRed);
  EXPECT_EQ(window.Brush.Style, bsSolid);
  EXPECT_EQ(window.Font.Color, clLime);
  EXPECT_EQ(window.GetOrigin(), (TPoint{0, 0}));
  EXPECT_EQ(window.GetClipRect(), rv->ClientRect());
}

// Text in every style, several lines, italic overhangs, underlines and
// strike-outs included: any part of the window repainted on its own shows exactly what a
// paint of the whole window shows there.
TEST_F(PaintingTest, TextRepaintedPieceByPieceIsTheWholePaintToThePixel) {
  TFontInfo& struck = style.TextStyles.Add();
  struck.Style = {fsStrikeOut, fsItalic};
  struck.Size = 13;
  rv->SetBounds(0, 0, 200, 100);
  for (int i = 0; i < 12; ++i) {
    rv->AddNL(u"Waffle jig " + std::u16string(1, static_cast<char16_t>(u'A' + i)), i % 7, i % 3 == 0 ? 0 : -1);
    rv->AddNL(u"fly, quick {jumps}; \u00c5\u00e7", (i + 3) % 7, -1);
    rv->AddNL(u"a war on ice", i % 2 ? 4 : 6, -1);  // lines below and through letters without descenders
  }
  rv->Format();
  rv->Invalidate();
  const TBitmap whole = Painted();
  struct Piece {
    int Width;
    int Height;
  };
  for (const Piece piece : {Piece{200, 1}, Piece{200, 7}, Piece{13, 7}, Piece{3, 100}}) {
    SCOPED_TRACE(std::to_string(piece.Width) + " x " + std::to_string(piece.Height));
    TCanvas& window = rv->Canvas();
    window.Brush.Color = clRed;
    window.Brush.Style = bsSolid;
    window.FillRect(rv->ClientRect());
    for (int y = 0; y < 100; y += piece.Height)
      for (int x = 0; x < 200; x += piece.Width) {
        rv->InvalidateRect(Bounds(x, y, piece.Width, piece.Height));
        rv->Update();
      }
    EXPECT_EQ(CompareBitmaps(rv->Surface(), whole), "");
  }
}

// After an edit the control lays out and repaints only what changed or
// moved; the window then shows what a whole format and paint show.
TEST_F(PaintingTest, AnEditRepaintsWhatChangedAndNothingElse) {
  rv->SetBounds(0, 0, 200, 100);
  for (int i = 0; i < 12; ++i) rv->AddNL(u"Paragraph " + std::u16string(1, static_cast<char16_t>(u'A' + i)), 0, 0);
  rv->Format();
  rv->Invalidate();
  Painted();
  std::vector<TRect> clips;
  rv->OnPaint = [&](TCustomRichView*, TCanvas& canvas, bool) { clips.push_back(canvas.GetClipRect()); };
  TRichViewRVData& data = rv->RVData();
  auto paraTop = [&](int ItemNo) {
    for (const auto& p : data.ParaStarts)
      if (p.ItemNo == ItemNo) return p.Top;
    return -1;
  };
  struct Edit {
    const char* Name;
    int ItemNo;
    std::u16string Text;
    bool Grows;
  };
  const Edit edits[] = {{"a letter changed", 2, u"Paragraph X", false},
                        {"a paragraph that takes more lines", 1,
                         u"Paragraph B, now long enough to take three or four lines in the window", true}};
  for (const Edit& edit : edits) {
    SCOPED_TRACE(edit.Name);
    clips.clear();
    const int top = paraTop(edit.ItemNo);
    const int next = paraTop(edit.ItemNo + 1);
    data.SetItemTextW(edit.ItemNo, edit.Text);
    rv->FormatAfterEdit(edit.ItemNo, edit.ItemNo, 0);
    const TBitmap after = Painted();
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ(clips[0], Rect(0, top, rv->ClientWidth(), edit.Grows ? rv->ClientHeight() : next));
    rv->Invalidate();
    EXPECT_EQ(CompareBitmaps(after, Painted()), "");
  }
}

TEST_F(PaintingTest, TheDocumentsRepaintRequestsReachItsWindow) {
  MakeDocument(80);
  Painted();
  std::vector<TRect> clips;
  rv->OnPaint = [&](TCustomRichView*, TCanvas& canvas, bool) { clips.push_back(canvas.GetClipRect()); };
  TRichViewRVData& document = rv->RVData();
  document.InvalidateRect(Bounds(20, 20, 10, 10));
  EXPECT_TRUE(clips.empty());  // marked, painted later
  document.UpdateView();
  EXPECT_EQ(clips, std::vector<TRect>{Bounds(20, 20, 10, 10)});
  clips.clear();
  document.Refresh();  // all of it, at once
  EXPECT_EQ(clips, std::vector<TRect>{rv->ClientRect()});
}

// A background tile 8 pixels square, black at its top-left pixel only.
TBitmap MarkedTile() {
  TBitmap tile(8, 8);
  tile.Fill(clWhite);
  tile.Scanline(0)[0] = PixelFromColor(clBlack);
  return tile;
}

TEST_F(PaintingTest, TiledAndScrolledBackgroundMovesWithTheText) {
  rv->SetBackgroundBitmap(MarkedTile());
  rv->SetBackgroundStyle(bsTiledAndScrolled);
  MakeDocument(400);
  rv->Invalidate();
  Painted();
  std::vector<TRect> clips;
  rv->OnPaint = [&](TCustomRichView*, TCanvas& canvas, bool) { clips.push_back(canvas.GetClipRect()); };
  rv->SetVScrollPos(1);  // 10 pixels: the tile rows at document 16, 24, ... come to 6, 14, ...
  EXPECT_EQ(PixelAt(rv->Surface(), 8, 6), clBlack);
  EXPECT_EQ(PixelAt(rv->Surface(), 8, 0), clWhite);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0].Height(), 10);  // only the uncovered band
}

TEST_F(PaintingTest, TiledBackgroundStaysAndEveryScrollRepaintsAll) {
  rv->SetBackgroundBitmap(MarkedTile());
  rv->SetBackgroundStyle(bsTiled);
  MakeDocument(400);
  rv->Invalidate();
  Painted();
  std::vector<TRect> clips;
  rv->OnPaint = [&](TCustomRichView*, TCanvas& canvas, bool) { clips.push_back(canvas.GetClipRect()); };
  rv->SetVScrollPos(1);
  EXPECT_EQ(PixelAt(rv->Surface(), 8, 0), clBlack);
  EXPECT_EQ(PixelAt(rv->Surface(), 8, 8), clBlack);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0], rv->ClientRect());
}

TEST_F(PaintingTest, WithoutAStyleSheetTheControlSaysSo) {
  rv->SetStyle(nullptr);
  rv->SetColor(clWhite);
  rv->SetBounds(0, 0, 300, 100);
  rv->Invalidate();
  const TBitmap& surface = Painted();
  const TRect ink = InkBounds(surface, clWhite);
  // Two lines of text at the top-left, nothing else.
  EXPECT_FALSE(ink.IsEmpty());
  EXPECT_LT(ink.Top, 4);
  EXPECT_LT(ink.Left, 4);
  EXPECT_GT(ink.Height(), 14);
  EXPECT_LT(ink.Bottom, 40);
}

// An item that fails every time it is painted.
class FailingItem : public TRVGraphicItemInfo {
 public:
  using TRVGraphicItemInfo::TRVGraphicItemInfo;
  void Paint(int, int, TCanvas&, TRVItemDrawStates, const TRVStyle&, TRVDrawLineInfo*) override {
    throw Exception("broken item");
  }
};

TEST_F(PaintingTest, AnItemThatFailsLeavesWhatCameBeforeAndSaysError) {
  rv->SetBounds(0, 0, 300, 100);
  rv->AddPictureEx({}, StripedPicture(40, 40), 0, rvvaBaseline);
  auto failing = std::make_unique<FailingItem>(&rv->RVData(), StripedPicture(40, 40), rvvaBaseline);
  failing->ParaNo = -1;
  rv->AddItemR({}, std::move(failing));
  rv->Format();
  const TBitmap& surface = Painted();
  // The first picture is there below the message's line...
  EXPECT_EQ(PixelAt(surface, 1, 30), StripeColor(29));
  // ...and "Error:broken item" in red on white at the top-left corner.
  int reddish = 0;
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 150; ++x) {
      const TColor c = surface.PixelColor(x, y);
      if (GetRValue(c) > 180 && GetGValue(c) < 120 && GetBValue(c) < 120) ++reddish;
    }
  EXPECT_GT(reddish, 40);
  EXPECT_GT(CountPixels(surface, clWhite, Rect(0, 0, 150, 20)), 100);

}

}  // namespace
}  // namespace quorix::test
