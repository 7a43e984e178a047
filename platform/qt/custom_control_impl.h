#pragma once
// TCustomControl's state behind its widgets on Qt Widgets, shared by the
// files that each do one of its jobs: custom_control.cpp (the control's
// calls, its timers, whether it can be seen), custom_control_surface.cpp
// (the surface, painting, presenting and scrolling its pixels),
// custom_control_scroll_bars.cpp (the bars as mirrors of the scroll
// information) and custom_control_input.cpp (the pointer, drag and drop,
// the wheel, keys, input methods, focus and hints).

#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "platform/custom_control.h"
#include "platform/qt/bitmap_canvas.h"
#include "platform/qt/control_widgets.h"
#include "platform/qt/hint_tip.h"

namespace quorix {

// The largest position a bar's information allows: Max - max(Page - 1, 0),
// never below Min. Computed wide, as ranges may span the whole int.
inline int MaxPosition(const TScrollInfo& info) {
  const std::int64_t hi = std::int64_t{info.Max} - std::max(std::int64_t{info.Page} - 1, std::int64_t{0});
  return static_cast<int>(std::max<std::int64_t>(hi, info.Min));
}

inline int ClampPosition(const TScrollInfo& info, int pos) { return std::clamp(pos, info.Min, MaxPosition(info)); }

// The classic rule: a bar shows when its page is not larger than its range;
// an empty range (Max = Min) shows none, whatever the page, since there is
// nothing to scroll to.
inline bool BarShown(const TScrollInfo& info) {
  const std::int64_t range = std::int64_t{info.Max} - info.Min;
  return range > 0 && info.Page <= range;
}

// The scratch vectors of RegionOf (custom_control_surface.cpp), kept from
// tick to tick.
struct TRegionScratch {
  std::vector<int> edges;
  std::vector<std::pair<int, int>> spans;  // left, right (exclusive)
  std::vector<QRect> bands;
};


struct QUORIX_RICHVIEW_LOCAL TCustomControl::Impl final : ControlHost {
  explicit Impl(TCustomControl& control) : owner(control), canvas(qt::CreateScaledBitmapCanvas(surface, 1)) {}

  TCustomControl& owner;
  QPointer<ClientWidget> client;
  QPointer<BarWidget> bars[2];  // by TScrollBarKind
  QPointer<QWidget> corner;
  QPointer<FrameWidget> window;  // the control's own widget, which paints the frame
  TControlFrame frame = cfNone;
  bool barOnLeft = false;
  // The surface holds the client area at the screen's pixel density:
  // clientSize times scale device pixels each way. Everything else here
  // (invalid parts, presented rectangles, scrolling) is in client pixels.
  TBitmap surface;
  std::unique_ptr<qt::TScaledBitmapCanvas> canvas;
  QSize clientSize;
  int scale = 1;
  QRegion invalid;
  // Drawn outside a paint during the event being delivered: the rectangles
  // themselves, not their bounds, so that a tick which changed two pictures
  // far apart has the toolkit repaint and flush those two alone.
  std::vector<QRect> presented;
  TRegionScratch regionScratch;
  TScrollInfo info[2];
  bool shown[2] = {false, false};
  std::map<int, int> timers;  // our identifier -> Qt timer id
  bool painting = false;
  // A repaint of the client widget was asked of the toolkit and has not come
  // yet: the window shows the surface as it was before, and what a handler
  // draws goes with that repaint rather than ahead of it.
  bool repaintPending = false;
  bool captured = false;
  bool viewable = false;
  // Whether the focus came last by Tab or Shift+Tab, and whether the
  // control is being told of a focus change right now.
  bool focusByTab = false;
  bool focusChanging = false;
  // The caret's place for an input method, client coordinates.
  QRect caretRect;

  void Detach();

  // Runs one of the control's handlers inside the event guard, then has the
  // surface presented: handlers (animation ticks above all) draw on it
  // directly. The widget is looked at through a guard of its own, as the
  // handler may have destroyed the control.
  // What a handler paints shows through Invalidate, Update and Present; an
  // animation tick presents, once, the area its frames were drawn in.
  void Deliver(const std::function<void()>& handler, TEventKind kind);

