#include "richview/control/rich_view.h"

#include <algorithm>

#include "platform/accessibility.h"
#include "platform/clock.h"
#include "richview/control/control_data.h"
#include "richview/control/control_settings.h"
#include "richview/control/item_focus_p.h"
#include "richview/control/rich_view_accessible.h"
#include "richview/styles/rv_style.h"

namespace quorix {

namespace {

// Vertical positions travel in 16-bit scroll messages: a document never
// needs more units than this while its bar is allowed.
constexpr int kMaxVUnits = 32000;

}  // namespace

TCustomRichView::TCustomRichView(TWinControl* parent)
    : TRVScroller(parent),
      FRVData(std::make_unique<TRichViewRVData>(this)),
      FBackground(std::make_unique<TRVBackground>()),
      FAccessible(std::make_unique<TRVAccessibleText>(*this)) {
  SetAccessibleSource(*this, FAccessible.get());
  SetBounds(Left(), Top(), 100, 40);
  // The window exists as soon as the control has its parent.
  if (parent) CreateHandle();
}

TCustomRVData& TCustomRichView::Document() const { return *FRVData; }

TCustomRichView::~TCustomRichView() {
  // Readers ask nothing more of a control that is going.
  SetAccessibleSource(*this, nullptr);
  FAccessible.reset();
  StopAnimation();
  FDestroying = true;
  DestroyHandle();
  FRVData->Clear();
  FRVData.reset();
  FBackground.reset();
  FDocProperties.clear();
  FLogPalette.reset();
  FPalette = 0;
}

// ---------------------------------------------------------------- life cycle

void TCustomRichView::Loaded() {
  FLoading = false;
  UpdatePaletteInfo();
  Format();
}

void TCustomRichView::UpdatePaletteInfo() {
  TRVScroller::UpdatePaletteInfo();
  for (int i = 0; i < FRVData->GetItemCount(); ++i)
    FRVData->GetItem(i)->UpdatePaletteInfo(FDoInPaletteMode, true, FPalette, FLogPalette.get());
  FBackground->UpdatePaletted(FDoInPaletteMode, FPalette, FLogPalette.get());
  Invalidate();
}

void TCustomRichView::AfterCreateWnd1() {
  if (FRVData->GetItemCount() == 0) {
    FVPos = 0;
    FHPos = 0;
  }
}

void TCustomRichView::AfterCreateWnd2() {
  if (FRVData->GetItemCount() > 0)
    Format_(true, false, GetFormatCanvas(&Canvas()), false, false, false);
  else
    UpdateScrollBars(ClientWidth(), ClientHeight() / VSmallStep, true);
}

void TCustomRichView::DestroyWnd() {
  StopScrollTimer();
  TRVScroller::DestroyWnd();
}

void TCustomRichView::ClearTemporal() {
  StopScrollTimer();
  FGesture.Active = false;
  FRVData->ClearTemporal();
}

void TCustomRichView::SetStyle(TRVStyle* Value) {
  FStyle = Value;
  Invalidate();
}

// ---------------------------------------------------------------- formatting

TCanvas* TCustomRichView::GetFormatCanvas(TCanvas* DefCanvas) {
  TCanvas* canvas = DefCanvas;
  if (OnGetFormatCanvas) OnGetFormatCanvas(this, canvas);
  return canvas;
}

void TCustomRichView::Format_(bool KeepPosition, bool Force, TCanvas* Canvas, bool OnlyTail, bool NoCaching,
                              bool Reformatting) {
  if (VSmallStep == 0 || FDestroying) return;
  FRVData->Format_(KeepPosition, Force, false, 0, Canvas, OnlyTail, NoCaching, Reformatting);
  FAccessible->DocumentChanged();
}

void TCustomRichView::SetAccessibleText(std::unique_ptr<TRVAccessibleText> Value) {
  SetAccessibleSource(*this, nullptr);
  FAccessible = std::move(Value);
  SetAccessibleSource(*this, FAccessible.get());
}

void TCustomRichView::Format() {
  Format_(false, true, GetFormatCanvas(&Canvas()), false, true, false);
  if (ArrowKeysMoveFocus && FocusedItem() < 0) SetFocusedItem(FirstFocusableItem(*FRVData));
  if (FOptions.Contains(rvoFormatInvalidate)) Invalidate();
  if (FAnimationMode == rvaniOnFormat) StartAnimation();
}

void TCustomRichView::Reformat() {
  Format_(true, true, GetFormatCanvas(&Canvas()), false, true, true);
  if (FOptions.Contains(rvoFormatInvalidate)) Invalidate();
}

void TCustomRichView::FormatTail() {
  Format_(false, true, GetFormatCanvas(&Canvas()), true, true, false);
  if (FOptions.Contains(rvoFormatInvalidate)) Invalidate();
}

void TCustomRichView::FormatAfterEdit(int FirstItemNo, int LastItemNo, int ItemCountDelta) {
  if (VSmallStep == 0 || FDestroying) return;
  const int extraVOffs = GetExtraVOffs();
  TRect changed = FRVData->ReformatParagraphs(FirstItemNo, LastItemNo, ItemCountDelta, GetFormatCanvas(&Canvas()));
  FAccessible->DocumentChanged();
  if (!HandleAllocated()) return;
  // A short document centred or at the bottom moves whole when its height changes.
  if (GetExtraVOffs() != extraVOffs) {
    Invalidate();
    return;
  }
  OffsetRect(changed, -FRVData->GetHOffs(), -FRVData->GetVOffs());
  TRect visible;
  if (IntersectRect(visible, changed, ClientRect())) InvalidateRect(visible);
}

void TCustomRichView::Resize() {
  if (FDestroying || !FRVData) return;
  Format_(true, false, GetFormatCanvas(&Canvas()), false, false, false);
}

int TCustomRichView::GetDocumentHeight() const { return FRVData->DocumentHeight; }

void TCustomRichView::SetDocumentAreaSize(int Width, int Height, bool UpdateH) {
  int units = Height / VSmallStep;
  if (Height % VSmallStep > 0) ++units;
  if (FUpdatingScrollBars) {
    // This layout ran because a bar came or went inside that update.
    DeferDocumentExtent(Width, units, UpdateH);
    return;
  }
  UpdateScrollBars(Width, units, UpdateH);
}

void TCustomRichView::AdjustVScrollUnits() {
  const int d = GetDocumentHeight();
  if (FVScrollVisible && d / VSmallStep > kMaxVUnits) {
    int s = d / kMaxVUnits;
    if (d / s > kMaxVUnits) ++s;
    SetVSmallStep(s);
  } else if (VSmallStep > 10 && d / 10 <= kMaxVUnits) {
    SetVSmallStep(10);
  }
}

void TCustomRichView::SetVSmallStep(int Value) {
  if (Value <= 0) return;
  if (FVScrollVisible && GetDocumentHeight() / Value > kMaxVUnits) return;
  VSmallStep = Value;
}

int TCustomRichView::GetExtraVOffs() const {
  const int d = GetDocumentHeight();
  const int h = ClientHeight();
  int e = 0;
  switch (FVAlign) {
    case tlTop: e = 0; break;
    case tlCenter: e = (h - d) / 2; break;
    case tlBottom: e = h - d; break;
  }
  return std::max(e, 0);
}

TRVTabNavigationType TCustomRichView::TabNavigation() const { return FRVData->TabNavigation; }

void TCustomRichView::SetTabNavigation(TRVTabNavigationType Value) { FRVData->TabNavigation = Value; }

void TCustomRichView::SetVAlign(TTextLayout Value) {
  FVAlign = Value;
  Invalidate();
}

// ---------------------------------------------------------------- painting

void TCustomRichView::Invalidate() { TRVScroller::Invalidate(); }

void TCustomRichView::FullInvalidate() { Invalidate(); }

void TCustomRichView::Paint() {
  if (!FStyle) {
    PaintNoStyleMessage();
    return;
  }
  FRVData->PaintBuffered();
  if (OnPaint) OnPaint(this, Canvas(), false);
}

void TCustomRichView::PaintNoStyleMessage() {
  TCanvas& canvas = Canvas();
  canvas.Brush.Color = ColorToRGB(GetColor());
  canvas.Brush.Style = bsSolid;
  canvas.Pen.Color = clWindow;  // the control is drawn 3-D: no frame of its own
  canvas.Font = TFont();
  canvas.Font.Name = u"MS Sans Serif";
  canvas.Font.SetSize(8);
  canvas.Font.Color = clWindowText;
  canvas.FillRect(canvas.GetClipRect());
  const UnicodeString message =
      u"Style is not defined\rCreate a TRVStyle object and assign it to " + Utf8ToUtf16(Name) + u".Style";
  // Word-wrapped into the client rectangle, one paragraph per carriage return.
  canvas.Brush.Style = bsClear;
  const int width = ClientWidth();
  const int lineHeight = std::max(1, canvas.TextHeight(u"Wg"));
  int y = 0;
  std::size_t start = 0;
  while (start <= message.size()) {
    std::size_t end = message.find(u'\r', start);
    if (end == UnicodeString::npos) end = message.size();
    const UnicodeString paragraph = message.substr(start, end - start);
    UnicodeString line;
    std::size_t i = 0;
    while (i < paragraph.size()) {
      std::size_t next = paragraph.find(u' ', i);
      if (next == UnicodeString::npos) next = paragraph.size();
      const UnicodeString word = paragraph.substr(i, next - i);
      const UnicodeString candidate = line.empty() ? word : line + u" " + word;
      if (!line.empty() && canvas.TextWidth(candidate) > width) {
        canvas.TextOut(0, y, line);
        y += lineHeight;
        line = word;
      } else {
        line = candidate;
      }
      i = next + 1;
    }
    canvas.TextOut(0, y, line);
    y += lineHeight;
    start = end + 1;
  }
}

// ---------------------------------------------------------------- colours, background, cursor, focus

TColor TCustomRichView::GetColor() const {
  if (FColor != clNone) return FColor;
  return FStyle ? FStyle->Color : clWindow;
}

TColor TCustomRichView::GetHoverColor(TColor Color) const {
  if (Color != clNone) return Color;
  return FStyle ? FStyle->HoverColor : clNone;
}

void TCustomRichView::SetColor(TColor Value) {
  FRVData->ResetAniBackground();
  FColor = Value;
  Invalidate();
}

void TCustomRichView::SetCursor(TCursor Value) {
  FCursor = Value;
  TRVScroller::SetCursor(Value);
}

void TCustomRichView::SetBackgroundStyle(TBackgroundStyle Value) {
  FBackground->ImageStyle = Value;
  DoOnBackBitmapChange();
}

void TCustomRichView::SetBackgroundBitmap(const TBitmap& Value) {
  FBackground->AssignImage(Value);
  DoOnBackBitmapChange();
}

void TCustomRichView::DoOnBackBitmapChange() {
  TRVStates& state = FRVData->MutableState();
  if (state.Contains(rvstChangingBkPalette)) return;
  FScrollFullRedraw = FBackground->ScrollRequiresFullRedraw();
  state.Include(rvstChangingBkPalette);
  FBackground->UpdatePaletted(FDoInPaletteMode, FPalette, FLogPalette.get());
  state.Exclude(rvstChangingBkPalette);
  if (FOptions.Contains(rvoFormatInvalidate)) Invalidate();
  FRVData->ResetAniBackground();
}

void TCustomRichView::FocusChanged(bool Gained) {
  // Only the selection and the focused item look different without the focus.
  if (FStyle && FStyle->SelColor != FStyle->InactiveSelColor) Invalidate();
  InvalidateItemBox(FocusedItem());
  // Brought by Tab, the focus shows where it is, as a key that moves it does;
  // a click shows it where the pointer is anyway.
  if (Gained && ArrowKeysMoveFocus && FocusCameByTab()) {
    ScrollIntoView(FocusedItem());
    ShowFocusedItemHint();
  }
  FAccessible->FocusChanged(Gained);
}

// ---------------------------------------------------------------- the keyboard focus on items

int TCustomRichView::FocusedItem() const {
  return RVItemAllowsFocus(*FRVData, FRVData->FocusedItemNo) ? FRVData->FocusedItemNo : -1;
}

void TCustomRichView::SetFocusedItem(int ItemNo) {
  if (!RVItemAllowsFocus(*FRVData, ItemNo)) ItemNo = -1;
  if (ItemNo == FRVData->FocusedItemNo) return;
  InvalidateItemBox(FRVData->FocusedItemNo);
  FRVData->FocusedItemNo = ItemNo;
  InvalidateItemBox(ItemNo);
  FAccessible->FocusedItemChanged();
}

bool TCustomRichView::MoveFocus(TRVFocusMove Move) {
  const int target = FindFocusTarget(*FRVData, FocusedItem(), Move, ClientHeight());
  if (target < 0 || target == FocusedItem()) return false;
  SetFocusedItem(target);
  ScrollIntoView(target);
  ShowFocusedItemHint();
  return true;
}

void TCustomRichView::KeyDown(int& Key, TShiftState Shift) {
  const bool ctrlOnly = Shift.Contains(ssCtrl) && !Shift.Contains(ssShift) && !Shift.Contains(ssAlt);
  if (ctrlOnly && Key == 'A' && FOptions.Contains(rvoAllowSelection)) {
    SelectAll();
    Key = 0;
    return;
  }
  if (ctrlOnly && (Key == 'C' || Key == VK_INSERT) && SelectionExists()) {
    Copy();
    Key = 0;
    return;
  }
  if (ArrowKeysMoveFocus && Shift.Empty()) {
    static constexpr struct {
      int Key;
      TRVFocusMove Move;
    } kMoves[] = {
        {VK_LEFT, rvfmPrevious}, {VK_RIGHT, rvfmNext},     {VK_UP, rvfmLineUp}, {VK_DOWN, rvfmLineDown},
        {VK_PRIOR, rvfmPageUp},  {VK_NEXT, rvfmPageDown}, {VK_HOME, rvfmFirst}, {VK_END, rvfmLast},
    };
    for (const auto& m : kMoves) {
      if (m.Key != Key) continue;
      // Where the focus cannot move (at an end, or on a page without
      // focusable items) the key scrolls, as without the switch: so a
      // picture wider or taller than the page can still be seen whole.
      if (MoveFocus(m.Move)) {
        Key = 0;
        return;
      }
      break;
    }
  }
  TRVScroller::KeyDown(Key, Shift);
}

TRect TCustomRichView::ClientItemBox(int ItemNo) const {
  TRect box = RVItemBox(*FRVData, ItemNo);
  OffsetRect(box, -FRVData->GetHOffs(), -FRVData->GetVOffs());
  return box;
}

void TCustomRichView::InvalidateItemBox(int ItemNo) {
  const TRect box = ClientItemBox(ItemNo);
  if (!box.IsEmpty() && HandleAllocated()) InvalidateRect(box);
}

void TCustomRichView::ScrollIntoView(int ItemNo) {
  const TRect box = RVItemBox(*FRVData, ItemNo);
  if (box.IsEmpty()) return;
  // Vertical positions count whole units: a box below the page scrolls by
  // enough units to show its bottom, unless that hides its top.
  const int e = GetExtraVOffs();
  const int shown = FRVData->GetVOffs();
  if (box.Top < shown) {
    SetVScrollPos((box.Top + e) / VSmallStep);
  } else if (box.Bottom > shown + ClientHeight()) {
    const int units = (box.Bottom + e - ClientHeight() + VSmallStep - 1) / VSmallStep;
    SetVScrollPos(std::min(units, (box.Top + e) / VSmallStep));
  }
  if (box.Left < FHPos) {
    SetHPos(box.Left);
  } else if (box.Right > FHPos + ClientWidth()) {
    SetHPos(std::min(box.Right - ClientWidth(), box.Left));
  }
}

void TCustomRichView::ShowFocusedItemHint() {
  const int item = FocusedItem();
  if (item < 0 || !ShowHint || !FOptions.Contains(rvoShowItemHints)) return;
  ChangeHint(FRVData->GetItemHint(FRVData.get(), item, {}));
  ShowHintBeside(ClientItemBox(item));
}

void TCustomRichView::ChangeHint(const UnicodeString& Value) {
  if (Value == Hint()) return;
  SetHint(Value);
  if (OnHintChange) OnHintChange(this);
}

// ---------------------------------------------------------------- files

void TCustomRichView::SaveToStream(TStream& Stream) const { FRVData->SaveToStream(Stream); }
void TCustomRichView::LoadFromStream(TStream& Stream, const TRVDocumentReadOptions& Options) {
  FRVData->LoadFromStream(Stream, Options);
}
void TCustomRichView::SaveToFile(const std::string& FileName) const { FRVData->SaveToFile(FileName); }
void TCustomRichView::LoadFromFile(const std::string& FileName, const TRVDocumentReadOptions& Options) {
  FRVData->LoadFromFile(FileName, Options);
}
void TCustomRichView::SaveTextToStream(TStream& Stream, TRVTextPictures Pictures) const {
  FRVData->SaveTextToStream(Stream, Pictures);
}
void TCustomRichView::LoadTextFromStream(TStream& Stream, int StyleNo, int ParaNo, int CodePage) {
  FRVData->LoadTextFromStream(Stream, StyleNo, ParaNo, CodePage);
}
void TCustomRichView::SaveTextToFile(const std::string& FileName, TRVTextPictures Pictures) const {
  FRVData->SaveTextToFile(FileName, Pictures);
}
void TCustomRichView::LoadTextFromFile(const std::string& FileName, int StyleNo, int ParaNo, int CodePage) {
  FRVData->LoadTextFromFile(FileName, StyleNo, ParaNo, CodePage);
}

// ---------------------------------------------------------------- scrolling

void TCustomRichView::AfterVScroll() {
  if (OnVScrolled) OnVScrolled(this);
  GenerateMouseMove();
}

void TCustomRichView::AfterHScroll() {
  if (OnHScrolled) OnHScrolled(this);
  GenerateMouseMove();
}

// ---------------------------------------------------------------- animation

void TCustomRichView::StartAnimation() {
  FRVData->AnimationStarted = true;
  TRVAnimatorList* list = FRVData->AnimatorList.get();
  if (!list || list->Count() == 0) return;
  if (list->TimerActive) {
    // Running, or waiting for the control to be seen.
    if (TimerActive(kRVAnimationTimer) || FAnimationParked) return;
    // A tick that failed had the platform stop the timer behind the list's
    // back: the list still counts it as running, and it starts again here.
  }
  list->TimerActive = true;
  list->TimerPeriod = list->NextPeriod;
  if (Viewable()) {
    FAnimationTime = GetTickCount64();
    SetTimer(kRVAnimationTimer, list->NextPeriod);
  } else {
    // Its time begins when it is seen.
    FAnimationTime.reset();
    FAnimationParked = true;
  }
}

void TCustomRichView::StopAnimation() {
  FRVData->AnimationStarted = false;
  FAnimationParked = false;
  TRVAnimatorList* list = FRVData->AnimatorList.get();
  if (!HandleAllocated() || !list || !list->TimerActive) return;
  list->TimerActive = false;
  KillTimer(kRVAnimationTimer);
}

void TCustomRichView::ParkAnimation() {
  // The time since the last tick is counted when the control is seen again.
  TRVAnimatorList* list = FRVData->AnimatorList.get();
  if (!list || !list->TimerActive || !TimerActive(kRVAnimationTimer)) return;
  KillTimer(kRVAnimationTimer);
  FAnimationParked = true;
}

void TCustomRichView::ResumeAnimation() {
  if (!FAnimationParked) return;
  FAnimationParked = false;
  TRVAnimatorList* list = FRVData->AnimatorList.get();
  if (!list || !list->TimerActive || list->Count() == 0) return;
  const std::int64_t now = GetTickCount64();
  const bool changed = FAnimationTime && list->AdvanceBy(std::max<std::int64_t>(now - *FAnimationTime, 0));
  FAnimationTime = now;
  list->TimerPeriod = list->NextPeriod;
  SetTimer(kRVAnimationTimer, list->NextPeriod);
  // The window still shows the frames it showed when it went out of sight.
  if (changed) Invalidate();
}

void TCustomRichView::ViewableChanged(bool Viewable) {
  if (Viewable)
    ResumeAnimation();
  else
    ParkAnimation();
}

void TCustomRichView::KillAnimators() {
  StopAnimation();
  if (!FRVData->AnimatorList) return;
  FRVData->AnimatorList->FreeAnimators();
  FRVData->AnimatorList.reset();
}

void TCustomRichView::ResetAnimation() {
  if (!FRVData->AnimatorList) return;
  FRVData->AnimatorList->Reset();
  if (FAnimationTime) FAnimationTime = GetTickCount64();
}

void TCustomRichView::SetAnimationMode(TRVAnimationMode Value) {
  if (Value == FAnimationMode) return;
  FAnimationMode = Value;
  if (Value == rvaniDisabled) KillAnimators();
}

std::int64_t TCustomRichView::AnimationLateness(int Period) {
  // The animators' time runs from the reading the last tick brought them to:
  // a tick that comes late (a busy loop, a timer that rounds up, the time the
  // last tick took to draw) is carried into this one, and one that comes
  // early leaves the animators ahead until the clock catches up. A tick sent
  // by hand, sooner than the period, is the period's whole length.
  const std::int64_t now = GetTickCount64();
  if (!FAnimationTime) {
    FAnimationTime = now;
    return 0;
  }
  const std::int64_t late = std::max<std::int64_t>(now - (*FAnimationTime + Period), 0);
  *FAnimationTime += Period + late;
  return late;
}

void TCustomRichView::Timer(int Id) {
  if (Id == kRVScrollTimer) {
    ScrollTimerTick();
    return;
  }
  if (Id != kRVAnimationTimer) return;
  TRVAnimatorList* list = FRVData->AnimatorList.get();
  if (!list || list->Count() == 0) {
    KillTimer(kRVAnimationTimer);
    return;
  }
  // A tick that comes while nothing can be seen (one sent by hand) draws
  // nothing: the time is counted when the control is seen again.
  if (!Viewable()) {
    ParkAnimation();
    return;
  }
  list->TimerEvent(AnimationLateness(list->NextPeriod));
  if (list->NextPeriod != list->TimerPeriod) {
    SetTimer(kRVAnimationTimer, list->NextPeriod);
    list->TimerPeriod = list->NextPeriod;
  }
}

// ---------------------------------------------------------------- pointer

void TCustomRichView::MouseMove(TShiftState Shift, int X, int Y) {
  UpdateAutoScroll(X, Y);
  if (FGesture.Active && !Shift.Contains(ssLeft)) FGesture.Active = false;
  if (FGesture.Active) ExtendSelectionGesture(X, Y);
  FRVData->MouseMove(Shift, X, Y);
}

void TCustomRichView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
  FRVData->MouseDown(Button, Shift, X, Y);
  // A press on a hot item is a jump, never the start of a selection.
  if (Button == mbLeft && FOptions.Contains(rvoAllowSelection) && FRVData->FPressedJumpNo == -1)
    BeginSelectionGesture(Shift, X, Y);
  // The keys go on from the item pressed on.
  const int pressed = FRVData->FClickedDrawItemNo;
  if (ArrowKeysMoveFocus && pressed >= 0 && RVItemAllowsFocus(*FRVData, FRVData->DrawItems[pressed]->ItemNo))
    SetFocusedItem(FRVData->DrawItems[pressed]->ItemNo);
  if (Button == mbLeft) StartScrollTimer();
}

