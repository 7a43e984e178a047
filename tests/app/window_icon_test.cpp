// The icon built into the viewer: the PNGs the sample generator draws.

#include "app/window_icon.h"

#include <gtest/gtest.h>

#include "platform/graphics.h"

namespace quorix {
namespace {

TEST(WindowIconTest, ASmileyAtEachThemeSize) {
  const std::vector<std::string_view> pngs = WindowIconPngs();
  ASSERT_EQ(pngs.size(), 2u);
  const int sizes[] = {48, 128};
  for (std::size_t i = 0; i < pngs.size(); ++i) {
    SCOPED_TRACE(sizes[i]);
    TBitmap icon;
    ASSERT_TRUE(LoadRasterImage(pngs[i], icon));
    EXPECT_EQ(icon.GetWidth(), sizes[i]);
    EXPECT_EQ(icon.GetHeight(), sizes[i]);
    // A point of the drawing's 24-unit square.
    auto at = [&](double x, double y) {
      return icon.PixelColor(static_cast<int>(x * sizes[i] / 24), static_cast<int>(y * sizes[i] / 24));
    };
    // Yellow in the middle of the face, black at the bottom of the smile and
    // in the eyes.
    EXPECT_EQ(at(12, 12), RGB(255, 214, 40));
    EXPECT_EQ(at(12, 19), RGB(0, 0, 0));
    EXPECT_EQ(at(8, 9), RGB(0, 0, 0));
  }
}

}  // namespace
}  // namespace quorix
