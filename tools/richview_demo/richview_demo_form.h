#pragma once
// The window of quorix-richview-demo: a rich view of the document, with a
// find bar and the print preview; editing, a small word processor with its
// menus, toolbar, file dialogs and the question before unsaved changes go.

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/custom_control.h"
#include "platform/menus.h"
#include "richview/control/rich_view.h"
#include "richview/control/control_data.h"
#include "richview/control/rich_view_edit.h"
#include "richview/print/page_setup.h"
#include "richview/print/print_preview.h"
#include "richview/print/printing.h"
#include "richview/print/rich_view_printing.h"
#include "tools/richview_demo/richview_demo_document.h"

namespace quorix::tool {

struct DemoOptions {
  // Edits the document (a word processor's menus, toolbar and keys); also
  // with no file.
  bool Edit = false;
  std::string File;
  int Width = 640;
  int Height = 480;
  int ScrollTo = -1;
  std::string Screenshot;
  std::string Convert;
  tool::TDemoFileKind ConvertKind = tool::TDemoFileKind::Unknown;
  std::string Pdf;
  bool Print = false;  // on the default printer, without asking
  // The pages' footer numbers them.
  TRVPageSetup Page = [] {
    TRVPageSetup setup;
    setup.FooterText = u"{page} / {pages}";
    return setup;
  }();
  bool PageOptions = false;  // --paper, --landscape or --margins given
  // The print preview drawn headless into a PNG file, at a zoom, on a page.
  std::string PreviewShot;
  TRVPreviewZoomMode Zoom = rvzmFullPage;
  int ZoomPercent = 100;
  int PreviewPage = 1;
  // The code page of a text that is neither marked nor UTF-8 (0: the system's).
  int CodePage = 0;
};

// The window: one rich view filling the client area, and below it, while
// it is open, the find bar. Editing, the view is an editor, with a toolbar
// above it, and the window's title names the file and says whether it
// changed since it was saved.
class TDemoForm : public TForm {
 public:
  explicit TDemoForm(const DemoOptions& options)
      : viewOwn_(options.Edit ? std::make_unique<TRichViewEdit>(this) : std::make_unique<TRichView>(this)),
        view_(*viewOwn_), edit_(dynamic_cast<TRichViewEdit*>(viewOwn_.get())), toolbar_(this), preview_(this), page_(options.Page), findBar_(this), findText_(&findBar_),
        findNext_(&findBar_), findPrevious_(&findBar_), findStatus_(&findBar_) {
    SetCaption(u"quorix-richview-demo");
    SetBounds(100, 100, options.Width, options.Height);
    view_.Name = "rvDemo";
    view_.SetStyle(&document_.Style());
    document_.SetCodePage(options.CodePage);
    view_.SetBorderStyle(bsNone);
    preview_.Hide();
    findNext_.SetCaption(u"Next");
    findPrevious_.SetCaption(u"Previous");
    findNext_.OnClick = [this](TControl*) { Find(true); };
    findPrevious_.OnClick = [this](TControl*) { Find(false); };
    findText_.OnChange = [this](TControl*) { findStatus_.SetCaption({}); };
    findText_.OnKeyDown = [this](TControl*, int& Key, TShiftState Shift) {
      if (Key == VK_RETURN || Key == VK_F3) {
        Find(!(Key == VK_F3 && Shift.Contains(ssShift)));
        Key = 0;
      } else if (Key == VK_ESCAPE) {
        CloseFindBar();
        Key = 0;
      }
    };
    findBar_.Hide();
    MakeMenu();
    if (edit_) {
      MakeEditing();
    } else {
      toolbar_.Hide();
    }
    OnShortCut = [this](int Key, TShiftState Shift, bool& Handled) { WindowKey(Key, Shift, Handled); };
    OnResize = [this](TControl*) { Arrange(); };
    SetClientSizeTo(options.Width, options.Height);
  }

  // Raises ERichViewError for a document that cannot be read.
  // What was read differently from the file goes to standard error.
  void ShowDocument(std::string_view bytes, tool::TDemoFileKind kind, const std::string& path, int scrollTo) {
    // The preview's pages are of the document that goes.
    if (preview_.Visible()) HidePreview();
    for (const std::string& warning : document_.Open(view_, bytes, kind, path))
      std::fprintf(stderr, "quorix-richview-demo: %s: %s\n", path.c_str(), warning.c_str());
    if (scrollTo >= 0) view_.ScrollTo(scrollTo);
  }

