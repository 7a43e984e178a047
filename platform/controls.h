#pragma once
// The desktop part of the platform: the application object with its message
// loop and error box, and the few kinds of window the viewer is made of (form,
// push button, panel, shape, image).
//
// Every control owns a window of the toolkit, created in the control's
// constructor as soon as it has its parent, so bounds and visibility can be set
// and read back at once. Child controls are stacked in creation order (the last
// created on top) and clipped to their parent.
//
// Every event the layer delivers (clicks, mouse presses, the form's creation
// event) runs inside a guard: an exception that escapes the handler goes to the
// application's error handler, and the message loop carries on. Carrying on
// must stay possible: the error box runs the event loop while it is up, so
// the same failure must not open box after box behind it (see TEventKind).

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/errors.h"
#include "platform/export.h"
#include "platform/graphics.h"
#include "platform/input.h"
#include "platform/sets.h"
#include "platform/text.h"
#include "platform/types.h"

namespace quorix {

class TControl;
class TWinControl;
class TForm;
class TMainMenu;

/// An event that tells only who sent it.
using TNotifyEvent = std::function<void(TControl* Sender)>;
/// A mouse button event at X, Y (client pixels).
using TMouseEvent =
    std::function<void(TControl* Sender, TMouseButton Button, TShiftState Shift, int X, int Y)>;
/// A key pressed anywhere in a form, offered to the form before the control
/// that has the focus; Key is a virtual key code (VK_F5, 'R', ...). Setting
/// Handled keeps the key from the control.
using TShortCutEvent = std::function<void(int Key, TShiftState Shift, bool& Handled)>;
/// The pointer has rested at (X, Y) of a control for the toolkit's hint
/// pause. The handler sets HintText to show it as a tip (left empty: no tip)
/// and may narrow HintArea, the part of the control where the same tip holds:
/// the tip goes when the pointer leaves it.
using THintAtEvent =
    std::function<void(TControl* Sender, int X, int Y, UnicodeString& HintText, TRect& HintArea)>;
/// A key pressed while the control has the keyboard focus; Key is a virtual
/// key code, set to 0 when the handler used it.
using TKeyEvent = std::function<void(TControl* Sender, int& Key, TShiftState Shift)>;
/// The control took the keyboard focus (Gained) or lost it.
using TFocusEvent = std::function<void(TControl* Sender, bool Gained)>;

/// Files or folders dragged onto a form from another program, by their paths
/// (the bytes the system names them by).
using TCanDropFilesEvent = std::function<bool(TForm* Sender, const std::vector<std::string>& Paths)>;
/// Files dropped on a form, by path.
using TDropFilesEvent = std::function<void(TForm* Sender, const std::vector<std::string>& Paths)>;

/// The toolkit's window behind a control; defined by the toolkit layer.
struct TControlWindow;

/// The base of everything shown in a window: bounds (pixels in the parent's client area), visibility, enabled
/// state. A control belongs to its parent window, which must outlive it; the program owns the control object itself
/// (usually as a member of its form).
class QUORIX_RICHVIEW_EXPORT TControl {
 public:
  virtual ~TControl();
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;

  /// The name the control was created under (form descriptions, diagnostics).
  std::string Name;

  /// The parent window, or nullptr.
  TWinControl* Parent() const { return parent_; }
  /// Moves the control into another parent (keeping its bounds, now relative
  /// to the new parent); nullptr makes it a hidden top-level window.
  virtual void SetParent(TWinControl* parent);

  /// The left edge in the parent's client area, pixels.
  int Left() const { return bounds_.Left; }
  /// The top edge in the parent's client area, pixels.
  int Top() const { return bounds_.Top; }
  /// The width in pixels.
  int Width() const { return bounds_.Width(); }
  /// The height in pixels.
  int Height() const { return bounds_.Height(); }
  /// The bounds in the parent's client area.
  TRect BoundsRect() const { return bounds_; }
  /// Moves the left edge to left.
  void SetLeft(int left) { SetBounds(left, Top(), Width(), Height()); }
  /// Moves the top edge to top.
  void SetTop(int top) { SetBounds(Left(), top, Width(), Height()); }
  /// Sets the width.
  void SetWidth(int width) { SetBounds(Left(), Top(), width, Height()); }
  /// Sets the height.
  void SetHeight(int height) { SetBounds(Left(), Top(), Width(), height); }
  /// Negative sizes count as 0. Positions are relative to the parent's client
  /// area (a form's are its position on the screen).
  virtual void SetBounds(int left, int top, int width, int height);

