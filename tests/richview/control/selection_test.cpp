// Selecting in the control: the calls, the pointer's gestures by characters,
// words and paragraphs, the selection kept through re-wrapping, copying in
// several formats at once, finding text, and where the selection is painted
// in right-to-left and mixed lines.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "platform/clipboard.h"
#include "platform/streams.h"
#include "platform/testing/clock.h"
#include "platform/testing/input.h"
#include "richview/formats/html_writer.h"
#include "richview/formats/rtf_reader.h"
#include "richview/formats/rtf_writer.h"
#include "richview/layout/character_hit.h"
#include "tests/richview/control/rich_view_fixture.h"
#include "tests/support/fixed_metrics_canvas.h"

namespace quorix::test {
namespace {

class TSelectingRichView : public TRichView {
 public:
  using TRichView::TRichView;
  void TickScrollTimer() { Timer(kRVScrollTimer); }
};

// Measured on a canvas of fixed metrics: every character 8 pixels wide,
// every line 13 pixels tall, no margins, so a character boundary b of line l
// is at (8 b, 13 l).
//   item 0, line 0: "alpha beta gamma"
//   item 1, line 1: "delta epsilon"   item 2 goes on in text style 2: " zeta"
//   item 3, line 2: a 20 x 20 hot picture
class SelectionTest : public ::testing::Test {
 protected:
  SelectionTest() {
    form.SetBounds(0, 0, 400, 300);
    rv = std::make_unique<TSelectingRichView>(&form);
    MakePlain(*rv, style);
    rv->OnGetFormatCanvas = [this](TCustomRichView*, TCanvas*& Canvas) { Canvas = &canvas; };
    rv->OnSelect = [this](TCustomRichView*) { ++selects; };
    rv->AddNL(u"alpha beta gamma", 0, 0);
    rv->AddNL(u"delta epsilon", 0, 0);
    rv->AddNL(u" zeta", 2, -1);
    rv->AddHotPicture("hot", StripedPicture(20, 20), 0, rvvaBaseline);
    rv->Format();
    form.Show();
    Application().ProcessMessages();
  }
  ~SelectionTest() override { rv.reset(); }

  static int X(int boundary) { return 8 * boundary + 1; }
  static int Y(int line) { return 13 * line + 5; }
  void Drag(int x1, int y1, int x2, int y2) {
    SendMousePress(*rv, mbLeft, x1, y1);
    SendMouseMove(*rv, x2, y2, {ssLeft});
    SendMouseRelease(*rv, mbLeft, x2, y2);
  }
  std::string Selected() const { return Utf16ToUtf8(rv->GetSelText()); }

  TForm form;
  TRVStyle style;
  TFixedMetricsCanvas canvas;
  std::unique_ptr<TSelectingRichView> rv;
  int selects = 0;
};

TEST_F(SelectionTest, BoundsSetReadAndTheirText) {
  EXPECT_FALSE(rv->SelectionExists());
  rv->SetSelectionBounds(1, 3, 0, 7);  // backwards: from "de|lta" up to "alpha |beta"
  EXPECT_TRUE(rv->SelectionExists());
  EXPECT_EQ(selects, 1);
  int a, b, c, d;
  rv->GetSelectionBounds(a, b, c, d, false);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{1, 3, 0, 7}));
  rv->GetSelectionBounds(a, b, c, d, true);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{0, 7, 1, 3}));
  EXPECT_EQ(Selected(), "beta gamma\nde");

  struct Case {
    int From, FromOffs, To, ToOffs;
    const char* Text;
  };
  for (const Case k : {Case{0, 17, 1, 1, "\n"}, Case{1, 7, 2, 6, "epsilon zeta"}, Case{2, 2, 3, 0, "zeta"},
                       Case{0, 1, 0, 1, ""}, Case{0, 99, 0, -5, "alpha beta gamma"}}) {
    rv->SetSelectionBounds(k.From, k.FromOffs, k.To, k.ToOffs);
    EXPECT_EQ(Selected(), k.Text) << k.From << ":" << k.FromOffs << " - " << k.To << ":" << k.ToOffs;
  }
  rv->SelectAll();
  EXPECT_EQ(Selected(), "alpha beta gamma\ndelta epsilon zeta\n");
  selects = 0;
  rv->SelectAll();
  EXPECT_EQ(selects, 0) << "no change, no event";
  rv->Deselect();
  EXPECT_FALSE(rv->SelectionExists());
  EXPECT_EQ(selects, 1);
  rv->SelectAll();
  rv->Clear();
  EXPECT_FALSE(rv->SelectionExists());
  rv->GetSelectionBounds(a, b, c, d, true);
  EXPECT_EQ(a, -1);
}

