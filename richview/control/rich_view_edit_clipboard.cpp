// The editor's cut, copy and paste. A paste reads the clipboard's content
// into a document of its own on a copy of the editor's style sheet, then
// puts that document's items in at the caret with one insertion, the
// styles they need found in the sheet or added to it: undo takes out the
// items and the added styles together.

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/clipboard.h"
#include "platform/input.h"
#include "richview/control/control_data.h"
#include "richview/control/edit_fragment.h"
#include "richview/control/rich_view_edit.h"
#include "richview/document/document_edits.h"
#include "richview/document/standalone_document.h"
#include "richview/formats/document_format.h"
#include "richview/formats/document_reader.h"
#include "richview/formats/format_error.h"
#include "richview/formats/plain_text.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// Exact, case-sensitive match against the clipboard's type names, searched linearly.
bool Offered(const std::vector<std::string>& Formats, const std::string& Type) {
  return std::find(Formats.begin(), Formats.end(), Type) != Formats.end();
}

// The type our own format is offered under: today's, else the one earlier
// versions used; "" when neither is.
std::string OwnFormatOffered(const std::vector<std::string>& Formats) {
  // Today's type is tried before the earlier one, so a clipboard offering both is read in the
  // current format.
  for (const std::string_view type : {RVDocMimeType, RVDocEarlierMimeType})
    if (Offered(Formats, std::string(type))) return std::string(type);
  return {};
}

}  // namespace

// Ctrl counts only without Alt, so Ctrl+Alt (AltGr) combinations fall through. A key with both
// Ctrl and Shift held matches only V: Ctrl+Shift+Insert, for instance, fails every test and
// returns false.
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

// Copy must run before DeleteSelection, which takes the content away. Without a selection the
// clipboard keeps what it held.
void TRichViewEdit::CutToClipboard() {
  if (!SelectionExists()) return;
  Copy();
  DeleteSelection();
}

// The type names are checked first. Reading an actual image or text afterwards catches a clipboard
// whose content is readable under names not listed here.
bool TRichViewEdit::CanPaste() const {
  if (FReadOnly) return false;
  const std::vector<std::string> formats = ClipboardFormats();
  if (!OwnFormatOffered(formats).empty() || Offered(formats, "text/plain") || Offered(formats, "image/png")) return true;
  for (const TRVPasteFormat& format : PasteFormats)
    for (const std::string& type : format.MimeTypes)
      if (Offered(formats, type)) return true;
  TBitmap image;
  return ClipboardImage(image) || !ClipboardText().empty();
}

// The formats are tried from richest to plainest, and the first that yields content is inserted. A
// fresh fragment on the editor's sheet is built for every attempt, so a reader that fails leaves
// nothing behind for the next one.
void TRichViewEdit::PasteFromClipboard() {
  if (FReadOnly || !Style()) return;
  const std::vector<std::string> formats = ClipboardFormats();
  if (const std::string own = OwnFormatOffered(formats); !own.empty()) {
    try {
      TRVStagedDocument staged = ReadRVDocument(ClipboardData(own));
      TRVEditFragment fragment(*Style());
      staged.MoveInto(fragment.Doc, &fragment.Sheet);
      InsertDocument(fragment.Doc, fragment.Sheet);
      return;
    } catch (const ERVFormatError&) {
      // Damaged bytes of our own: the next format the clipboard offers.
    }
  }
  for (const TRVPasteFormat& format : PasteFormats) {
    for (const std::string& type : format.MimeTypes) {
      if (!Offered(formats, type)) continue;
      TRVEditFragment fragment(*Style());
      // A reader answering false moves on to the next offered type, then the next format.
      if (format.Read(ClipboardData(type), fragment.Doc)) {
        InsertDocument(fragment.Doc, fragment.Sheet);
        return;
      }
    }
  }
  TBitmap image;
  // An image with a zero width or height is passed over for plain text.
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
  // The reader gets the current style's encoding (Unicode flag and code page), so the items it
  // builds match the style they are given.
  options.Unicode = sheet.TextStyles[options.StyleNo].Unicode;
  options.StyleCodePage = RVData().GetStyleCodePage(options.StyleNo);
  TRVStagedDocument staged = ReadPlainText(Utf16ToUtf8(text), options);
  std::vector<TRVInsertItemsOp::TEntry> items;
  items.reserve(staged.Items.size());
  for (TRVStagedDocument::TEntry& entry : staged.Items) items.push_back({std::move(entry.Text), std::move(entry.Item)});
  // The selection is deleted first, and the items go where that deletion leaves the caret. Both
  // happen in one undo step, and the caret ends after the inserted items.
  Edit([&](TRVEditRecorder& r) {
    return RV_InsertItems(r, RV_DeleteRange(r, RVData().SelectionRange()), std::move(items));
  });
}

