#pragma once
// TRVUndoHistory, the editor's steps to undo and redo: each the change that
// takes it back and the selection before and after it. It keeps at most a
// limit of steps (the oldest go first), joins typing into a word at a time,
// and numbers the document's states so that the editor can tell whether it
// is back at the point it was saved at.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "richview/document/edit_operations.h"
#include "richview/document/item_range.h"

namespace quorix {

/// One undo (redo) step: the change that takes it back, and the selection
/// before and after it.
struct TRVUndoStep {
  TRVEditOperationPtr Change;
  TRVItemPos AnchorBefore, EndBefore;
  TRVItemPos AnchorAfter, EndAfter;
  bool Typing = false;       ///< typed text, which the next typing may join
  bool EndsInSpace = false;  ///< the typing ended with a delimiter: a new word starts a new step
  std::uint64_t State = 0;   ///< the document's state with the step done
};

class TRVUndoHistory {
 public:
  /// How many steps undo keeps; 0 keeps none.
  int Limit() const { return limit_; }
  /// Sets the limit, dropping the oldest steps beyond it.
  void SetLimit(int Value);

  bool CanUndo() const { return !undo_.empty(); }
  bool CanRedo() const { return !redo_.empty(); }

  /// A new change done: the steps undone are forgotten. Typing joins the
  /// step of the typing just before it while it goes on in one word (and the
  /// spaces after it), never past the saved point.
  void Add(TRVUndoStep Step);
  /// The last step done, taken out for the editor to reverse; none when
  /// there is none. Once reversed it goes to the steps to redo (Undone); a
  /// step whose reversal failed is dropped.
  std::optional<TRVUndoStep> TakeUndo();
  void Undone(TRVUndoStep Step);
  /// The last step undone, taken out for the editor to reverse again; once
  /// reversed it goes back to the steps to undo (Redone).
  std::optional<TRVUndoStep> TakeRedo();
  void Redone(TRVUndoStep Step);
  /// Forgets every step; the document stays as it is, at the saved point if
  /// it was there.
  void Clear();

  /// Whether the document is in the state it was saved in.
  bool AtSavedPoint() const { return CurrentState() == saved_; }
  /// Marks the present state as saved, or (Modified) no state as saved.
  void SetSaved(bool Modified) { saved_ = Modified ? 0 : CurrentState(); }

 private:
  /// The state the document is in: that of the last step done, or of the
  /// oldest one that undo no longer keeps.
  std::uint64_t CurrentState() const { return undo_.empty() ? base_ : undo_.back().State; }
  /// Joins Step into the last step when both are typing of one word.
  bool JoinTyping(TRVUndoStep& Step);

  int limit_ = 100;
  std::deque<TRVUndoStep> undo_;
  std::vector<TRVUndoStep> redo_;
  /// Each change gives the document a new state number; the saved point is
  /// the state it had when it was saved (0: no state undo can reach).
  std::uint64_t last_ = 1;
  std::uint64_t base_ = 1;
  std::uint64_t saved_ = 1;
};

}  // namespace quorix