  /// Whether the control is set visible (its parent may still hide it).
  bool Visible() const { return visible_; }
  /// Shows or hides the control.
  void SetVisible(bool visible);
  /// Shows the control.
  void Show() { SetVisible(true); }
  /// Hides the control.
  void Hide() { SetVisible(false); }
  /// Whether the control is visible and every parent up to the form is too.
  bool Showing() const;

  /// Whether the control takes input.
  bool Enabled() const { return enabled_; }
  /// Enables or disables the control.
  void SetEnabled(bool enabled);

  /// Asks the toolkit to repaint the control soon (coalesced with other requests).
  /// Asks for the control to be painted again.
  virtual void Invalidate();

  /// A number the control's owner keeps with it (a document keeps a child
  /// control's document position here).
  int Tag = 0;

  /// The toolkit's window; for the toolkit layer only.
  /// The toolkit's side of the control (the library's own).
  TControlWindow& Window() const { return *window_; }

 protected:
  /// Takes the window the derived class made for itself and places it in parent.
  TControl(TWinControl* parent, std::unique_ptr<TControlWindow> window);

 private:
  friend class TWinControl;
  TWinControl* parent_ = nullptr;
  std::unique_ptr<TControlWindow> window_;
  TRect bounds_;
  bool visible_ = true;
  bool enabled_ = true;
};

/// A control that holds other controls.
class QUORIX_RICHVIEW_EXPORT TWinControl : public TControl {
 public:
  ~TWinControl() override;
  /// The background colour.
  TColor Color() const { return color_; }
  /// Sets the background colour.
  void SetColor(TColor color);
  /// The controls placed in this one, in creation order (not owned).
  const std::vector<TControl*>& Controls() const { return children_; }

  /// The keyboard focus. A window that is not the active one keeps the control
  /// to focus when it becomes active; Focused is true only while the window is
  /// active and the control has the focus.
  void SetFocus();
  /// Whether the control has the keyboard focus.
  bool Focused() const;
  /// Whether the control is its window's focus control: the one with the
  /// keyboard focus while the window is active, and the one that gets it
  /// back when the window becomes active again.
  bool IsFocusControl() const;

 protected:
  /// A window control in parent, on the toolkit window window (which it owns), coloured color.
  TWinControl(TWinControl* parent, std::unique_ptr<TControlWindow> window, TColor color);

 private:
  friend class TControl;
  TColor color_;
  std::vector<TControl*> children_;
};

/// A top-level window. Its bounds are those of its client area; it stays hidden
/// until shown.
class QUORIX_RICHVIEW_EXPORT TForm : public TWinControl {
 public:
  TForm();
  ~TForm() override;

  /// The caption text.
  UnicodeString Caption() const { return caption_; }
  /// Sets the caption text.
  void SetCaption(const UnicodeString& caption);
  /// The client area's width in pixels (the form's width).
  int ClientWidth() const { return Width(); }
  /// The client area's height in pixels.
  int ClientHeight() const { return Height(); }
  /// Sets the client area's width.
  void SetClientWidth(int width) { SetWidth(width); }
  /// Sets the client area's height.
  void SetClientHeight(int height) { SetHeight(height); }
  /// The font the form's controls inherit.
  const TFont& Font() const { return font_; }
  /// Sets the form's font (the dialog font by default).
  void SetFont(const TFont& font);

  /// Fires once, when the form and all its controls exist (the form's creator
  /// calls DoCreate at the end of its construction).
  TNotifyEvent OnCreate;
  /// Raises OnCreate (the application does so once the form is made).
  void DoCreate();
  /// Fires after the user (or the window system) resized the window; the
  /// form's bounds already hold the new client size.
  TNotifyEvent OnResize;
  /// The toolkit layer reports the window's new client size here.
  void WindowResized(int width, int height);

