// The controls of platform/controls.h on Qt Widgets: one widget per control,
// made in the control's constructor with its parent's widget as parent.

#include "platform/controls.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QHelpEvent>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QWidget>
#include <algorithm>
#include <cstring>

#include "platform/menus.h"
#include "platform/qt/control_window.h"
#include "platform/qt/font_cache.h"
#include "platform/qt/hint_tip.h"
#include "platform/qt/input_conversions.h"

namespace quorix {

QWidget* ParentWidget(const TWinControl* parent) {
  if (!parent) return nullptr;
  const TControlWindow& window = parent->Window();
  return window.Client ? window.Client.data() : window.Widget.data();
}

QColor ToQColor(TColor color) {
  const TColor rgb = ColorToRGB(color);
  return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
}

QFont ToQFont(const TFont& font) {
  // The family the canvas draws the face with: a classic name asked for as
  // it is would be looked for among the installed families, missed, and only
  // then found among fontconfig's substitutes (the same family, found slowly).
  QFont f(qt::MapFaceName(font.Name));
  if (font.Height < 0) {
    f.setPixelSize(-font.Height);
  } else if (font.Height > 0) {
    // A positive height is the cell height; the character height is smaller by
    // the internal leading, which a sans-serif face keeps near a fifth.
    f.setPixelSize(std::max(1, font.Height * 4 / 5));
  }
  f.setBold(font.Style.Contains(fsBold));
  f.setItalic(font.Style.Contains(fsItalic));
  f.setUnderline(font.Style.Contains(fsUnderline));
  f.setStrikeOut(font.Style.Contains(fsStrikeOut));
  return f;
}

namespace {

template <class W, class... Args>
std::unique_ptr<TControlWindow> MakeWindow(TWinControl* parent, Args&&... args) {
  // A widget needs the toolkit; the first control made starts it.
  Application().Initialize(0, nullptr);
  auto window = std::make_unique<TControlWindow>();
  window->Widget = new W(ParentWidget(parent), std::forward<Args>(args)...);  // owned by the Qt parent or by ~TControl
  return window;
}

void FillBackground(QWidget* widget, TColor color) {
  if (!widget) return;
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, ToQColor(color));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// The paths of the files a drag carries; false when it carries anything else
// (text, a picture, a link to a web page).
bool LocalPaths(const QMimeData& data, std::vector<std::string>& paths) {
  if (!data.hasUrls()) return false;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) return false;
    paths.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
  }
  return !paths.empty();
}

class FormWidget : public QWidget {
 public:
  FormWidget(QWidget* parent, TForm* owner) : QWidget(parent), owner_(owner) {
    // Keys go to the widget that has the focus; the form sees them first
    // through a filter on the whole application (Qt removes it with us).
    QApplication::instance()->installEventFilter(this);
    // Hints show while another program has the focus too: a user looks a
    // smiley's code up while typing in the chat window beside.
    setAttribute(Qt::WA_AlwaysShowToolTips);
    // Drops over any of the form's controls come here: none of them takes
    // drops itself.
    setAcceptDrops(true);
  }

 protected:
  void closeEvent(QCloseEvent* event) override {
    if (owner_->OnCloseQuery && !owner_->OnCloseQuery(owner_))
      event->ignore();
    else
      QWidget::closeEvent(event);
  }
  void dragEnterEvent(QDragEnterEvent* event) override { OfferDrag(event); }
  void dragMoveEvent(QDragMoveEvent* event) override { OfferDrag(event); }
  void dropEvent(QDropEvent* event) override {
    std::vector<std::string> paths;
    if (!LocalPaths(*event->mimeData(), paths) || !owner_->CanDropFiles(paths)) return;
    event->acceptProposedAction();
    owner_->DropFiles(paths);
  }

 public:
  // The menu bar's height at this width of the window (a narrow bar wraps
  // its menus onto more rows); 0 without a bar.
  int BarHeight(int width) const {
    if (!bar_) return 0;
    const int height = bar_->heightForWidth(width);
    return height > 0 ? height : bar_->sizeHint().height();
  }

