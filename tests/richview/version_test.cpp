// The library's generated version header carries the project's one version.
#include "richview/version.h"

#include <gtest/gtest.h>

#include <string>

TEST(RichViewVersion, GeneratedHeaderMatchesTheProjectVersion) {
  EXPECT_STREQ(QUORIX_RICHVIEW_VERSION, QUORIX_VERSION);
  EXPECT_EQ(std::to_string(QUORIX_RICHVIEW_VERSION_MAJOR) + "." + std::to_string(QUORIX_RICHVIEW_VERSION_MINOR) + "." +
                std::to_string(QUORIX_RICHVIEW_VERSION_PATCH),
            QUORIX_VERSION);
}
