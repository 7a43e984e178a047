#include "app/group_tabs_accessible.h"

#include "app/main_form.h"
#include "app/viewer_texts.h"
#include "group_page/group_tabs.h"
#include "smilies/smilies_table.h"

namespace quorix {

UnicodeString TGroupTabsAccessible::Name() const { return GroupTabsName(); }

int TGroupTabsAccessible::ChildCount() const {
  // A set of one group, or none shown, has no strip.
  return DisplayState == Shown && GroupCount >= 2 && FForm.imSmiliesGroups->Visible() ? GroupCount : 0;
}

TAccessibleChild TGroupTabsAccessible::Child(int Index) const {
  if (Index < 0 || Index >= ChildCount()) return {};
  const TImage& strip = *FForm.imSmiliesGroups;
  // The tabs as the strip paints them: the last one takes what the division leaves.
  const int w = NominalTabWidth(strip.Width(), GroupCount);
  const int right = Index == GroupCount - 1 ? strip.Width() : w * (Index + 1);
  TAccessibleChild tab;
  tab.Role = arPageTab;
  tab.Name = AnsiToUnicode(GroupNames[static_cast<std::size_t>(Index)]);
  tab.Rect = Rect(w * Index, 0, right, strip.Height());
  // Qt's own name for a tab's press.
  tab.Action = u"Press";
  tab.Selected = Index == FForm.ShownGroup();
  tab.Focused = tab.Selected && strip.Focused();
  return tab;
}

bool TGroupTabsAccessible::DoChildAction(int Index) {
  if (Index < 0 || Index >= ChildCount()) return false;
  FForm.ChooseGroup(Index);
  return true;
}

}  // namespace quorix
