#include "platform/qt/widget_host.h"

#include <memory>

#include "platform/qt/control_window.h"

namespace quorix {

namespace {

std::unique_ptr<TControlWindow> MakeHostWindow(QWidget& parent) {
  // The program's QApplication exists (parent is a widget): our application
  // object adopts it.
  Application().Initialize(0, nullptr);
  auto window = std::make_unique<TControlWindow>();
  window->Widget = new QWidget(&parent);  // owned by the Qt parent or by ~TControl
  return window;
}

}  // namespace

TWidgetHost::TWidgetHost(QWidget& parent) : TWinControl(nullptr, MakeHostWindow(parent), clWindow) {
  // Made without a parent of ours, the control counts as a hidden top-level
  // window; its widget is a child of the program's, so showing it shows it
  // there.
  Show();
  SetBounds(0, 0, 0, 0);
}

TWidgetHost::~TWidgetHost() = default;

QWidget* FocusWidgetOf(const TWinControl& control) { return ParentWidget(&control); }

}  // namespace quorix