TEST_F(SelectionTest, DraggingSelectsByTheStyleSheetsMode) {
  struct Case {
    TRVSelectionMode Mode;
    int X1, Y1, X2, Y2;
    const char* Text;
  };
  for (const Case k : {
           Case{rvsmChar, X(6), Y(0), X(10), Y(0), "beta"},
           Case{rvsmChar, X(8), Y(0), X(2), Y(1), "ta gamma\nde"},
           // Inside the word it began in, characters; out of it, whole words.
           Case{rvsmWord, X(7), Y(0), X(9), Y(0), "et"},
           Case{rvsmWord, X(7), Y(0), X(13), Y(0), "beta gamma"},
           Case{rvsmWord, X(8), Y(0), X(2), Y(0), "alpha beta"},
           Case{rvsmWord, X(8), Y(0), X(2), Y(1), "beta gamma\ndelta"},
           // Across the styles of one paragraph the word is the item's.
           Case{rvsmWord, X(2), Y(1), X(16), Y(1), "delta epsilon zeta"},
           Case{rvsmParagraph, X(2), Y(0), X(4), Y(0), "ph"},
           Case{rvsmParagraph, X(2), Y(0), X(4), Y(1), "alpha beta gamma\ndelta epsilon zeta"},
           // Beyond the end of a line: its end.
           Case{rvsmChar, X(11), Y(0), 199, Y(0), "gamma"},
       }) {
    style.SelectionMode = k.Mode;
    Drag(k.X1, k.Y1, k.X2, k.Y2);
    EXPECT_EQ(Selected(), k.Text) << k.Mode << ": " << k.X1 << "," << k.Y1 << " - " << k.X2 << "," << k.Y2;
  }
}

TEST_F(SelectionTest, DoubleClickAWordTripleClickTheParagraphShiftClickExtends) {
  ScopedManualClock clock;
  SendMousePress(*rv, mbLeft, X(8), Y(0));
  SendMouseRelease(*rv, mbLeft, X(8), Y(0));
  SendMouseDoublePress(*rv, mbLeft, X(8), Y(0));
  SendMouseRelease(*rv, mbLeft, X(8), Y(0));
  EXPECT_EQ(Selected(), "beta");
  clock.Advance(100);
  SendMousePress(*rv, mbLeft, X(8), Y(0));
  SendMouseRelease(*rv, mbLeft, X(8), Y(0));
  EXPECT_EQ(Selected(), "alpha beta gamma");
  // A double click elsewhere: the word there.
  SendMouseDoublePress(*rv, mbLeft, X(2), Y(1));
  SendMouseRelease(*rv, mbLeft, X(2), Y(1));
  EXPECT_EQ(Selected(), "delta");
  clock.Advance(DoubleClickTime() + 1);
  SendMousePress(*rv, mbLeft, X(2), Y(1));
  SendMouseRelease(*rv, mbLeft, X(2), Y(1));
  EXPECT_FALSE(rv->SelectionExists());

  // Shift+click moves the end, the start stays where the click put it.
  SendMousePress(*rv, mbLeft, X(6), Y(0));
  SendMouseRelease(*rv, mbLeft, X(6), Y(0));
  SendMousePress(*rv, mbLeft, X(10), Y(0), {ssShift});
  SendMouseRelease(*rv, mbLeft, X(10), Y(0));
  EXPECT_EQ(Selected(), "beta");
  SendMousePress(*rv, mbLeft, X(5), Y(1), {ssShift});
  SendMouseRelease(*rv, mbLeft, X(5), Y(1));
  EXPECT_EQ(Selected(), "beta gamma\ndelta");
  SendMousePress(*rv, mbLeft, X(1), Y(0), {ssShift});
  SendMouseRelease(*rv, mbLeft, X(1), Y(0));
  EXPECT_EQ(Selected(), "lpha ");
}

