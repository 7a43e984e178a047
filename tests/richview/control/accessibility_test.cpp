// What screen readers get from the rich view, read through the toolkit's
// accessibility interfaces as its AT-SPI bridge reads them: the document's
// text with its pictures as object characters, its links and pictures as
// parts, where each character is, text by character, word, line and
// paragraph, the caret and the selection both ways, the focus moving among
// links, and what the control announces; the editor as editable text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/testing/accessibility.h"
#include "platform/testing/keyboard.h"
#include "tests/richview/control/editor_fixture.h"
#include "tests/richview/control/rich_view_fixture.h"

namespace quorix::test {
namespace {

// Searches the whole list for one exact string, so a test can check that an event was raised
// without depending on the order or number of the other events.
bool Has(const std::vector<std::string>& events, const std::string& event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

// Integer midpoint of the rectangle, rounded toward zero; for Left 0 and Right 20 it gives x 10, a
// point inside any box at least two pixels wide.
TPoint Centre(const TRect& r) { return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2}; }

// Three paragraphs: text with a hot picture after it, jump text, a picture.
//   "Hello world" 0..10, the hot picture 11, line end 12,
//   "Go there" 13..20 (a jump), line end 21, the picture 22.
class AccessibilityTest : public RichViewFixture {
 protected:
  AccessibilityTest() {
    // Each item's hint is its text with a prefix, so the tests can tell that a link's accessible
    // name comes from the hint and not from the item text alone.
    rv->OnItemHint = [](TCustomRichView* sender, TCustomRVData*, int itemNo, UnicodeString& hint) {
      hint = u"hint:" + sender->GetItemText(itemNo);
    };
    rv->AddNL(u"Hello world", 0, 0);
    rv->AddHotPicture("smile", StripedPicture(20, 20), -1, rvvaBaseline);
    rv->AddNL(u"Go there", 4, 0);
    rv->AddPicture(StripedPicture(10, 10));
    // Formatting has to follow the adds, because part rectangles and character rectangles are read
    // from the draw items it builds.
    rv->Format();
  }
  // One object character stands for each picture and one line feed for each paragraph break, which
  // gives 23 characters at the offsets listed above.
  static constexpr char16_t kText[] = u"Hello world\uFFFC\nGo there\n\uFFFC";
};

TEST_F(AccessibilityTest, TheDocumentReadsAsTextWithLinksAndPicturesAsParts) {
  TAccessibleProbe probe(*rv);
  const TAccessibleView control = probe.Control();
  EXPECT_EQ(control.Role, "document");
  EXPECT_TRUE(control.ReadOnly);
  EXPECT_FALSE(control.Editable);
  ASSERT_TRUE(probe.HasText());
  EXPECT_EQ(probe.Text(), kText);
  // Only the hot picture, the jump text and the plain picture are parts; the plain text in item 0
  // is not.
  ASSERT_EQ(control.ChildCount, 3);

  const TAccessibleView hot = probe.Part(0);
  EXPECT_EQ(hot.Role, "link");
  EXPECT_EQ(hot.Name, u"hint:smile") << "a link reads as its hint";
  EXPECT_EQ(hot.Actions, (std::vector<std::string>{"jump", "SetFocus"}));
  ASSERT_EQ(hot.ChildCount, 1);
  const TAccessibleView picture = probe.PartPicture(0);
  EXPECT_EQ(picture.Role, "graphic");
  EXPECT_EQ(picture.Name, u"smile") << "the hot picture's own picture, by its name";

  const TAccessibleView jump = probe.Part(1);
  EXPECT_EQ(jump.Role, "link");
  EXPECT_EQ(jump.Name, u"hint:Go there");
  EXPECT_EQ(jump.ChildCount, 0);

  const TAccessibleView plain = probe.Part(2);
  EXPECT_EQ(plain.Role, "graphic");
  EXPECT_TRUE(plain.Actions.empty());

  // Each part is where the page shows its item, and is found there.
  for (int part = 0; part < 3; ++part) {
    SCOPED_TRACE(part);
    // Maps part index to item number: parts 0, 1 and 2 are items 1, 2 and 3, because item 0 has no
    // part.
    const int item = part == 0 ? 1 : part == 1 ? 2 : 3;
    // A part's box is expected to match its item's first draw item exactly.
    const TRVDrawLineInfo& d = *rv->RVData().DrawItems[rv->GetItem(item)->FirstDrawItemNo];
    EXPECT_EQ(probe.Part(part).Rect, Bounds(d.Left, d.Top, d.Width, d.Height));
    EXPECT_EQ(probe.PartAt(Centre(probe.Part(part).Rect)), part);
  }
  EXPECT_EQ(probe.CharacterRect(11), hot.Rect) << "an object character is its item's box";
}

TEST_F(AccessibilityTest, EachCharacterIsWhereTheLayoutPutsIt) {
  TAccessibleProbe probe(*rv);
  // Offsets 0 to 10 are the characters of "Hello world", all on the first line.
  for (int i = 0; i < 11; ++i) {
    SCOPED_TRACE(i);
    const TRect r = probe.CharacterRect(i);
    ASSERT_FALSE(r.IsEmpty());
    if (i > 0) {
      EXPECT_EQ(r.Left, probe.CharacterRect(i - 1).Right) << "characters follow each other";
    }
    EXPECT_EQ(probe.OffsetAtPoint(Centre(r)), i) << "and a reader finds each at its place";
  }
  // Offset 12 is the first line feed, and 23 is one past the last character of kText.
  EXPECT_TRUE(probe.CharacterRect(12).IsEmpty()) << "a line end is nowhere";
  EXPECT_TRUE(probe.CharacterRect(23).IsEmpty()) << "past the end";
  EXPECT_GT(probe.CharacterRect(13).Top, probe.CharacterRect(0).Top) << "the next paragraph is below";
  // A point lying below all of the formatted content maps to no offset, which is reported as -1.
  EXPECT_EQ(probe.OffsetAtPoint({199, 99}), -1) << "below the document";
}

TEST_F(AccessibilityTest, ReadersTakeTheTextByCharacterWordSentenceLineAndParagraph) {
  TAccessibleProbe probe(*rv);
  const UnicodeString text = kText;
  struct Case {
    const char* name;
    int offset;
    TAccessibleBoundary boundary;
    int at;  // the stretch's start; its end is next
    int next;
  };
  // The word stretches show that a space belongs to neither neighbour: offset 2 gives "Hello"
  // (0..5) and offset 6 gives "world" (6..11), while the space at 5 is a stretch of its own. A
  // line stretch includes the hot picture and the line feed.
  const Case cases[] = {
      {"a character", 2, abCharacter, 2, 3},
      {"a word", 2, abWord, 0, 5},
      {"the word after a space", 6, abWord, 6, 11},
      {"a line with its end", 3, abLine, 0, 13},
      {"the picture's line", 22, abLine, 22, 23},
      {"a paragraph with its end", 15, abParagraph, 13, 22},
      {"the last paragraph, from its end", 23, abParagraph, 22, 23},
      {"the whole text", 5, abWhole, 0, 23},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TAccessibleStretch s = probe.TextAt(c.offset, c.boundary);
    EXPECT_EQ(s.Start, c.at);
    EXPECT_EQ(s.End, c.next);
    // Every stretch must be the matching slice of kText; for example 13..22 gives "Go there\n".
    EXPECT_EQ(s.Text, text.substr(static_cast<std::size_t>(c.at), static_cast<std::size_t>(c.next - c.at)));
  }
  EXPECT_EQ(probe.TextBefore(7, abWord).Text, u" ");
  // The word after "Hello" is the single space at offset 5.
  EXPECT_EQ(probe.TextAfter(2, abWord).Start, 5);
  EXPECT_EQ(probe.TextAfter(3, abLine).Text, u"Go there\n");
  EXPECT_EQ(probe.TextBefore(3, abLine).Start, -1) << "nothing before the first line";
  EXPECT_EQ(probe.TextAfter(22, abParagraph).Start, -1) << "nothing after the last paragraph";
}

TEST_F(AccessibilityTest, TheSelectionAndTheCaretGoBothWays) {
  TAccessibleProbe probe(*rv);
  EXPECT_TRUE(probe.Selections().empty());
  // From before "world" to after "Go".
  rv->SetSelectionBounds(0, 7, 2, 3);
  ASSERT_EQ(probe.Selections().size(), 1u);
  EXPECT_EQ(probe.Selections().front(), (TAccessibleRange{6, 15}));
  EXPECT_EQ(probe.CaretOffset(), 15) << "the caret is the selection's end";
  EXPECT_TRUE(Has(probe.Events(), "selection 6 15"));
  EXPECT_TRUE(Has(probe.Events(), "caret 15"));

  // Going the other way, text offsets 1..4 come back as item 0 offsets 2..5, which covers "ell".
  probe.SetSelection(1, 4);
  int startItem = 0, startOffs = 0, endItem = 0, endOffs = 0;
  rv->GetSelectionBounds(startItem, startOffs, endItem, endOffs, true);
  EXPECT_EQ(std::vector<int>({startItem, startOffs, endItem, endOffs}), std::vector<int>({0, 2, 0, 5}));
  EXPECT_EQ(rv->GetSelText(), u"ell");
}

TEST_F(AccessibilityTest, KeysMoveTheFocusFromLinkToLinkAndReadersHearIt) {
  // Reformatting after the setting is changed keeps the layout in step with it before the form is
  // activated.
  rv->ArrowKeysMoveFocus = true;
  rv->Format();
  ASSERT_TRUE(ActivateForm(form));
  rv->SetFocus();
  Application().ProcessMessages();
  TAccessibleProbe probe(*rv);
  EXPECT_EQ(probe.FocusedPart(), 0);
  // With the focus on the hot picture, the caret sits on that picture's object character at offset
  // 11.
  EXPECT_EQ(probe.CaretOffset(), 11) << "a page of links reads from the focused one";
  // The right arrow moves the focus to the next link, item 2, whose text starts at offset 13.
  ASSERT_TRUE(TypeKey(VK_RIGHT));
  EXPECT_EQ(rv->FocusedItem(), 2);
  EXPECT_TRUE(Has(probe.Events(), "focus link hint:Go there"));
  EXPECT_TRUE(Has(probe.Events(), "caret 13"));
  EXPECT_EQ(probe.FocusedPart(), 1);
  EXPECT_TRUE(probe.Part(1).Focused);
  EXPECT_FALSE(probe.Part(0).Focused);
  // A reader can put the focus on a link too, by the caret or by the link.
  probe.SetCaretOffset(11);
  EXPECT_EQ(rv->FocusedItem(), 1);
  EXPECT_TRUE(probe.DoPartAction(1, "SetFocus"));
  EXPECT_EQ(rv->FocusedItem(), 2);
  EXPECT_TRUE(Has(probe.Events(), "focus link hint:Go there"));
}

TEST_F(AccessibilityTest, ALinksActionJumpsAndAPictureHasNone) {
  std::vector<int> jumps;
  rv->OnJump = [&](TCustomRichView*, int id) { jumps.push_back(id); };
  // Jump numbers start at 100 in document order, so the hot picture is 100 and the jump text 101;
  // the vector records them in the order the actions were called.
  rv->SetFirstJumpNo(100);
  rv->Format();
  TAccessibleProbe probe(*rv);
  EXPECT_TRUE(probe.DoPartAction(1, "jump"));
  EXPECT_TRUE(probe.DoPartAction(0, "jump"));
  // The plain picture has no actions, so the call returns false and records no jump.
  EXPECT_FALSE(probe.DoPartAction(2, "jump"));
  EXPECT_EQ(jumps, std::vector<int>({101, 100}));
}

TEST_F(AccessibilityTest, ANewDocumentIsAnnouncedWithItsNewParts) {
  TAccessibleProbe probe(*rv);
  // Formatting once before the events are cleared makes the current document the one readers
  // already know, so later events come only from the change.
  rv->Format();  // what readers were told last: this document
  probe.ClearEvents();
  rv->Clear();
  rv->AddNL(u"Other", 0, 0);
  rv->Format();
  EXPECT_TRUE(Has(probe.Events(), "update"));
  EXPECT_TRUE(Has(probe.Events(), "reorder"));
  EXPECT_EQ(probe.Text(), u"Other");
  // "Other" is plain text, so the new document has no parts.
  EXPECT_EQ(probe.Control().ChildCount, 0);
  probe.ClearEvents();
  rv->Format();
  // Formatting an unchanged document raises no event.
  EXPECT_TRUE(probe.Events().empty()) << "the same document again tells nothing";
}

// The editor: every character 8 pixels wide, 200 x 100, no margins.
class EditAccessibilityTest : public EditorFixture {};

TEST_F(EditAccessibilityTest, TheEditorIsEditableTextThatTellsWhatChanged) {
  // Two lines give the text "abc def\ngh", with the line feed at offset 7 and "gh" at offsets 8
  // and 9.
  Start({"abc def", "gh"});
  TAccessibleProbe probe(*rv);
  const TAccessibleView control = probe.Control();
  EXPECT_EQ(control.Role, "editable text");
  EXPECT_TRUE(control.Editable);
  EXPECT_EQ(probe.Text(), u"abc def\ngh");
  EXPECT_EQ(probe.CaretOffset(), 0);
  // At 8 pixels a character and with no margin, offset 5 starts at 5 × 8 = 40.
  EXPECT_EQ(probe.CharacterRect(5).Left, 40);
  EXPECT_EQ(probe.CharacterRect(5).Width(), 8);
  // The last line has no line feed, so its stretch is just "gh".
  EXPECT_EQ(probe.TextAt(9, abLine).Text, u"gh");

  ASSERT_TRUE(probe.InsertText(3, u"XY"));
  EXPECT_EQ(probe.Text(), u"abcXY def\ngh");
  EXPECT_TRUE(Has(probe.Events(), "insert 3 XY"));
  // After inserting two characters at 3, the caret is placed after them, at 3 + 2 = 5.
  EXPECT_EQ(probe.CaretOffset(), 5);
  EXPECT_TRUE(Has(probe.Events(), "caret 5"));
  probe.ClearEvents();
  ASSERT_TRUE(probe.DeleteText(0, 2));
  EXPECT_EQ(probe.Text(), u"cXY def\ngh");
  // A removal event carries the text that was removed, not only its length.
  EXPECT_TRUE(Has(probe.Events(), "remove 0 ab"));
  rv->Undo();
  // Undoing the deletion puts "ab" back, and this is announced as an insertion.
  EXPECT_TRUE(Has(probe.Events(), "insert 0 ab"));

  // The caret a reader sets is the editor's.
  probe.SetCaretOffset(10);
  // In "abcXY def\ngh", offset 10 is before 'g', which is item 1 at its offset 1.
  EXPECT_EQ(rv->CaretPos(), (TRVItemPos{1, 1}));
  rv->SetReadOnly(true);
  // Read-only text refuses the insertion, yet the role stays "editable text" and the state is
  // reported through ReadOnly.
  EXPECT_FALSE(probe.InsertText(0, u"no")) << "read-only text is not editable";
  EXPECT_EQ(probe.Control().Role, "editable text");
  EXPECT_TRUE(probe.Control().ReadOnly);
}

TEST_F(EditAccessibilityTest, TypingIsAnnouncedAsItIsTyped) {
  Start({"ab"});
  ASSERT_TRUE(ActivateForm(form));
  rv->SetFocus();
  Application().ProcessMessages();
  TAccessibleProbe probe(*rv);
  ASSERT_EQ(probe.Text(), u"ab") << "a reader reads the text first";
  // Item offset 3 is after "ab", which is text offset 2, so the typed character lands at offset 2.
  rv->SetCaretPos({0, 3});
  probe.ClearEvents();
  // Shift is held so that the key types an uppercase X.
  ASSERT_TRUE(TypeKey('X', TShiftState{ssShift}));
  EXPECT_EQ(probe.Text(), u"abX");
  EXPECT_TRUE(Has(probe.Events(), "insert 2 X"));
  EXPECT_TRUE(Has(probe.Events(), "caret 3"));
  ASSERT_TRUE(TypeKey(VK_BACK));
  // Backspace deletes the X just typed at offset 2, and the removal event names it.
  EXPECT_TRUE(Has(probe.Events(), "remove 2 X"));
}

}  // namespace
}  // namespace quorix::test
