// TRichViewEdit's drag and drop: the selection dragged out of the control
// (moved or copied within it, or given to another program as text), and
// text, pictures and documents dropped from other programs at the place the
// drop caret shows.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "pictures/gif_image.h"
#include "pictures/jpeg_image.h"
#include "platform/files.h"
#include "platform/streams.h"
#include "richview/control/caret_steps.h"
#include "richview/control/control_data.h"
#include "richview/control/edit_fragment.h"
#include "richview/control/rich_view_edit.h"

#include "richview/control/caret_steps.h"
#include "richview/document/document_edits.h"
#include "richview/document/picture_items.h"
#include "richview/formats/document_reader.h"
#include "richview/formats/document_writer.h"
#include "richview/formats/plain_text.h"
#include "richview/formats/staged_document.h"
#include "richview/styles/rv_style.h"
#include "richview/styles/text_encoding.h"

namespace quorix {

namespace {

// What the control's own drags carry besides their text: which control and
// which drag, so that a drop back into it moves rather than copies.
const char* const kOwnDragType = "application/x-quorix-richview-drag";

bool PlaceBefore(const TRVParaPlace& A, const TRVParaPlace& B) {
  return A.Para < B.Para || (A.Para == B.Para && A.Offset < B.Offset);
}

// A picture from the bytes of a PNG, GIF or JPEG file (its kind told by its
// first bytes); null when they are none of these or cannot be read.
std::unique_ptr<TGraphic> PictureFromBytes(const std::string& bytes) {
  try {
    if (bytes.rfind("GIF8", 0) == 0) {
      auto gif = std::make_unique<TGIFImage>();
      TMemoryStream stream(bytes);
      gif->LoadFromStream(stream);
      return gif;
    }
    if (bytes.size() > 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
        static_cast<unsigned char>(bytes[1]) == 0xD8) {
      auto jpeg = std::make_unique<TJPEGImage>();
      TMemoryStream stream(bytes);
      jpeg->LoadFromStream(stream);
      return jpeg;
    }
    auto bitmap = std::make_unique<TBitmap>();
    if (LoadRasterImage(bytes, *bitmap) && bitmap->GetWidth() > 0) return bitmap;
  } catch (const std::exception&) {
  }
  return nullptr;
}

// The local files a uri-list names, decoded from their percent escapes.
std::vector<std::string> LocalFiles(const std::string& uriList) {
  std::vector<std::string> files;
  std::size_t start = 0;
  while (start < uriList.size()) {
    std::size_t end = uriList.find('\n', start);
    if (end == std::string::npos) end = uriList.size();
    std::string line = uriList.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
    if (line.rfind("file://", 0) != 0) continue;
    line.erase(0, 7);
    if (!line.empty() && line[0] != '/') line.erase(0, line.find('/'));  // a host name
    std::string path;
    for (std::size_t i = 0; i < line.size(); ++i) {
      if (line[i] == '%' && i + 2 < line.size()) {
        path += static_cast<char>(std::stoi(line.substr(i + 1, 2), nullptr, 16));
        i += 2;
      } else {
        path += line[i];
      }
    }
    files.push_back(path);
  }
  return files;
}

bool IsPictureFile(std::string path) {
  std::transform(path.begin(), path.end(), path.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const char* ending : {".gif", ".jpg", ".jpeg", ".png"}) {
    const std::string e = ending;
    if (path.size() > e.size() && path.compare(path.size() - e.size(), e.size(), e) == 0) return true;
  }
  return false;
}

// The rich formats a program's reader may take, in the order they are asked for.
const char* const kPictureTypes[] = {"image/png", "image/gif", "image/jpeg"};

}  // namespace

bool TRichViewEdit::IsOwnDrag(const TDragData& Data) const {
  return !FDragToken.empty() && Data.Has(kOwnDragType) && Data.Read(kOwnDragType) == FDragToken;
}

TRVItemPos TRichViewEdit::DropPosAt(int X, int Y) {
  TRichViewRVData& data = RVData();
  if (data.GetItemCount() == 0) return {};
  return Steps().ClusterBoundary(data.PositionAt(X + data.GetHOffs(), Y + data.GetVOffs()));
}

// ---------------------------------------------------------------- the drag out

bool TRichViewEdit::DragMouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FDragPending = false;
  // The third press of a triple click lands in the word the double click
  // selected: it selects the paragraph, it drags nothing.
  if (Button != mbLeft || Shift.Contains(ssShift) || Shift.Contains(ssDouble) || IsTripleClickPress(Shift, X, Y))
    return false;
  TRichViewRVData& data = RVData();
  if (data.GetItemCount() == 0 || data.DrawItems.Count() == 0) return false;
  // A press on a picture selects it.
  const int d = data.FindDrawItemAtPos(X + data.GetHOffs(), Y + data.GetVOffs());
  const int item = d >= 0 ? data.DrawItems[d]->ItemNo : -1;
  FDragOnPicture = item >= 0 && dynamic_cast<TRVGraphicItemInfo*>(data.GetItem(item)) &&
                   data.FPressedJumpNo == -1 && !dynamic_cast<TRVHotGraphicItemInfo*>(data.GetItem(item));
  if (FDragOnPicture) {
    FCaretColumn = -1;
    SetSelection({item, 0}, {item, 1});
    RestartCaret();
  } else {
    if (!SelectionExists()) return false;
    const TRVItemPos pos = DropPosAt(X, Y);
    if (pos.ItemNo < 0) return false;
    const TRVItemRange sel = data.SelectionRange();
    const TRVParaPlace at = RV_PlaceOf(data, pos);
    if (PlaceBefore(at, RV_PlaceOf(data, sel.From)) || PlaceBefore(RV_PlaceOf(data, sel.To), at) ||
        !PlaceBefore(RV_PlaceOf(data, sel.From), RV_PlaceOf(data, sel.To)))
      return false;
  }
  FDragPending = true;
  FDragFrom = TPoint{X, Y};
  return true;
}

