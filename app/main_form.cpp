#include "app/main_form.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "app/installed_files.h"
#include "app/set_folder.h"
#include "app/viewer_texts.h"
#include "group_page/group_page.h"
#include "group_page/group_tabs.h"
#include "group_page/set_problems.h"
#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "platform/accessibility.h"
#include "platform/clipboard.h"
#include "platform/folder_chooser.h"
#include "richview/document/picture_items.h"
#include "smilies/list_file.h"
#include "smilies/list_risks.h"
#include "smilies/package_builder.h"
#include "smilies/package_reader.h"
#include "smilies/smilies_table.h"

namespace quorix {

namespace {

constexpr TFormDescription kForm{
    .Name = "fQuorixSmilies",
    .Caption = u"Quorix smilies viewer",
    .Left = 192,
    .Top = 114,
    .ClientWidth = 614,
    .ClientHeight = 412,
    .Color = clBtnFace,
    .FontName = u"MS Sans Serif",
    .FontHeight = -11,
    .FontColor = clWindowText,
    .PixelsPerInch = 96,
    .OnCreate = "FormCreate",
};

// Bounds of the panel and of what sits in it are replaced by every layout.
// The group page's control is set as every group page is (SetUpGroupPage).
constexpr TControlDescription kControls[] = {
    {.Name = "Button1", .Class = ccButton, .Left = 8, .Top = 8, .Width = 75, .Height = 25,
     .Caption = u"Refresh", .TabOrder = 0, .OnClick = "Button1Click"},
    {.Name = "pSmilies", .Class = ccPanel, .Left = 72, .Top = 144, .Width = 65, .Height = 57,
     .Color = clSilver, .TabOrder = 1, .Visible = false},
    {.Name = "shSmilies", .Class = ccShape, .Parent = "pSmilies", .Left = 0, .Top = 0, .Width = 20, .Height = 20,
     .BrushColor = 14215660, .PenColor = 10331565, .PenWidth = 1},
    {.Name = "imSmiliesGroups", .Class = ccImage, .Parent = "pSmilies", .Left = 26, .Top = 0, .Width = 31,
     .Height = 15, .OnMouseDown = "imSmiliesGroupsMouseDown"},
    {.Name = "rvSmilies", .Class = ccRichView, .Parent = "pSmilies", .Left = 8, .Top = 21, .Width = 49, .Height = 28,
     .TabOrder = 0,
     .RichView = {.ShowHint = true, .ParentShowHint = false, .Style = "RVStyle1", .OnItemHint = "rvSmiliesItemHint"}},
    {.Name = "btOpen", .Class = ccButton, .Left = 91, .Top = 8, .Width = 75, .Height = 25,
     .Caption = u"Open\u2026", .TabOrder = 2, .OnClick = "btOpenClick"},
};

// "Используемый набор смайлов поврежден" (the smilies set in use is damaged),
// kept as the Windows-1251 text it is and read in the system code page.
constexpr char kDamagedSetLine[] =
    "\xC8\xF1\xEF\xEE\xEB\xFC\xE7\xF3\xE5\xEC\xFB\xE9 \xED\xE0\xE1\xEE\xF0 \xF1\xEC\xE0\xE9\xEB\xEE\xE2 "
    "\xEF\xEE\xE2\xF0\xE5\xE6\xE4\xE5\xED";

// The picture shown for pictures that cannot be drawn: 32 x 32, a grey frame
// around a red cross on white.
TBitmap InvalidSmileyPicture() {
  TBitmap bitmap(32, 32);
  bitmap.Fill(clWhite);
  for (int i = 0; i < 32; ++i) {
    for (int j : {0, 31}) {
      bitmap.Scanline(j)[i] = PixelFromColor(clGray);
      bitmap.Scanline(i)[j] = PixelFromColor(clGray);
    }
  }
  for (int i = 6; i < 26; ++i) {
    bitmap.Scanline(i)[i] = PixelFromColor(clRed);
    bitmap.Scanline(i)[31 - i] = PixelFromColor(clRed);
  }
  return bitmap;
}

}  // namespace

const TFormDescription QuorixSmiliesFormDescription = kForm;
const std::span<const TControlDescription> QuorixSmiliesControls(kControls);

TfQuorixSmilies::TfQuorixSmilies(std::string_view folderAsGiven)
    : RVStyle1(std::make_unique<TRVStyle>()), listFileForMessages_(quorix::ListFileForMessages(folderAsGiven)) {
  const TBitmap invalid = InvalidSmileyPicture();
  RVStyle1->SetInvalidPicture(&invalid);
  TFormHandlers handlers;
  handlers.StyleSheets["RVStyle1"] = RVStyle1.get();
  handlers.ItemHint["rvSmiliesItemHint"] = [this](TCustomRichView* sender, TCustomRVData* data, int itemNo,
                                                  UnicodeString& hint) { rvSmiliesItemHint(sender, data, itemNo, hint); };
  handlers.Notify["FormCreate"] = [this](TControl* sender) { FormCreate(sender); };
  handlers.Notify["Button1Click"] = [this](TControl* sender) { Button1Click(sender); };
  handlers.Notify["btOpenClick"] = [this](TControl* sender) { btOpenClick(sender); };
  handlers.Mouse["imSmiliesGroupsMouseDown"] = [this](TControl* sender, TMouseButton button, TShiftState shift,
                                                      int x, int y) {
    imSmiliesGroupsMouseDown(sender, button, shift, x, y);
  };
  controls_ = LoadForm(*this, QuorixSmiliesFormDescription, QuorixSmiliesControls, handlers);
  Button1 = &controls_.Get<TButton>("Button1");
  pSmilies = &controls_.Get<TPanel>("pSmilies");
  shSmilies = &controls_.Get<TShape>("shSmilies");
  imSmiliesGroups = &controls_.Get<TImage>("imSmiliesGroups");
  rvSmilies = &controls_.Get<TRichView>("rvSmilies");
  SetUpGroupPage(*rvSmilies);
  // A code is shown whole, "|" and all: ":-|" is a smiley, not a short hint
  // with a long one after it.
  rvSmilies->ShowWholeHint = true;
  btOpen = &controls_.Get<TButton>("btOpen");
  // The description holds the texts as written; the user reads them in
  // their language.
  Button1->SetCaption(RefreshCaption());
  btOpen->SetCaption(OpenCaption());
  SetCaption(WindowTitle(SetFolder()));
  noSetPage_ = std::make_unique<TNoSetPage>(*this);
  noSetPage_->ChooseFolderButton().OnClick = [this](TControl* sender) { btOpenClick(sender); };
  noSetPage_->SampleSetButton().OnClick = [this](TControl*) { OpenSet(InstalledSampleSet()); };
  OnCanDropFiles = [this](TForm*, const std::vector<std::string>& paths) { return CanDropSet(paths); };
  OnDropFiles = [this](TForm*, const std::vector<std::string>& paths) { DropSet(paths); };
  OnShortCut = [this](int key, TShiftState shift, bool& handled) { FormShortCut(key, shift, handled); };
  imSmiliesGroups->OnHintAt = [this](TControl* sender, int x, int y, UnicodeString& hint, TRect& area) {
    imSmiliesGroupsHintAt(sender, x, y, hint, area);
  };
  // The window by keyboard: the strip takes the focus and shows it, and the
  // arrow keys move a focus frame over the page's smilies.
  imSmiliesGroups->SetTabStop(true);
  imSmiliesGroups->OnKeyDown = [this](TControl* sender, int& key, TShiftState shift) {
    imSmiliesGroupsKeyDown(sender, key, shift);
  };
  imSmiliesGroups->OnFocusChanged = [this](TControl*, bool gained) {
    if (DisplayState == Shown) DrawGroupTabs(shownGroup_);
    if (gained && groupTabsAccessible_->ChildCount() > 0)
      NotifyAccessible(*imSmiliesGroups, {aeFocus, shownGroup_, 0, {}});
  };
  groupTabsAccessible_ = std::make_unique<TGroupTabsAccessible>(*this);
  SetAccessibleSource(*imSmiliesGroups, groupTabsAccessible_.get());
  rvSmilies->AccessibleName = SmiliesPageName();
  rvSmilies->ArrowKeysMoveFocus = true;
  SetTabOrder({btOpen, Button1, imSmiliesGroups, rvSmilies});
  DoCreate();
}

TfQuorixSmilies::~TfQuorixSmilies() { SetAccessibleSource(*imSmiliesGroups, nullptr); }

void TfQuorixSmilies::FormCreate(TControl*) { Button1->Click(); }

void TfQuorixSmilies::Button1Click(TControl*) {
  // The list and its pictures are read by relative names from the working
  // directory; a folder put in place of the set's folder since the last
  // refresh (the set replaced by a copy) is the set now.
  setFolder_.Follow();
  // Hiding the panel, then disabling the button, takes the focus away (to
  // "Open…", the one control left to take it; the other way round it would
  // pass through the page, which shows its focused smiley for it); the
  // refresh gives it back, so the next key press goes where the last one
  // did. While the window is not the active one (a refresh by the watch),
  // the control to focus when it is again is given back the same way.
  const TFocusedControl hadFocus = FocusedControl();
  pSmilies->Hide();
  Button1->SetEnabled(false);
  // A failed build shows through what the reader finds; the report is kept
  // for whoever wants to know what the set is made of.
  const bool built = BuildSmiliesPackage(&lastBuild_);
  ReadSmiliesPackage();
  // A picture the reader failed on is found again in the records it left,
  // which its pictures share: no copy of the package is taken.
  NoteSetProblems(built ? std::string_view(SmiliesPackage) : std::string_view());
  LayoutPanel();
  ShowSetOrNone();
  KeepPanelInView();
  Button1->SetEnabled(true);
  RestoreFocus(hadFocus);
  if (ShowsWholeSet()) chosenGroup_ = GroupChoiceOf(0);
}

TfQuorixSmilies::TFocusedControl TfQuorixSmilies::FocusedControl() const {
  if (Button1->IsFocusControl()) return TFocusedControl::Refresh;
  if (imSmiliesGroups->IsFocusControl()) return TFocusedControl::Tabs;
  if (rvSmilies->IsFocusControl()) return TFocusedControl::Page;
  return TFocusedControl::Other;
}

void TfQuorixSmilies::RestoreFocus(TFocusedControl control) {
  if (control == TFocusedControl::Refresh) {
    Button1->SetFocus();
    return;
  }
  if (control == TFocusedControl::Other || noSet_ || !pSmilies->Visible()) return;
  // A set of one group shows no strip: its focus goes on to the page.
  if (control == TFocusedControl::Tabs && imSmiliesGroups->Visible()) {
    imSmiliesGroups->SetFocus();
  } else {
    rvSmilies->SetFocus();
  }
}

void TfQuorixSmilies::NoteSetProblems(std::string_view package) {
  setProblems_.clear();
  if (ShowsWholeSet()) return;
  // A list that is not there is no set at all, not a damaged one; and a code
  // page the system lacks is named once, at the start, not at every refresh.
  if (!HoldsSmiliesList(".") || !UnknownCodePageReason().empty()) return;
  // Judged on a copy: the report of the build stays as the build left it.
  TSmiliesBuildReport report = lastBuild_;
  const std::vector<std::string> lines = SetProblemLines(report, package, listFileForMessages_);
  // Once a refresh: with --watch, how a person editing the set learns what
  // the last change broke.
  WriteProblemLines(lines);
  setProblems_ = ProblemLinesAsText(lines);
}

void TfQuorixSmilies::ShowSetOrNone() {
  // A list that is there but cannot be read is a damaged set, shown as one.
  noSet_ = lastBuild_.Failure == TSmiliesBuildFailure::ListUnreadable && !HoldsSmiliesList(".");
  if (noSet_) {
    noSetPage_->Show(pSmilies->Left(), pSmilies->Top(), SetFolder(), !InstalledSampleSet().empty());
  } else {
    noSetPage_->Hide();
    pSmilies->Show();
  }
}

void TfQuorixSmilies::btOpenClick(TControl*) {
  std::string folder;
  if (ChooseFolder(*this, FolderChooserTitle(), SetFolder(), folder)) OpenSet(folder);
}

void TfQuorixSmilies::OpenSet(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::current_path(folder, error);
  if (error) throw Exception(Utf16ToUtf8(CannotOpenFolder(folder, error.message())));
  setFolder_ = TWorkingDirectory();
  listFileForMessages_ = quorix::ListFileForMessages(SetFolder().string());
  // The group chosen in another set means nothing in this one.
  chosenGroup_.reset();
  SetCaption(WindowTitle(SetFolder()));
  Button1->Click();
  if (OnSetOpened) OnSetOpened(this);
}

bool TfQuorixSmilies::CanDropSet(const std::vector<std::string>& paths) const {
  return paths.size() == 1 && SetFolderOf(paths.front()).has_value();
}

void TfQuorixSmilies::DropSet(const std::vector<std::string>& paths) {
  if (!CanDropSet(paths)) return;
  if (const std::optional<std::filesystem::path> folder = SetFolderOf(paths.front())) OpenSet(*folder);
}

bool TfQuorixSmilies::ShowsWholeSet() const {
  return lastBuild_.Failure == TSmiliesBuildFailure::None && DisplayState == Shown;
}

void TfQuorixSmilies::RefreshKeepingChosenGroup() {
  // The cycle chooses the first group, as a refresh by hand does; this one is
  // nobody's choice.
  const std::optional<TGroupChoice> chosen = chosenGroup_;
  Button1->Click();
  chosenGroup_ = chosen;
  if (!chosen || DisplayState != Shown) return;
  const int group = FindChosenGroup(*chosen);
  if (group != shownGroup_) ShowGroup(group);
}

void TfQuorixSmilies::ChooseGroup(int group) {
  chosenGroup_ = GroupChoiceOf(group);
  ShowGroup(group);
}

void TfQuorixSmilies::KeepPanelInView() {
  // The margin the button and the panel keep from the window's left edge, on
  // the right and at the bottom too.
  constexpr int margin = 8;
  const TRect shown = noSet_ ? noSetPage_->BoundsRect() : pSmilies->BoundsRect();
  const int right = std::max({Button1->Left() + Button1->Width(), btOpen->Left() + btOpen->Width(), shown.Right});
  const int bottom = std::max({Button1->Top() + Button1->Height(), btOpen->Top() + btOpen->Height(), shown.Bottom});
  SetMinClientSize(right + margin, bottom + margin);
}

void TfQuorixSmilies::LayoutPanel() {
  try {
    pSmilies->SetWidth(PanelWidth);
    pSmilies->SetHeight(PanelHeight);
    pSmilies->SetTop(Button1->Top() + Button1->Height() + 8);
    pSmilies->SetLeft(8);

    shSmilies->SetLeft(0);
    shSmilies->SetTop(0);
    shSmilies->SetWidth(pSmilies->Width());
    shSmilies->SetHeight(pSmilies->Height());

    if (GroupCount < 2) {
      imSmiliesGroups->Hide();
      imSmiliesGroups->SetBounds(0, 0, 0, 0);
    } else {
      imSmiliesGroups->SetLeft(2);
      imSmiliesGroups->SetTop(2);
      imSmiliesGroups->SetWidth(GroupTabStripWidth(pSmilies->Width()));
      imSmiliesGroups->SetHeight(GroupTabStripHeight);
      imSmiliesGroups->Bitmap().SetSize(imSmiliesGroups->Width(), imSmiliesGroups->Height());
      imSmiliesGroups->Show();
    }

    rvSmilies->SetLeft(shSmilies->Left() + 2);
    rvSmilies->SetTop(shSmilies->Top() + imSmiliesGroups->Height() + 2);
    rvSmilies->SetHeight(pSmilies->Height() - imSmiliesGroups->Height() - 4);
    rvSmilies->SetWidth(GroupPageWidth(pSmilies->Width()));
    // The set's groups are the strip's tabs from now on.
    NotifyAccessible(*imSmiliesGroups, {aeChildrenChanged, -1, 0, {}});

    ShowGroup(0);
  } catch (...) {
    // The layout reports nothing; whatever was laid out before the error stays.
  }
}

void TfQuorixSmilies::DrawGroupTabs(int selected) {
  const int count = std::clamp(GroupCount, 0, GroupNameSlots);
  PaintGroupTabs(imSmiliesGroups->Bitmap().Canvas(), imSmiliesGroups->Width(), imSmiliesGroups->Height(),
                 std::span<const AnsiString>(GroupNames.data(), static_cast<std::size_t>(count)), selected,
                 imSmiliesGroups->Focused());
}

void TfQuorixSmilies::ShowGroup(int group) {
  shownGroup_ = group;
  if (DisplayState == Shown) {
    DrawGroupTabs(group);
    TellGroupShown(group);
    ShowGroupSmilies(*rvSmilies, group);
    return;
  }
  rvSmilies->AccessibleName = SmiliesPageName();
  rvSmilies->Clear();
  if (DisplayState == Damaged) {
    rvSmilies->AddNL(AnsiToUnicode(kDamagedSetLine), 1, 1);
    // Resting the pointer on the line tells why, as check does.
    rvSmilies->SetItemExtraStrProperty(rvSmilies->GetLineCount() - 1, rvespHint, setProblems_);
    rvSmilies->Format();
  }
}

void TfQuorixSmilies::TellGroupShown(int group) {
  // The page is named by its group, so that a reader entering it hears which.
  const UnicodeString name = SmiliesPageName();
  rvSmilies->AccessibleName =
      GroupCount < 2 ? name : name + u": " + AnsiToUnicode(GroupNames[static_cast<std::size_t>(group)]);
  NotifyAccessible(*rvSmilies, {aeNameChanged, -1, 0, {}});
  if (group < 0 || group >= groupTabsAccessible_->ChildCount()) return;
  NotifyAccessible(*imSmiliesGroups, {aeSelectionChanged, group, 0, {}});
  if (imSmiliesGroups->Focused()) NotifyAccessible(*imSmiliesGroups, {aeFocus, group, 0, {}});
}

void TfQuorixSmilies::rvSmiliesItemHint(TCustomRichView*, TCustomRVData*, int ItemNo, UnicodeString& HintText) {
  // The number is one of the control's own document: the page has no nested documents.
  const UnicodeString code = SmileyCode(ItemNo);
  if (!code.empty()) HintText = code;
}

UnicodeString TfQuorixSmilies::SmileyCode(int ItemNo) const {
  if (rvSmilies->GetItemStyle(ItemNo) != rvsHotPicture) return {};
  // The code as the set holds it: 8-bit text of the system code page.
  return AnsiToUnicode(UnicodeToAnsi(rvSmilies->GetItemText(ItemNo)));
}

void TfQuorixSmilies::imSmiliesGroupsMouseDown(TControl*, TMouseButton, TShiftState, int X, int) {
  const int group = GroupTabAt(X);
  if (group >= 0) ChooseGroup(group);
}

int TfQuorixSmilies::GroupTabAt(int X) const {
  if (GroupCount < 1) return -1;  // no table read yet: no tabs to hit
  const int w = NominalTabWidth(imSmiliesGroups->Width(), GroupCount);
  for (int i = 0; i < GroupCount; ++i) {
    // Both bounds strict: a press on a boundary, at 0 or beyond the last
    // nominal tab selects nothing.
    if (w * i < X && X < w * (i + 1)) return i;
  }
  return -1;
}

void TfQuorixSmilies::FormShortCut(int Key, TShiftState Shift, bool& Handled) {
  const TShiftState ctrl{ssCtrl};
  const TShiftState ctrlShift{ssCtrl, ssShift};
  if ((Key == VK_F5 && Shift.Empty()) || (Key == 'R' && Shift == ctrl)) {
    Handled = true;
    Button1->Click();
    return;
  }
  if ((Key == 'Q' || Key == 'W') && Shift == ctrl) {
    Handled = true;
    Close();
    return;
  }
  if (Key == 'C' && Shift == ctrl && rvSmilies->Focused()) {
    const int item = rvSmilies->FocusedItem();
    if (item < 0) return;
    Handled = true;
    SetClipboardText(SmileyCode(item));
    return;
  }
  if (Key == 'O' && Shift == ctrl) {
    Handled = true;
    btOpen->Click();
    return;
  }
  int step = 0;
  if ((Key == VK_TAB && Shift == ctrl) || (Key == VK_NEXT && Shift == ctrl)) step = 1;
  if ((Key == VK_TAB && Shift == ctrlShift) || (Key == VK_PRIOR && Shift == ctrl)) step = -1;
  // Only a strip of tabs has a next tab to press.
  if (step == 0 || DisplayState != Shown || GroupCount < 2) return;
  Handled = true;
  ChooseGroup(((shownGroup_ + step) % GroupCount + GroupCount) % GroupCount);
}

void TfQuorixSmilies::imSmiliesGroupsKeyDown(TControl*, int& Key, TShiftState Shift) {
  if (!Shift.Empty() || DisplayState != Shown) return;
  int group = -1;
  // No way round the ends: the strip stops at its first and last tab.
  if (Key == VK_LEFT) group = shownGroup_ - 1;
  if (Key == VK_RIGHT) group = shownGroup_ + 1;
  if (Key == VK_HOME) group = 0;
  if (Key == VK_END) group = GroupCount - 1;
  if (Key != VK_LEFT && Key != VK_RIGHT && Key != VK_HOME && Key != VK_END) return;
  Key = 0;
  if (group >= 0 && group < GroupCount && group != shownGroup_) ChooseGroup(group);
}

void TfQuorixSmilies::imSmiliesGroupsHintAt(TControl*, int X, int, UnicodeString& HintText, TRect& HintArea) {
  const int group = GroupTabAt(X);
  if (group < 0 || DisplayState != Shown) return;
  const UnicodeString name = AnsiToUnicode(GroupNames[static_cast<std::size_t>(group)]);
  // The labels are drawn in a bitmap canvas's own font, whichever bitmap's.
  TBitmap measure(1, 1);
  const int w = NominalTabWidth(imSmiliesGroups->Width(), GroupCount);
  if (TabLabelFits(measure.Canvas(), name, w)) return;
  HintText = name;
  HintArea = Rect(w * group + 1, 0, w * (group + 1), imSmiliesGroups->Height());
}

}  // namespace quorix
