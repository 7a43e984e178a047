/*
 * Builds the editing side of the demo window and its file commands. Menus are made first, and the
 * toolbar's buttons click menu items looked up by their exact captions. Opening reads the file
 * whole, picks its kind from name and bytes, and shows it through ShowDocument. Saving picks the
 * kind from the name alone, asks before a document with formatting is written as text, and writes
 * through WriteDemoFile. The editor's Modified flag drives both the "*" in the caption and
 * ConfirmUnsaved, which New, Open and closing the window call first.
 */
#include "tools/richview_demo/richview_demo_form.h"

#include <filesystem>
#include <new>
#include <string_view>

#include "platform/file_dialogs.h"
#include "richview/document/rv_error.h"
#include "richview/formats/format_error.h"
#include "richview/formats/html_pictures.h"
#include "richview/formats/html_reader.h"
#include "richview/formats/rtf_reader.h"

namespace quorix::tool {

namespace {

const char16_t* const kDocumentFilter =
    u"Documents (*.qrd *.html *.htm *.rtf *.txt);;Rich-view documents (*.qrd);;HTML pages (*.html *.htm);;"
    u"Rich text (*.rtf);;Text (*.txt);;All files (*)";

// A change of the font style given: on for all of the selection (the text
// typed next) unless it is on for the caret's text already.
void ToggleFontStyle(TRichViewEdit& edit, TFontStyle style) {
  // The caret's current text style decides the direction for the whole selection: if it already
  // has the style, the style is removed everywhere, otherwise it is added.
  const bool on = edit.Style()->TextStyles[edit.CurTextStyleNo()].Style.Contains(style);
  edit.ApplyStyleConversion([&](TFontInfo& font) {
    if (on)
      font.Style.Exclude(style);
    else
      font.Style.Include(style);
  });
}

}  // namespace

void TDemoForm::SetFileName(const std::string& file) {
  file_ = file;
  UpdateCaption();
}

void TDemoForm::UpdateCaption() {
  if (!edit_) return;
  const std::string name = file_.empty() ? std::string("Untitled") : std::filesystem::path(file_).filename().string();
  SetCaption(Utf8ToUtf16(name) + (edit_->Modified() ? u"*" : u"") + u" - quorix-richview-demo");
}

void TDemoForm::AddFileCommands(TMenuItem& file) {
  const TShiftState ctrl{ssCtrl};
  // Called from MakeMenu only when editing, so a read-only window has no New, Open or Save.
  file.Add(u"&New", ShortCut('N', ctrl), [this](TMenuItem*) { NewDocument(); });
  file.Add(u"&Open...", ShortCut('O', ctrl), [this](TMenuItem*) { OpenDocument(); });
  file.Add(u"&Save", ShortCut('S', ctrl), [this](TMenuItem*) { SaveDocument(); });
  file.Add(u"Save &As...", ShortCut('S', TShiftState{ssCtrl, ssShift}), [this](TMenuItem*) { SaveDocumentAs(); });
  file.Add(u"-");
}

void TDemoForm::AddEditCommands(TMenuItem& edit) {
  const TShiftState ctrl{ssCtrl};
  edit.Add(u"&Undo", ShortCut('Z', ctrl), [this](TMenuItem*) { edit_->Undo(); });
  edit.Add(u"&Redo", ShortCut('Y', ctrl), [this](TMenuItem*) { edit_->Redo(); });
  edit.Add(u"-");
  edit.Add(u"Cu&t", ShortCut('X', ctrl), [this](TMenuItem*) {
    // With the find field focused, the field's text is copied to the clipboard and the document is
    // left alone.
    if (findText_.Focused())
      findText_.CopyToClipboard();
    else
      edit_->CutToClipboard();
  });
}

void TDemoForm::MakeEditing() {
  const TShiftState ctrl{ssCtrl};
  edit_->PasteFormats = {RtfPasteFormat(), HtmlPasteFormat()};
  TMenuItem& edit = MenuItemOf(u"&Edit", {});
  edit.Add(u"&Paste", ShortCut('V', ctrl), [this](TMenuItem*) { edit_->PasteFromClipboard(); });
  edit.Add(u"Paste as Plain Te&xt", ShortCut('V', TShiftState{ssCtrl, ssShift}),
           [this](TMenuItem*) { edit_->PastePlainText(); });
  edit.Add(u"-");
  edit.Add(u"Insert P&icture...", scNone, [this](TMenuItem*) { InsertPictureFile(); });
  // MakeEditing runs after MakeMenu, so the Edit menu already exists for MenuItemOf, and Format
  // comes after it on the bar.
  TMenuItem& format = menu_.Items().Add(u"F&ormat");
  format.Add(u"&Bold", ShortCut('B', ctrl), [this](TMenuItem*) { ToggleFontStyle(*edit_, fsBold); });
  format.Add(u"&Italic", ShortCut('I', ctrl), [this](TMenuItem*) { ToggleFontStyle(*edit_, fsItalic); });
  format.Add(u"&Underline", ShortCut('U', ctrl), [this](TMenuItem*) { ToggleFontStyle(*edit_, fsUnderline); });
  format.Add(u"-");
  const struct {
    const char16_t* Caption;
    int Key;
    TRVAlignment Alignment;
  } aligns[] = {{u"Align &Left", 'L', rvaLeft},
                {u"&Centre", 'E', rvaCenter},
                {u"Align &Right", 'R', rvaRight},
                {u"&Justify", 'J', rvaJustify}};
  for (const auto& a : aligns) {
    // The alignment is copied so that each lambda holds its own value; aligns is a local array
    // gone by the time an item is clicked.
    const TRVAlignment alignment = a.Alignment;
    format.Add(a.Caption, ShortCut(a.Key, ctrl), [this, alignment](TMenuItem*) {
      edit_->ApplyParaConversion([alignment](TParaInfo& para) { para.Alignment = alignment; });
    });
  }

  // The toolbar: a button for each of the commands used most, running its menu item.
  const struct {
    const char16_t* Caption;
    const char16_t* Menu;
    const char16_t* Item;
    int Width;
  } buttons[] = {{u"New", u"&File", u"&New", 40},          {u"Open", u"&File", u"&Open...", 44},
                 {u"Save", u"&File", u"&Save", 40},        {u"Undo", u"&Edit", u"&Undo", 42},
                 {u"Redo", u"&Edit", u"&Redo", 42},        {u"Cut", u"&Edit", u"Cu&t", 34},
                 {u"Copy", u"&Edit", u"&Copy", 40},        {u"Paste", u"&Edit", u"&Paste", 44},
                 {u"B", u"F&ormat", u"&Bold", 24},         {u"I", u"F&ormat", u"&Italic", 24},
                 {u"U", u"F&ormat", u"&Underline", 24},    {u"Left", u"F&ormat", u"Align &Left", 36},
                 {u"Centre", u"F&ormat", u"&Centre", 46},  {u"Right", u"F&ormat", u"Align &Right", 42},
                 {u"Justify", u"F&ormat", u"&Justify", 48}, {u"Picture", u"&Edit", u"Insert P&icture...", 50}};
  // They fit the default window's 640 pixels.
  int x = 1;
  for (const auto& b : buttons) {
    auto button = std::make_unique<TButton>(&toolbar_);
    button->SetCaption(b.Caption);
    button->SetBounds(x, 3, b.Width, 24);
    // Buttons sit side by side with a 1-pixel gap: New at 1, width 40, puts Open at 42, and so on.
    x += b.Width + 1;
    // MenuItemOf throws unless menu and item match captions exactly, '&' included, so these
    // strings must follow any caption change.
    TMenuItem* item = &MenuItemOf(b.Menu, b.Item);
    button->OnClick = [this, item](TControl*) {
      item->Click();
      FocusPage();
    };
    // tools_ owns the buttons and keeps them alive as long as the form.
    tools_.push_back(std::move(button));
  }
  toolbar_.Show();

  // Each edit refreshes the caption, so the "*" appears as soon as the document changes.
  edit_->OnChange = [this](TCustomRichView*) { UpdateCaption(); };
  OnCloseQuery = [this](TForm*) { return ConfirmUnsaved(); };
  UpdateCaption();
}

TMenuItem& TDemoForm::MenuItemOf(const UnicodeString& menu, const UnicodeString& item) {
  TMenuItem& bar = menu_.Items();
  for (int i = 0; i < bar.Count(); ++i) {
    if (bar.Items(i).Caption() != menu) continue;
    // An empty item asks for the top-level menu itself, as MakeEditing does with the Edit menu.
    if (item.empty()) return bar.Items(i);
    for (int j = 0; j < bar.Items(i).Count(); ++j)
      if (bar.Items(i).Items(j).Caption() == item) return bar.Items(i).Items(j);
  }
  throw ERichViewError("no menu item " + Utf16ToUtf8(menu) + " " + Utf16ToUtf8(item));
}

bool TDemoForm::ConfirmUnsaved() {
  if (!edit_ || !edit_->Modified()) return true;
  const std::string name = file_.empty() ? std::string("Untitled") : std::filesystem::path(file_).filename().string();
  switch (AskUnsavedChanges(*this, u"quorix-richview-demo", u"Save the changes to " + Utf8ToUtf16(name) + u"?")) {
    case TUnsavedAnswer::Save:
      // Returns SaveDocument's result, so a cancelled Save As dialog keeps the changes and stops
      // the action.
      return SaveDocument();
    case TUnsavedAnswer::Discard:
      return true;
    case TUnsavedAnswer::Cancel:
      break;
  }
  return false;
}

void TDemoForm::NewDocument() {
  if (!ConfirmUnsaved()) return;
  ShowEmptyDocument();
}

void TDemoForm::ShowEmptyDocument() {
  if (preview_.Visible()) HidePreview();  // its pages are of the document that goes
  // Opening no bytes as text clears the view and resets the text form through OpenText.
  document_.Open(view_, {}, TDemoFileKind::Text, {});
  SetTitle(u"Untitled");
  if (edit_) {
    edit_->ClearUndo();
    edit_->SetModified(false);
    edit_->SetCaretPos({0, 1});
  }
  SetFileName({});
}

void TDemoForm::OpenDocument() {
  if (!ConfirmUnsaved()) return;
  std::string file;
  // The dialog starts from the current file, if any.
  if (!ChooseFile(*this, {u"Open", kDocumentFilter, file_, false}, file)) return;
  OpenFile(file);
}

void TDemoForm::OpenFile(const std::string& file, int scrollTo) {
  std::string bytes;
  std::string why;
  try {
    if (!ReadDemoFile(file, bytes, why)) throw ERichViewError("cannot read " + file + ": " + why);
    ShowDocument(bytes, RVInputFileKind(file, bytes), file, scrollTo);
  } catch (const ERVFormatError& e) {
    // Format errors are rewrapped so every failed open reaches the caller as ERichViewError naming
    // the file.
    throw ERichViewError("cannot read " + file + ": " + e.what());
  } catch (const std::bad_alloc&) {
    // The reader builds aside, so the document shown before is still there.
    throw ERichViewError("not enough memory to open " + file);
  }
  // The title, used by the preview and printing, is the name without extension: "notes.txt" gives
  // "notes".
  SetTitle(Utf8ToUtf16(std::filesystem::path(file).stem().string()));
  if (edit_) {
    edit_->ClearUndo();
    edit_->SetModified(false);
    // The caret goes before the first item, or to 0 in an empty document.
    edit_->SetCaretPos({0, view_.RVData().GetItemCount() > 0 ? view_.RVData().GetOffsBeforeItem(0) : 0});
  }
  SetFileName(file);
}

bool TDemoForm::SaveTo(const std::string& file) {
  const TDemoFileKind kind = RVOutputFileKind(file);
  if (kind == TDemoFileKind::Unknown)
    throw ERichViewError("cannot write " + file + ": the formats are " + RVOutputFileExtensions());
  // The question comes only for a text file whose document holds more than plain text; cancelling
  // returns false with nothing written.
  if (kind == TDemoFileKind::Text && !document_.IsPlainText(view_) &&
      AskFormatLoss(*this, u"quorix-richview-demo",
                    u"A text file keeps only the text: the formatting, pictures and tables of the document are lost "
                    u"in " + Utf8ToUtf16(std::filesystem::path(file).filename().string()) +
                        u". Save it as text all the same?") == TFormatLossAnswer::Cancel)
    return false;
  // WriteDemoFile throws on failure, so then the document stays modified and the file name
  // unchanged.
  WriteDemoFile(view_, file, kind, document_.TextForm());
  edit_->SetModified(false);
  SetFileName(file);
  return true;
}

bool TDemoForm::SaveDocument() {
  // A document never saved goes through Save As.
  if (file_.empty()) return SaveDocumentAs();
  return SaveTo(file_);
}

bool TDemoForm::SaveDocumentAs() {
  std::string file;
  if (!ChooseFile(*this, {u"Save As", kDocumentFilter, file_.empty() ? std::string("Untitled.qrd") : file_, true}, file))
    return false;
  return SaveTo(file);
}

void TDemoForm::InsertPictureFile() {
  std::string file;
  if (!ChooseFile(*this, {u"Insert Picture", u"Pictures (*.png *.jpg *.jpeg *.gif *.bmp);;All files (*)", {}, false},
                  file))
    return;
  std::string bytes;
  std::string why;
  if (!ReadDemoFile(file, bytes, why)) throw ERichViewError("cannot read " + file + ": " + why);
  std::unique_ptr<TGraphic> picture = DecodePicture(bytes);
  if (!picture) throw ERichViewError("cannot read the picture " + file);
  edit_->InsertPicture(std::filesystem::path(file).filename().string(), std::move(picture), rvvaBaseline);
}

}  // namespace quorix::tool
