#pragma once
// The viewer's main window: the "Refresh" and "Open…" buttons and the smilies
// panel with its frame shape and group tab strip. The refresh cycle builds the
// smilies package from the list file, reads it back into the smilies table and
// lays the panel out for what was read; where the set's folder holds no list,
// the window shows the page that says so instead of the panel.

#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/form_description.h"
#include "app/group_tabs_accessible.h"
#include "app/group_choice.h"
#include "app/no_set_page.h"
#include "group_page/group_page.h"
#include "platform/controls.h"
#include "platform/text.h"
#include "platform/working_directory.h"
#include "richview/control/rich_view.h"
#include "richview/styles/rv_style.h"
#include "smilies/package_builder.h"

namespace quorix {

// The window's description, in creation order.
extern const TFormDescription QuorixSmiliesFormDescription;
extern const std::span<const TControlDescription> QuorixSmiliesControls;

class TfQuorixSmilies : public TForm {
 public:
  // Creates the window and its controls from the description; the creation
  // handler then runs the first refresh. The set is the one in the working
  // directory; folderAsGiven is that folder as the user named it (empty: the
  // folder the viewer was started in), by which messages name its list.
  explicit TfQuorixSmilies(std::string_view folderAsGiven = {});
  ~TfQuorixSmilies() override;

  // The style sheet of the group page (the form's own; it outlives the controls).
  std::unique_ptr<TRVStyle> RVStyle1;

  // Controls, as the description names them (they belong to the form).
  TButton* Button1 = nullptr;
  TPanel* pSmilies = nullptr;
  TShape* shSmilies = nullptr;
  TImage* imSmiliesGroups = nullptr;
  TRichView* rvSmilies = nullptr;
  TButton* btOpen = nullptr;

  void FormCreate(TControl* Sender);
  void Button1Click(TControl* Sender);
  // "Open…": the system's folder chooser; the folder chosen is opened.
  void btOpenClick(TControl* Sender);
  void imSmiliesGroupsMouseDown(TControl* Sender, TMouseButton Button, TShiftState Shift, int X, int Y);

  // Lays the panel out for the table just read and shows group 0. Swallows any
  // error: the steps before it stay in effect.
  void LayoutPanel();
  void DrawGroupTabs(int selected);
  // Shows the page of one group: its tab highlighted and its smilies, each a
  // hot picture of a fresh copy of the table's picture; or, for a damaged set,
  // the one-line message. Not guarded: from a tab press, an error reaches the
  // message loop's error box.
  void ShowGroup(int group);
  // The smiley's code as the hint of its picture.
  void rvSmiliesItemHint(TCustomRichView* Sender, TCustomRVData* RVData, int ItemNo, UnicodeString& HintText);

  // What the last refresh's build did: among others, the files the set is
  // made of.
  const TSmiliesBuildReport& LastBuild() const { return lastBuild_; }

  // The group whose page ShowGroup built last.
  int ShownGroup() const { return shownGroup_; }

  // Shows a group as the user's choice: a press on its tab, a group key, or
  // the group asked for on the command line. A refresh by hand that shows a
  // whole set chooses its first group, as it shows that one; a refresh whose
  // set is damaged or empty leaves the choice as it was.
  void ChooseGroup(int group);
  // The refresh cycle of the live preview: the new set shows the group the
  // user chose, found by its name or else its number (TGroupChoice), instead
  // of the first one, and the choice stays the one the user made.
  void RefreshKeepingChosenGroup();

  // The folder the set is read from: the working directory, by the path it
  // had when the window was made or the set was opened. Each refresh goes
  // into the folder under that path when another one has taken the place of
  // the folder it read last.
  const std::filesystem::path& SetFolder() const { return setFolder_.Path(); }

  // Makes folder the set's folder (the working directory) and refreshes, as
  // the window does for the set it started with: the refresh cycle, the live
  // preview and the group chosen follow the new set from then on, and the
  // window's title names its folder. A folder that cannot be entered raises
  // Exception, and the set stays as it was.
  void OpenSet(const std::filesystem::path& folder);
  // After a set was opened.
  TNotifyEvent OnSetOpened;

  // The list file as messages name it: by the folder as the user gave it on
  // the command line ("myset/Smilies_serv.txt"), by its bare name for the
  // folder the viewer started in, by its whole path once a set was opened
  // from the window.
  const std::string& ListFileForMessages() const { return listFileForMessages_; }

  // Whether the last refresh found no list in the set's folder, and the page
  // that then says so in place of the panel.
  bool ShowsNoSet() const { return noSet_; }
  const TNoSetPage& NoSetPage() const { return *noSetPage_; }
  TNoSetPage& NoSetPage() { return *noSetPage_; }

  // Keys of the whole window: F5 and Ctrl+R refresh; Ctrl+O opens a set;
  // Ctrl+Tab and Ctrl+Page
  // Down show the next group, Ctrl+Shift+Tab and Ctrl+Page Up the previous
  // one (round the ends), as a press on its tab does; Ctrl+Q and Ctrl+W
  // close the window; Ctrl+C on the page copies the focused smiley's code.
  void FormShortCut(int Key, TShiftState Shift, bool& Handled);
  // Left and Right on the focused tab strip show the neighbouring group,
  // Home and End the first and the last.
  void imSmiliesGroupsKeyDown(TControl* Sender, int& Key, TShiftState Shift);
  // The code of the smiley shown by the page's item (its hint, what Ctrl+C
  // copies); empty for any other item.
  UnicodeString SmileyCode(int ItemNo) const;
  // A tab whose label is shortened shows the group's whole name as its tip.
  void imSmiliesGroupsHintAt(TControl* Sender, int X, int Y, UnicodeString& HintText, TRect& HintArea);

 private:
  // The group under X of the strip, as a press there selects it; -1 for none.
  int GroupTabAt(int X) const;
  // Keeps the button and the whole panel inside the window.
  void KeepPanelInView();
  // Whether the last refresh packed the whole list and read it back.
  bool ShowsWholeSet() const;
  // After a refresh that does not show the whole set: what is wrong with it,
  // in check's words, on standard error and kept for the damaged line's hint.
  // package is the one built, or empty when the build failed.
  void NoteSetProblems(std::string_view package);
  // The control of the window's own that has the focus, and giving it back
  // after a refresh.
  enum class TFocusedControl { Other, Refresh, Tabs, Page };
  TFocusedControl FocusedControl() const;
  void RestoreFocus(TFocusedControl control);

  // Files dropped on the window: one folder, or one list file, opens that set.
  bool CanDropSet(const std::vector<std::string>& paths) const;
  void DropSet(const std::vector<std::string>& paths);
  // The no-set page in place of the panel, or the panel in place of the page.
  void ShowSetOrNone();

  // The working directory of when the window was made or the set opened.
  TWorkingDirectory setFolder_;
  std::string listFileForMessages_;
  TFormControls controls_;
  std::unique_ptr<TNoSetPage> noSetPage_;
  bool noSet_ = false;
  TSmiliesBuildReport lastBuild_;
  // What is wrong with the set the last refresh read, one problem a line;
  // empty when it shows whole.
  UnicodeString setProblems_;
  int shownGroup_ = 0;
  // None until the user chooses or a refresh by hand shows a whole set.
  std::optional<TGroupChoice> chosenGroup_;
  // What screen readers hear of the tab strip.
  std::unique_ptr<TGroupTabsAccessible> groupTabsAccessible_;
  // Tells screen readers which group is shown, on the strip and as the page's name.
  void TellGroupShown(int group);
};

}  // namespace quorix
