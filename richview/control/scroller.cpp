/*
 * Scrolls a client area over a document whose width is in pixels and whose height is in units of
 * VSmallStep pixels. UpdateScrollBars stores the extent and sets or hides each bar through
 * SetScrollBars, then replays any extent deferred while it ran. SetVPos and SetHPos clamp a
 * position, shift the client pixels and move the child controls by the pixel difference, between
 * the BeforeScroll and AfterVScroll or AfterHScroll hooks. Scroll-bar codes, scroll keys and wheel
 * notches lead to these setters. A palette is built only on a palette-based screen when the mode
 * asks for one.
 */
#include "richview/control/scroller.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/flag_guard.h"
#include "richview/control/scroller_p.h"

namespace quorix {

// Only the displayed top is clamped; a Tag of 25000 gives a top of 10000, while the Tag itself
// keeps 25000.
int RV_GetYByTag(const TControl& Control) { return std::clamp(Control.Tag, -10000, 10000); }

void RV_Tag2Y(TControl& Control) { Control.SetTop(RV_GetYByTag(Control)); }

TRVScroller::TRVScroller(TWinControl* parent) : TCustomControl(parent) { SetTabStop(true); }

TRVScroller::~TRVScroller() = default;

// VSmallStep is set before the first hook, and the theme handle is made before ApplyFrame because
// ApplyFrame picks the themed frame from FThemeHandle.
void TRVScroller::CreateWnd() {
  VSmallStep = GetDefSmallStep();
  AfterCreateWnd1();
  CreateThemeHandle();
  ApplyFrame();
  SetVerticalBarOnLeft(FBiDiMode == rvbdRightToLeft);
  AfterCreateWnd2();
}

void TRVScroller::DestroyWnd() { FreeThemeHandle(); }

// A handle of 1 is kept only when themes are wanted and themed frames exist; 0 makes ApplyFrame
// choose the sunken frame.
void TRVScroller::CreateThemeHandle() { FThemeHandle = FUseXPThemes && HasThemedFrames() ? 1 : 0; }

void TRVScroller::SetUseXPThemes(bool Value) {
  if (Value == FUseXPThemes) return;
  FUseXPThemes = Value;
  // Without a window only the flag is stored; CreateWnd applies it when the window is made.
  if (!HandleAllocated()) return;
  FreeThemeHandle();
  CreateThemeHandle();
  ApplyFrame();
  Invalidate();
}

void TRVScroller::ApplyFrame() {
  if (FBorderStyle == bsNone)
    SetFrame(cfNone);
  else
    SetFrame(FThemeHandle != 0 ? cfThemed : cfSunken);
}

void TRVScroller::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  if (!HandleAllocated()) return;
  ApplyFrame();  // a new client size lays the page out again
  Invalidate();
}

void TRVScroller::SetBiDiModeRV(TRVBiDiMode Value) {
  if (Value == FBiDiMode) return;
  FBiDiMode = Value;
  if (!HandleAllocated()) return;
  SetVerticalBarOnLeft(FBiDiMode == rvbdRightToLeft);
  Resize();  // the same size, but the page is laid out again for the new direction
  Invalidate();
}

void TRVScroller::SetVSmallStep(int Value) {
  if (Value > 0) VSmallStep = Value;
}

void TRVScroller::HideScrollBar(TScrollBarKind Bar) {
  // A page larger than the range hides the bar; one already hidden that way
  // is left alone.
  const TScrollInfo hidden{0, 1, 2, 0};
  const TScrollInfo info = GetScrollInfo(Bar);
  // Skipping the call when the bar already reads as hidden keeps repeated updates from setting it
  // again.
  if (info == hidden || info == TScrollInfo{0, 1, 0, 0}) return;
  SetScrollInfo(Bar, hidden, true);
}

