#include "app/no_set_page.h"

#include <algorithm>

#include "app/viewer_texts.h"

namespace quorix {

namespace {

constexpr int kButtonWidth = 160;
constexpr int kButtonHeight = 25;
// Between the text and the buttons, and between the buttons.
constexpr int kGap = 8;

}  // namespace

TNoSetPage::TNoSetPage(TWinControl& form)
    : style_(std::make_unique<TRVStyle>()),
      panel_(std::make_unique<TPanel>(&form)),
      text_(std::make_unique<TRichView>(panel_.get())),
      chooseFolder_(std::make_unique<TButton>(panel_.get())),
      sampleSet_(std::make_unique<TButton>(panel_.get())) {
  panel_->Name = "pNoSet";
  panel_->Hide();
  // Text on the window's face, as a dialog's: nothing to select, no frame.
  style_->Color = clBtnFace;
  // What is missing and what to do are two paragraphs, set apart.
  style_->ParaStyles.Items(0).SpaceAfter = 6;
  text_->Name = "rvNoSet";
  text_->SetStyle(style_.get());
  text_->SetBorderStyle(bsNone);
  text_->SetLeftMargin(0);
  text_->SetRightMargin(0);
  text_->SetTopMargin(0);
  text_->SetBottomMargin(0);
  text_->SetTabNavigation(rvtnNone);
  chooseFolder_->Name = "btChooseFolder";
  sampleSet_->Name = "btSampleSet";
}

TNoSetPage::~TNoSetPage() = default;

void TNoSetPage::Show(int left, int top, const std::filesystem::path& folder, bool withSampleSet) {
  chooseFolder_->SetCaption(ChooseFolderCaption());
  sampleSet_->SetCaption(ShowSampleSetCaption());
  text_->Clear();
  text_->SetBounds(0, 0, Width, 1000);
  text_->AddNL(NoSetSentence(folder), 0, 0);
  text_->AddNL(NoSetWhatToDo(withSampleSet), 0, 0);
  text_->Format();
  // As tall as what it says, and a little more: a page as tall as its
  // document would show a scroll bar.
  const int textHeight = text_->GetDocumentHeight() + kGap;
  text_->SetHeight(textHeight);
  text_->SetVScrollVisible(false);
  chooseFolder_->SetBounds(0, textHeight, kButtonWidth, kButtonHeight);
  sampleSet_->SetBounds(kButtonWidth + kGap, textHeight, kButtonWidth, kButtonHeight);
  sampleSet_->SetVisible(withSampleSet);
  panel_->SetBounds(left, top, Width, textHeight + kButtonHeight + 2);
  panel_->Show();
}

void TNoSetPage::Hide() { panel_->Hide(); }

UnicodeString TNoSetPage::Text() const {
  UnicodeString text;
  for (int i = 0; i < text_->GetLineCount(); ++i) {
    if (i > 0) text += u'\n';
    text += text_->GetItemText(i);
  }
  return text;
}

}  // namespace quorix
