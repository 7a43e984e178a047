#pragma once
// TRVCaretSteps, where the caret goes in a document one step at a time: by a
// character (a whole cluster: a letter with its marks, an emoji sequence),
// by a word, and to the cluster boundary at or before a position. Steps run
// in the document's logical order, across items of a line and from one
// paragraph to the next; a non-text item is a step of its own.

#include <functional>

#include "richview/document/item_range.h"
#include "richview/document/rv_data.h"

namespace quorix {

class TRVCaretSteps {
 public:
  /// IsDelimiter tells the characters that part words.
  TRVCaretSteps(const TCustomRVData& Data, std::function<bool(char16_t)> IsDelimiter)
      : data_(Data), isDelimiter_(std::move(IsDelimiter)) {}

  TRVItemPos Next(const TRVItemPos& Pos) const;
  TRVItemPos Prev(const TRVItemPos& Pos) const;
  /// Over the rest of the word and the delimiters after it.
  TRVItemPos NextWord(const TRVItemPos& Pos) const;
  /// Back over delimiters, then to the start of the word before them.
  TRVItemPos PrevWord(const TRVItemPos& Pos) const;
  /// The character after (before) Pos on its line; 0 at a paragraph or line
  /// boundary and at a non-text item.
  char16_t CharAfter(const TRVItemPos& Pos) const;
  char16_t CharBefore(const TRVItemPos& Pos) const;
  /// Pos, or the cluster boundary before it when it falls inside a cluster.
  TRVItemPos ClusterBoundary(const TRVItemPos& Pos) const;

 private:
  const TCustomRVData& data_;
  std::function<bool(char16_t)> isDelimiter_;
};

}  // namespace quorix
