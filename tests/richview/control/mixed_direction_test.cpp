// Lines that mix right-to-left and left-to-right text, measured and drawn
// with the real fonts: a point finds the character drawn under it, the caret
// stands beside a character next to its position, and a selection is painted
// over the columns its characters are drawn in, as the whole line's shaped
// text. Where each character is drawn comes from the canvas's glyphs.

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/testing/input.h"
#include "richview/control/rich_view_edit.h"
#include "richview/layout/character_hit.h"
#include "tests/richview/control/rich_view_fixture.h"

namespace quorix::test {
namespace {

struct Line {
  const char* Name;
  TRVBiDiMode Mode;  // of the paragraph
  const char16_t* Text;
};

// Arabic in Latin, Latin in Arabic, and numbers of both kinds.
const Line kLines[] = {
    {"Arabic in Latin, no reading order", rvbdUnspecified, u"ab \u0645\u0631\u062D\u0628\u0627 Zcd"},
    {"Arabic in Latin, left to right", rvbdLeftToRight, u"ab \u0645\u0631\u062D\u0628\u0627 Zcd"},
    {"Latin in Arabic, right to left", rvbdRightToLeft, u"\u0645\u0631\u062D\u0628\u0627 abc \u0639\u0627\u0644\u0645"},
    {"numbers in Arabic", rvbdRightToLeft, u"\u0633\u0639\u0631 123 \u0648 \u0664\u0665\u0666 \u0641\u0642\u0637"},
    {"Arabic digits in Latin, no reading order", rvbdUnspecified, u"ab \u0661\u0662\u0663 \u0645\u0646 cd"},
};

class MixedDirectionTest : public ::testing::Test {
 protected:
  MixedDirectionTest() {
    form.SetBounds(0, 0, 400, 300);
    style.SelColor = RGB(255, 0, 0);
    style.SelTextColor = RGB(255, 255, 255);
    for (int i = 0; i < style.TextStyles.Count(); ++i) style.TextStyles[i].Unicode = true;
    Make<TRichViewEdit>();
  }
  ~MixedDirectionTest() override { rv.reset(); }

  // The control the test shows its lines in: the editor, or the reader.
  template <class TView>
  void Make() {
    rv.reset();
    rv = std::make_unique<TView>(&form);
    MakePlain(*rv, style);
    rv->SetBounds(0, 0, 360, 60);
    form.Show();
    Application().ProcessMessages();
  }
  TRichViewEdit& Editor() { return static_cast<TRichViewEdit&>(*rv); }

  void Show(const Line& line) {
    style.ParaStyles[0].BiDiMode = line.Mode;
    rv->Clear();
    rv->AddNL(line.Text, 0, 0);
    rv->Format();
    rv->SetFocus();
    Application().ProcessMessages();
    FindColumns();
  }

  // The columns each character of the one-line paragraph is drawn in, from
  // its drawing item's glyphs; and the line's top and bottom.
  void FindColumns() {
    TCustomRVFormattedData& data = rv->RVData();
    columns.assign(rv->GetItemTextW(0).size(), TTextSpan{});
    top = INT_MAX;
    bottom = 0;
    for (int k = 0; k < data.DrawItems.Count(); ++k) {
      const TRVDrawLineInfo& d = *data.DrawItems[k];
      top = std::min(top, d.Top);
      bottom = std::max(bottom, d.Top + d.Height);
      const TRVDrawnPiece piece = RV_DrawnPiece(data, k);
      ASSERT_NE(piece.Canvas, nullptr);
      for (int i = 0; i < piece.Length; ++i) {
        std::vector<TTextSpan> spans;
        piece.Canvas->TextSpans(piece.Text, piece.Prefix + i, piece.Prefix + i + 1, spans);
        ASSERT_EQ(spans.size(), 1u) << "character " << d.Offs - 1 + i;
        columns[static_cast<std::size_t>(d.Offs - 1 + i)] = {piece.Left + spans[0].Left, piece.Left + spans[0].Right};
      }
    }
  }
  int Middle() const { return (top + bottom) / 2; }

  // One character per column: '#' where any pixel of the line is Pixel,
  // '.' elsewhere; or, with Ink, '#' where any pixel is other than Pixel.
  std::string Columns(TPixel Pixel, bool Ink = false) const {
    const TBitmap& surface = rv->Surface();
    std::string row;
    for (int x = 0; x < rv->ClientWidth(); ++x) {
      bool found = false;
      for (int y = top; y < bottom; ++y) {
        const bool same = surface.Scanline(y)[x] == Pixel;
        found |= Ink ? !same : same;
      }
      row += found ? '#' : '.';
    }
    return row;
  }
  void Paint() {
    rv->Invalidate();
    rv->Update();
  }