  const TRichView& View() const { return view_; }
  TRichView& View() { return view_; }
  TRVPrintPreview& Preview() { return preview_; }
  // The form of the text shown, which saving as text keeps.
  const TRVTextForm& TextForm() const { return document_.TextForm(); }

  void SetTitle(const UnicodeString& title) { title_ = title; }

  // The find bar's search, as its field and buttons run it: round the
  // document, saying in the bar when it passed the end (the start, up) or
  // found nothing.
  void FindText(const UnicodeString& text, bool down) {
    if (text.empty()) return;
    TRVSearchOptions options;
    if (down) options.Include(rvsroDown);
    switch (view_.SearchTextAround(text, options)) {
      case rvsrFound:
        findStatus_.SetCaption({});
        break;
      case rvsrFoundPastEnd:
        findStatus_.SetCaption(down ? u"Passed the end of the document" : u"Passed the start of the document");
        break;
      case rvsrNotFound:
        findStatus_.SetCaption(u"Not found");
        break;
    }
  }
  UnicodeString FindStatus() const { return findStatus_.Caption(); }

  // Editing: the file saved to (empty for a new document), and the
  // commands of the menus and the toolbar.
  TRichViewEdit* Editor() { return edit_; }
  const std::string& FileName() const { return file_; }
  void SetFileName(const std::string& file);
  // The window's title: the file's name, "*" after it while it has unsaved changes.
  void UpdateCaption();
  void NewDocument();
  void OpenDocument();
  // Shows the file, scrolled to scrollTo when that is not negative, and
  // edits it from there (nothing to undo, nothing unsaved). What was read
  // differently from the file goes to standard error. A file that cannot be
  // read raises ERichViewError saying why, and the view stays as it was.
  void OpenFile(const std::string& file, int scrollTo = -1);
  // An empty document, named "Untitled", with nothing to undo or save.
  void ShowEmptyDocument();
  // False when nothing was saved (the dialog cancelled, the file not written).
  bool SaveDocument();
  bool SaveDocumentAs();
  // Whether what is unsaved may go: saved, dropped or kept as the user answers.
  bool ConfirmUnsaved();
  void InsertPictureFile();
  TMenuItem& MenuItemOf(const UnicodeString& menu, const UnicodeString& item);

  // The print preview in place of the document, from a fresh page layout.
  // While it shows, the hidden document takes no edits: the keys and
  // commands that would change it find the editor read-only.
  void ShowPreview() {
    if (edit_ && !preview_.Visible()) {
      readOnlyBeforePreview_ = edit_->ReadOnly();
      edit_->SetReadOnly(true);
    }
    previewItem_->SetChecked(true);
    measure_ = CreatePageMeasureCanvas(600);
    printData_ = std::make_unique<TRVPrintData>(view_.RVData());
    printData_->Paginate(page_, *measure_);
    preview_.SetPrintData(printData_.get(), title_);
    view_.Hide();
    preview_.Show();
    preview_.SetFocus();
  }

  void HidePreview() {
    if (edit_ && preview_.Visible()) edit_->SetReadOnly(readOnlyBeforePreview_);
    previewItem_->SetChecked(false);
    preview_.SetPrintData(nullptr, u"");
    printData_.reset();
    preview_.Hide();
    view_.Show();
    view_.SetFocus();
  }

  // The keyboard focus to what shows of the document: its page, or the
  // preview in its place.
  void FocusPage() {
    if (preview_.Visible())
      preview_.SetFocus();
    else
      view_.SetFocus();
  }