  // A menu bar above the client area, which then is a widget of its own.
  void SetMenuBar(QWidget* bar, QWidget* client) {
    bar_ = bar;
    client_ = client;
  }
  void Arrange() { Arrange(size()); }

 protected:
  bool event(QEvent* event) override {
    // The bar asks for another height (its font or style changed once it
    // was shown): the client area keeps its size, the window follows.
    if (event->type() == QEvent::LayoutRequest && bar_) {
      resize(width(), owner_->ClientHeight() + BarHeight(width()));
      Arrange(size());
    }
    return QWidget::event(event);
  }

  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // The minimum size is a hint to the window manager; where none heeds it
    // (a bare X server), the window takes its minimum back itself.
    const QSize least = event->size().expandedTo(minimumSize());
    if (least != event->size()) resize(least);
    Arrange(event->size());
    owner_->WindowResized(event->size().width(), std::max(event->size().height() - BarHeight(event->size().width()), 0));
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType()) return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (widget->window() != this) return false;
    // Offered once, where the key first lands: the focused widget, or the
    // window when nothing in it has the focus; not again as a key that
    // nobody used climbs up through the parents.
    QWidget* focus = QApplication::focusWidget();
    const bool focusHere = focus && focus->window() == this;
    if (widget != (focusHere ? focus : this)) return false;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const int virtualKey = VirtualKeyFromQt(key->key());
    if (virtualKey == 0) return false;
    return owner_->DoShortCut(virtualKey, FromQtState(key->modifiers(), Qt::NoButton, false));
  }

 private:
  // Accepts a drag (the enter, and every move after it) when it carries
  // files the form would take.
  void OfferDrag(QDragMoveEvent* event);

  void Arrange(QSize size) {
    const int barHeight = BarHeight(size.width());
    if (bar_) bar_->setGeometry(0, 0, size.width(), barHeight);
    if (client_) client_->setGeometry(0, barHeight, size.width(), std::max(size.height() - barHeight, 0));
  }

  TForm* owner_;
  QPointer<QWidget> bar_;
  QPointer<QWidget> client_;
};

// The height a form's window has above its client area.
int FormBarHeight(QWidget* window, int width) {
  const auto* form = dynamic_cast<const FormWidget*>(window);
  return form ? form->BarHeight(width) : 0;
}

void FormWidget::OfferDrag(QDragMoveEvent* event) {
  std::vector<std::string> paths;
  if (LocalPaths(*event->mimeData(), paths) && owner_->CanDropFiles(paths)) {
    event->acceptProposedAction();
  } else {
    event->ignore();
  }
}

class PanelWidget : public QWidget {
 public:
  explicit PanelWidget(QWidget* parent) : QWidget(parent) {}
};

class ButtonWidget : public QPushButton {
 public:
  ButtonWidget(QWidget* parent, TButton* owner) : QPushButton(parent) {
    // As on every desktop, Enter clicks the focused button as Space does;
    // Qt's buttons outside dialogs take only Space unless they are auto-default.
    setAutoDefault(true);
    QObject::connect(this, &QPushButton::clicked, this, [owner] {
      DeliverEvent(
          [owner] {
            if (owner->OnClick) owner->OnClick(owner);
          },
          ekInput);
    });
  }
};

class EditWidget : public QLineEdit {
 public:
  EditWidget(QWidget* parent, TEdit* owner) : QLineEdit(parent), owner_(owner) {
    QObject::connect(this, &QLineEdit::textEdited, this, [owner] {
      DeliverEvent(
          [owner] {
            if (owner->OnChange) owner->OnChange(owner);
          },
          ekInput);
    });
  }

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    int key = VirtualKeyFromQt(event->key());
    if (key == 0 && (event->modifiers() & Qt::ControlModifier) && event->key() >= Qt::Key_A &&
        event->key() <= Qt::Key_Z)
      key = event->key();
    const TShiftState shift = FromQtState(event->modifiers(), Qt::NoButton, false);
    TEdit* owner = owner_;
    if (key != 0 && owner->OnKeyDown) {
      DeliverEvent([&] { owner->OnKeyDown(owner, key, shift); }, ekInput);
      if (key == 0) {
        event->accept();
        return;
      }
    }
    QLineEdit::keyPressEvent(event);
  }

 private:
  TEdit* owner_;
};

