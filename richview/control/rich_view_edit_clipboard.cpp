// The editor's cut, copy and paste. A paste reads the clipboard's content
// into a document of its own on a copy of the editor's style sheet, then
// puts that document's items in at the caret with one insertion, the
// styles they need found in the sheet or added to it: undo takes out the
// items and the added styles together.

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/clipboard.h"
#include "platform/input.h"
#include "richview/control/control_data.h"
#include "richview/control/rich_view_edit.h"
#include "richview/document/document_edits.h"
#include "richview/document/standalone_document.h"
#include "richview/formats/document_reader.h"
#include "richview/formats/format_error.h"
#include "richview/formats/plain_text.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// A sheet with the text and paragraph styles of From, for a paste to read into.
void CopyStyles(const TRVStyle& From, TRVStyle& To) {
  To.TextStyles.Clear();
  for (int i = 0; i < From.TextStyles.Count(); ++i) To.TextStyles.Add().Assign(From.TextStyles[i]);
  To.ParaStyles.Clear();
  for (int i = 0; i < From.ParaStyles.Count(); ++i) To.ParaStyles.Add().Assign(From.ParaStyles[i]);
  To.SetTextStylesUnicode(From.GetTextStylesUnicode());
}

bool Offered(const std::vector<std::string>& Formats, const std::string& Type) {
  return std::find(Formats.begin(), Formats.end(), Type) != Formats.end();
}

}  // namespace

bool TRichViewEdit::ClipboardKey(int Key, TShiftState Shift) {
  const bool ctrl = Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
  const bool shift = Shift.Contains(ssShift);
  if ((ctrl && !shift && Key == 'X') || (shift && !ctrl && Key == VK_DELETE)) {
    CutToClipboard();
    return true;
  }
  if (ctrl && !shift && (Key == 'C' || Key == VK_INSERT)) {
    CopyToClipboard();
    return true;
  }
  if ((ctrl && !shift && Key == 'V') || (shift && !ctrl && Key == VK_INSERT)) {
    PasteFromClipboard();
    return true;
  }
  if (ctrl && shift && Key == 'V') {
    PastePlainText();
    return true;
  }
  return false;
}

void TRichViewEdit::CutToClipboard() {
  if (!SelectionExists()) return;
  Copy();
  DeleteSelection();
}

bool TRichViewEdit::CanPaste() const {
  if (FReadOnly) return false;
  const std::vector<std::string> formats = ClipboardFormats();
  if (Offered(formats, RVDocumentMimeType) || Offered(formats, "text/plain") || Offered(formats, "image/png"))
    return true;
  for (const TRVPasteFormat& format : PasteFormats)
    for (const std::string& type : format.MimeTypes)
      if (Offered(formats, type)) return true;
  TBitmap image;
  return ClipboardImage(image) || !ClipboardText().empty();
}

void TRichViewEdit::PasteFromClipboard() {
  if (FReadOnly || !Style()) return;
  const std::vector<std::string> formats = ClipboardFormats();
  if (Offered(formats, RVDocumentMimeType)) {
    try {
      TRVStagedDocument staged = ReadRVDocument(ClipboardData(RVDocumentMimeType));
      TRVStyle sheet;
      CopyStyles(*Style(), sheet);
      TStandaloneDocument source(sheet);
      staged.MoveInto(source, &sheet);
      InsertDocument(source, sheet);
      return;
    } catch (const ERVFormatError&) {
      // Damaged bytes of our own: the next format the clipboard offers.
    }
  }
  for (const TRVPasteFormat& format : PasteFormats) {
    for (const std::string& type : format.MimeTypes) {
      if (!Offered(formats, type)) continue;
      TRVStyle sheet;
      CopyStyles(*Style(), sheet);
      TStandaloneDocument source(sheet);
      if (format.Read(ClipboardData(type), source)) {
        InsertDocument(source, sheet);
        return;
      }
    }
  }
  TBitmap image;
  if (ClipboardImage(image) && image.GetWidth() > 0 && image.GetHeight() > 0) {
    InsertPicture({}, std::make_unique<TBitmap>(std::move(image)), rvvaBaseline);
    return;
  }
  PastePlainText();
}

