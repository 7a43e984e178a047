#pragma once
// The group the user chose to look at, found again in a set read afresh: by
// its name, as groups come and go before it while a set is edited, and by
// its number when no group has that name any more (the groups were renamed).

#include "platform/text.h"

namespace quorix {

struct TGroupChoice {
  AnsiString Name;  // 8-bit text, as the smilies table holds it
  int Number = 0;
};

// Group `group` of the smilies table read last.
TGroupChoice GroupChoiceOf(int group);

// The group of the smilies table read last that the choice names: its number
// when that group still has its name, else the first group of its name, else
// its number when the set has that many groups, else the first group.
int FindChosenGroup(const TGroupChoice& choice);

}  // namespace quorix