  /// Keys offered to the form before its focused control; see
  /// TShortCutEvent. A key OnShortCut leaves goes to the main menu's
  /// shortcuts next.
  TShortCutEvent OnShortCut;
  /// The toolkit layer offers each key press here; true when the form used it
  /// (also when the command it ran failed: its error is shown once).
  bool DoShortCut(int key, TShiftState shift);

  /// The menu bar above the client area (platform/menus.h), set by the
  /// menu made for the form; null when it has none.
  TMainMenu* Menu() const { return menu_; }

  /// Files dropped on the window, anywhere in it. Only files can be dropped
  /// (not text, not pictures from a web page), and only while OnDropFiles is
  /// set; OnCanDropFiles, when set, says whether these paths would be taken,
  /// so that the pointer shows it while they are dragged over the window.
  TCanDropFilesEvent OnCanDropFiles;
  /// Raised with the paths of files dropped on the form.
  TDropFilesEvent OnDropFiles;
  /// The toolkit layer asks and reports here.
  bool CanDropFiles(const std::vector<std::string>& paths);
  /// Raises OnDropFiles with paths.
  void DropFiles(const std::vector<std::string>& paths);

  /// The least client size the user can give the window (0 x 0 at first). A
  /// window smaller than a new minimum grows to it at once.
  int MinClientWidth() const { return minClientWidth_; }
  /// The least client height the user may size the form to.
  int MinClientHeight() const { return minClientHeight_; }
  /// Sets the least client size the user may size the form to.
  void SetMinClientSize(int width, int height);

  /// Shows the form for screenshots only: it behaves as shown (layout, painting,
  /// timers) but never appears on a screen.
  void ShowOffScreen();
  /// Closes the window, unless OnCloseQuery answers false (the user kept it
  /// open to save first); the same question is asked when the user closes it.
  void Close();
  /// Asked before the form closes; false keeps it open.
  std::function<bool(TForm* Sender)> OnCloseQuery;

  /// Renders the client area as it looks now into bitmap (resized to the client
  /// size). Hidden controls are left out, as on the screen. Raises Exception
  /// when the memory for the picture runs out.
  void GrabClientArea(TBitmap& bitmap);

 private:
  friend class TMainMenu;
  void SetMenu(TMainMenu* menu) { menu_ = menu; }
  TMainMenu* menu_ = nullptr;
  UnicodeString caption_;
  TFont font_;
  int minClientWidth_ = 0;
  int minClientHeight_ = 0;
};
/// A push button.
class QUORIX_RICHVIEW_EXPORT TButton : public TWinControl {
 public:
  /// A push button in parent.
  explicit TButton(TWinControl* parent);
  ~TButton() override;

  /// The caption text.
  UnicodeString Caption() const { return caption_; }
  /// Sets the caption text.
  void SetCaption(const UnicodeString& caption);
  /// The control's place in the Tab order, kept for the program (SetTabOrder sets the order itself).
  int TabOrder = -1;

  /// Runs on a click by the mouse, by Space or Enter while the button has the
  /// focus, or by Click.
  TNotifyEvent OnClick;
  /// The button's own click action: runs OnClick (when set) right away. An
  /// exception goes to the caller, as with any direct call.
  void Click();

 private:
  UnicodeString caption_;
};

/// A one-line text field the user types into.
class QUORIX_RICHVIEW_EXPORT TEdit : public TWinControl {
 public:
  /// A one-line text box in parent.
  explicit TEdit(TWinControl* parent);
  ~TEdit() override;

  /// The text in the box.
  UnicodeString Text() const;
  /// Replaces the text in the box.
  void SetText(const UnicodeString& text);
  /// Selects all of the text, as a field shown again for new input does.
  void SelectAll();
  /// Puts the selected text on the clipboard (a menu's Copy does this for
  /// the field that has the focus: its shortcut reaches the menu first).
  void CopyToClipboard();
  /// Runs after each change of the text by the user.
  TNotifyEvent OnChange;
  /// A key pressed in the field (Enter, Escape, function keys, keys with
  /// Ctrl); Key set to 0 keeps it from the field. Keys that type or edit go
  /// to the field after it.
  TKeyEvent OnKeyDown;
};

/// A line of text on its parent's background.
class QUORIX_RICHVIEW_EXPORT TLabel : public TWinControl {
 public:
  /// A text label in parent.
  explicit TLabel(TWinControl* parent);
  ~TLabel() override;
  /// The caption text.
  UnicodeString Caption() const { return caption_; }
  /// Sets the caption text.
  void SetCaption(const UnicodeString& caption);