void TCustomRichView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
  if (Button == mbLeft) {
    StopScrollTimer();
    FGesture.Active = false;
  }
  FRVData->MouseUp(Button, Shift, X, Y);
}

// ---------------------------------------------------------------- drag auto-scroll

namespace {

// Beyond an edge by up to 20 pixels the view creeps one unit a tick; further
// out it runs ten.
int AutoScrollStep(int position, int size) {
  if (position < -20) return -10;
  if (position < 0) return -1;
  if (position > size + 20) return 10;
  if (position > size) return 1;
  return 0;
}

}  // namespace

void TCustomRichView::UpdateAutoScroll(int X, int Y) {
  FVAutoScroll = AutoScrollStep(Y, ClientHeight());
  FHAutoScroll = AutoScrollStep(X, ClientWidth());
}

void TCustomRichView::StartScrollTimer() {
  if (!RichViewLMouseScroll || FScrollTimerActive) return;
  SetTimer(kRVScrollTimer, 100);
  FScrollTimerActive = true;
}

void TCustomRichView::StopScrollTimer() {
  if (!FScrollTimerActive) return;
  KillTimer(kRVScrollTimer);
  FScrollTimerActive = false;
}

void TCustomRichView::ScrollTimerTick() {
  if (FVAutoScroll != 0) SetVScrollPos(FVPos + FVAutoScroll);
  if (FHAutoScroll != 0) SetHPos(FHPos + FHAutoScroll);
  if (FVAutoScroll != 0 || FHAutoScroll != 0) {
    // The pointer held beyond the edge selects what scrolls in.
    if (FGesture.Active) ExtendSelectionGesture(FGesture.LastX, FGesture.LastY);
    GenerateMouseMove();
  }
}

void TCustomRichView::MouseLeave() { FRVData->MouseLeave(); }

bool TCustomRichView::MouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  // Asking the window system where the pointer is and which keys are down
  // is a round trip to the display server per notch; the event knows.
  struct Scope {
    std::optional<TPointerState>& state;
    ~Scope() { state.reset(); }
  } scope{FWheelPointer};
  FWheelPointer = TPointerState{Shift, MousePos};
  return TRVScroller::MouseWheel(Shift, WheelDelta, MousePos);
}

TPoint TCustomRichView::PointerPosition() const { return FWheelPointer ? FWheelPointer->Pos : CursorPosition(); }

void TCustomRichView::GenerateMouseMove() {
  if (!HandleAllocated()) return;
  const TPoint p = PointerPosition();
  if (!ClientRect().Contains(p)) return;
  MouseMove(FWheelPointer ? FWheelPointer->Shift : CurrentShiftState(), p.X, p.Y);
}

}  // namespace quorix