namespace {

// Source's items, taken out of it in order.
std::vector<TRVInsertItemsOp::TEntry> TakeItems(TCustomRVData& Source) {
  // From the end, so that none moves.
  std::vector<TRVInsertItemsOp::TEntry> items;
  items.reserve(static_cast<std::size_t>(Source.GetItemCount()));
  for (int i = Source.GetItemCount() - 1; i >= 0; --i) {
    // The text is read before TakeItem removes the item at i.
    TRVRawByteString text = Source.GetItemTextR(i);
    items.push_back({std::move(text), Source.TakeItem(i)});
  }
  // The items were gathered last to first, so reversing them restores Source's order.
  std::reverse(items.begin(), items.end());
  return items;
}

}  // namespace

// Styles are mapped lazily, the first time an item uses them. If two items use Sheet's text style
// 5, the first calls FindOrAddTextStyle and stores, say, 12; the second reuses 12, so the style is
// found or added once. A style number outside Sheet becomes 0.
TRVItemPos TRichViewEdit::PutItems(TRVEditRecorder& Rec, TRVItemPos Pos, TCustomRVData& Source,
                                   const TRVStyle& Sheet) {
  std::vector<TRVInsertItemsOp::TEntry> Items = TakeItems(Source);
  // Each of Sheet's styles as one of the editor's, found or added once.
  std::vector<int> textMap(static_cast<std::size_t>(Sheet.TextStyles.Count()), -1);
  std::vector<int> paraMap(static_cast<std::size_t>(Sheet.ParaStyles.Count()), -1);
  auto text = [&](int No) {
    if (No < 0 || No >= Sheet.TextStyles.Count()) return 0;
    int& mapped = textMap[static_cast<std::size_t>(No)];
    if (mapped < 0)
      mapped = FindOrAddTextStyle(Rec, 0, [&](TFontInfo& Font) { Font.Assign(Sheet.TextStyles[No]); });
    return mapped;
  };
  auto para = [&](int No) {
    if (No < 0 || No >= Sheet.ParaStyles.Count()) return 0;
    int& mapped = paraMap[static_cast<std::size_t>(No)];
    if (mapped < 0)
      mapped = FindOrAddParaStyle(Rec, 0, [&](TParaInfo& Para) { Para.Assign(Sheet.ParaStyles[No]); });
    return mapped;
  };
  for (TRVInsertItemsOp::TEntry& entry : Items) {
    TCustomRVItemInfo& item = *entry.Item;
    if (item.StyleNo >= 0) {
      item.StyleNo = text(item.StyleNo);
    } else if (item.GetAssociatedTextStyleNo() >= 0) {
      item.SetAssociatedTextStyleNo(text(item.GetAssociatedTextStyleNo()));
    }
    item.ParaNo = para(item.ParaNo);
  }
  return RV_InsertItems(Rec, Pos, std::move(Items));
}

void TRichViewEdit::InsertDocument(TCustomRVData& Source, const TRVStyle& Sheet) {
  // An empty Source makes no undo step and raises no OnChange.
  if (FReadOnly || !Style() || Source.GetItemCount() == 0) return;
  Edit([&](TRVEditRecorder& r) { return PutItems(r, RV_DeleteRange(r, RVData().SelectionRange()), Source, Sheet); });
}

}  // namespace quorix