  TForm form;
  TRVStyle style;
  std::unique_ptr<TRichView> rv;
  std::vector<TTextSpan> columns;  // by logical character
  int top = 0;
  int bottom = 0;
};

TEST_F(MixedDirectionTest, APointFindsThePositionBesideTheCharacterDrawnThere) {
  for (const Line& line : kLines) {
    SCOPED_TRACE(line.Name);
    Show(line);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const TTextSpan c = columns[i];
      // A narrower one cannot be halved in whole columns.
      if (c.Right - c.Left < 4) continue;
      // Near either edge of the character (a column inside it, its edges
      // being rounded): the position before it on the one side, after it
      // on the other, whichever way it reads.
      const int left = rv->RVData().PositionAt(c.Left + 1, Middle()).Offs - 1;
      const int right = rv->RVData().PositionAt(c.Right - 1, Middle()).Offs - 1;
      EXPECT_EQ(std::min(left, right), static_cast<int>(i)) << "character " << i;
      EXPECT_EQ(std::max(left, right), static_cast<int>(i) + 1) << "character " << i;
      EXPECT_EQ(RV_FindCharacterAt(rv->RVData(), (c.Left + c.Right) / 2, Middle()).Offs, static_cast<int>(i));
    }
  }
}

TEST_F(MixedDirectionTest, TheCaretStandsAtAnEdgeOfACharacterNextToItsPosition) {
  for (const Line& line : kLines) {
    SCOPED_TRACE(line.Name);
    Show(line);
    const int count = static_cast<int>(columns.size());
    for (int p = 0; p <= count; ++p) {
      Editor().SetCaretPos({0, p + 1});
      const int x = Editor().CaretRect().Left;
      bool beside = false;
      for (int i : {p - 1, p}) {
        if (i < 0 || i >= count) continue;
        const TTextSpan c = columns[static_cast<std::size_t>(i)];
        beside |= std::abs(x - c.Left) <= 1 || std::abs(x - c.Right) <= 1;
      }
      EXPECT_TRUE(beside) << "position " << p << " drawn at " << x;
    }
  }
}

// One position where runs of two directions meet has two places on the
// screen; the caret takes the one beside the run of the paragraph's own
// direction, where typed text of that direction appears.
TEST_F(MixedDirectionTest, WhereDirectionsMeetTheCaretStandsBesideTheParagraphsOwnRun) {
  struct Case {
    int Line;
    int Position;
    int Character;  // the character it stands beside
    bool RightEdge;  // on that character's right edge
  };
  const Case cases[] = {
      {1, 3, 2, true},   // "ab |..." : right of the space, left of the Arabic word
      {1, 8, 8, false},  // "...| Zcd": left of the space, right of the Arabic word
      {2, 6, 5, false},  // "... |abc": left of the space, right of "abc"
      {2, 9, 9, true},   // "abc| ...": right of the space, left of "abc"
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(kLines[c.Line].Name) + ", position " + std::to_string(c.Position));
    Show(kLines[c.Line]);
    Editor().SetCaretPos({0, c.Position + 1});
    const TTextSpan beside = columns[static_cast<std::size_t>(c.Character)];
    EXPECT_NEAR(Editor().CaretRect().Left, c.RightEdge ? beside.Right : beside.Left, 1);
  }
}

TEST_F(MixedDirectionTest, TheCaretAndTypingMeetBetweenLatinLettersAfterArabic) {
  // End, Left, Left: before "c", drawn there, and what is typed goes there.
  for (const Line& line : {kLines[0], kLines[1]}) {
    SCOPED_TRACE(line.Name);
    Show(line);
    const int c = 10;
    SendKey(*rv, VK_END);
    SendKey(*rv, VK_LEFT);
    SendKey(*rv, VK_LEFT);
    EXPECT_EQ(Editor().CaretPos(), (TRVItemPos{0, c + 1}));
    EXPECT_NEAR(Editor().CaretRect().Left, columns[c].Left, 1);
    // A click between "Z" and "c" finds the same position.
    SendMousePress(*rv, mbLeft, columns[c].Left + 1, Middle());
    SendMouseRelease(*rv, mbLeft, columns[c].Left + 1, Middle());
    EXPECT_EQ(Editor().CaretPos(), (TRVItemPos{0, c + 1}));
    SendText(*rv, u"X");
    EXPECT_EQ(Utf16ToUtf8(rv->GetItemTextW(0)), "ab \u0645\u0631\u062D\u0628\u0627 ZXcd");
  }
}