bool TRichViewEdit::DragMouseMove(TShiftState Shift, int X, int Y) {
  if (!FDragPending) return false;
  if (!Shift.Contains(ssLeft)) {
    FDragPending = false;
    return false;
  }
  if (std::abs(X - FDragFrom.X) + std::abs(Y - FDragFrom.Y) < DragDistance()) return true;
  FDragPending = false;
  FDragToken = std::to_string(reinterpret_cast<std::uintptr_t>(this)) + "-" + std::to_string(++FDragCount);
  // Other programs are offered what a copy offers; this control knows its
  // own drag by the token.
  TClipboardContent content = SelectionContent();
  content.Custom.push_back({kOwnDragType, FDragToken});
  // The drop (a move into this control included) is done by its target
  // while the drag runs.
  StartDrag(content, !FReadOnly);
  return true;
}

bool TRichViewEdit::DragMouseUp(TMouseButton Button, int X, int Y) {
  if (!FDragPending || Button != mbLeft) return false;
  FDragPending = false;
  // A click in the selection that never became a drag puts the caret there;
  // one on a picture leaves the picture selected.
  if (!FDragOnPicture) {
    const TRVItemPos pos = DropPosAt(X, Y);
    if (pos.ItemNo >= 0) MoveCaret(pos, pos);
  }
  return true;
}

// ---------------------------------------------------------------- the drop

void TRichViewEdit::ShowDropCaret(const TRVItemPos& Pos) {
  if (!FDropCaret.IsEmpty()) InvalidateRect(FDropCaret);
  FDropCaret = {};
  if (Pos.ItemNo < 0) return;
  TRect box = CaretBox(Pos);
  if (box.IsEmpty()) return;
  OffsetRect(box, -RVData().GetHOffs(), -RVData().GetVOffs());
  box.Right = box.Left + 2;
  FDropCaret = box;
  InvalidateRect(FDropCaret);
}

TDropAction TRichViewEdit::DragOver(const TDragData& Data, TShiftState Shift, int X, int Y) {
  bool readable = IsOwnDrag(Data) || Data.Has("text/plain") || Data.Has("text/uri-list");
  for (const char* type : kPictureTypes) readable = readable || Data.Has(type);
  for (const TRVPasteFormat& format : PasteFormats)
    for (const std::string& type : format.MimeTypes) readable = readable || Data.Has(type);
  if (FReadOnly || !Style() || !readable) {
    DragLeave();
    return daNone;
  }
  // Near the top and bottom edges the page follows the pointer, a step at
  // once and more while it rests there.
  const int edge = 16;
  FDropPoint = TPoint{X, Y};
  FDropScroll = Y < edge ? -1 : Y >= ClientHeight() - edge ? 1 : 0;
  if (FDropScroll != 0) {
    if (!TimerActive(kRVDropScrollTimer)) SetTimer(kRVDropScrollTimer, 100);
    SetVScrollPos(VPos() + FDropScroll);
  } else {
    KillTimer(kRVDropScrollTimer);
  }
  ShowDropCaret(DropPosAt(X, Y));
  return IsOwnDrag(Data) && !Shift.Contains(ssCtrl) ? daMove : daCopy;
}

void TRichViewEdit::DragLeave() {
  FDropScroll = 0;
  KillTimer(kRVDropScrollTimer);
  ShowDropCaret({});
}

void TRichViewEdit::DropScrollTick() {
  if (FDropScroll == 0) {
    KillTimer(kRVDropScrollTimer);
    return;
  }
  SetVScrollPos(VPos() + FDropScroll);
  ShowDropCaret(DropPosAt(FDropPoint.X, FDropPoint.Y));
}

