#pragma once
// What screen readers are told of the viewer's group tab strip: a page-tab
// list named as the strip, one page tab per group named by the group, the
// group shown selected (and focused while the strip has the focus), and a
// tab's action shows its group as a press on it does.

#include "platform/accessibility.h"

namespace quorix {

class TfQuorixSmilies;

class TGroupTabsAccessible final : public TAccessibleSource {
 public:
  explicit TGroupTabsAccessible(TfQuorixSmilies& Form) : FForm(Form) {}

  TAccessibleRole Role() const override { return arPageTabList; }
  UnicodeString Name() const override;
  int ChildCount() const override;
  TAccessibleChild Child(int Index) const override;
  bool DoChildAction(int Index) override;
  void FocusChild(int Index) override { DoChildAction(Index); }

 private:
  TfQuorixSmilies& FForm;
};

}  // namespace quorix
