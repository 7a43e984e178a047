#pragma once
// The page the window shows in place of the smilies panel where the set's
// folder holds no list (the viewer started from the desktop's menu, in the
// home folder): a sentence that says so and names the folder, what the user
// can do, and buttons for the folder chooser and the sample set installed
// with the viewer.

#include <filesystem>
#include <memory>

#include "platform/controls.h"
#include "platform/text.h"
#include "richview/control/rich_view.h"
#include "richview/styles/rv_style.h"

namespace quorix {

class TNoSetPage {
 public:
  // The page's width; the sentence wraps within it.
  static constexpr int Width = 440;

  // Creates the page, hidden, in the form.
  explicit TNoSetPage(TWinControl& form);
  ~TNoSetPage();
  TNoSetPage(const TNoSetPage&) = delete;
  TNoSetPage& operator=(const TNoSetPage&) = delete;

  // Shows the page at (left, top) for a folder without a list, with the
  // sample set's button when there is a sample set to show.
  void Show(int left, int top, const std::filesystem::path& folder, bool withSampleSet);
  void Hide();
  bool Visible() const { return panel_->Visible(); }
  TRect BoundsRect() const { return panel_->BoundsRect(); }

  // What the page says, its paragraphs one a line.
  UnicodeString Text() const;

  // The page's controls (they belong to it), in creation order.
  TButton& ChooseFolderButton() { return *chooseFolder_; }
  TButton& SampleSetButton() { return *sampleSet_; }

 private:
  // Declared in creation order, so that each control goes before its parent.
  std::unique_ptr<TRVStyle> style_;
  std::unique_ptr<TPanel> panel_;
  std::unique_ptr<TRichView> text_;
  std::unique_ptr<TButton> chooseFolder_;
  std::unique_ptr<TButton> sampleSet_;
};

}  // namespace quorix