class ShapeWidget : public QWidget {
 public:
  ShapeWidget(QWidget* parent, const TShape* owner) : QWidget(parent), owner_(owner) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    const int w = width();
    const int h = height();
    if (owner_->Brush().Style == bsSolid) painter.fillRect(0, 0, w, h, ToQColor(owner_->Brush().Color));
    const TPen& pen = owner_->Pen();
    if (pen.Style == psClear) return;
    const QColor frame = ToQColor(pen.Color);
    // A pen of width n draws a frame n pixels thick inside the bounds.
    for (int i = 0; i < std::max(1, pen.Width) && 2 * i < std::min(w, h); ++i) {
      painter.fillRect(i, i, w - 2 * i, 1, frame);
      painter.fillRect(i, h - 1 - i, w - 2 * i, 1, frame);
      painter.fillRect(i, i, 1, h - 2 * i, frame);
      painter.fillRect(w - 1 - i, i, 1, h - 2 * i, frame);
    }
  }

 private:
  const TShape* owner_;
};

class ImageWidget : public QWidget {
 public:
  ImageWidget(QWidget* parent, TImage* owner) : QWidget(parent), owner_(owner) {}

 protected:
  bool event(QEvent* event) override {
    if (event->type() != QEvent::ToolTip) return QWidget::event(event);
    const auto* help = static_cast<const QHelpEvent*>(event);
    UnicodeString text;
    TRect area = Rect(0, 0, width(), height());
    TImage* owner = owner_;
    const int x = help->pos().x();
    const int y = help->pos().y();
    DeliverEvent([&] {
      if (owner->OnHintAt) owner->OnHintAt(owner, x, y, text, area);
    });
    if (text.empty()) {
      // The pointer rests where no tip belongs: the last one goes at once.
      CancelHintTip();
    } else {
      // The whole text: a tip of a part of an image has no "|" convention.
      ShowHintTip(this, help->globalPos(), QString::fromStdU16String(text),
                  QRect(area.Left, area.Top, area.Width(), area.Height()));
    }
    return true;
  }

  void paintEvent(QPaintEvent*) override {
    const TBitmap& bitmap = static_cast<const TImage*>(owner_)->Bitmap();
    if (bitmap.GetWidth() <= 0 || bitmap.GetHeight() <= 0) return;
    // The pixels as they are: the alpha byte is not looked at.
    const QImage view(reinterpret_cast<const uchar*>(bitmap.Pixels()), bitmap.GetWidth(), bitmap.GetHeight(),
                      bitmap.GetWidth() * 4, QImage::Format_RGB32);
    QPainter painter(this);
    painter.drawImage(0, 0, view);
  }

  void keyPressEvent(QKeyEvent* event) override {
    int key = VirtualKeyFromQt(event->key());
    const TShiftState shift = FromQtState(event->modifiers(), Qt::NoButton, false);
    TImage* owner = owner_;
    if (key != 0) {
      DeliverEvent(
          [&] {
            if (owner->OnKeyDown) owner->OnKeyDown(owner, key, shift);
          },
          ekInput);
    }
    // A key the image left goes on to its parents.
    event->setAccepted(key == 0);
  }

  void focusInEvent(QFocusEvent* event) override {
    QWidget::focusInEvent(event);
    Focus(true);
  }
  void focusOutEvent(QFocusEvent* event) override {
    QWidget::focusOutEvent(event);
    Focus(false);
  }

  void mousePressEvent(QMouseEvent* event) override {
    const TMouseButton button = FromQtButton(event->button());
    const TShiftState shift = FromQtState(event->modifiers(), event->buttons(), false);
    const int x = static_cast<int>(event->position().x());
    const int y = static_cast<int>(event->position().y());
    TImage* owner = owner_;
    DeliverEvent(
        [=] {
          if (owner->OnMouseDown) owner->OnMouseDown(owner, button, shift, x, y);
        },
        ekInput);
  }

