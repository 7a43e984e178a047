#pragma once
// TCustomControl, a window that paints itself: the base of controls such as
// the rich view. It keeps a window surface, a bitmap of its client size that
// the toolkit presents; what the control paints goes onto the surface, so
// animation draws on it directly and a screenshot can read it.
//
// - Invalidating marks a part of the client area invalid (nothing is erased).
//   The next paint, from the toolkit or from Update, calls Paint with the
//   canvas clipped to the bounding rectangle of the invalid part, then
//   presents the surface.
// - Drawing on Canvas outside Paint (an animation tick) draws on the surface;
//   the toolkit presents the surface after every event the layer delivers.
// - The scroll bars follow the classic rule: a bar is shown exactly when its
//   page is not larger than its range (Max - Min), and an empty range
//   (Max = Min) shows none. Showing or hiding one changes the client size at
//   once, and the control's Resize runs before the call that changed the bar
//   returns.
// - A frame may surround the window's inside; the scroll bars sit within it
//   and the client area shrinks by its width on every side (2 pixels,
//   whatever the style draws in it). The vertical bar may stand at the left
//   edge; client coordinates always start at the client area's top-left
//   corner, wherever the bars are.
// - Hints: the toolkit shows one tip at a time. When the pointer rests on the
//   client area for the toolkit's hint pause, a control with ShowHint and a
//   hint shows the hint's part before the first "|" (or, with ShowWholeHint,
//   the whole hint) as plain text at the pointer, and is the
//   current hint control until the tip goes (the toolkit hides it when the
//   pointer leaves, at a click or the wheel, or when its time is up) or is
//   cancelled.
// - Viewable: whether what the control shows can be seen at all. It is not
//   while the control or a parent is hidden, while its form has not been
//   shown, is minimised, unmapped or not exposed, or lies wholly outside
//   every screen; a form shown off screen (TForm::ShowOffScreen) counts as
//   seen. ViewableChanged tells the control when that changes (being covered
//   by other windows does not count). Nothing stops a control from painting
//   while it cannot be seen: a control that draws by itself (animation)
//   leaves that to when it can be.
// - Every handler runs inside the application's event guard (controls.h).
//
// The window exists from construction; CreateHandle runs the control's
// CreateWnd once (derived classes call it at the end of their constructor, so
// their overrides run), DestroyHandle runs DestroyWnd. A control made without
// a parent gets its handle (CreateWnd runs) when it is given one.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/clipboard.h"
#include "platform/controls.h"
#include "platform/cursors.h"
#include "platform/export.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/types.h"

