/*
 * Keeps undo steps oldest first and redo steps as a stack. Add clears the redo steps and stamps a
 * fresh state number. The step is then merged into the last typing step or appended and trimmed to
 * the limit. TakeUndo, Undone, TakeRedo and Redone move steps between the two lists. State numbers
 * compared with saved_ tell whether the document is at its saved point.
 */
#include "richview/control/undo_history.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace quorix {

void TRVUndoHistory::SetLimit(int Value) {
  limit_ = std::max(Value, 0);
  while (static_cast<int>(undo_.size()) > limit_) {
    // With limit 2 and steps in states 2, 3 and 4, the step of state 2 is dropped and base_
    // becomes 2.
    base_ = undo_.front().State;
    undo_.pop_front();
  }
}

void TRVUndoHistory::Add(TRVUndoStep Step) {
  redo_.clear();
  Step.State = ++last_;
  // With no steps kept the state still advances, so a change still leaves the saved point.
  if (limit_ == 0) {
    base_ = Step.State;
    return;
  }
  if (JoinTyping(Step)) return;
  undo_.push_back(std::move(Step));
  SetLimit(limit_);
}

bool TRVUndoHistory::JoinTyping(TRVUndoStep& Step) {
  if (!Step.Typing || undo_.empty()) return false;
  TRVUndoStep& last = undo_.back();
  const bool newWord = last.EndsInSpace && !Step.EndsInSpace;
  // Nor past the saved point, so that undo can come back to it.
  const bool saved = last.State == saved_;
  if (!last.Typing || newWord || saved || !(last.EndAfter == Step.EndBefore) || !(Step.AnchorBefore == Step.EndBefore))
    return false;
  auto joined = std::make_unique<TRVEditGroup>();
  // The new change goes first, so the later typing is reversed before the earlier.
  joined->Operations.push_back(std::move(Step.Change));
  joined->Operations.push_back(std::move(last.Change));
  last.Change = std::move(joined);
  last.AnchorAfter = Step.AnchorAfter;
  last.EndAfter = Step.EndAfter;
  last.EndsInSpace = Step.EndsInSpace;
  // The merged step takes the new state, keeping CurrentState in step with the document.
  last.State = Step.State;
  return true;
}

std::optional<TRVUndoStep> TRVUndoHistory::TakeUndo() {
  if (undo_.empty()) return std::nullopt;
  TRVUndoStep step = std::move(undo_.back());
  undo_.pop_back();
  return step;
}

void TRVUndoHistory::Undone(TRVUndoStep Step) {
  // Typing after its redo starts a step of its own.
  Step.Typing = false;
  redo_.push_back(std::move(Step));
}

std::optional<TRVUndoStep> TRVUndoHistory::TakeRedo() {
  if (redo_.empty()) return std::nullopt;
  TRVUndoStep step = std::move(redo_.back());
  redo_.pop_back();
  return step;
}

void TRVUndoHistory::Redone(TRVUndoStep Step) { undo_.push_back(std::move(Step)); }

void TRVUndoHistory::Clear() {
  const bool saved = AtSavedPoint();
  undo_.clear();
  redo_.clear();
  // Clearing gives a fresh state; the saved point follows it only if the document was there.
  base_ = ++last_;
  if (saved) saved_ = base_;
}

}  // namespace quorix