 private:
  void Focus(bool gained) {
    TImage* owner = owner_;
    DeliverEvent(
        [=] {
          if (owner->OnFocusChanged) owner->OnFocusChanged(owner, gained);
        },
        ekInput);
  }

  TImage* owner_;
};

// Whether widget (or the widget it hands its focus to) is the one its window
// gives the keyboard focus: now, or when the window is active again.
bool IsWindowFocusWidget(const QWidget* widget) {
  if (!widget) return false;
  while (widget->focusProxy()) widget = widget->focusProxy();
  return widget->window()->focusWidget() == widget;
}

// The widget that takes a control's keyboard focus: a window's client area
// when it has one.
QWidget* FocusWidget(const TControl* control) {
  if (const auto* windowed = dynamic_cast<const TWinControl*>(control)) return ParentWidget(windowed);
  return control->Window().Widget;
}

}  // namespace

// --- TControl ---

TControl::TControl(TWinControl* parent, std::unique_ptr<TControlWindow> window)
    : parent_(parent), window_(std::move(window)) {
  if (parent_) parent_->children_.push_back(this);
  QWidget* widget = window_->Widget;
  if (parent_) {
    widget->setGeometry(0, 0, 0, 0);
    widget->setVisible(true);
  } else {
    visible_ = false;
  }
}

TControl::~TControl() {
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  delete window_->Widget.data();  // the widget is ours unless Qt already deleted it with its parent
}

void TControl::SetBounds(int left, int top, int width, int height) {
  bounds_ = Bounds(left, top, std::max(0, width), std::max(0, height));
  QWidget* widget = window_->Widget;
  if (!widget) return;
  if (parent_) {
    widget->setGeometry(bounds_.Left, bounds_.Top, bounds_.Width(), bounds_.Height());
  } else {
    widget->move(bounds_.Left, bounds_.Top);
    widget->resize(bounds_.Width(), bounds_.Height() + FormBarHeight(widget, bounds_.Width()));
  }
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (QWidget* widget = window_->Widget) widget->setVisible(visible);
}

bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (QWidget* widget = window_->Widget) widget->setEnabled(enabled);
}

void TControl::Invalidate() {
  if (QWidget* widget = window_->Widget) widget->update();
}

// --- TWinControl ---

TWinControl::TWinControl(TWinControl* parent, std::unique_ptr<TControlWindow> window, TColor color)
    : TControl(parent, std::move(window)), color_(color) {
  FillBackground(Window().Widget, color_);
}

TWinControl::~TWinControl() {
  // Children that outlive this control lose their parent; Qt deletes their
  // widgets with ours.
  for (TControl* child : children_) child->parent_ = nullptr;
}

// A window with a client area takes the focus there.
void TWinControl::SetFocus() {
  if (QWidget* widget = ParentWidget(this)) widget->setFocus(Qt::OtherFocusReason);
}

bool TWinControl::Focused() const {
  const QWidget* widget = ParentWidget(this);
  return widget && widget->hasFocus();
}

bool TWinControl::IsFocusControl() const { return IsWindowFocusWidget(ParentWidget(this)); }

void TWinControl::SetColor(TColor color) {
  color_ = color;
  FillBackground(Window().Widget, color_);
  // A form with a menu bar has its client area apart.
  if (dynamic_cast<TForm*>(this)) FillBackground(Window().Client, color_);
}

void AttachMenuBar(TForm& form, QWidget* bar) {
  auto* window = dynamic_cast<FormWidget*>(form.Window().Widget.data());
  if (!window) return;
  QWidget* oldClient = form.Window().Client;
  QWidget* client = oldClient;
  if (bar && !client) {
    client = new QWidget(window);  // owned by the Qt parent
    client->setGeometry(0, 0, form.ClientWidth(), form.ClientHeight());
    FillBackground(client, form.Color());
    client->show();
  }
  QWidget* target = bar ? client : window;
  if (target != oldClient || !bar) {
    for (TControl* child : form.Controls()) {
      QWidget* widget = child->Window().Widget;
      if (!widget || widget->parentWidget() == target) continue;
      const QRect place = widget->geometry();
      widget->setParent(target);
      widget->setGeometry(place);
      widget->setVisible(child->Visible());
    }
  }
  form.Window().Client = bar ? client : nullptr;
  if (bar) bar->show();
  window->SetMenuBar(bar, bar ? client : nullptr);
  if (!bar) delete oldClient;
  // The client keeps its size; the window takes the bar on top of it.
  window->resize(form.ClientWidth(), form.ClientHeight() + window->BarHeight(form.ClientWidth()));
  window->Arrange();
}