TEST_F(SelectionTest, APressOnAHotItemIsAJumpAndNoSelection) {
  std::vector<int> jumps;
  rv->OnJump = [&](TCustomRichView*, int id) { jumps.push_back(id); };
  Drag(10, 13 * 2 + 10, 10, 13 * 2 + 10);
  EXPECT_EQ(jumps, std::vector<int>{0});
  EXPECT_FALSE(rv->SelectionExists());
  EXPECT_EQ(selects, 0);
  // Without the option nothing is selected at all.
  rv->SetOptions(rv->Options() - rvoAllowSelection);
  Drag(X(6), Y(0), X(10), Y(0));
  EXPECT_FALSE(rv->SelectionExists());
}

TEST_F(SelectionTest, KeptAcrossAResizeThatReWrapsTheLines) {
  rv->SetSelectionBounds(0, 12, 1, 3);  // "gamma\nde"
  const TRect before = rv->RVData().PositionRect({0, 13});
  rv->SetBounds(0, 0, 60, 100);  // a few characters a line: "gamma" moves down
  Application().ProcessMessages();
  EXPECT_GT(rv->RVData().PositionRect({0, 13}).Top, before.Top);
  EXPECT_EQ(Selected(), "gamma\nde");
  // The pointer now finds "gamma" at the start of its own line.
  const int line = rv->RVData().PositionRect({0, 13}).Top / 13;
  Drag(X(0), Y(line), X(5), Y(line));
  EXPECT_EQ(Selected(), "gamma");
}

TEST_F(SelectionTest, ADraggedPointerBelowTheWindowScrollsAndSelects) {
  ScopedManualClock clock;
  rv->Clear();
  for (int i = 0; i < 40; ++i) rv->AddNL(U("line " + std::to_string(i)), 0, 0);
  rv->Format();
  SendMousePress(*rv, mbLeft, X(0), Y(0));
  ASSERT_TRUE(rv->TimerActive(kRVScrollTimer));
  // Far below: ten units a tick; just below: one. The pointer rests there
  // (a tick replays the pointer only inside the window).
  SendMouseMove(*rv, X(2), 130, {ssLeft});
  PlacePointer(*rv, X(2), 130);
  int last = -1;
  for (int tick = 0; tick < 3; ++tick) {
    const int vpos = rv->VPos();
    clock.Advance(100);
    rv->TickScrollTimer();
    EXPECT_EQ(rv->VPos(), vpos + 10);
    int a, b, c, d;
    rv->GetSelectionBounds(a, b, c, d, true);
    EXPECT_EQ(c, (rv->RVData().GetVOffs() + 130) / 13) << "the line under the pointer";
    EXPECT_GT(c, last);
    last = c;
  }
  SendMouseMove(*rv, X(2), 110, {ssLeft});
  PlacePointer(*rv, X(2), 110);
  const int vpos = rv->VPos();
  rv->TickScrollTimer();
  EXPECT_EQ(rv->VPos(), vpos + 1);
  SendMouseRelease(*rv, mbLeft, X(2), 110);
  EXPECT_FALSE(rv->TimerActive(kRVScrollTimer));
  EXPECT_TRUE(Selected().starts_with("line 0\nline 1\n"));
}

