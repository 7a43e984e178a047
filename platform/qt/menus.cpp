// The main menu on Qt: a QMenuBar at the top of the form's window, a QMenu
// for each item that holds items, a QAction for each item. The actions carry
// no Qt shortcut: the form fires an item's shortcut itself (TForm::DoShortCut),
// so keys reach the menu the same way whether a keyboard or a test typed
// them, and the menu only shows the shortcut's text after a tab.

#include "platform/menus.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform/controls.h"
#include "platform/qt/control_window.h"

namespace quorix {

struct TMenuItemWindow {
  QPointer<QAction> Action;  // none for the bar's own root
  QPointer<QWidget> Items;   // where the item's own items go: its QMenu, or the bar
  TForm* Form = nullptr;     // the bar's own root: the form it sits on
};

namespace {

QString ActionText(const TMenuItem& item) {
  QString text = QString::fromStdU16String(item.Caption());
  const UnicodeString keys = ShortCutToText(item.ShortCut());
  if (!keys.empty()) text += QLatin1Char('\t') + QString::fromStdU16String(keys);
  return text;
}

// A menu on the bar that came, went or changed its caption may change the
// bar's height (a bar too narrow wraps): the window keeps its client size.
void RefitBar(const TMenuItem& root) {
  if (root.Window().Form) AttachMenuBar(*root.Window().Form, root.Window().Items);
}

void Refresh(TMenuItem& item) {
  QAction* action = item.Window().Action;
  if (!action) return;
  action->setSeparator(item.IsLine());
  // A separator with a text would show it as a section title.
  action->setText(item.IsLine() ? QString() : ActionText(item));
  action->setEnabled(item.Enabled());
  action->setCheckable(item.Checked() || action->isCheckable());
  action->setChecked(item.Checked());
  if (item.Parent()) RefitBar(*item.Parent());
}

}  // namespace

TMenuItem::TMenuItem() : window_(std::make_unique<TMenuItemWindow>()) {}

TMenuItem::~TMenuItem() {
  // Qt deletes the actions and menus with the bar; an item that goes alone
  // takes its own with it.
  delete window_->Action.data();
}

void TMenuItem::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  Refresh(*this);
}

void TMenuItem::SetShortCut(TShortCut shortcut) {
  shortcut_ = shortcut;
  Refresh(*this);
}

void TMenuItem::SetEnabled(bool enabled) {
  enabled_ = enabled;
  Refresh(*this);
}

void TMenuItem::SetChecked(bool checked) {
  checked_ = checked;
  Refresh(*this);
}

TMenuItem& TMenuItem::Add(const UnicodeString& caption, TShortCut shortcut, TMenuClickEvent onClick) {
  items_.push_back(std::make_unique<TMenuItem>());
  TMenuItem& item = *items_.back();
  item.parent_ = this;
  item.caption_ = caption;
  item.shortcut_ = shortcut;
  item.OnClick = std::move(onClick);
  if (!window_->Items && window_->Action) {
    // This item becomes a submenu.
    auto* menu = new QMenu(parent_->window_->Items);  // owned by the Qt parent
    window_->Action->setMenu(menu);
    window_->Items = menu;
  }
  if (QWidget* container = window_->Items) {
    auto* action = new QAction(container);  // owned by the Qt parent
    container->addAction(action);
    TMenuItem* target = &item;
    QObject::connect(action, &QAction::triggered, action, [target] {
      DeliverEvent([target] { target->Click(); }, ekInput);
      // Qt flips a checkable action on its own; the item says what it is.
      Refresh(*target);
    });
    item.window_->Action = action;
    Refresh(item);
  }
  return item;
}

TMainMenu::TMainMenu(TForm& Owner) : owner_(Owner) {
  auto* bar = new QMenuBar(Owner.Window().Widget);  // owned by the form's widget
  items_.Window().Items = bar;
  items_.Window().Form = &Owner;
  Owner.SetMenu(this);
  AttachMenuBar(Owner, bar);
}

TMainMenu::~TMainMenu() {
  if (owner_.Menu() == this) owner_.SetMenu(nullptr);
  QWidget* bar = items_.Window().Items;
  items_.Window().Form = nullptr;
  AttachMenuBar(owner_, nullptr);
  delete bar;
}

}  // namespace quorix
