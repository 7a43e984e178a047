#include "app/group_choice.h"

#include <algorithm>

#include "smilies/smilies_table.h"

namespace quorix {

namespace {

// The groups of the table read last, however many its header claimed.
int TableGroupCount() { return std::clamp(GroupCount, 0, GroupNameSlots); }

const AnsiString& NameOf(int group) { return GroupNames[static_cast<std::size_t>(group)]; }

}  // namespace

TGroupChoice GroupChoiceOf(int group) {
  const bool there = group >= 0 && group < TableGroupCount();
  return {.Name = there ? NameOf(group) : AnsiString(), .Number = group};
}

int FindChosenGroup(const TGroupChoice& choice) {
  const int count = TableGroupCount();
  const bool numberThere = choice.Number >= 0 && choice.Number < count;
  // Two groups may share a name; the one the user pressed is the one of its number.
  if (numberThere && NameOf(choice.Number) == choice.Name) return choice.Number;
  for (int group = 0; group < count; ++group) {
    if (NameOf(group) == choice.Name) return group;
  }
  return numberThere ? choice.Number : 0;
}

}  // namespace quorix