 private:
  UnicodeString caption_;
};

/// A plain rectangle of background colour holding other controls.
class QUORIX_RICHVIEW_EXPORT TPanel : public TWinControl {
 public:
  /// A panel (a plain window for other controls) in parent.
  explicit TPanel(TWinControl* parent);
  ~TPanel() override;
  /// The control's place in the Tab order, kept for the program (SetTabOrder sets the order itself).
  int TabOrder = -1;
};

/// A rectangle filling its bounds: the brush inside, a frame of the pen's width
/// in the pen colour.
class QUORIX_RICHVIEW_EXPORT TShape : public TControl {
 public:
  /// A rectangle shape in parent.
  explicit TShape(TWinControl* parent);
  ~TShape() override;

  /// The brush the shape is filled with.
  const TBrush& Brush() const { return brush_; }
  /// The pen the shape's frame is drawn with.
  const TPen& Pen() const { return pen_; }
  /// Sets the fill and repaints.
  void SetBrush(const TBrush& brush);
  /// Sets the frame's pen and repaints.
  void SetPen(const TPen& pen);

 private:
  TBrush brush_;
  TPen pen_;
};

/// Shows a bitmap it owns, at its top-left corner, pixel for pixel (no
/// stretching, no transparency). Whatever is drawn on the bitmap is shown: every
/// access through Bitmap() schedules a repaint, so changes made through it show
/// once the handler that made them returns.
class QUORIX_RICHVIEW_EXPORT TImage : public TControl {
 public:
  /// An image control in parent, showing an empty bitmap.
  explicit TImage(TWinControl* parent);
  ~TImage() override;

  /// The bitmap shown (the control owns it); change it and call Invalidate.
  TBitmap& Bitmap();
  /// The bitmap shown.
  const TBitmap& Bitmap() const { return *bitmap_; }

  /// Raised when a mouse button goes down on the image.
  TMouseEvent OnMouseDown;
  /// Tips for parts of the image; none while unset.
  THintAtEvent OnHintAt;

  /// An image takes the keyboard focus only with TabStop (false at first): by
  /// Tab, a press on it, or SetFocus. It then gets the keys that are not the
  /// form's shortcuts (Tab and Shift+Tab move the focus on, as everywhere);
  /// it draws no focus of its own: its owner shows the focus on the bitmap.
  bool TabStop() const { return tabStop_; }
  /// Sets whether Tab moves the focus to the control.
  void SetTabStop(bool value);
  /// Gives the control the keyboard focus.
  void SetFocus();
  /// True only while the window is active and the image has the focus.
  bool Focused() const;
  /// As TWinControl::IsFocusControl: the window's focus control, active or not.
  bool IsFocusControl() const;
  /// Raised when a key goes down while the control has the focus; Key is a virtual key code, 0 marks it handled.
  TKeyEvent OnKeyDown;
  /// Raised when the image gains or loses the focus.
  TFocusEvent OnFocusChanged;