namespace quorix {

/// Which scroll bar.
enum TScrollBarKind { sbHorizontal, sbVertical };

/// Scroll-bar commands, as the bar, keys and the control's own code send them.
enum TScrollCode {
  scLineUp,
  scLineDown,
  scPageUp,
  scPageDown,
  scPosition,  ///< the scroll box was released at Pos
  scTrack,     ///< the scroll box is being dragged, now at Pos
  scTop,
  scBottom,
  scEndScroll,
};

/// A scroll bar's state. Positions are clamped to Min..Max - max(Page - 1, 0).
struct QUORIX_RICHVIEW_EXPORT TScrollInfo {
  /// The lowest position.
  int Min = 0;
  /// The end of the range.
  int Max = 0;
  /// How much of the range one page shows (the scroll box's size).
  int Page = 0;
  /// The position.
  int Pos = 0;
  friend bool operator==(const TScrollInfo&, const TScrollInfo&) = default;
};

/// Virtual key codes the key handlers receive.
constexpr int VK_BACK = 0x08;
constexpr int VK_TAB = 0x09;  ///< Tab
constexpr int VK_RETURN = 0x0D;  ///< Enter
constexpr int VK_SHIFT = 0x10;  ///< Shift
constexpr int VK_CONTROL = 0x11;  ///< Ctrl
constexpr int VK_MENU = 0x12;  ///< Alt
constexpr int VK_ESCAPE = 0x1B;  ///< Esc
constexpr int VK_SPACE = 0x20;  ///< the space bar
constexpr int VK_PRIOR = 0x21;  ///< Page Up
constexpr int VK_NEXT = 0x22;   ///< Page Down
constexpr int VK_END = 0x23;  ///< End
constexpr int VK_HOME = 0x24;  ///< Home
constexpr int VK_LEFT = 0x25;  ///< Left arrow
constexpr int VK_UP = 0x26;  ///< Up arrow
constexpr int VK_RIGHT = 0x27;  ///< Right arrow
constexpr int VK_DOWN = 0x28;  ///< Down arrow
constexpr int VK_INSERT = 0x2D;  ///< Insert
constexpr int VK_DELETE = 0x2E;  ///< Delete
constexpr int VK_ADD = 0x6B;       ///< + on the keypad
constexpr int VK_SUBTRACT = 0x6D;  ///< - on the keypad
constexpr int VK_OEM_PLUS = 0xBB;  ///< the key of + and = beside the digits
constexpr int VK_OEM_MINUS = 0xBD;  ///< the key of - beside the digits
constexpr int VK_F3 = 0x72;  ///< F3
constexpr int VK_F5 = 0x74;  ///< F5
constexpr int VK_LBUTTON = 0x01;  ///< the left mouse button
constexpr int VK_RBUTTON = 0x02;  ///< the right mouse button
constexpr int VK_MBUTTON = 0x04;  ///< the middle mouse button

/// Drag and drop. What a drag offers is a list of formats, each a MIME type
/// and its bytes; a drop target sees the types and reads the bytes it wants.
using TDragFormats = std::vector<std::pair<std::string, std::string>>;
/// What a drop does (or would do): nothing, a copy, a move.
enum TDropAction { daNone, daCopy, daMove };
/// What a drag offers a drop target.
struct QUORIX_RICHVIEW_EXPORT TDragData {
  /// The MIME types offered.
  std::vector<std::string> Types;
  /// The bytes offered in one of the types (empty for a type not offered).
  std::function<std::string(const std::string& Type)> Read;
  /// Whether Type is offered.
  bool Has(const std::string& Type) const;
};
/// How far the pointer moves with a button down before a drag begins.
QUORIX_RICHVIEW_EXPORT int DragDistance();

/// The platform's scroll-bar width at 96 pixels per inch.
constexpr int ScrollBarSize = 17;

/// The frame around a control's client area and bars.
enum TControlFrame {
  cfNone,
  cfSunken,  ///< the classic sunken 3-D edge, 2 pixels wide
  cfThemed,  ///< as wide as cfSunken, painted with the toolkit style's line-edit look
             // (cfSunken's look when the style has none)
};

/// Whether the toolkit's style draws a line-edit frame of its own, that is,
/// whether cfThemed looks different from cfSunken.
QUORIX_RICHVIEW_EXPORT bool HasThemedFrames();

/// The lines one wheel notch scrolls: the toolkit's setting (3 before the
/// toolkit has started).
QUORIX_RICHVIEW_EXPORT int WheelScrollLines();

/// A control that paints itself: a window surface (a client-sized bitmap) it paints in Paint, scroll bars, timers,
/// keyboard and pointer handlers, drag and drop, input methods and hints. Coordinates are client pixels. Derive
/// from it and override the handlers; the parent window owns the control as TControl says.
class QUORIX_RICHVIEW_EXPORT TCustomControl : public TWinControl {
 public:
  /// A control in parent (its window is made at once when there is a parent).
  explicit TCustomControl(TWinControl* parent);
  ~TCustomControl() override;

  // --- the window ---
  /// Whether CreateWnd has run and DestroyWnd has not.
  bool HandleAllocated() const { return handleAllocated_; }
  /// Runs CreateWnd once (when no handle is allocated); DestroyHandle runs
  /// DestroyWnd. Both are for the control's own constructor and destructor;
  /// the toolkit window itself lives as long as the control.
  void CreateHandle();
  /// Runs DestroyWnd once (when a handle is allocated).
  void DestroyHandle();
  /// Moving into a parent creates the handle when there is none yet.
  void SetParent(TWinControl* parent) override;
  /// Keeps the client area's size in step (and calls Resize when it changes).
  void SetBounds(int left, int top, int width, int height) override;

  /// The client area: the window without its frame and scroll bars.
  int ClientWidth() const;
  /// The client area's height in pixels.
  int ClientHeight() const;
  /// The client area, from (0, 0).
  TRect ClientRect() const { return Rect(0, 0, ClientWidth(), ClientHeight()); }

  /// Whether the control can be seen now (see the top of this file).
  bool Viewable() const;

  // --- surface and painting ---
  /// The surface's canvas. During Paint its clipping is the part being painted;
  /// outside Paint it is unclipped.
  TCanvas& Canvas();
  /// The window surface: what the control shows, at the screen's pixel
  /// density, SurfaceScale() device pixels per client pixel each way (1 but
  /// on a high-density screen). The canvas draws in client pixels.
  const TBitmap& Surface() const;
  /// Device pixels per client pixel each way (1 but on a high-density screen).
  int SurfaceScale() const;
  /// Marks the whole client area / a client rectangle invalid; nothing is
  /// erased. The paint happens later, or at Update.
  void Invalidate() override;
  /// Marks rect of the client area invalid.
  void InvalidateRect(const TRect& rect);
  /// Paints the invalid part now (Paint on the surface), then presents.
  void Update();
  /// Shows a part of the surface that was drawn on outside a paint (what the
  /// paint of an invalid part draws is shown anyway). The parts presented
  /// during one event are shown as they are, not as their bounding rectangle.
  void Present(const TRect& rect);
  /// Whether some part is waiting to be painted, and the bounding rectangle of it.
  bool HasInvalidPart() const;
  /// The bounding rectangle of what waits to be painted (empty when nothing does).
  TRect InvalidBounds() const;
  /// Moves the client pixels by (dx, dy) (positive: right / down); the band
  /// that was uncovered is invalidated, and so is whatever was invalid moves
  /// with the pixels.
  void ScrollClient(int dx, int dy);

