#pragma once
// A document in one line, for tests to compare with what they expect:
// paragraphs apart by "|", line breaks by "/", and the items of one line by
// what the notation says; pictures, tabs and rules by their marks, links
// (when asked for) as "[a:ADDRESS text]" and "[a:ADDRESS img]", and text the
// notation marks between asterisks.

#include <functional>
#include <string>

#include "richview/document/rv_data.h"

namespace quorix::test {

struct TShapeNotation {
  const char* ItemsOfALine = "";  // between two items of one line
  const char* Picture = "[img]";
  const char* Tab = ">";
  const char* Break = "--";
  bool Links = false;  // jump text and hot pictures with their addresses
  // Text shown as "*text*"; none when unset.
  std::function<bool(const TCustomRVData& Data, int ItemNo)> Marked;
};

// The notation of the readers' and writers' tests: "a>b|[img]/--", links shown.
TShapeNotation FormatsNotation();
// The notation of the editor's tests: "a~*b*|[p]/[tab]~[br]", text in a style
// Marked says between asterisks.
TShapeNotation EditorNotation(std::function<bool(const TCustomRVData& Data, int ItemNo)> Marked);

std::string DocumentShape(const TCustomRVData& Data, const TShapeNotation& Notation);

}  // namespace quorix::test