void TRichViewEdit::PastePlainText() {
  if (FReadOnly || !Style()) return;
  const UnicodeString text = ClipboardText();
  if (text.empty()) return;
  const TRVStyle& sheet = *Style();
  TRVTextReadOptions options;
  options.StyleNo = CurTextStyleNo();
  options.ParaNo = CurParaStyleNo();
  options.Unicode = sheet.TextStyles[options.StyleNo].Unicode;
  options.StyleCodePage = RVData().GetStyleCodePage(options.StyleNo);
  TRVStagedDocument staged = ReadPlainText(Utf16ToUtf8(text), options);
  std::vector<TRVInsertItemsOp::TEntry> items;
  items.reserve(staged.Items.size());
  for (TRVStagedDocument::TEntry& entry : staged.Items) items.push_back({std::move(entry.Text), std::move(entry.Item)});
  Edit([&](TRVEditRecorder& r) {
    return RV_InsertItems(r, RV_DeleteRange(r, RVData().SelectionRange()), std::move(items));
  });
}

void TRichViewEdit::InsertDocument(TCustomRVData& Source, const TRVStyle& Sheet) {
  if (FReadOnly || !Style()) return;
  // The items out of the source from its end, so that none moves.
  std::vector<TRVInsertItemsOp::TEntry> items;
  items.reserve(static_cast<std::size_t>(Source.GetItemCount()));
  for (int i = Source.GetItemCount() - 1; i >= 0; --i) {
    TRVRawByteString text = Source.GetItemTextR(i);
    items.push_back({std::move(text), Source.TakeItem(i)});
  }
  std::reverse(items.begin(), items.end());
  if (items.empty()) return;
  Edit([&](TRVEditRecorder& r) {
    TRVStyle& own = *Style();
    // Each of the source's styles as one of the sheet's, found or added once.
    std::vector<int> textMap(static_cast<std::size_t>(Sheet.TextStyles.Count()), -1);
    std::vector<int> paraMap(static_cast<std::size_t>(Sheet.ParaStyles.Count()), -1);
    auto text = [&](int No) {
      if (No < 0 || No >= Sheet.TextStyles.Count()) return 0;
      int& mapped = textMap[static_cast<std::size_t>(No)];
      if (mapped >= 0) return mapped;
      const TFontInfo& wanted = Sheet.TextStyles[No];
      for (int i = 0; i < own.TextStyles.Count() && mapped < 0; ++i)
        if (own.TextStyles[i].IsEqual(wanted, {})) mapped = i;
      if (mapped < 0) {
        auto added = std::make_unique<TFontInfo>();
        added->Assign(wanted);
        mapped = own.TextStyles.Count();
        r.Do(std::make_unique<TRVAddTextStyleOp>(std::move(added)));
      }
      return mapped;
    };
    auto para = [&](int No) {
      if (No < 0 || No >= Sheet.ParaStyles.Count()) return 0;
      int& mapped = paraMap[static_cast<std::size_t>(No)];
      if (mapped >= 0) return mapped;
      const TParaInfo& wanted = Sheet.ParaStyles[No];
      for (int i = 0; i < own.ParaStyles.Count() && mapped < 0; ++i)
        if (own.ParaStyles[i].IsEqual(wanted, {})) mapped = i;
      if (mapped < 0) {
        auto added = std::make_unique<TParaInfo>();
        added->Assign(wanted);
        mapped = own.ParaStyles.Count();
        r.Do(std::make_unique<TRVAddParaStyleOp>(std::move(added)));
      }
      return mapped;
    };
    for (TRVInsertItemsOp::TEntry& entry : items) {
      TCustomRVItemInfo& item = *entry.Item;
      if (item.StyleNo >= 0) {
        item.StyleNo = text(item.StyleNo);
      } else if (item.GetAssociatedTextStyleNo() >= 0) {
        item.SetAssociatedTextStyleNo(text(item.GetAssociatedTextStyleNo()));
      }
      item.ParaNo = para(item.ParaNo);
    }
    return RV_InsertItems(r, RV_DeleteRange(r, RVData().SelectionRange()), std::move(items));
  });
}

}  // namespace quorix