TEST_F(MixedDirectionTest, ASelectionIsTheLinesShapedTextOverItsCharactersColumns) {
  struct Case {
    int Line;
    int From, To;  // selected characters [From, To)
  };
  const Case cases[] = {
      {0, 4, 6},   // Arabic letters inside the word
      {0, 1, 5},   // from Latin into Arabic
      {1, 6, 10},  // from Arabic out into Latin
      {2, 3, 8},   // Arabic into Latin inside Arabic
      {3, 2, 9},   // Arabic across European digits
      {4, 1, 9},   // Latin, Arabic digits, Arabic
  };
  for (const Case& c : cases) {
    const Line& line = kLines[c.Line];
    SCOPED_TRACE(std::string(line.Name) + ", characters " + std::to_string(c.From) + " to " + std::to_string(c.To));
    Show(line);
    Paint();
    // The window's colour, below the line.
    const std::string unselectedInk = Columns(rv->Surface().Scanline(bottom + 4)[0], true);
    rv->SetSelectionBounds(0, c.From + 1, 0, c.To + 1);
    Paint();
    std::string want(static_cast<std::size_t>(rv->ClientWidth()), '.');
    for (int i = c.From; i < c.To; ++i)
      for (int x = columns[static_cast<std::size_t>(i)].Left; x < columns[static_cast<std::size_t>(i)].Right; ++x)
        want[static_cast<std::size_t>(x)] = '#';
    const std::string selected = Columns(PixelFromColor(style.SelColor));
    EXPECT_EQ(selected, want);
    // Inside the selection the glyphs are those of the unselected line
    // (joined, in the line's order), in the selection's text colour.
    // Where anything other than the selection's colour is drawn over it.
    std::string selectedInk = Columns(PixelFromColor(style.SelColor), true);
    std::string wantInk = unselectedInk;
    for (std::size_t x = 0; x < want.size(); ++x) {
      if (want[x] == '.') selectedInk[x] = wantInk[x] = '.';
      // A column at the selection's edge may hold an antialiased glyph
      // edge in either colour.
      if (x > 0 && x + 1 < want.size() && (want[x - 1] != want[x] || want[x + 1] != want[x]))
        selectedInk[x] = wantInk[x] = '.';
    }
    EXPECT_EQ(selectedInk, wantInk);
  }
}

// The reader: a right-to-left paragraph of Arabic words.
TEST_F(MixedDirectionTest, ReaderWordsAreSelectedWhereTheyAreShown) {
  Make<TRichView>();
  const Line line{"Arabic words", rvbdRightToLeft,
                  u"\u0648\u0627\u062D\u062F \u0627\u062B\u0646\u0627\u0646 \u062B\u0644\u0627\u062B\u0629 "
                  u"\u0623\u0631\u0628\u0639\u0629"};
  Show(line);
  const std::u16string text = line.Text;
  std::vector<std::pair<int, int>> words;  // [start, end) of each word
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t end = std::min(text.find(u' ', i), text.size());
    words.emplace_back(static_cast<int>(i), static_cast<int>(end));
    i = end + 1;
  }
  auto middleOf = [&](int word) {
    const auto [from, to] = words[static_cast<std::size_t>(word)];
    const int i = (from + to) / 2;
    return (columns[static_cast<std::size_t>(i)].Left + columns[static_cast<std::size_t>(i)].Right) / 2;
  };
  auto wordText = [&](int word) {
    const auto [from, to] = words[static_cast<std::size_t>(word)];
    return Utf16ToUtf8(text.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
  };
  for (int word = 0; word < static_cast<int>(words.size()); ++word) {
    SendMouseDoublePress(*rv, mbLeft, middleOf(word), Middle());
    SendMouseRelease(*rv, mbLeft, middleOf(word), Middle());
    EXPECT_EQ(Utf16ToUtf8(rv->GetSelText()), wordText(word)) << "word " << word;
  }
  // A drag from inside the first word to inside the third holds the second.
  SendMousePress(*rv, mbLeft, middleOf(0), Middle());
  SendMouseMove(*rv, middleOf(2), Middle(), {ssLeft});
  SendMouseRelease(*rv, mbLeft, middleOf(2), Middle());
  const std::string selected = Utf16ToUtf8(rv->GetSelText());
  EXPECT_NE(selected.find(" " + wordText(1) + " "), std::string::npos) << selected;
}

}  // namespace
}  // namespace quorix::test
