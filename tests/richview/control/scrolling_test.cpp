// The control as a scrolling window: document extent in scroll units, the
// vertical bar's visibility rule, the largest position, the step that keeps
// positions within 16 bits, and which document rows the window then shows.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pictures/gif_image.h"
#include "platform/testing/input.h"
#include "platform/testing/probes.h"
#include "richview/animation/animator.h"
#include "tests/pictures/gif_test_util.h"
#include "tests/support/fixed_metrics_canvas.h"
#include "tests/richview/control/rich_view_fixture.h"

namespace quorix::test {
namespace {

using ScrollingTest = RichViewFixture;

struct ExtentCase {
  int DocumentHeight;
  bool VScrollVisible;
  int YSize;
  int VPage;
  bool BarShown;
  int VSmallStep;
};

TEST_F(ScrollingTest, DocumentExtentGivesUnitsPageAndBar) {
  const ExtentCase cases[] = {
      {250, true, 25, 10, true, 10},      // 25 units for a 10-unit page
      {195, true, 20, 10, true, 10},      // a partial unit counts
      {98, true, 10, 10, false, 10},      // 10 units fit a 10-unit page
      {100, true, 10, 10, false, 10},
      {101, true, 11, 10, true, 10},
      {400001, true, 30770, 7, true, 13},  // 400001 div 12 > 32000, so 13
      {250, false, 25, 10, false, 10},    // no bar allowed, however tall
  };
  for (const ExtentCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.DocumentHeight << (c.VScrollVisible ? " with" : " without") << " bar");
    rv->SetVScrollVisible(c.VScrollVisible);
    MakeDocument(c.DocumentHeight);
    EXPECT_EQ(rv->GetDocumentHeight(), c.DocumentHeight);
    EXPECT_EQ(rv->GetVSmallStep(), c.VSmallStep);
    EXPECT_EQ(rv->YSize(), c.YSize);
    EXPECT_EQ(rv->VPage(), c.VPage);
    EXPECT_EQ(rv->ScrollBarVisible(sbVertical), c.BarShown);
    // The bar takes its width from the client area, and the page is laid out for what is left.
    EXPECT_EQ(rv->ClientWidth(), c.BarShown ? 200 - ScrollBarSize : 200);
    EXPECT_EQ(rv->RVData().TextWidth, rv->ClientWidth());
  }
}

TEST_F(ScrollingTest, StepReturnsToTenWhenTenSufficesAgain) {
  MakeDocument(400001);
  ASSERT_EQ(rv->GetVSmallStep(), 13);
  MakeDocument(300000);
  EXPECT_EQ(rv->GetVSmallStep(), 10);
  EXPECT_EQ(rv->YSize(), 30000);
}

TEST_F(ScrollingTest, LargestPositionShowsTheLastPage) {
  MakeDocument(250);
  EXPECT_EQ(rv->GetVScrollMax(), 15);
  rv->SetVScrollPos(1000);  // clamped to the largest position
  EXPECT_EQ(rv->VPos(), 15);
  const TBitmap& surface = Painted();
  const int x = rv->ClientWidth() / 2;
  // Document row Y is picture row Y - 1; the view shows rows 150 to 249
  // (the last one is the picture's spacing, in the background colour).
  EXPECT_EQ(PixelAt(surface, x, 0), StripeColor(149));
  EXPECT_EQ(PixelAt(surface, x, 98), StripeColor(247));
  EXPECT_EQ(PixelAt(surface, x, 99), clYellow);
}

TEST_F(ScrollingTest, AControlParentedAfterConstructionGetsItsWindowThen) {
  // A form built in code: the control is made first and parented afterwards.
  TRichView view(nullptr);
  EXPECT_FALSE(view.HandleAllocated());
  EXPECT_EQ(view.GetVSmallStep(), 1);
  MakePlain(view, style);
  view.SetParent(&form);
  EXPECT_TRUE(view.HandleAllocated());
  EXPECT_EQ(view.GetVSmallStep(), 10);
  view.AddPicture(StripedPicture(4, 248));
  view.Format();
  EXPECT_TRUE(view.ScrollBarVisible(sbVertical));
  EXPECT_EQ(view.GetVScrollMax(), 15);
  view.SetVPos(5, true);
  EXPECT_EQ(view.VPos(), 5);
}

TEST_F(ScrollingTest, ScrollingMovesPixelsAndRepaintsOnlyTheUncoveredBand) {
  MakeDocument(250);
  Painted();
  std::vector<TRect> clips;
  rv->OnPaint = [&](TCustomRichView*, TCanvas& canvas, bool) { clips.push_back(canvas.GetClipRect()); };
  rv->SetVScrollPos(3);
  ASSERT_EQ(clips.size(), 1u);
  EXPECT_EQ(clips[0], Rect(0, 70, rv->ClientWidth(), 100));
  const int x = rv->ClientWidth() / 2;
  EXPECT_EQ(PixelAt(rv->Surface(), x, 0), StripeColor(29));
  EXPECT_EQ(PixelAt(rv->Surface(), x, 99), StripeColor(128));
}

TEST_F(ScrollingTest, HiddenBarStillClampsThePosition) {
  rv->SetVScrollVisible(false);
  MakeDocument(250);
  rv->SetVScrollPos(40);
  EXPECT_EQ(rv->VPos(), 15);
  rv->SetVScrollPos(-3);
  EXPECT_EQ(rv->VPos(), 0);
}

// A page that gets shorter keeps no position past its new end: it is shown
// from the largest position it has, or from its top when it no longer
// scrolls, and the window shows those rows.
TEST_F(ScrollingTest, APageThatGetsShorterIsShownFromAPositionItHas) {
  MakeDocument(250);
  rv->SetVScrollPos(15);
  ASSERT_EQ(rv->VPos(), 15);
  struct Case {
    int DocumentHeight;
    int VPos;
    int RowAtTop;  // the document row in the window's first row
  };
  for (const Case c : {Case{150, 5, 50}, Case{50, 0, 0}}) {
    SCOPED_TRACE(c.DocumentHeight);
    MakeDocument(c.DocumentHeight);
    EXPECT_EQ(rv->VPos(), c.VPos);
    const TBitmap& surface = Painted();
    const int x = rv->ClientWidth() / 2;
    // Document row Y is picture row Y - 1.
    EXPECT_EQ(PixelAt(surface, x, 1), StripeColor(c.RowAtTop));
  }
}

TEST_F(ScrollingTest, BarCommandsMoveTheView) {
  MakeDocument(250);
  SendScrollCommand(*rv, sbVertical, scLineDown);
  EXPECT_EQ(rv->VPos(), 1);
  SendScrollCommand(*rv, sbVertical, scPageDown);
  EXPECT_EQ(rv->VPos(), 11);
  SendScrollCommand(*rv, sbVertical, scBottom);
  EXPECT_EQ(rv->VPos(), 15);
  SendScrollCommand(*rv, sbVertical, scTop);
  EXPECT_EQ(rv->VPos(), 0);
  SendScrollCommand(*rv, sbVertical, scTrack, 7);
  EXPECT_EQ(rv->VPos(), 7);
  rv->Tracking = false;
  SendScrollCommand(*rv, sbVertical, scTrack, 2);
  EXPECT_EQ(rv->VPos(), 7);
  SendScrollCommand(*rv, sbVertical, scPosition, 2);
  EXPECT_EQ(rv->VPos(), 2);
}

TEST_F(ScrollingTest, AWindowSizeChangeLaysThePageOutAgain) {
  rv->Clear();
  for (int i = 0; i < 30; ++i) rv->AddPictureEx({}, StripedPicture(20, 20), i == 0 ? 0 : -1, rvvaBaseline);
  rv->Format();
  const int lines = rv->GetDocumentHeight() / 22;
  rv->SetBounds(0, 0, 120, 100);
  EXPECT_GT(rv->GetDocumentHeight() / 22, lines);
  EXPECT_EQ(rv->RVData().TextWidth, rv->ClientWidth());
}

// Twelve 33-pixel boxes above a 202-pixel one, all centred: six boxes a line
// at the full width of 200 (268 pixels tall), five beside the bar at 183
// (301 pixels tall).
void MakeBoxesAboveTallBox(TCustomRichView& rv) {
  rv.Clear();
  for (int i = 0; i < 12; ++i) rv.AddPictureEx({}, StripedPicture(31, 31), i == 0 ? 1 : -1, rvvaBaseline);
  rv.AddPictureEx({}, StripedPicture(100, 200), 1, rvvaBaseline);
  rv.Format();
}

struct BarChangeCase {
  bool FormattedWith;  // VScrollVisible while the page is formatted
  bool ChangedTo;      // and set afterwards
  int ClientWidth;
  int DocumentHeight;
  int YSize;
  int LargestPosition;
};

TEST_F(ScrollingTest, AllowingOrForbiddingTheBarAfterFormattingGivesTheNewLayoutsExtent) {
  // Showing or hiding the bar changes the client width, so the page is laid
  // out again inside the visibility change; the bars must take that layout's
  // extent, not keep the one they were given before.
  const BarChangeCase cases[] = {
      {false, true, 200 - ScrollBarSize, 301, 31, 21},
      {true, false, 200, 268, 27, 17},
  };
  for (const BarChangeCase& c : cases) {
    SCOPED_TRACE(c.ChangedTo ? "allowed after formatting" : "forbidden after formatting");
    rv->SetVScrollVisible(c.FormattedWith);
    MakeBoxesAboveTallBox(*rv);
    rv->SetVScrollPos(0);
    rv->SetVScrollVisible(c.ChangedTo);
    EXPECT_EQ(rv->ScrollBarVisible(sbVertical), c.ChangedTo);
    EXPECT_EQ(rv->ClientWidth(), c.ClientWidth);
    EXPECT_EQ(rv->GetDocumentHeight(), c.DocumentHeight);
    EXPECT_EQ(rv->XSize(), c.ClientWidth);
    EXPECT_EQ(rv->YSize(), c.YSize);
    EXPECT_EQ(rv->GetVScrollMax(), c.LargestPosition);
    // At the largest position the big box's last row (one above the
    // document's last, the box's spacing) is in view.
    rv->SetVScrollPos(1000);
    EXPECT_EQ(rv->VPos(), c.LargestPosition);
    const int lastRow = c.DocumentHeight - 2 - rv->VPos() * rv->GetVSmallStep();
    EXPECT_TRUE(lastRow >= 0 && lastRow < rv->ClientHeight()) << "row " << lastRow << " of the window";
    if (lastRow >= 0 && lastRow < rv->ClientHeight()) {
      EXPECT_EQ(PixelAt(Painted(), rv->ClientWidth() / 2, lastRow), StripeColor(199));
    }
  }
}

TEST_F(ScrollingTest, APageThatShowsTheBarIsLaidOutWholeOnlyOnce) {
  // A page that turns out taller than the window shows the bar and is laid
  // out for the narrower width; what it was laid out for at the full width
  // before that must be no more than a window's worth. The characters
  // measured count the work: a new control whose bar is still hidden must
  // measure about what a page does whose bar is shown and stays.
  TFixedMetricsCanvas canvas;
  long measured = 0;
  canvas.CharWidthOf = [&measured](char16_t) {
    ++measured;
    return 8;
  };
  rv->OnGetFormatCanvas = [&canvas](TCustomRichView*, TCanvas*& Canvas) { Canvas = &canvas; };
  rv->SetVScrollVisible(true);
  for (int i = 0; i < 300; ++i) rv->AddNL(u"a line of text", 0, 0);
  ASSERT_FALSE(rv->ScrollBarVisible(sbVertical));
  rv->Format();
  const long firstFormat = measured;
  ASSERT_TRUE(rv->ScrollBarVisible(sbVertical));
  EXPECT_EQ(rv->RVData().TextWidth, rv->ClientWidth());
  const int height = rv->GetDocumentHeight();

  measured = 0;
  rv->Format();
  EXPECT_EQ(rv->GetDocumentHeight(), height);
  EXPECT_LT(firstFormat, measured + measured / 4) << "the bar's coming laid the page out twice";
  rv->OnGetFormatCanvas = nullptr;
}

TEST_F(ScrollingTest, ChildControlsMoveWithThePage) {
  // A 400 x 300 picture, then a 30 x 20 panel at document (1, 303); the page
  // scrolls both ways. Whether the pixels move or the background makes every
  // scroll repaint all, the panel stays on its place in the document.
  for (const bool fullRedraw : {false, true}) {
    SCOPED_TRACE(fullRedraw ? "full redraw" : "pixels moved");
    rv->Clear();
    rv->SetBackgroundBitmap(fullRedraw ? *StripedPicture(8, 8) : TBitmap());
    rv->SetBackgroundStyle(fullRedraw ? bsTiled : bsNoBitmap);
    TPanel panel(&form);
    panel.SetBounds(0, 0, 30, 20);
    rv->AddPicture(StripedPicture(400, 300));
    rv->AddControl(&panel, false);
    rv->Format();
    rv->SetHPos(0);
    rv->SetVScrollPos(0);
    ASSERT_EQ(panel.BoundsRect(), Bounds(1, 303, 30, 20));
    rv->SetVScrollPos(25);
    EXPECT_EQ(panel.BoundsRect(), Bounds(1, 303 - 250, 30, 20));
    rv->SetHPos(40);
    EXPECT_EQ(panel.BoundsRect(), Bounds(1 - 40, 303 - 250, 30, 20));
    rv->ScrollToNoRedraw(30);  // back up to unit 3: only the children move
    EXPECT_EQ(panel.BoundsRect(), Bounds(1 - 40, 303 - 30, 30, 20));
    rv->Clear();
    panel.SetParent(&form);  // the panel outlives the view's document
  }
}


// A 12 x 12 GIF of three frames that need the frames before them: a
// transparent first frame restored to the background, a small opaque one
// left in place, and a transparent one restored to what it covered.
std::unique_ptr<TGIFImage> ComposedGif(unsigned seed) {
  auto frame = [](int left, int top, int size, unsigned seed, int disposal, bool transparent) {
    TOddGifFrame f = Frame(left, top, size, size, NoisyIndices(size, size, 16, seed));
    f.ControlExtension = true;
    f.Disposal = disposal;
    f.Delay = 3;
    f.Transparent = transparent;
    f.TransparentIndex = 0;
    return f;
  };
  TOddGifImage image = Picture(12, 12, {frame(0, 0, 12, seed, dmBackground, true), frame(2, 2, 6, seed + 1, dmNone, false),
                                        frame(3, 3, 8, seed + 2, dmPrevious, true)});
  image.LoopCount = 0;
  return LoadGif(WriteGif(image));
}

TEST(ScrollRepaintTest, ScrollingShowsWhatAFullRepaintShows) {
  // A page of animated hot pictures and lines of text, its frames changing
  // on their timer between the moves, scrolled by the wheel and by keys: after every move
  // the window shows the surface, and the surface holds what painting the
  // whole page at that position gives. Once with every picture another, once
  // with one picture throughout, whose animators share the frames they
  // compose, pictures coming into view mid-animation among them.
  for (const bool repeated : {false, true}) {
    SCOPED_TRACE(repeated ? "one picture throughout" : "every picture another");
    TForm form;
    form.SetBounds(0, 0, 300, 200);
    TRVStyle style;
    style.Color = clYellow;
    TRichView rv(&form);
    MakePlain(rv, style);
    rv.SetAnimationMode(rvaniOnFormat);
    for (int i = 0; i < 120; ++i) {
      if (i % 20 == 0) rv.AddNL(u"line " + Utf8ToUtf16(std::to_string(i)), 0, 0);
      rv.AddHotPicture({}, ComposedGif(repeated ? 7u : static_cast<unsigned>(i)), -1, rvvaBaseline);
    }
    rv.Format();
    form.ShowOffScreen();
    Application().ProcessMessages();
    rv.SetFocus();
    Application().ProcessMessages();
    ASSERT_EQ(CompareBitmaps(WindowPixels(rv), rv.Surface()), "") << "the window before the moves";

    const struct Move {
      const char* name;
      std::function<void()> move;
    } moves[] = {
        {"wheel down", [&] { SendWheel(rv, -120, 50, 50); }},
        {"wheel down again", [&] { SendWheel(rv, -120, 50, 50); }},
        {"key down", [&] { SendKey(rv, VK_DOWN); }},
        {"page down", [&] { SendKey(rv, VK_NEXT); }},
        {"wheel up", [&] { SendWheel(rv, 120, 50, 50); }},
        {"key up", [&] { SendKey(rv, VK_UP); }},
        {"end", [&] { SendKey(rv, VK_END); }},
        {"page up", [&] { SendKey(rv, VK_PRIOR); }},
    };
    for (const Move& m : moves) {
      SCOPED_TRACE(m.name);
      const int before = rv.VPos();
      m.move();
      // The animation's own timer, a frame's time or two: its ticks reach the
      // window as they do in use.
      Application().RunFor(45);
      EXPECT_NE(rv.VPos(), before);
      const TBitmap scrolled = rv.Surface();
      EXPECT_EQ(CompareBitmaps(WindowPixels(rv), scrolled), "") << "the window against the surface";
      rv.Invalidate();
      rv.Update();
      EXPECT_EQ(CompareBitmaps(rv.Surface(), scrolled), "") << "a full repaint against the scrolled surface";
    }
  }
}

TEST(ScrollRepaintTest, AParagraphsBackgroundShowsInABandUncoveredInItsMiddle) {
  // Three long paragraphs of pictures, the middle one with a background and
  // a border, the others with neither: scrolled a line at a time, the bands
  // each scroll uncovers (in the middle of a paragraph, its start far above)
  // show what a full repaint shows.
  TForm form;
  form.SetBounds(0, 0, 300, 200);
  TRVStyle style;
  style.Color = clYellow;
  style.ParaStyles.Add();
  style.ParaStyles[1].Background.Color = clAqua;
  style.ParaStyles[1].Border.Style = rvbSingle;
  style.ParaStyles[1].Border.Color = clRed;
  TRichView rv(&form);
  MakePlain(rv, style);
  for (int para = 0; para < 3; ++para) {
    for (int i = 0; i < 60; ++i) {
      rv.AddPictureEx({}, StripedPicture(20, 20), i == 0 ? (para == 1 ? 1 : 0) : -1, rvvaBaseline);
    }
  }
  rv.Format();
  form.ShowOffScreen();
  Application().ProcessMessages();
  int moves = 0;
  while (rv.VPos() < rv.YSize() - rv.VPage() && moves < 60) {
    SCOPED_TRACE("at unit " + std::to_string(rv.VPos()));
    SendWheel(rv, -120, 50, 50);
    Application().ProcessMessages();
    ++moves;
    const TBitmap scrolled = rv.Surface();
    rv.Invalidate();
    rv.Update();
    ASSERT_EQ(CompareBitmaps(rv.Surface(), scrolled), "") << "a full repaint against the scrolled surface";
  }
  EXPECT_GT(moves, 5);
}

}  // namespace
}  // namespace quorix::test