TEST_F(SelectionTest, SelectedTextAndPicturesInTheFocusedOrUnfocusedColours) {
  style.SelColor = RGB(255, 0, 0);
  style.SelTextColor = RGB(255, 255, 0);
  style.InactiveSelColor = RGB(0, 0, 255);
  style.InactiveSelTextColor = RGB(0, 255, 0);
  auto count = [this](TColor color) {
    const TBitmap& bitmap = rv->Surface();
    int n = 0;
    for (int y = 0; y < bitmap.GetHeight(); ++y)
      for (int x = 0; x < bitmap.GetWidth(); ++x) n += bitmap.Scanline(y)[x] == PixelFromColor(color);
    return n;
  };
  auto paint = [this] {
    rv->Invalidate();
    rv->Update();
  };
  // Another control on the form takes the focus away, so both states are
  // painted for real, not whichever one the window happens to be in.
  TButton other(&form);
  other.SetBounds(300, 0, 50, 20);
  struct State {
    TWinControl* Focus;
    bool Focused;
    TColor Back, Text;            // the selection's colours in this state
    TColor OtherBack, OtherText;  // and those of the other state
  };
  const State states[] = {
      {rv.get(), true, style.SelColor, style.SelTextColor, style.InactiveSelColor, style.InactiveSelTextColor},
      {&other, false, style.InactiveSelColor, style.InactiveSelTextColor, style.SelColor, style.SelTextColor},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.Focused ? "focused" : "unfocused");
    s.Focus->SetFocus();
    Application().ProcessMessages();
    ASSERT_EQ(rv->Focused(), s.Focused);
    rv->Deselect();
    paint();
    EXPECT_EQ(count(s.Back), 0);
    rv->SetSelectionBounds(0, 7, 1, 6);  // "beta gamma\ndelta"
    paint();
    EXPECT_GT(count(s.Back), 0);
    EXPECT_GT(count(s.Text), 0);
    EXPECT_EQ(count(s.OtherBack), 0);
    EXPECT_EQ(count(s.OtherText), 0);
    // A selected picture: its one-pixel frame drawn around the spacing, the
    // 20 x 20 picture plus one pixel on every side, so 22 x 22 less the
    // inside: 84 pixels, the frame alone. (Selected together with the text
    // of the line above, fewer of them count here: this fixture formats on
    // 13-pixel lines but paints with the real font, whose taller text
    // background already reaches the frame's top rows.)
    rv->SetSelectionBounds(3, 0, 3, 1);
    paint();
    EXPECT_EQ(count(s.Back), 84);
    const TBitmap& surface = rv->Surface();
    const TPixel frame = PixelFromColor(s.Back);
    for (const TPoint corner : {TPoint{0, 26}, TPoint{21, 26}, TPoint{0, 47}, TPoint{21, 47}})
      EXPECT_EQ(surface.Scanline(corner.Y)[corner.X], frame) << corner.X << "," << corner.Y;
    EXPECT_NE(surface.Scanline(27)[1], frame) << "the picture inside is its own";
    EXPECT_EQ(count(s.OtherBack), 0);
  }
}

TEST_F(SelectionTest, CopyPutsEveryFormatOnTheClipboardAtOnce) {
  rv->SetSelectionBounds(0, 7, 1, 6);  // "beta gamma\ndelta"
  SendKey(*rv, 'C', {ssCtrl});
  const std::vector<std::string> formats = ClipboardFormats();
  for (const char* type : {"text/plain", "text/html", "text/rtf", "application/rtf", "application/x-quorix-richdoc"})
    EXPECT_NE(std::find(formats.begin(), formats.end(), type), formats.end()) << type;
  EXPECT_EQ(Utf16ToUtf8(ClipboardText()), "beta gamma\ndelta");
  const std::string html = ClipboardData("text/html");
  EXPECT_NE(html.find(">beta gamma</span>"), std::string::npos) << html;
  EXPECT_NE(html.find(">delta</span>"), std::string::npos);
  EXPECT_EQ(html.find("alpha"), std::string::npos);

  // The component's own bytes read back as a document of the part.
  TRichView other(&form);
  TRVStyle otherStyle;
  MakePlain(other, otherStyle);
  TMemoryStream own(ClipboardData(RVDocumentMimeType));
  other.LoadFromStream(own);
  ASSERT_EQ(other.GetLineCount(), 2);
  EXPECT_EQ(other.GetItemText(0), u"beta gamma");
  EXPECT_EQ(other.GetItemText(1), u"delta");
  EXPECT_TRUE(other.IsParaStart(1));

  // So does the rich text, cut at the same characters.
  TRichView fromRtf(&form);
  TRVStyle rtfStyle;
  MakePlain(fromRtf, rtfStyle);
  const TRtfLoadResult loaded = LoadRtf(ClipboardData("text/rtf"), fromRtf.RVData());
  ASSERT_TRUE(loaded.Ok) << loaded.Error;
  EXPECT_EQ(ClipboardData("application/rtf"), ClipboardData("text/rtf"));
  ASSERT_EQ(fromRtf.GetLineCount(), 2);
  EXPECT_EQ(fromRtf.GetItemText(0), u"beta gamma");
  EXPECT_EQ(fromRtf.GetItemText(1), u"delta");
  EXPECT_TRUE(fromRtf.IsParaStart(1));

  // Ctrl+Insert copies too; a lone picture also goes as a picture.
  rv->SetSelectionBounds(3, 0, 3, 1);
  SendKey(*rv, VK_INSERT, {ssCtrl});
  TBitmap picture;
  ASSERT_TRUE(ClipboardImage(picture));
  EXPECT_EQ(picture.GetWidth(), 20);
  EXPECT_EQ(picture.GetHeight(), 20);
  EXPECT_NE(ClipboardData("text/html").find("src=\"data:image/png;base64,"), std::string::npos);
  EXPECT_NE(ClipboardData("text/rtf").find("{\\pict"), std::string::npos);
  // Ctrl+A selects everything.
  SendKey(*rv, 'A', {ssCtrl});
  EXPECT_EQ(Selected(), "alpha beta gamma\ndelta epsilon zeta\n");
}