  // --- scroll bars ---
  /// The state of scroll bar bar.
  TScrollInfo GetScrollInfo(TScrollBarKind bar) const;
  /// Stores the values (the position clamped) and shows or hides the bar by
  /// the classic rule; Redraw is accepted for the caller's sake.
  void SetScrollInfo(TScrollBarKind bar, const TScrollInfo& info, bool redraw = true);
  /// Sets the position, clamped; returns the position the bar kept.
  int SetScrollPos(TScrollBarKind bar, int pos);
  /// The position of scroll bar bar.
  int GetScrollPos(TScrollBarKind bar) const { return GetScrollInfo(bar).Pos; }
  /// Whether scroll bar bar is shown.
  bool ScrollBarVisible(TScrollBarKind bar) const;
  /// Puts the vertical bar at the left edge (the client area to its right) or
  /// back at the right; the window is laid out again at once.
  void SetVerticalBarOnLeft(bool value);
  /// Whether the vertical bar is at the left edge.
  bool VerticalBarOnLeft() const;

  // --- frame ---
  /// Changes the frame; the window is laid out at once, and a new client size
  /// calls Resize before the call returns.
  void SetFrame(TControlFrame frame);
  /// The frame around the client area.
  TControlFrame Frame() const;
  /// The frame's width on each side, in pixels (0 for cfNone).
  int FrameWidth() const;

  // --- timers (identifiers are per window; setting one again re-arms it) ---
  /// Starts (or restarts) window timer id to go off every milliseconds; Timer(id) is called each time.
  void SetTimer(int id, int milliseconds);
  /// Stops window timer id.
  void KillTimer(int id);
  /// Whether window timer id runs.
  bool TimerActive(int id) const;

  // --- focus, capture, cursor, pointer ---
  /// Whether Tab moves the focus to the control.
  bool TabStop() const { return tabStop_; }
  /// Sets whether Tab moves the focus to the control.
  void SetTabStop(bool value);
  /// Whether the focus came to the control, the last time it did, by Tab or
  /// Shift+Tab (and not by the pointer, a call or the window's activation).
  bool FocusCameByTab() const;
  /// Whether the mouse is captured by this control (a button is held down on it).
  bool MouseCapture() const;
  /// The cursor shown over the client area.
  TCursor Cursor() const { return cursor_; }
  /// Sets the cursor shown over the client area.
  void SetCursor(TCursor cursor);
  /// The pointer's position in client coordinates, and the keyboard and mouse
  /// button state now.
  TPoint CursorPosition() const;
  /// The modifier keys and mouse buttons held now.
  TShiftState CurrentShiftState() const;
  /// Whether the key virtualKey is held now.
  bool KeyPressed(int virtualKey) const;
  /// Client coordinates to screen coordinates and back.
  TPoint ClientToScreen(TPoint point) const;
  /// Screen coordinates to client coordinates.
  TPoint ScreenToClient(TPoint point) const;

  // --- drag and drop ---
  /// Whether drags from this or other programs are offered to DragOver and
  /// DragDrop.
  void SetAcceptDrops(bool value);
  /// Drags content from this control, offered as a copy of it would be;
  /// returns when it was dropped (or the drag was given up) with what the
  /// target did. allowMove lets the target take it away rather than copy it.
  TDropAction StartDrag(const TClipboardContent& content, bool allowMove);

  // --- text input ---
  /// Whether input methods (dead keys, compose, CJK input) compose text for
  /// the control; InputMethodText receives what they compose.
  void SetAcceptsInputMethod(bool value);
  /// Where the caret is, in client coordinates, for an input method's window.
  void SetInputCaretRect(const TRect& rect);

