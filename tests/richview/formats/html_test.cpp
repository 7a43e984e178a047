#include <gtest/gtest.h>

#include "richview/formats/html_reader.h"
#include "richview/formats/html_writer.h"
#include "tests/richview/document/test_data.h"

namespace quorix {
namespace {

TEST(HtmlSmoke, Reads) {
  TRVStyle style;
  test::TestData data(&style);
  const THtmlLoadResult r = LoadHtml("<p>Hello <b>world</b></p>", ".", data);
  ASSERT_TRUE(r.Ok);
  ASSERT_EQ(data.GetItemCount(), 2);
}

}  // namespace
}  // namespace quorix
