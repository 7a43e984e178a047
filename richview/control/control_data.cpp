#include "richview/control/control_data.h"

#include <algorithm>

#include "platform/files.h"
#include "platform/graphics.h"
#include "richview/layout/background.h"
#include "richview/control/item_focus_p.h"
#include "richview/control/rich_view.h"
#include "richview/control/scroller_p.h"
#include "richview/document/control_item.h"
#include "richview/document/rv_error.h"
#include "richview/formats/document_writer.h"
#include "richview/styles/rv_style.h"

namespace quorix {

// ---------------------------------------------------------------- TRVControlData

namespace {

// Draws the error text of a paint that failed, in the window's top-left corner.
void PaintError(TCanvas& canvas, const std::string& error) {
  canvas.Font = TFont();
  canvas.Font.Name = u"Arial";
  canvas.Font.SetSize(10);
  canvas.Font.Color = clRed;
  canvas.Font.Style = {};
  canvas.Brush.Style = bsSolid;
  canvas.Brush.Color = clWhite;
  canvas.TextOut(0, 0, u"Error:" + Utf8ToUtf16(error));
}

}  // namespace

void TRVControlData::PaintBuffered() {
  if (FState.Contains(rvstSkipFormatting)) return;
  if (TCustomRVData* root = GetAbsoluteRootData(); root && root->GetState().Contains(rvstFormattingPart)) return;
  TCanvas* window = GetWindowCanvas();
  if (!window) return;
  TCanvas& canvas = *window;
  const TRect clip = canvas.GetClipRect();
  if (clip.IsEmpty()) return;

  std::string error;
  bool failed = false;
  const HPALETTE palette = GetRVPalette();
  if (palette == 0) {
    // The window canvas draws on the control's surface, which the screen
    // shows only once the paint is over: the clip rectangle is painted on it
    // in place, as on a bitmap of its own whose top-left corner is the clip
    // rectangle's, with a canvas as a new bitmap's (white where nothing
    // else paints). Every drawing call lands on the same pixels as it would
    // there, without making, filling and copying that bitmap.
    canvas.SaveState();
    const TPoint origin = canvas.GetOrigin();
    canvas.SetOrigin(origin.X + clip.Left, origin.Y + clip.Top);
    canvas.Font = TFont();
    canvas.Brush = TBrush();
    canvas.Pen = TPen();
    canvas.MoveTo(0, 0);
    canvas.SetTextAlign(TA_LEFT | TA_TOP);
    canvas.SetTextCharacterExtra(0);
    const TRect area = Rect(0, 0, clip.Width(), clip.Height());
    const TRVBackground* background = GetBackground();
    if (background ? !background->FillsWithColor(GetColor()) : GetColor() == clNone) canvas.FillRect(area);
    DrawBackground(canvas, clip);
    try {
      PaintTo(canvas, clip, false, false, false, false, 0, 0);
    } catch (const Exception& e) {
      failed = true;
      error = e.what();
    }
    canvas.RestoreState();
  } else {
    // A palette is selected into a canvas of the control's own.
    TBitmap buffer(clip.Width(), clip.Height());
    TCanvas& memory = buffer.Canvas();
    const HPALETTE oldPalette = memory.SelectPalette(palette);
    memory.RealizePalette();
    DrawBackground(memory, clip);
    try {
      PaintTo(memory, clip, false, false, false, false, 0, 0);
    } catch (const Exception& e) {
      failed = true;
      error = e.what();
    }
    canvas.DrawBitmap(clip.Left, clip.Top, buffer);
    memory.SelectPalette(oldPalette);
  }
  if (failed) PaintError(canvas, error);
  // The focus frame goes over the finished picture, on the border of the
  // item's box: a picture's spacing, where neither the picture nor its
  // animation draws.
  if (IsControlFocused() && RVItemAllowsFocus(*this, FocusedItemNo)) {
    TRect box = RVItemBox(*this, FocusedItemNo);
    OffsetRect(box, -GetHOffs(), -GetVOffs());
    canvas.DrawFocusRect(box);
  }
}

// ---------------------------------------------------------------- TRichViewRVData

TRichViewRVData::TRichViewRVData(TCustomRichView* RichView) : FRichView(RichView) {}

// The items go with the control's own state first; what a failing item
// action raises has nobody to go to from a destructor.
TRichViewRVData::~TRichViewRVData() {
  try {
    TRichViewRVData::Clear();
  } catch (...) {
  }
}

namespace {

// Loading reads the whole input first: a document is as large as its
// pictures, and a larger file than this is not one of ours.
constexpr std::size_t kMaxDocumentFileSize = std::size_t{1} << 30;

std::string ReadDocumentFile(const std::string& FileName) {
  std::string bytes;
  const ReadFileResult result = ReadWholeFile(FileName, bytes, kMaxDocumentFileSize);
  if (result == ReadFileResult::TooLarge)
    throw ERichViewError("cannot read " + FileName + ": larger than " + std::to_string(kMaxDocumentFileSize) +
                         " bytes");
  if (result != ReadFileResult::Ok) throw ERichViewError("cannot read " + FileName + ": " + WhyFileCannotBeRead(FileName));
  return bytes;
}

void WriteDocumentFile(const std::string& FileName, std::string_view bytes) {
  std::string why;
  if (!WriteWholeFile(FileName, bytes, why)) throw ERichViewError("cannot write " + FileName + ": " + why);
}

void WriteAll(TStream& Stream, std::string_view bytes) {
  if (Stream.Write(bytes.data(), bytes.size()) != bytes.size())
    throw ERichViewError("the document's " + std::to_string(bytes.size()) + " bytes could not all be written");
}

}  // namespace

void TRichViewRVData::SaveToStream(TStream& Stream) const { WriteAll(Stream, SavedDocument()); }

void TRichViewRVData::SaveToFile(const std::string& FileName) const { WriteDocumentFile(FileName, SavedDocument()); }

std::string TRichViewRVData::SavedDocument() const {
  const TRVStyle* sheet = GetRVStyle();
  if (!sheet) throw ERichViewError("a document without a style sheet cannot be saved");
  return WriteRVDocument(*this, *sheet);
}

void TRichViewRVData::LoadFromStream(TStream& Stream, const TRVDocumentReadOptions& Options) {
  std::string keep;
  PutInPlace(ReadRVDocument(RemainingStreamBytes(Stream, keep), Options));
}

void TRichViewRVData::LoadFromFile(const std::string& FileName, const TRVDocumentReadOptions& Options) {
  PutInPlace(ReadRVDocument(ReadDocumentFile(FileName), Options));
}

void TRichViewRVData::SaveTextToStream(TStream& Stream, TRVTextPictures Pictures) const {
  WriteAll(Stream, WritePlainText(*this, Pictures));
}

void TRichViewRVData::SaveTextToFile(const std::string& FileName, TRVTextPictures Pictures) const {
  WriteDocumentFile(FileName, WritePlainText(*this, Pictures));
}

void TRichViewRVData::LoadTextFromStream(TStream& Stream, int StyleNo, int ParaNo, int CodePage) {
  std::string keep;
  PutInPlace(ReadPlainText(RemainingStreamBytes(Stream, keep), TextReadOptions(StyleNo, ParaNo, CodePage)));
}

void TRichViewRVData::LoadTextFromFile(const std::string& FileName, int StyleNo, int ParaNo, int CodePage) {
  const TRVTextReadOptions options = TextReadOptions(StyleNo, ParaNo, CodePage);
  PutInPlace(ReadPlainText(ReadDocumentFile(FileName), options));
}

TRVTextReadOptions TRichViewRVData::TextReadOptions(int StyleNo, int ParaNo, int CodePage) const {
  const TRVStyle* sheet = GetRVStyle();
  if (!sheet || StyleNo < 0 || StyleNo >= sheet->TextStyles.Count() || ParaNo < 0 ||
      ParaNo >= sheet->ParaStyles.Count())
    throw ERichViewError("text style " + std::to_string(StyleNo) + " or paragraph style " + std::to_string(ParaNo) +
                         " is not in the style sheet");
  TRVTextReadOptions options;
  options.StyleNo = StyleNo;
  options.ParaNo = ParaNo;
  options.Unicode = sheet->TextStyles[StyleNo].Unicode;
  options.StyleCodePage = GetStyleCodePage(StyleNo);
  options.CodePage = CodePage;
  return options;
}

void TRichViewRVData::PutInPlace(TRVStagedDocument Staged) {
  FRichView->ClearTemporal();
  Staged.MoveInto(*this, GetRVStyle());
}

void TRichViewRVData::Clear() {
  // Live spelling and smart popups are not part of this library. Under
  // animation on format, the timer stops before the items (and with them
  // their animators) go.
  // (A control being destroyed has stopped it already.)
  if (FRichView->AnimationMode() == rvaniOnFormat && !FRichView->Destroying()) FRichView->StopAnimation();
  FocusedItemNo = -1;
  TCustomRVFormattedData::Clear();
}

bool TRichViewRVData::AllowAnimation() { return FRichView->AnimationMode() != rvaniDisabled; }

void TRichViewRVData::InsertAnimator(std::unique_ptr<TRVItemAnimation>& Animator) {
  if (!AnimatorList) {
    AnimatorList = std::make_unique<TRVAnimatorList>();
    // A page shows the same few animations many times over.
    AnimatorList->ShareComposedFrames();
  }
  AnimatorList->Add(Animator);
  if (AnimationStarted) FRichView->StartAnimation();
}

void TRichViewRVData::ResetAniBackground() {
  if (AnimatorList) AnimatorList->ResetBackground();
}

TCanvas* TRichViewRVData::GetWindowCanvas() { return &FRichView->Canvas(); }
void TRichViewRVData::PresentWindowRect(const TRect& Rect) { FRichView->Present(Rect); }
void TRichViewRVData::InvalidateWindowRect(const TRect& Rect) {
  if (FRichView->HandleAllocated()) FRichView->InvalidateRect(Rect);
}
void TRichViewRVData::InvalidateWindow() { FRichView->Invalidate(); }
void TRichViewRVData::UpdateWindow() { FRichView->Update(); }

TRVStyle* TRichViewRVData::GetRVStyle() const { return FRichView->Style(); }
TRVOptions TRichViewRVData::GetOptions() const { return FRichView->Options(); }
void TRichViewRVData::SetOptions(TRVOptions Value) { FRichView->SetOptions(Value); }
int TRichViewRVData::GetMaxLength() const { return FRichView->MaxLength; }
bool TRichViewRVData::IsWordWrapAllowed() const { return FRichView->WordWrap; }
TControl* TRichViewRVData::GetParentControl() { return FRichView; }
HPALETTE TRichViewRVData::GetRVPalette() { return FRichView->GetPalette(); }
const TRVLogPalette* TRichViewRVData::GetRVLogPalette() { return FRichView->GetLogPalette(); }
TRVPaletteAction TRichViewRVData::GetDoInPaletteMode() { return FRichView->GetDoInPaletteMode(); }
TRVBiDiMode TRichViewRVData::GetBiDiMode() { return FRichView->GetBiDiMode(); }
TColor TRichViewRVData::GetColor() const { return FRichView->GetColor(); }
std::vector<UnicodeString>* TRichViewRVData::GetDocProperties() { return &FRichView->DocProperties(); }

int TRichViewRVData::GetWidth() const { return FRichView->ClientWidth(); }
int TRichViewRVData::GetHeight() const { return FRichView->ClientHeight(); }
int TRichViewRVData::GetLeftMargin() const { return FRichView->LeftMargin(); }
int TRichViewRVData::GetRightMargin() const { return FRichView->RightMargin(); }
int TRichViewRVData::GetTopMargin() const { return FRichView->TopMargin(); }
int TRichViewRVData::GetBottomMargin() const { return FRichView->BottomMargin(); }
int TRichViewRVData::GetMinTextWidth() const { return FRichView->MinTextWidth(); }
int TRichViewRVData::GetMaxTextWidth() const { return FRichView->MaxTextWidth(); }
int TRichViewRVData::GetHOffs() const { return FRichView->HPos(); }
int TRichViewRVData::GetRVDataExtraVOffs() const { return FRichView->GetExtraVOffs(); }

int TRichViewRVData::GetVOffs() const {
  return FRichView->VPos() * FRichView->GetVSmallStep() - GetRVDataExtraVOffs();
}

void TRichViewRVData::GetOrigin(int& X, int& Y) const {
  X = 0;
  Y = GetRVDataExtraVOffs();
}

TCanvas* TRichViewRVData::GetFormatCanvas() { return FRichView->GetFormatCanvas(&FRichView->Canvas()); }

void TRichViewRVData::SetDocumentAreaSize(int Width, int Height, bool UpdateH) {
  FRichView->SetDocumentAreaSize(Width, Height, UpdateH);
}

void TRichViewRVData::AdjustVScrollUnits() { FRichView->AdjustVScrollUnits(); }

int TRichViewRVData::GetHeightBeforeBar() const {
  // The bar shows for a document taller than the client area (scroll units
  // rounded up against a page rounded down).
  const TCustomRichView& rv = *FRichView;
  if (!rv.HandleAllocated() || !rv.GetVScrollVisible() || rv.ScrollBarVisible(sbVertical)) return -1;
  return rv.ClientHeight();
}

void TRichViewRVData::ScrollTo(int Y, bool Redraw) {
  if (FState.Contains(rvstNoScroll)) return;
  if (Redraw)
    FRichView->ScrollTo(Y);
  else
    FRichView->ScrollToNoRedraw(Y);
}

void TRichViewRVData::HScrollTo(int X) {
  if (FState.Contains(rvstNoScroll)) return;
  FRichView->SetHPos(X);
}

bool TRichViewRVData::IsControlFocused() const { return FRichView->Focused(); }
void TRichViewRVData::AdjustChildrenCoords() {
  for (int i = 0; i < GetItemCount(); ++i) {
    auto* item = dynamic_cast<TRVControlItemInfo*>(GetItem(i));
    if (!item || !item->Control) continue;
    const int d = item->FirstDrawItemNo;
    if (d < 0 || d >= DrawItems.Count()) continue;
    const TRVDrawLineInfo* di = DrawItems[d];
    TControl& control = *item->Control;
    // The tag keeps the unclamped client y, which scrolling moves along.
    control.Tag = di->Top + item->GetBorderHeight() - GetVOffs();
    control.SetBounds(di->Left + item->GetBorderWidth() - GetHOffs(), RV_GetYByTag(control), control.Width(),
                      control.Height());
  }
}

TRVBackground* TRichViewRVData::GetBackground() const { return &FRichView->Background(); }
int TRichViewRVData::GetAreaWidth() const { return FRichView->XSize(); }
int TRichViewRVData::GetAreaHeight() const { return FRichView->YSize(); }
int TRichViewRVData::GetVSmallStep() const { return FRichView->GetVSmallStep(); }
TCursor TRichViewRVData::GetNormalCursor() const { return FRichView->Cursor(); }

void TRichViewRVData::ForgetDrawItemReferences() {
  ClearLastJump();
  FHotDrawItemNo = -1;
  FClickedDrawItemNo = -1;
}

// ---------------------------------------------------------------- pointer tracking

UnicodeString TRichViewRVData::GetItemHint(TCustomRVData* RVData, int ItemNo, const UnicodeString& DefaultHint) {
  if (ItemNo < 0) return DefaultHint;
  UnicodeString hint;
  RVData->GetItem(ItemNo)->GetExtraStrProperty(rvespHint, hint);
  if (FRichView->OnItemHint) FRichView->OnItemHint(FRichView, RVData, ItemNo, hint);
  return hint.empty() ? DefaultHint : hint;
}

void TRichViewRVData::SetControlHint(const UnicodeString& Hint) {
  const UnicodeString old = FRichView->Hint();
  FRichView->ChangeHint(Hint);
  if (Hint.empty()) {
    FRichView->CancelHint();
  } else if (Hint != old) {
    // A tip already up for the control changes at once; otherwise the
    // platform shows this one after its pause. After a wheel notch the
    // pointer's place is the event's, not a question to the display server.
    FRichView->ActivateHint(FRichView->ClientToScreen(FRichView->PointerPosition()));
  }
}

void TRichViewRVData::SetCursor(TCursor Cursor) { FRichView->ShowCursor(Cursor); }
void TRichViewRVData::SetFocusToWindow() { FRichView->SetFocus(); }

void TRichViewRVData::DoJump(int JumpNo) {
  if (FRichView->OnJump) FRichView->OnJump(FRichView, JumpNo);
}

void TRichViewRVData::DoRVMouseMove(int id) {
  if (FRichView->OnRVMouseMove) FRichView->OnRVMouseMove(FRichView, id);
}

void TRichViewRVData::DoRVMouseDown(TMouseButton Button, TShiftState Shift, int ItemNo, int X, int Y) {
  if (FRichView->OnRVMouseDown) FRichView->OnRVMouseDown(FRichView, Button, Shift, ItemNo, X, Y);
}

void TRichViewRVData::DoRVMouseUp(TMouseButton Button, TShiftState Shift, int ItemNo, int X, int Y) {
  if (FRichView->OnRVMouseUp) FRichView->OnRVMouseUp(FRichView, Button, Shift, ItemNo, X, Y);
}

bool TRichViewRVData::IsAssignedJump() const { return static_cast<bool>(FRichView->OnJump); }
bool TRichViewRVData::IsAssignedRVMouseDown() const { return static_cast<bool>(FRichView->OnRVMouseDown); }
bool TRichViewRVData::IsAssignedRVMouseUp() const { return static_cast<bool>(FRichView->OnRVMouseUp); }
TCanvas& TRichViewRVData::GetCanvas() const { return FRichView->Canvas(); }

}  // namespace quorix