void TRVScroller::UpdateScrollBars(int XSize, int YSize, bool UpdateH) {
  // A nested call made while SetScrollBars runs returns here; its extent can reach the update only
  // through DeferDocumentExtent.
  if (FUpdatingScrollBars || !HandleAllocated()) return;
  // An extent left over from an earlier update must not be replayed.
  FDeferredExtent.reset();
  SetScrollBars(XSize, YSize, UpdateH);
  // The page was laid out again while the bars changed: the bars take that
  // layout's extent, which may in turn show or hide a bar and lay the page
  // out once more. Each bar changes at most once on the way for a page whose
  // height does not grow with its width, so a few rounds settle it; the bound
  // keeps a page that would flip a bar for ever from doing so.
  constexpr int kMaxRounds = 4;
  for (int round = 0; FDeferredExtent && round < kMaxRounds; ++round) {
    const TDocumentExtent extent = *FDeferredExtent;
    FDeferredExtent.reset();
    SetScrollBars(extent.XSize, extent.YSize, extent.UpdateH);
  }
  // Whatever is still deferred after the last round is dropped.
  FDeferredExtent.reset();
}

void TRVScroller::DeferDocumentExtent(int XSize, int YSize, bool UpdateH) {
  // A later call overwrites an earlier one, so only the last extent is kept.
  FDeferredExtent = TDocumentExtent{XSize, YSize, UpdateH};
}

void TRVScroller::SetScrollBars(int XSize, int YSize, bool UpdateH) {
  // FUpdatingScrollBars stays set while this runs, which makes nested UpdateScrollBars calls
  // return at once.
  TFlagGuard guard(FUpdatingScrollBars);
  if (UpdateH) {
    FXSize = XSize;
    FHPage = ClientWidth();
    FHMax = XSize - 1;
    if (FHScrollVisible) {
      // The position may not pass FHMax - FHPage + 1: with XSize 1000 and a client width of 300
      // the limit is 700, so 800 becomes 700; a document narrower than the page gives a negative
      // limit, and the next line raises it to 0.
      if (FHMax - (FHPage - 1) < FHPos) FHPos = FHMax - (FHPage - 1);
      if (FHPos < 0) FHPos = 0;
      SetScrollInfo(sbHorizontal, TScrollInfo{0, FHMax, FHPage, FHPos}, true);
    } else {
      HideScrollBar(sbHorizontal);
    }
  }
  FYSize = YSize;
  // With a client height of 450 and a step of 10 the page is 45 units; for YSize 200, FVMax is 199
  // and the furthest position is 155.
  FVPage = ClientHeight() / VSmallStep;
  FVMax = YSize - 1;
  if (FVMax - (FVPage - 1) < FVPos) FVPos = FVMax - (FVPage - 1);
  if (FVPos < 0) FVPos = 0;
  if (FVScrollVisible) {
    SetScrollInfo(sbVertical, TScrollInfo{0, FVMax, FVPage, FVPos}, true);
  } else {
    HideScrollBar(sbVertical);
  }
  // Runs after each pass, so one UpdateScrollBars can call it several times.
  if (OnResize) OnResize(this);
}

void TRVScroller::SetVScrollVisible(bool Value) {
  // The update runs again with the stored extent even when the value did not change.
  FVScrollVisible = Value;
  UpdateScrollBars(FXSize, FYSize, true);
}

void TRVScroller::SetHScrollVisible(bool Value) {
  FHScrollVisible = Value;
  UpdateScrollBars(FXSize, FYSize, true);
}

int TRVScroller::GetVScrollMax() const {
  if (FVScrollVisible) {
    const TScrollInfo info = GetScrollInfo(sbVertical);
    // While the bar shows, the limit comes from what the bar holds: Max 199 with Page 45 gives
    // 155.
    return info.Max - info.Page + 1;
  }
  return FVMax - FVPage + 1;
}

int TRVScroller::GetHScrollMax() const {
  if (FHScrollVisible) {
    const TScrollInfo info = GetScrollInfo(sbHorizontal);
    return info.Max - info.Page + 1;
  }
  return FHMax - FHPage + 1;
}

void TRVScroller::ScrollChildren(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  for (TControl* child : Controls()) {
    if (dy != 0) {
      // Tag builds up the unclamped document position, so a child scrolled far off screen comes
      // back to its right place.
      child->Tag += dy;
      RV_Tag2Y(*child);
    }
    if (dx != 0) child->SetLeft(child->Left() + dx);
  }
}

void TRVScroller::ScrollClientBy(int dx, int dy) {
  // In full-redraw mode no pixels are copied; the children move and everything is repainted.
  if (FScrollFullRedraw) {
    ScrollChildren(dx, dy);
    Invalidate();
  } else {
    ScrollClient(dx, dy);
    ScrollChildren(dx, dy);
  }
  // Paints the invalidated parts before returning.
  Update();
}