  // --- hints ---
  /// Whether the hint pause shows this control's hint at all.
  bool ShowHint = false;
  /// Whether the tip shows the whole hint, "|" and all. By default it shows
  /// only the part before the first "|", the short part of a "short|long"
  /// hint; a control whose hints are data that may hold a "|" (a smiley's
  /// code) shows them whole.
  bool ShowWholeHint = false;
  /// The hint text; setting it shows or hides nothing by itself.
  UnicodeString Hint() const { return hint_; }
  void SetHint(const UnicodeString& hint) { hint_ = hint; }  ///< Sets the hint text.
  /// Hides the tip now and forgets the current hint control, so the next tip
  /// comes only after the ordinary pause.
  void CancelHint();
  /// When this is the current hint control, shows the hint at screenPos at
  /// once in place of the tip that is up; otherwise the ordinary pause will
  /// show it. An empty hint cancels.
  void ActivateHint(TPoint screenPos);
  /// Shows the hint at once just below a part of the client area (an item the
  /// keyboard chose), in place of whatever tip is up and wherever the pointer
  /// is. An empty hint cancels.
  void ShowHintBeside(const TRect& area);

 protected:
  // --- what the derived control handles ---
  /// The control's window was made (it got its parent).
  virtual void CreateWnd() {}
  /// The control's window is about to go.
  virtual void DestroyWnd() {}
  /// Paints the invalid part (the canvas's clip rectangle) on Canvas.
  virtual void Paint() {}
  /// The client size changed.
  virtual void Resize() {}
  /// A mouse button went down at (X, Y), client pixels; Shift holds the keys and buttons.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) { (void)Button, (void)Shift, (void)X, (void)Y; }
  /// The pointer moved to (X, Y), client pixels.
  virtual void MouseMove(TShiftState Shift, int X, int Y) { (void)Shift, (void)X, (void)Y; }
  /// A mouse button went up at (X, Y), client pixels.
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) { (void)Button, (void)Shift, (void)X, (void)Y; }
  /// The pointer left the control.
  virtual void MouseLeave() {}
  /// Delta in 120ths of a notch (positive: away from the user). True when the
  /// control used the event; otherwise it goes to the parent.
  virtual bool MouseWheel(TShiftState Shift, int WheelDelta, TPoint MousePos) {
    (void)Shift, (void)WheelDelta, (void)MousePos;
    return false;
  }
  /// Key is a virtual key code; setting it to 0 marks the key handled.
  virtual void KeyDown(int& Key, TShiftState Shift) { (void)Key, (void)Shift; }
  /// A key was released; Key is its virtual key code.
  virtual void KeyUp(int& Key, TShiftState Shift) { (void)Key, (void)Shift; }
  /// The text a key press gives (a letter of the keyboard's layout, a
  /// character a dead key composed), after KeyDown left the key unhandled;
  /// never control characters, nor the keys held with Ctrl alone. True when
  /// the control took it.
  virtual bool KeyPress(const UnicodeString& Text) {
    (void)Text;
    return false;
  }
  /// What an input method composes: Commit is finished text (may be empty),
  /// Preedit the composition still under way (empty when it ends).
  virtual void InputMethodText(const UnicodeString& Commit, const UnicodeString& Preedit) {
    (void)Commit, (void)Preedit;
  }
  /// Window timer Id (one the control started) went off.
  virtual void Timer(int Id) { (void)Id; }
  /// A command of a scroll bar. The bar's own movement does not stay: after
  /// the handler the bar shows whatever position the control set.
  virtual void Scroll(TScrollBarKind Bar, TScrollCode Code, int Pos) { (void)Bar, (void)Code, (void)Pos; }
  /// The control gained (Gained) or lost the keyboard focus.
  virtual void FocusChanged(bool Gained) { (void)Gained; }
  /// A drag over the client area at (X, Y) (entering or moving); the answer
  /// is what a drop there would do (daNone: it is refused). Shift holds the
  /// keys, so Ctrl can make a move a copy.
  virtual TDropAction DragOver(const TDragData& Data, TShiftState Shift, int X, int Y) {
    (void)Data, (void)Shift, (void)X, (void)Y;
    return daNone;
  }
  /// The drag left the client area or was given up.
  virtual void DragLeave() {}
  /// What was dragged is let go at (X, Y); the answer is what was done.
  virtual TDropAction DragDrop(const TDragData& Data, TShiftState Shift, int X, int Y) {
    (void)Data, (void)Shift, (void)X, (void)Y;
    return daNone;
  }
  /// The control became viewable, or stopped being so; Viewable() already
  /// tells the new state.
  virtual void ViewableChanged(bool Viewable) { (void)Viewable; }

 private:
  /// The state behind the toolkit's widgets (platform/qt/custom_control.cpp).
  struct Impl;
  std::unique_ptr<Impl> impl_;
  bool handleAllocated_ = false;
  bool tabStop_ = true;
  TCursor cursor_ = crDefault;
  UnicodeString hint_;
};

}  // namespace quorix
