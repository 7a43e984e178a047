// The user's group found again in a set read afresh: by its name, the one of
// its number among groups of one name, else by its number, else the first.

#include "app/group_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "smilies/smilies_table.h"
#include "tests/support/scoped_state.h"

namespace quorix {
namespace {

struct TFindCase {
  const char* name;
  std::vector<std::string> groups;  // the names of the set read afresh
  TGroupChoice choice;
  int found;
};

TEST(GroupChoiceTest, FindsTheChosenGroupInTheTableReadLast) {
  const test::ScopedValue<int> count(GroupCount, 0);
  const test::ScopedValue<std::array<AnsiString, GroupNameSlots>> names(GroupNames, {});
  const TFindCase cases[] = {
      {"where it was", {"A", "B", "C"}, {"B", 1}, 1},
      {"moved by a group before it", {"New", "A", "B"}, {"B", 1}, 2},
      {"the pressed one of two of its name", {"B", "X", "B"}, {"B", 2}, 2},
      {"the first of two of its name", {"X", "B", "B"}, {"B", 0}, 1},
      {"renamed: its number", {"X", "Y", "Z"}, {"B", 1}, 1},
      {"renamed and fewer groups: the first", {"X"}, {"B", 1}, 0},
      {"an empty name is a name", {"A", ""}, {"", 0}, 1},
  };
  for (const TFindCase& c : cases) {
    SCOPED_TRACE(c.name);
    GroupCount = static_cast<int>(c.groups.size());
    for (std::size_t i = 0; i < c.groups.size(); ++i) GroupNames[i] = c.groups[i];
    EXPECT_EQ(FindChosenGroup(c.choice), c.found);
  }
  // The choice of a group is its name and number as the table holds them.
  const TGroupChoice second = GroupChoiceOf(1);
  EXPECT_EQ(second.Name, "");
  EXPECT_EQ(second.Number, 1);
}

}  // namespace
}  // namespace quorix
