// What a screen reader gets from the viewer's window, read through the
// toolkit's accessibility interfaces: the group tabs as a page-tab list with
// the shown group selected, switched by a tab's action and by the keys with
// each switch announced, and the page of smilies as a document named by its
// group whose smileys are links named by their codes, each with its picture
// a graphic of the same name, the focused one announced as the keys move it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/testing/accessibility.h"
#include "platform/testing/keyboard.h"
#include "tests/app/app_test_fixture.h"
#include "tests/pictures/gif_test_util.h"

namespace quorix {
namespace {

bool Has(const std::vector<std::string>& events, const std::string& event) {
  return std::find(events.begin(), events.end(), event) != events.end();
}

class ViewerAccessibilityTest : public test::TAppTest {
 protected:
  // Three groups (Faces, Hands, Cats) of three 20 x 20 smilies coded A0 ..
  // C2, on a 300 x 150 panel.
  void WriteThreeGroups() {
    std::string list = "width=300\nheight=150\n";
    const char* groups[] = {"Faces", "Hands", "Cats"};
    for (int g = 0; g < 3; ++g) {
      list += std::string("[") + groups[g] + "]\n";
      for (int i = 0; i < 3; ++i) {
        const std::string name = std::string(1, static_cast<char>('A' + g)) + std::to_string(i);
        dir.Write(name + ".gif", test::SolidGif(20, 20, RGB(60 * i, 100, 200)));
        list += name + ".gif|(" + name + ")\n";
      }
    }
    dir.Write("Smilies_serv.txt", list);
  }
};

TEST_F(ViewerAccessibilityTest, TheGroupTabsAreAPageTabListWithTheShownGroupSelected) {
  WriteThreeGroups();
  TfQuorixSmilies form;
  TAccessibleProbe tabs(*form.imSmiliesGroups);
  const TAccessibleView strip = tabs.Control();
  EXPECT_EQ(strip.Role, "page tab list");
  EXPECT_EQ(strip.Name, u"Smiley groups");
  ASSERT_EQ(strip.ChildCount, 3);
  const char16_t* names[] = {u"Faces", u"Hands", u"Cats"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const TAccessibleView tab = tabs.Part(i);
    EXPECT_EQ(tab.Role, "page tab");
    EXPECT_EQ(tab.Name, names[i]);
    EXPECT_EQ(tab.Selected, i == 0);
    EXPECT_EQ(tab.Actions, (std::vector<std::string>{"Press", "SetFocus"}));
    // The tabs as the strip paints them: 98 pixels, the last one 100.
    EXPECT_EQ(tab.Rect, Rect(98 * i, 0, i == 2 ? 296 : 98 * (i + 1), 18));
  }
  // Pressing a tab as a reader does shows its group.
  ASSERT_TRUE(tabs.DoPartAction(2, "Press"));
  EXPECT_EQ(form.ShownGroup(), 2);
  EXPECT_TRUE(tabs.Part(2).Selected);
  EXPECT_FALSE(tabs.Part(0).Selected);
  EXPECT_TRUE(Has(tabs.Events(), "selected page tab Cats"));

  // A set of one group has no strip, and no tabs to tell of.
  dir.Write("Smilies_serv.txt", "width=300\nheight=150\nA0.gif|(A0)\n");
  form.Button1->Click();
  EXPECT_EQ(tabs.Control().ChildCount, 0);
  EXPECT_TRUE(errors.empty());
}

TEST_F(ViewerAccessibilityTest, KeysOnTheTabsSwitchGroupsAndReadersHearEachOne) {
  WriteThreeGroups();
  TfQuorixSmilies form;
  ASSERT_TRUE(ActivateForm(form));
  form.Button1->SetFocus();
  Application().ProcessMessages();
  TAccessibleProbe tabs(*form.imSmiliesGroups);
  // Tab from "Refresh" brings the focus to the strip: to the shown group's tab.
  ASSERT_TRUE(TypeKey(VK_TAB));
  ASSERT_TRUE(form.imSmiliesGroups->Focused());
  EXPECT_TRUE(Has(tabs.Events(), "focus page tab Faces"));
  EXPECT_EQ(tabs.FocusedPart(), 0);
  const struct {
    int key;
    int group;
    const char* announced;
  } steps[] = {{VK_RIGHT, 1, "focus page tab Hands"},
               {VK_END, 2, "focus page tab Cats"},
               {VK_HOME, 0, "focus page tab Faces"}};
  for (const auto& s : steps) {
    SCOPED_TRACE(s.announced);
    tabs.ClearEvents();
    ASSERT_TRUE(TypeKey(s.key));
    EXPECT_EQ(form.ShownGroup(), s.group);
    EXPECT_TRUE(Has(tabs.Events(), s.announced));
    EXPECT_TRUE(tabs.Part(s.group).Focused);
  }
  EXPECT_TRUE(errors.empty());
}

TEST_F(ViewerAccessibilityTest, ThePageIsADocumentOfSmileysNamedByTheirCodes) {
  WriteThreeGroups();
  TfQuorixSmilies form;
  ASSERT_TRUE(ActivateForm(form));
  TAccessibleProbe page(*form.rvSmilies);
  EXPECT_EQ(page.Control().Role, "document");
  EXPECT_EQ(page.Control().Name, u"Smilies: Faces");
  EXPECT_EQ(page.Text(), u"\uFFFC\uFFFC\uFFFC");
  ASSERT_EQ(page.Control().ChildCount, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const UnicodeString code = u"A" + UnicodeString(1, static_cast<char16_t>(u'0' + i));
    EXPECT_EQ(page.Part(i).Role, "link");
    EXPECT_EQ(page.Part(i).Name, code);
    EXPECT_EQ(page.PartPicture(i).Role, "graphic");
    EXPECT_EQ(page.PartPicture(i).Name, code);
  }
  // The focus moved by the keys is announced with the smiley's code.
  form.rvSmilies->SetFocus();
  Application().ProcessMessages();
  page.ClearEvents();
  ASSERT_TRUE(TypeKey(VK_RIGHT));
  EXPECT_TRUE(Has(page.Events(), "focus link A1"));
  EXPECT_EQ(page.FocusedPart(), 1);
  EXPECT_EQ(page.CaretOffset(), 1);
  ASSERT_TRUE(TypeKey(VK_END));
  EXPECT_TRUE(Has(page.Events(), "focus link A2"));
  // Another group: the page is named by it and tells its new smileys.
  page.ClearEvents();
  form.ChooseGroup(1);
  EXPECT_EQ(page.Control().Name, u"Smilies: Hands");
  EXPECT_TRUE(Has(page.Events(), "name"));
  EXPECT_TRUE(Has(page.Events(), "reorder")) << "its links are new, though its text reads the same";
  EXPECT_EQ(page.Part(0).Name, u"B0");
  EXPECT_TRUE(errors.empty());
}

}  // namespace
}  // namespace quorix