// The page and the rich text are written only when a program asks for them,
// from the selection as it was copied: the same bytes as writing the range
// there and then, whatever the document became since.
TEST_F(SelectionTest, RichFormatsAreWrittenOnRequestFromTheSelectionAsCopied) {
  rv->SetSelectionBounds(0, 7, 3, 1);  // from "gamma" to past the picture
  const TRVItemRange range = rv->RVData().SelectionRange();
  THtmlSaveOptions options;
  options.InlinePictures = true;
  std::vector<THtmlPictureFile> files;
  const std::string html = WriteHtml(rv->RVData(), range, options, {}, files);
  const std::string rtf = WriteRtf(rv->RVData(), range);
  rv->Copy();
  rv->Clear();
  rv->AddNL(u"something else", 0, 0);
  rv->Format();
  EXPECT_EQ(ClipboardData("text/html"), html);
  EXPECT_EQ(ClipboardData("text/rtf"), rtf);
  EXPECT_EQ(ClipboardData("application/rtf"), rtf);
}

TEST_F(SelectionTest, FindsBothWaysByCaseAndWholeWordAcrossStyles) {
  rv->Clear();
  rv->AddNL(u"The quick brown fox", 0, 0);
  rv->AddNL(u"Привет МИР и мир", 0, 0);
  rv->AddNL(u"ΣΟΦΙΑ and ωμέγα", 0, 0);
  rv->AddNL(u"a sp", 0, 0);
  rv->AddNL(u"lit word", 1, -1);
  rv->Format();
  struct Step {
    const char16_t* Text;
    TRVSearchOptions Options;
    bool Found;
    const char* Selected;  // after the step
  };
  const TRVSearchOptions down{rvsroDown};
  const std::vector<Step> steps = {
      {u"QUICK", down, true, "quick"},
      {u"QUICK", down + rvsroMatchCase, false, "quick"},
      {u"row", down + rvsroWholeWord, false, "quick"},
      {u"row", down, true, "row"},
      {u"мир", down, true, "МИР"},
      {u"мир", down, true, "мир"},
      {u"мир", down, false, "мир"},
      {u"МИР", {}, true, "МИР"},
      {u"σοφια", {}, false, "МИР"},  // up from МИР: nothing before it
      {u"σοφια", down, true, "ΣΟΦΙΑ"},
      {u"ΩΜΈΓΑ", down, true, "ωμέγα"},
      {u"split", down + rvsroWholeWord, true, "split"},
      {u"the", {}, true, "The"},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(rv->SearchText(s.Text, s.Options), s.Found) << Utf16ToUtf8(s.Text);
    EXPECT_EQ(Selected(), s.Selected) << Utf16ToUtf8(s.Text);
  }
  // The split word runs from one item into the next.
  rv->Deselect();
  ASSERT_TRUE(rv->SearchText(u"split", down));
  int a, b, c, d;
  rv->GetSelectionBounds(a, b, c, d, true);
  EXPECT_EQ((std::vector<int>{a, b, c, d}), (std::vector<int>{3, 3, 4, 4}));
}

// A find bar goes round the document: from the caret at the very end (a
// click below the text), down finds the first "reader" by going on from
// the start, and says that it passed the end.
TEST_F(SelectionTest, SearchingAroundGoesOnFromTheOtherEndAndSaysSo) {
  rv->Clear();
  rv->AddNL(u"a reader reads", 0, 0);
  rv->AddNL(u"the second reader", 0, 0);
  rv->Format();
  rv->SetSelectionBounds(1, 18, 1, 18);
  struct Step {
    const char16_t* Text;
    TRVSearchOptions Options;
    TRVSearchResult Result;
    std::vector<int> Bounds;  // the selection after the step
  };
  const TRVSearchOptions down{rvsroDown};
  const std::vector<Step> steps = {
      {u"reader", down, rvsrFoundPastEnd, {0, 3, 0, 9}},
      {u"reader", down, rvsrFound, {1, 12, 1, 18}},
      {u"reader", down, rvsrFoundPastEnd, {0, 3, 0, 9}},
      {u"reader", {}, rvsrFoundPastEnd, {1, 12, 1, 18}},
      {u"reads", {}, rvsrFound, {0, 10, 0, 15}},
      {u"second", {}, rvsrFoundPastEnd, {1, 5, 1, 11}},
      {u"writer", down, rvsrNotFound, {1, 5, 1, 11}},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(rv->SearchTextAround(s.Text, s.Options), s.Result) << Utf16ToUtf8(s.Text);
    int a, b, c, d;
    rv->GetSelectionBounds(a, b, c, d, true);
    EXPECT_EQ((std::vector<int>{a, b, c, d}), s.Bounds) << Utf16ToUtf8(s.Text);
  }
}