void TRVScroller::SetVPos(int Pos, bool Redraw) {
  if (!HandleAllocated()) return;
  const int old = FVPos;
  FVPos = Pos;
  if (FVScrollVisible) {
    // FVPos takes whatever position the bar call returns, not Pos itself.
    FVPos = SetScrollPos(sbVertical, Pos);
  } else {
    // Without a bar the same range is enforced by hand: 0 to FVMax - FVPage + 1.
    if (Pos > FVMax - FVPage + 1) FVPos = FVMax - FVPage + 1;
    if (FVPos < 0) FVPos = 0;
  }
  // An unchanged position calls no hook and moves nothing.
  if (FVPos == old) return;
  BeforeScroll();
  // Units become pixels: going from 10 to 13 with a step of 10 gives dy = -30, so the content
  // moves up 30 pixels.
  const int dy = (old - FVPos) * VSmallStep;
  if (Redraw)
    ScrollClientBy(0, dy);
  else
    ScrollChildren(0, dy);
  AfterVScroll();
}

void TRVScroller::SetHPos(int Pos) {
  if (!HandleAllocated()) return;
  const int old = FHPos;
  FHPos = Pos;
  if (FHScrollVisible) {
    FHPos = SetScrollPos(sbHorizontal, Pos);
  } else {
    if (Pos > FHMax - FHPage + 1) FHPos = FHMax - FHPage + 1;
    if (FHPos < 0) FHPos = 0;
  }
  if (FHPos == old) return;
  BeforeScroll();
  // Horizontal positions are pixels already, so the difference is the shift.
  ScrollClientBy(old - FHPos, 0);
  AfterHScroll();
}

void TRVScroller::Scroll(TScrollBarKind Bar, TScrollCode Code, int Pos) {
  // Scroll messages carry the position as a signed 16-bit value.
  const int pos = static_cast<std::int16_t>(Pos);
  if (Bar == sbVertical) {
    switch (Code) {
      // A line moves FLineStep units and a page moves one client height's worth of units.
      case scLineUp: SetVScrollPos(FVPos - FLineStep); break;
      case scLineDown: SetVScrollPos(FVPos + FLineStep); break;
      case scPageUp: SetVScrollPos(FVPos - ClientHeight() / VSmallStep); break;
      case scPageDown: SetVScrollPos(FVPos + ClientHeight() / VSmallStep); break;
      case scPosition: SetVScrollPos(pos); break;
      case scTrack:
        if (Tracking) SetVScrollPos(pos);
        break;
      case scTop: SetVScrollPos(0); break;
      // FYSize is past the last position; SetVPos clamps it down.
      case scBottom: SetVScrollPos(FYSize); break;
      case scEndScroll: break;
    }
    return;
  }
  switch (Code) {
    // A horizontal line moves VSmallStep * FLineStep pixels, the same distance a vertical line
    // moves.
    case scLineUp: SetHPos(FHPos - VSmallStep * FLineStep); break;
    case scLineDown: SetHPos(FHPos + VSmallStep * FLineStep); break;
    case scPageUp: SetHPos(FHPos - ClientWidth()); break;
    case scPageDown: SetHPos(FHPos + ClientWidth()); break;
    case scPosition: SetHPos(pos); break;
    case scTrack:
      if (Tracking) SetHPos(pos);
      break;
    case scTop: SetHPos(0); break;
    case scBottom: SetHPos(FXSize); break;
    case scEndScroll: break;
  }
}

}  // namespace quorix