  // Puts what was drawn on the surface outside a paint into the window's
  // backing store and shows it at once, as a classic window's drawing
  // outside its paint cycle shows: an animation tick then costs the copy of
  // its pictures, not a paint event of the whole widget stack. Where the
  // widget's pixels cannot simply be copied (children over it, a native
  // window of its own, no backing store yet, a paint under way or asked for,
  // such as after a scroll) the toolkit repaints the region instead.
  void PresentNow(ClientWidget& widget, const QRegion& region);

  // The surface's pixels as an image, not copied; the alpha byte is not
  // looked at.
  QImage SurfaceView() const;

  // A client rectangle in the surface's device pixels.
  QRect DeviceRect(const QRect& r) const { return QRect(r.topLeft() * scale, r.size() * scale); }

  // A window image of the surface's own pixel layout and density, pixel for
  // pixel: the rows are copied as they are, opaque.
  bool CopiesRowsInto(const QImage& image) const;

  // r and offset in device pixels.
  void CopyRows(QImage& image, const QRect& r, QPoint offset) const;

  // Whether the widget or a parent below its window has a native window of
  // its own, which the window's flush would not reach.
  static bool InNativeChild(const QWidget& widget);
  static bool HasVisibleChildren(const QWidget& widget);

  // --- geometry ---

  // Places the client widget and the bars for the control's size, its frame
  // and the bars' visibility and side; a new client size resizes the surface,
  // invalidates all of it and tells the control before returning.
  void Layout();

  // Makes the surface anew for the client size at this density, all of it
  // invalid.
  void SetDensity(int density);

  // --- painting ---

  // Returns the part painted (empty when nothing was).
  QRect PaintInvalid();
  void Invalidate(const QRect& rect);

  // Has the toolkit repaint that part of the client widget from the surface.
  void RepaintClient(const QRect& part);
  void ClientPaint(QWidget& widget, const QPaintEvent& event) override;
  void ScrollClient(int dx, int dy);

  // --- scroll bars ---

  // The bar mirrors the stored information; its own signals stay quiet.
  void ApplyToBar(TScrollBarKind kind);
  void SetScrollInfo(TScrollBarKind kind, const TScrollInfo& value);

  // A command of a bar, however it came: the control handles it, then the
  // bar is put back where the control wants it.
  void Command(TScrollBarKind kind, TScrollCode code, int pos);
  void Release(TScrollBarKind kind, int pos);
  void BarStep(TScrollBarKind kind, TScrollCode code) override { Command(kind, code, info[kind].Pos); }
  void BarBoxCommand(TScrollBarKind kind, TScrollCode code, int pos) override;

  // --- input ---

  void ClientMouse(QMouseEvent& event) override;
  void ClientDrag(QDropEvent& event, bool drop) override;
  void ClientDragLeave() override;
  void ClientLeave() override;

  // --- hints ---

  bool HintIsUp() const { return HintTipShownFor(client); }

  // Shows the hint at screenPos in place of whatever tip is up; an empty one
  // hides the tip instead.
  void ShowHintAt(QPoint screenPos);
  bool ClientHintPause(const QHelpEvent& event) override;

  // --- the wheel, keys, input methods and the focus ---

  void ClientWheel(QWheelEvent& event, QPoint clientPos) override;
  void BarWheel(QWheelEvent& event, QPoint framePos) override;
  bool ClientKey(QKeyEvent& event) override;
  void ClientInputMethod(const QString& commit, const QString& preedit) override;
  QRect ClientCaretRect() const override { return caretRect; }
  void ClientFocus(bool gained, Qt::FocusReason reason) override;

  // --- whether the control can be seen ---

  bool ComputeViewable() const;
  void ClientViewChanged() override;
  bool ClientTimer(int qtTimerId) override;

  // --- timers ---

  void KillTimer(int id);
  void KillAllTimers();
};

}  // namespace quorix
