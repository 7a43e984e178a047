#pragma once
// The viewer's window tests run in a temporary working directory that holds
// the list file, with the system code page the chat server uses and the
// application's error box replaced by a record of the errors.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/main_form.h"
#include "platform/controls.h"
#include "platform/graphics.h"
#include "platform/testing/settings.h"
#include "platform/text.h"
#include "richview/control/control_data.h"
#include "smilies/smilies_table.h"
#include "tests/support/scoped_state.h"
#include "tests/support/temp_dir.h"

namespace quorix::test {

// Which tab the strip shows selected, read from its bitmap; -1 for none.
inline int SelectedTab(const TfQuorixSmilies& form) {
  const TBitmap& strip = static_cast<const TImage*>(form.imSmiliesGroups)->Bitmap();
  const int w = strip.GetWidth() / GroupCount;
  int selected = -1;
  for (int i = 0; i < GroupCount; ++i) {
    if (strip.PixelColor(w * i + 3, strip.GetHeight() - 3) == RGB(255, 255, 128)) selected = i;
  }
  return selected;
}

class TAppTest : public ::testing::Test {
 protected:
  void SetUp() override { SetSystemCodePage(1251); }

  // The window as it looks once the waiting events are handled.
  static TBitmap Grab(TForm& form) {
    Application().ProcessMessages();
    TBitmap shot;
    form.GrabClientArea(shot);
    return shot;
  }

  TempDir dir;
  ScopedWorkingDirectory workingDirectory{dir.Path()};
  std::vector<std::string> errors;
  ScopedValue<TExceptionHandler> errorBox{Application().OnException,
                                          [this](const Exception& e) { errors.push_back(e.what()); }};
};

}  // namespace quorix::test