 private:
  std::unique_ptr<TBitmap> bitmap_;
  bool tabStop_ = false;
};

/// Makes Tab take the keyboard focus through the controls in this order, and
/// Shift+Tab back (round from the last to the first); a control that cannot
/// take the focus now (hidden, disabled, an image without TabStop) is passed
/// over.
QUORIX_RICHVIEW_EXPORT void SetTabOrder(std::initializer_list<TControl*> controls);

/// What the application's error handler gets: the exception's message.
using TExceptionHandler = std::function<void(const Exception& E)>;

/// The kinds of event the layer delivers. While the error handler reports a
/// failure of one kind (a modal box runs the event loop meanwhile), another
/// failure of the same kind is not reported but counted, and written to
/// stderr once the report ends; a failure of another kind is reported at once.
/// So a paint or a timer that keeps failing behind the box cannot stack boxes.
enum TEventKind {
  ekOther,  ///< creation, size changes, hints and everything else
  ekInput,  ///< pointer, keys, wheel, scroll-bar commands, focus, clicks
  ekPaint,  ///< a control painting its invalid part
  ekTimer,  ///< a window timer's tick
};
/// The number of event kinds.
constexpr int TEventKindCount = ekTimer + 1;

/// How a program uses the display. One that only renders off screen (a
/// screenshot, then exit) needs none: it starts the toolkit on its offscreen
/// platform, unless the environment names a platform (QT_QPA_PLATFORM), and
/// keeps the toolkit's own messages off standard error until Finalize(): that
/// is where such a program writes its own.
enum class TDisplayUse { OnScreen, OffScreenOnly };

/// The program's application: starts the toolkit, owns the forms made with CreateForm, runs the event loop and
/// reports exceptions that escape event handlers. There is one, Application().
class QUORIX_RICHVIEW_EXPORT TApplication {
 public:
  TApplication();
  ~TApplication();
  TApplication(const TApplication&) = delete;
  TApplication& operator=(const TApplication&) = delete;

  /// Starts the toolkit with the program's arguments. Idempotent; creating a
  /// control before it starts the toolkit with no arguments.
  void Initialize(int argc, char** argv, TDisplayUse Display = TDisplayUse::OnScreen);
  /// Whether Initialize has run (and Finalize not yet).
  bool Initialized() const;

  /// Creates a form and keeps it; the first form created is the main form. The
  /// form's constructor runs its creation event.
  template <class F, class... Args>
  F& CreateForm(Args&&... args) {
    auto form = std::make_unique<F>(std::forward<Args>(args)...);
    F& ref = *form;
    AdoptForm(std::move(form));
    return ref;
  }
  /// The first form made with CreateForm, or nullptr.
  TForm* MainForm() const { return mainForm_; }

  /// Shows the main form and runs the message loop until it is closed.
  void Run();
  /// Handles the events that are waiting, then returns.
  void ProcessMessages();
  /// Runs the message loop for about this many milliseconds.
  void RunFor(int milliseconds);
  /// Ends Run after the current event.
  void Terminate();
  /// Destroys the forms and then the toolkit, when this object started it.
  /// Programs call it before main returns: windows must go while the toolkit's
  /// plugins are still loaded. Controls must not be used afterwards.
  void Finalize();

  /// Hands the exception to OnException when set, else shows the standard error
  /// box. Our exceptions keep their message; another std::exception keeps its
  /// what(); anything else becomes an Exception with an empty message. While a
  /// report of the same kind is running, the exception is only counted.
  void HandleException(std::exception_ptr error, TEventKind kind = ekOther);
  /// The standard error box: the application's title and the message, with a
  /// full stop added when it ends without one.
  void ShowException(const Exception& E);
  /// The text of the error box for E.
  static std::string ErrorBoxText(const Exception& E);
  /// Replaces the standard error box (tests, headless runs).
  TExceptionHandler OnException;

  /// The application's title (error boxes, the task bar).
  UnicodeString Title = u"quorix-smilies";

  /// The icon of every window of the program: PNG pictures of one drawing at
  /// several sizes (the window manager picks the size it shows). Call after
  /// Initialize.
  void SetIcon(const std::vector<std::string_view>& pngImages);

 private:
  void AdoptForm(std::unique_ptr<TForm> form);
  void EnsureToolkit();
  void Report(const Exception& E, TEventKind kind);
  /// Per kind: whether a report is running, and what came meanwhile.
  struct Reporting {
    bool Running = false;
    int Dropped = 0;
    std::string LastDropped;
  };
  Reporting reporting_[TEventKindCount];
  struct Toolkit;
  std::unique_ptr<Toolkit> toolkit_;
  std::vector<std::unique_ptr<TForm>> forms_;
  TForm* mainForm_ = nullptr;
};

/// The process's application object.
QUORIX_RICHVIEW_EXPORT TApplication& Application();

/// Runs handler; an exception that escapes it goes to the application's error
/// handler instead of the caller, as a failure of the given kind. Every toolkit
/// event is delivered through this.
QUORIX_RICHVIEW_EXPORT void DeliverEvent(const std::function<void()>& handler, TEventKind kind = ekOther);

}  // namespace quorix
