#pragma once
// Synthetic input, for tests, benchmarks and tools: real events of the
// toolkit, sent to a control's window as a user's pointer, wheel, keys and
// scroll bars would make them, so that they take the same way through the
// platform as a user's do. Positions are in the control's client coordinates.
//
// Part of the platform's testing layer (its own target, platform_testing): the
// product's controls know nothing of it.

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/custom_control.h"
#include "platform/input.h"

namespace quorix {

// A press and release of the mouse button at (x, y) of the control's window.
void SendMouseDown(TControl& control, TMouseButton button, int x, int y);
// A click of the button, as the mouse or the keyboard makes one.
void SendClick(TButton& button);

void SendMouseMove(TCustomControl& control, int x, int y, TShiftState buttons = {});
// Puts the pointer at client (x, y) without any event, as a pointer that
// rests while the page moves under it.
void PlacePointer(TCustomControl& control, int x, int y);
// Shift holds the keys down with the press (ssShift, ssCtrl, ssAlt).
void SendMousePress(TCustomControl& control, TMouseButton button, int x, int y, TShiftState shift = {});
// The second press of a double click, as the toolkit delivers it.
void SendMouseDoublePress(TCustomControl& control, TMouseButton button, int x, int y);
void SendMouseRelease(TCustomControl& control, TMouseButton button, int x, int y);
void SendMouseLeave(TCustomControl& control);
// True when the control used the wheel (otherwise it would go to the parent).
bool SendWheel(TCustomControl& control, int delta, int x, int y, TShiftState shift = {});
// A press and release of the key.
void SendKey(TCustomControl& control, int virtualKey, TShiftState shift = {});
// A key of the keyboard's layout that gives Text and has no virtual key
// of its own (a Cyrillic or Arabic letter), pressed and released.
void SendText(TCustomControl& control, const UnicodeString& text);
// What an input method sends: finished text and the composition under way.
void SendInputMethod(TCustomControl& control, const UnicodeString& commit, const UnicodeString& preedit = {});
// A command as the bar sends it (arrow button, trough, dragging, release).
void SendScrollCommand(TCustomControl& control, TScrollBarKind bar, TScrollCode code, int pos = 0);
// What the toolkit sends once the pointer has rested at client (x, y) for the
// hint pause.
void SendHintPause(TCustomControl& control, int x, int y);
// The same for a control without a client area of its own (an image).
void SendHintPause(TControl& control, int x, int y);

// Files dragged from another program over the form and let go there, as
// the toolkit delivers such a drag: it enters, and is dropped when the form
// accepts it. The paths are the bytes the system names the files by. True
// when the form accepted the drag (and so took the drop).
bool SendFileDrop(TForm& form, const std::vector<std::string>& paths);

// A drag over a control, as the toolkit delivers one from this or another
// program: it enters at (x, y), moves, and is let go; Shift holds the keys
// (Ctrl for a copy). Each answers what the control would do (or did). A
// move or a drop enters first when the drag is not over the control yet.
TDropAction SendDragEnter(TCustomControl& control, const TDragFormats& formats, int x, int y, TShiftState shift = {});
TDropAction SendDragMove(TCustomControl& control, const TDragFormats& formats, int x, int y, TShiftState shift = {});
void SendDragLeave(TCustomControl& control);
TDropAction SendDrop(TCustomControl& control, const TDragFormats& formats, int x, int y, TShiftState shift = {});
// While caught, a drag a control starts ends at once with nothing dropped,
// and what it offered is kept for the test to send on.
void CatchDrags(bool on);
// The formats of the last drag started while caught (empty for none); taking
// them forgets them.
TDragFormats TakeCaughtDrag();

}  // namespace quorix