TEST_F(SelectionTest, AMatchBelowTheWindowIsScrolledIntoView) {
  rv->Clear();
  for (int i = 0; i < 40; ++i) rv->AddNL(U("line " + std::to_string(i)), 0, 0);
  rv->Format();
  ASSERT_TRUE(rv->SearchText(u"line 30", {rvsroDown}));
  const TRect box = rv->RVData().PositionRect({30, 1});
  EXPECT_GE(box.Top, rv->RVData().GetVOffs());
  EXPECT_LE(box.Bottom, rv->RVData().GetVOffs() + rv->ClientHeight());
}

// A paragraph read right to left, measured and painted with the real fonts:
// the selection colour covers exactly the columns of the selected
// characters, wherever the line's reordering put them. The expected columns
// are those the canvas draws each character's glyphs in.
TEST(RightToLeftSelectionTest, TheSelectionColourCoversTheSelectedCharactersWhereTheyAreShown) {
  TForm form;
  form.SetBounds(0, 0, 400, 300);
  TRVStyle style;
  style.SelColor = RGB(255, 0, 0);
  style.SelTextColor = RGB(255, 255, 255);
  style.ParaStyles[0].BiDiMode = rvbdRightToLeft;
  auto rv = std::make_unique<TRichView>(&form);
  MakePlain(*rv, style);
  rv->SetBounds(0, 0, 300, 60);
  form.Show();
  Application().ProcessMessages();
  struct Case {
    const char* Name;
    const char16_t* Text;
    int From, To;  // the selected characters [From, To), 0-based
    int Pieces;    // the drawing items they show in
  };
  const Case cases[] = {
      {"Hebrew, the middle of a word", u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", 1, 3, 1},
      {"Hebrew, from its start across a space", u"\u05E9\u05DC\u05D5\u05DD \u05E2\u05D5\u05DC\u05DD", 0, 6, 1},
      {"Arabic, within a word", u"\u0645\u0631\u062D\u0628\u0627 \u0628\u0643\u0645", 7, 9, 1},
      // "ef" at the end of the Latin word and the Hebrew after it: two
      // pieces with the "d" between them on the screen.
      {"Latin inside Hebrew, across the change of direction",
       u"\u05D0\u05D1\u05D2 def \u05D4\u05D5\u05D6", 5, 10, 2},
      {"Latin inside Hebrew, the Latin word alone", u"\u05D0\u05D1\u05D2 def \u05D4\u05D5\u05D6", 4, 7, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    rv->Clear();
    rv->AddNL(c.Text, 0, 0);
    rv->Format();
    rv->SetSelectionBounds(0, c.From + 1, 0, c.To + 1);
    rv->Invalidate();
    rv->Update();
    // The columns each selected character takes, where its drawing item's
    // glyphs for it are drawn.
    TCustomRVFormattedData& data = rv->RVData();
    std::vector<bool> expected(static_cast<std::size_t>(rv->ClientWidth()), false);
    int pieces = 0;
    int top = INT_MAX;
    int bottom = 0;
    for (int k = 0; k < data.DrawItems.Count(); ++k) {
      const TRVDrawLineInfo& d = *data.DrawItems[k];
      top = std::min(top, d.Top);
      bottom = std::max(bottom, d.Top + d.Height);
      const TRVDrawnPiece piece = RV_DrawnPiece(data, k);
      ASSERT_NE(piece.Canvas, nullptr);
      bool any = false;
      for (int i = 0; i < d.Length; ++i) {
        const int ch = d.Offs - 1 + i;
        if (ch < c.From || ch >= c.To) continue;
        any = true;
        std::vector<TTextSpan> spans;
        piece.Canvas->TextSpans(piece.Text, piece.Prefix + i, piece.Prefix + i + 1, spans);
        for (const TTextSpan& span : spans)
          for (int x = piece.Left + span.Left; x < piece.Left + span.Right; ++x) expected[static_cast<std::size_t>(x)] = true;
      }
      pieces += any;
    }
    EXPECT_EQ(pieces, c.Pieces);
    // A column counts as selected when any pixel of the line there has the
    // selection's colour (the text on it has another).
    const TBitmap& surface = rv->Surface();
    std::string want;
    std::string got;
    for (int x = 0; x < rv->ClientWidth(); ++x) {
      bool selected = false;
      for (int y = top; y < bottom; ++y) selected |= surface.Scanline(y)[x] == PixelFromColor(style.SelColor);
      want += expected[static_cast<std::size_t>(x)] ? '#' : '.';
      got += selected ? '#' : '.';
    }
    EXPECT_EQ(got, want);
    // Each piece is a stretch of its own on the screen.
    int stretches = 0;
    for (std::size_t x = 0; x < want.size(); ++x) stretches += want[x] == '#' && (x == 0 || want[x - 1] == '.');
    EXPECT_EQ(stretches, c.Pieces);
  }
}


// Selection drawn as whole lines: the background under a selected part
// reaches from the top of its line to its bottom, however tall the part
// itself is; drawn by items, it is only as tall as the part.
TEST(LineSelectionStyleTest, TheSelectionIsALineTallBandUnderEachSelectedPart) {
  TForm form;
  form.SetBounds(0, 0, 400, 300);
  TRVStyle style;
  style.SelColor = RGB(255, 0, 0);
  auto rv = std::make_unique<TRichView>(&form);
  MakePlain(*rv, style);
  rv->SetBounds(0, 0, 300, 100);
  // "ab", a picture taller than the text, "ef", all on one line.
  rv->AddNL(u"ab", 0, 0);
  rv->AddPictureEx("", StripedPicture(20, 40), -1, rvvaBaseline);
  rv->AddNL(u"ef", 0, -1);
  rv->Format();
  form.Show();
  Application().ProcessMessages();
  rv->SetSelectionBounds(0, 1, 1, 1);  // "ab" and the picture
  const TRVDrawLines& items = rv->RVData().DrawItems;
  ASSERT_EQ(items.Count(), 3);
  ASSERT_EQ(items[2]->FromNewLine, 0);
  int top = INT_MAX;
  int bottom = INT_MIN;
  for (int k = 0; k < items.Count(); ++k) {
    top = std::min(top, items[k]->Top);
    bottom = std::max(bottom, items[k]->Top + items[k]->Height);
  }
  const TRVDrawLineInfo& text = *items[0];
  const TRVDrawLineInfo& picture = *items[1];
  const TRVDrawLineInfo& after = *items[2];
  ASSERT_GT(text.Top, top) << "the text is lower than the line's top";
  ASSERT_GT(bottom, picture.Top + picture.Height) << "the line reaches below the picture";
  for (const TRVSelectionStyle selectionStyle : {rvssItems, rvssLines}) {
    SCOPED_TRACE(selectionStyle == rvssLines ? "lines" : "items");
    style.SelectionStyle = selectionStyle;
    rv->Invalidate();
    rv->Update();
    const TBitmap& surface = rv->Surface();
    auto selected = [&](int x, int y) { return surface.Scanline(y)[x] == PixelFromColor(style.SelColor); };
    const bool lines = selectionStyle == rvssLines;
    // Above the text, the line's top row; below the picture, its bottom row.
    EXPECT_EQ(selected(text.Left + 1, top), lines);
    EXPECT_EQ(selected(text.Left + text.Width - 2, text.Top - 1), lines);
    EXPECT_EQ(selected(picture.Left + picture.Width / 2, bottom - 1), lines);
    // The text's own rows are selected either way; the unselected text
    // after the picture never is.
    EXPECT_TRUE(selected(text.Left, text.Top));
    EXPECT_FALSE(selected(after.Left + 1, top));
    EXPECT_FALSE(selected(after.Left + 1, bottom - 1));
    // Part of a piece: the band only over the selected characters.
    rv->SetSelectionBounds(0, 2, 1, 1);  // "b" and the picture
    rv->Invalidate();
    rv->Update();
    EXPECT_FALSE(selected(text.Left + 1, top));
    EXPECT_EQ(selected(text.Left + text.Width - 2, top), lines);
    rv->SetSelectionBounds(0, 1, 1, 1);
  }
}

}  // namespace
}  // namespace quorix::test