// --- TForm ---

TForm::TForm() : TWinControl(nullptr, MakeWindow<FormWidget>(nullptr, this), clBtnFace) {
  SetFont(font_);
}

TForm::~TForm() = default;

void TForm::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  if (QWidget* widget = Window().Widget) widget->setWindowTitle(QString::fromStdU16String(caption));
}

void TForm::SetFont(const TFont& font) {
  font_ = font;
  if (QWidget* widget = Window().Widget) widget->setFont(ToQFont(font));
}

void TForm::DoCreate() {
  DeliverEvent([this] {
    if (OnCreate) OnCreate(this);
  });
}

void TForm::WindowResized(int width, int height) {
  if (width == Width() && height == Height()) return;
  TControl::SetBounds(Left(), Top(), width, height);
  DeliverEvent([this] {
    if (OnResize) OnResize(this);
  });
}

bool TForm::CanDropFiles(const std::vector<std::string>& paths) {
  if (!OnDropFiles) return false;
  // A handler that fails takes nothing.
  bool can = false;
  DeliverEvent([&] { can = !OnCanDropFiles || OnCanDropFiles(this, paths); },
      ekInput);
  return can;
}

void TForm::DropFiles(const std::vector<std::string>& paths) {
  DeliverEvent(
      [&] {
        if (OnDropFiles) OnDropFiles(this, paths);
      },
      ekInput);
}

bool TForm::DoShortCut(int key, TShiftState shift) {
  bool handled = false;
  bool finished = false;
  DeliverEvent(
      [&] {
        if (OnShortCut) OnShortCut(key, shift, handled);
        if (!handled && menu_) handled = menu_->IsShortCut(key, shift);
        finished = true;
      },
      ekInput);
  // A command that failed has used its key all the same: offered on to the
  // focused control, it would come back here and run again.
  return handled || !finished;
}

void TForm::SetMinClientSize(int width, int height) {
  minClientWidth_ = std::max(0, width);
  minClientHeight_ = std::max(0, height);
  if (QWidget* widget = Window().Widget)
    widget->setMinimumSize(minClientWidth_, minClientHeight_ + FormBarHeight(widget, minClientWidth_));
  if (Width() < minClientWidth_ || Height() < minClientHeight_) {
    SetBounds(Left(), Top(), std::max(Width(), minClientWidth_), std::max(Height(), minClientHeight_));
  }
}

void TForm::ShowOffScreen() {
  if (QWidget* widget = Window().Widget) widget->setAttribute(Qt::WA_DontShowOnScreen, true);
  Show();
}

void TForm::Close() {
  if (QWidget* widget = Window().Widget; widget && !widget->close()) return;
  Hide();
}

void TForm::GrabClientArea(TBitmap& bitmap) {
  QWidget* widget = ParentWidget(this);
  const int w = ClientWidth();
  const int h = ClientHeight();
  if (!widget || w == 0 || h == 0) {
    bitmap.SetSize(w, h);
    return;
  }
  QImage image = widget->grab(QRect(0, 0, w, h)).toImage();
  if (image.width() != w || image.height() != h) image = image.scaled(w, h);  // a high-DPI screen's grab
  image = image.convertToFormat(QImage::Format_RGB32);
  // The toolkit gives an empty picture when the memory for one runs out.
  if (image.isNull() || image.width() != w || image.height() != h)
    throw Exception("not enough memory to draw a window of " + std::to_string(w) + " x " + std::to_string(h) +
                    " pixels");
  bitmap.SetSize(w, h);
  for (int y = 0; y < h; ++y) {
    const auto* source = reinterpret_cast<const TPixel*>(image.constScanLine(y));
    TPixel* target = bitmap.Scanline(y);
    for (int x = 0; x < w; ++x) target[x] = source[x] | 0xFF000000u;
  }
}