 private:
  // The menus; their shortcuts are the window's keys for what they do.
  void MakeMenu() {
    const TShiftState ctrl{ssCtrl};
    TMenuItem& file = menu_.Items().Add(u"&File");
    if (edit_) AddFileCommands(file);
    file.Add(u"Page Set&up...", scNone, [this](TMenuItem*) {
      // An open preview shows the pages anew.
      if (RV_PageSetupDialog(*this, page_) && preview_.Visible()) {
        HidePreview();
        ShowPreview();
      }
    });
    previewItem_ = &file.Add(u"Print Pre&view", ShortCut('P', TShiftState{ssCtrl, ssShift}), [this](TMenuItem*) {
      if (preview_.Visible())
        HidePreview();
      else
        ShowPreview();
    });
    file.Add(u"&Print...", ShortCut('P', ctrl), [this](TMenuItem*) { RV_PrintWithDialog(view_, page_, title_); });
    file.Add(u"-");
    file.Add(u"E&xit", scNone, [this](TMenuItem*) { Close(); });
    // Copy and Select All act on the find field while it has the focus:
    // their keys reach the menu before the field.
    TMenuItem& edit = menu_.Items().Add(u"&Edit");
    if (edit_) AddEditCommands(edit);
    edit.Add(u"&Copy", ShortCut('C', ctrl), [this](TMenuItem*) {
      if (findText_.Focused())
        findText_.CopyToClipboard();
      else
        view_.Copy();
    });
    edit.Add(u"Select &All", ShortCut('A', ctrl), [this](TMenuItem*) {
      if (findText_.Focused())
        findText_.SelectAll();
      else
        view_.SelectAll();
    });
    edit.Add(u"&Find...", ShortCut('F', ctrl), [this](TMenuItem*) { OpenFindBar(); });
  }

  // The keys of the preview and the find bar; the menu's shortcuts come after.
  void WindowKey(int key, TShiftState shift, bool& handled) {
    if (preview_.Visible() && shift.Empty()) {
      handled = true;
      if (key == VK_ESCAPE)
        HidePreview();
      else if (key == 'W')
        preview_.SetZoomMode(rvzmPageWidth);
      else if (key == 'F')
        preview_.SetZoomMode(rvzmFullPage);
      else
        handled = false;
    } else if (key == VK_F3 && findBar_.Visible()) {
      handled = true;
      Find(!shift.Contains(ssShift));
    }
  }

  static constexpr int kFindBarHeight = 32;
  static constexpr int kToolbarHeight = 30;

  void MakeEditing();
  void AddFileCommands(TMenuItem& file);
  void AddEditCommands(TMenuItem& edit);
  bool SaveTo(const std::string& file);

  void SetClientSizeTo(int Width, int Height) {
    view_.SetBounds(0, 0, Width, Height);
    Arrange();
  }

  void Arrange() {
    const int bar = findBar_.Visible() ? kFindBarHeight : 0;
    const int top = toolbar_.Visible() ? kToolbarHeight : 0;
    const int w = ClientWidth();
    const int h = ClientHeight();
    if (w <= 0 || h <= 0) return;
    toolbar_.SetBounds(0, 0, w, top);
    view_.SetBounds(0, top, w, std::max(h - bar - top, 0));
    preview_.SetBounds(0, top, w, std::max(h - bar - top, 0));
    findBar_.SetBounds(0, std::max(h - bar, 0), w, bar);
    findText_.SetBounds(4, 4, 200, 24);
    findNext_.SetBounds(208, 4, 80, 24);
    findPrevious_.SetBounds(292, 4, 80, 24);
    findStatus_.SetBounds(380, 4, std::max(w - 384, 0), 24);
  }

  void OpenFindBar() {
    findBar_.Show();
    Arrange();
    findText_.SelectAll();
    findText_.SetFocus();
  }

  void CloseFindBar() {
    findBar_.Hide();
    findStatus_.SetCaption({});
    Arrange();
    view_.SetFocus();
  }

  void Find(bool Down) { FindText(findText_.Text(), Down); }

  // Made first, so that the controls are made in the client area below it.
  TMainMenu menu_{*this};
  TDemoDocument document_;
  std::unique_ptr<TRichView> viewOwn_;
  TRichView& view_;
  TRichViewEdit* edit_ = nullptr;
  TPanel toolbar_;
  std::vector<std::unique_ptr<TButton>> tools_;
  std::string file_;
  TRVPrintPreview preview_;
  TRVPageSetup page_;
  UnicodeString title_;
  std::unique_ptr<TCanvas> measure_;
  std::unique_ptr<TRVPrintData> printData_;
  TPanel findBar_;
  TEdit findText_;
  TButton findNext_;
  TButton findPrevious_;
  TLabel findStatus_;
  TMenuItem* previewItem_ = nullptr;
  bool readOnlyBeforePreview_ = false;
};

}  // namespace quorix::tool