namespace quorix {

// ---------------------------------------------------------------- keys and wheel

void TRVScroller::KeyDown(int& Key, TShiftState) {
  // With keyboard scrolling off, every key is left alone.
  if (!FKeyboardScroll) return;
  struct KeyCommand {
    int Key;
    TScrollBarKind Bar;
    TScrollCode Code;
  };
  static constexpr KeyCommand kCommands[] = {
      {VK_PRIOR, sbVertical, scPageUp}, {VK_NEXT, sbVertical, scPageDown}, {VK_END, sbVertical, scBottom},
      {VK_HOME, sbVertical, scTop},     {VK_UP, sbVertical, scLineUp},     {VK_DOWN, sbVertical, scLineDown},
      {VK_LEFT, sbHorizontal, scLineUp}, {VK_RIGHT, sbHorizontal, scLineDown},
  };
  for (const KeyCommand& c : kCommands) {
    if (c.Key != Key) continue;
    // Pos is ignored for these codes, so 0 is passed.
    Scroll(c.Bar, c.Code, 0);
    // Clearing Key marks a matched key as used up.
    Key = 0;
    return;
  }
}

bool TRVScroller::MouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
  if (WheelStep == 0 || WheelScrollLines() == 0) return false;  // the wheel does not scroll: let others have it
  // Deltas add up across calls: two deltas of 60 make one notch on the second call, and any
  // remainder waits for the next.
  FWheelDelta += WheelDelta;
  while (FWheelDelta >= 120) {
    FWheelDelta -= 120;
    // A positive delta scrolls toward the start.
    DoMouseWheelUp(Shift, MousePos);
  }
  while (FWheelDelta <= -120) {
    FWheelDelta += 120;
    DoMouseWheelDown(Shift, MousePos);
  }
  return true;
}

namespace {

// Units one notch moves: a page for the system's "page at a time" setting,
// else WheelStep x lines / 3, to the nearest unit.
int WheelUnits(int WheelStep, int ClientHeight, int VSmallStep) {
  const int lines = WheelScrollLines();
  if (lines < 0) return ClientHeight / VSmallStep;
  // WheelStep 2 with 3 lines gives 2 units; with 5 lines, 10 / 3 rounds to 3 units.
  return static_cast<int>(std::lround(WheelStep * lines / 3.0));
}

}  // namespace

bool TRVScroller::DoMouseWheelDown(TShiftState, TPoint) {
  // The check is repeated because these overridable methods can be called without going through
  // MouseWheel.
  if (WheelStep == 0 || WheelScrollLines() == 0) return false;
  SetVScrollPos(FVPos + WheelUnits(WheelStep, ClientHeight(), VSmallStep));
  return true;
}

bool TRVScroller::DoMouseWheelUp(TShiftState, TPoint) {
  if (WheelStep == 0 || WheelScrollLines() == 0) return false;
  SetVScrollPos(FVPos - WheelUnits(WheelStep, ClientHeight(), VSmallStep));
  return true;
}

// ---------------------------------------------------------------- palette

bool TRVScroller::ScreenIsPaletteBased() { return Canvas().IsPaletteDevice(); }

std::unique_ptr<TRVLogPalette> TRVScroller::GenerateLogPalette() {
  auto palette = std::make_unique<TRVLogPalette>();
  palette->Version = 0x300;
  palette->Count = 216;
  palette->Entries.resize(216);
  for (int b = 0; b < 6; ++b)
    for (int g = 0; g < 6; ++g)
      for (int r = 0; r < 6; ++r) {
        // r = 5, g = 0, b = 1 fills entry 41 with (255, 0, 51).
        TRVPaletteEntry& e = palette->Entries[static_cast<std::size_t>(36 * b + 6 * g + r)];
        e.Red = static_cast<std::uint8_t>(51 * r);
        e.Green = static_cast<std::uint8_t>(51 * g);
        e.Blue = static_cast<std::uint8_t>(51 * b);
        e.Flags = 0;
      }
  return palette;
}

void TRVScroller::UpdatePaletteInfo() {
  // FPalette points into FLogPalette, so the two are always cleared together.
  if (FDoInPaletteMode == rvpaDoNothing || !ScreenIsPaletteBased()) {
    FPalette = 0;
    FLogPalette.reset();
    return;
  }
  // An existing palette is kept as it is rather than rebuilt.
  if (FPalette != 0) return;
  FLogPalette = GenerateLogPalette();
  // The platform keeps no palette objects of its own: the logical palette
  // stands for its handle.
  FPalette = reinterpret_cast<HPALETTE>(FLogPalette.get());
}

void TRVScroller::SetDoInPaletteMode(TRVPaletteAction Value) {
  // An unchanged mode leaves the palette as it is.
  if (Value == FDoInPaletteMode) return;
  FDoInPaletteMode = Value;
  UpdatePaletteInfo();
}

}  // namespace quorix