// --- TButton ---

TButton::TButton(TWinControl* parent) : TWinControl(parent, MakeWindow<ButtonWidget>(parent, this), clBtnFace) {}

TButton::~TButton() = default;

void TButton::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  if (auto* button = static_cast<QPushButton*>(Window().Widget.data())) button->setText(QString::fromStdU16String(caption));
}

void TButton::Click() {
  if (OnClick) OnClick(this);
}

// --- TEdit ---

TEdit::TEdit(TWinControl* parent) : TWinControl(parent, MakeWindow<EditWidget>(parent, this), clWindow) {}

TEdit::~TEdit() = default;

UnicodeString TEdit::Text() const {
  if (auto* edit = static_cast<QLineEdit*>(Window().Widget.data())) return edit->text().toStdU16String();
  return {};
}

void TEdit::SetText(const UnicodeString& text) {
  if (auto* edit = static_cast<QLineEdit*>(Window().Widget.data())) edit->setText(QString::fromStdU16String(text));
}

void TEdit::SelectAll() {
  if (auto* edit = static_cast<QLineEdit*>(Window().Widget.data())) edit->selectAll();
}

void TEdit::CopyToClipboard() {
  if (auto* edit = static_cast<QLineEdit*>(Window().Widget.data())) edit->copy();
}

// --- TLabel ---

TLabel::TLabel(TWinControl* parent) : TWinControl(parent, MakeWindow<QLabel>(parent), clBtnFace) {}

TLabel::~TLabel() = default;

void TLabel::SetCaption(const UnicodeString& caption) {
  caption_ = caption;
  if (auto* label = static_cast<QLabel*>(Window().Widget.data())) label->setText(QString::fromStdU16String(caption));
}

// --- TPanel ---

TPanel::TPanel(TWinControl* parent) : TWinControl(parent, MakeWindow<PanelWidget>(parent), clBtnFace) {}

TPanel::~TPanel() = default;

// --- TShape ---

TShape::TShape(TWinControl* parent) : TControl(parent, MakeWindow<ShapeWidget>(parent, this)) {}

TShape::~TShape() = default;

void TShape::SetBrush(const TBrush& brush) {
  brush_ = brush;
  Invalidate();
}

void TShape::SetPen(const TPen& pen) {
  pen_ = pen;
  Invalidate();
}

// --- TImage ---

TImage::TImage(TWinControl* parent)
    : TControl(parent, MakeWindow<ImageWidget>(parent, this)), bitmap_(std::make_unique<TBitmap>()) {}

TImage::~TImage() = default;

TBitmap& TImage::Bitmap() {
  Invalidate();
  return *bitmap_;
}

void TImage::SetTabStop(bool value) {
  tabStop_ = value;
  if (QWidget* widget = Window().Widget) widget->setFocusPolicy(value ? Qt::StrongFocus : Qt::NoFocus);
}

void TImage::SetFocus() {
  if (QWidget* widget = Window().Widget) widget->setFocus(Qt::OtherFocusReason);
}

bool TImage::Focused() const {
  const QWidget* widget = Window().Widget;
  return widget && widget->hasFocus();
}

bool TImage::IsFocusControl() const { return IsWindowFocusWidget(Window().Widget); }

void SetTabOrder(std::initializer_list<TControl*> controls) {
  const TControl* previous = nullptr;
  for (const TControl* control : controls) {
    if (previous) QWidget::setTabOrder(FocusWidget(previous), FocusWidget(control));
    previous = control;
  }
}

// --- re-parenting ---

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  if (QWidget* widget = window_->Widget) {
    widget->setParent(ParentWidget(parent_));
    widget->setGeometry(bounds_.Left, bounds_.Top, bounds_.Width(), bounds_.Height());
    // A widget that changes parents is hidden by Qt; ours keep their visibility.
    widget->setVisible(parent_ && visible_);
  }
}

}  // namespace quorix
