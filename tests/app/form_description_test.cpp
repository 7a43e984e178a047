// Form descriptions: a rich view described without stored options starts
// with the control's own, and stored option sets arrive as written.

#include "app/form_description.h"

#include <gtest/gtest.h>

#include "platform/controls.h"
#include "richview/control/rich_view.h"

namespace quorix {
namespace {

TEST(FormDescriptionTest, RichViewOptionsAreTheControlsOwnUnlessStored) {
  constexpr TRVOptions stored{rvoTagsArePChars, rvoShowItemHints};
  constexpr TControlDescription controls[] = {
      {.Name = "rvPlain", .Class = ccRichView, .Width = 40, .Height = 30},
      {.Name = "rvStored", .Class = ccRichView, .Width = 40, .Height = 30, .RichView = {.Options = stored}},
  };
  TForm form;
  const TFormControls made = LoadForm(form, TFormDescription{.Name = "fTest"}, controls, TFormHandlers{});
  const TRichView fresh(&form);
  EXPECT_EQ(made.Get<TRichView>("rvPlain").Options(), fresh.Options());
  EXPECT_EQ(made.Get<TRichView>("rvStored").Options(), stored);
  // The default set as the stored form of a control writes it.
  EXPECT_EQ(fresh.Options().ToMask(), 0x4FE25u);
}

}  // namespace
}  // namespace quorix