TDropAction TRichViewEdit::DragDrop(const TDragData& Data, TShiftState Shift, int X, int Y) {
  DragLeave();
  if (FReadOnly || !Style()) return daNone;
  TRichViewRVData& data = RVData();
  TRVItemPos at = DropPosAt(X, Y);
  if (at.ItemNo < 0) {
    if (data.GetItemCount() > 0) return daNone;
    at = {};
  }
  if (IsOwnDrag(Data)) {
    if (!SelectionExists() || at.ItemNo < 0) return daNone;
    const TRVItemRange sel = data.SelectionRange();
    const TRVParaPlace place = RV_PlaceOf(data, at);
    // Let go on the selection itself: nothing moves.
    if (!PlaceBefore(place, RV_PlaceOf(data, sel.From)) && !PlaceBefore(RV_PlaceOf(data, sel.To), place))
      return daNone;
    const bool copy = Shift.Contains(ssCtrl);
    MoveSelectionTo(at, copy);
    return copy ? daCopy : daMove;
  }
  TRVEditFragment fragment(*Style());
  TCustomRVData& into = fragment.Doc;
  for (const TRVPasteFormat& format : PasteFormats) {
    for (const std::string& type : format.MimeTypes) {
      if (into.GetItemCount() == 0 && Data.Has(type) && !format.Read(Data.Read(type), into)) into.Clear();
    }
  }
  TRVStagedDocument staged;
  auto addPicture = [&](std::unique_ptr<TGraphic> picture) {
    if (picture) staged.Add({}, std::make_unique<TRVGraphicItemInfo>(&into, std::move(picture), rvvaBaseline));
  };
  if (into.GetItemCount() == 0) {
    for (const char* type : kPictureTypes) {
      if (!Data.Has(type)) continue;
      addPicture(PictureFromBytes(Data.Read(type)));
      if (!staged.Items.empty()) break;
    }
  }
  if (into.GetItemCount() == 0 && staged.Items.empty() && Data.Has("text/uri-list")) {
    for (const std::string& path : LocalFiles(Data.Read("text/uri-list"))) {
      if (!IsPictureFile(path)) continue;
      std::string bytes;
      if (ReadWholeFile(path, bytes) == ReadFileResult::Ok) addPicture(PictureFromBytes(bytes));
    }
  }
  if (into.GetItemCount() == 0 && staged.Items.empty() && Data.Has("text/plain")) {
    TRVTextReadOptions options;
    options.StyleNo = at.ItemNo >= 0 && data.GetItemStyle(at.ItemNo) >= 0 ? data.GetItemStyle(at.ItemNo) : 0;
    options.CodePage = CP_UTF8;
    staged = ReadPlainText(Data.Read("text/plain"), options);
  }
  if (!staged.Items.empty()) staged.MoveInto(into, nullptr);
  if (into.GetItemCount() == 0) return daNone;
  InsertDropped(at, into, fragment.Sheet);
  return daCopy;
}

// ---------------------------------------------------------------- putting it in

void TRichViewEdit::MoveSelectionTo(const TRVItemPos& At, bool Copy) {
  TRichViewRVData& data = RVData();
  const TRVItemRange sel = data.SelectionRange();
  // The selection as a fragment of its own, as a copy writes it.
  TRVEditFragment fragment(*Style());
  ReadRVDocument(WriteRVDocument(data, *Style(), sel)).MoveInto(fragment.Doc, &fragment.Sheet);
  const TRVParaPlace from = RV_PlaceOf(data, sel.From);
  const TRVParaPlace to = RV_PlaceOf(data, sel.To);
  TRVParaPlace place = RV_PlaceOf(data, At);
  if (!Copy && !PlaceBefore(place, to)) {
    // Taking the selection out moves what follows it up to where it began.
    if (place.Para == to.Para)
      place = {from.Para, from.Offset + place.Offset - to.Offset};
    else
      place.Para -= to.Para - from.Para;
  }
  Edit([&](TRVEditRecorder& r) {
    if (!Copy) RV_DeleteRange(r, sel);
    return PutItems(r, RV_PosOfPlace(data, place), fragment.Doc, fragment.Sheet);
  });
  // What was dropped stays selected.
  SetSelection(RV_PosOfPlace(data, place), CaretPos());
}

void TRichViewEdit::InsertDropped(const TRVItemPos& At, TCustomRVData& Source, const TRVStyle& Sheet) {
  TRichViewRVData& data = RVData();
  const TRVParaPlace place = At.ItemNo >= 0 ? RV_PlaceOf(data, At) : TRVParaPlace{};
  Edit([&](TRVEditRecorder& r) {
    const TRVItemPos pos = At.ItemNo >= 0 ? RV_PosOfPlace(data, place) : CaretPos();
    return PutItems(r, pos, Source, Sheet);
  });
  if (data.GetItemCount() > 0) SetSelection(RV_PosOfPlace(data, place), CaretPos());
}

}  // namespace quorix
