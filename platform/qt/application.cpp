// The application object on QApplication: start-up, the message loop, and the
// guard that keeps exceptions from crossing Qt's event loop.

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QIcon>
#include <QIconEngine>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/display.h"
#include "platform/qt/control_window.h"
#include "platform/qt/gui_application.h"
#include "platform/qt/toolkit_messages.h"
#include "platform/translation.h"

namespace quorix {

struct TApplication::Toolkit {
  // QApplication keeps references to argc and argv for its whole life.
  int argc = 0;
  std::vector<std::string> arguments;
  std::vector<char*> argv;
  QApplication* app = nullptr;
  bool ownsApp = false;
};

TApplication::TApplication() = default;

TApplication::~TApplication() {
  // Forms left until now go while the process ends. The QApplication is left
  // standing here on purpose: destroying it this late, after Qt's own static
  // objects, is not safe. Programs call Finalize() before main returns.
  forms_.clear();
}

void TApplication::Finalize() {
  forms_.clear();
  mainForm_ = nullptr;
  // The translators go while the application they are installed in is there.
  UnloadTranslations();
  if (toolkit_ && toolkit_->ownsApp) delete toolkit_->app;
  toolkit_.reset();
  qt::StopFilteringToolkitMessages();
}

void TApplication::Initialize(int argc, char** argv, TDisplayUse Display) {
  if (toolkit_) return;
  auto toolkit = std::make_unique<Toolkit>();
  for (int i = 0; i < argc; ++i) toolkit->arguments.emplace_back(argv[i]);
  if (toolkit->arguments.empty()) toolkit->arguments.emplace_back("quorix-smilies");
  for (std::string& a : toolkit->arguments) toolkit->argv.push_back(a.data());
  toolkit->argv.push_back(nullptr);
  toolkit->argc = static_cast<int>(toolkit->arguments.size());
  if (QApplication* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) {
    toolkit->app = existing;
  } else {
    if (Display == TDisplayUse::OffScreenOnly && !std::getenv("QT_QPA_PLATFORM"))
      setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // The toolkit would end the process, unasked, when it finds no display.
    std::optional<TDisplayProbe> probe;
    if (Display == TDisplayUse::OnScreen) {
      probe.emplace();
      if (!probe->UnavailableReason().empty()) throw EDisplayUnavailable(probe->UnavailableReason());
    }
    qt::FilterToolkitMessages(Display);
    // Ours until Finalize(); a process that never calls it keeps it to the end.
    toolkit->app = new QApplication(toolkit->argc, toolkit->argv.data());
    toolkit->ownsApp = true;
  }
  toolkit_ = std::move(toolkit);
  // System colours now resolve through this application's palette.
  qt::EnsureGuiApplication();
}

bool TApplication::Initialized() const { return toolkit_ != nullptr; }

namespace {

// An icon that decodes its PNG pictures when the toolkit first asks for one:
// a window system that shows icons asks as the window appears, an off-screen
// run never asks and is spared the decoding.
class DeferredIconEngine final : public QIconEngine {
 public:
  explicit DeferredIconEngine(QList<QByteArray> pngs) : pngs_(std::move(pngs)) {}

  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
    Icon().paint(painter, rect, Qt::AlignCenter, mode, state);
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().pixmap(size, mode, state);
  }
  QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
    return Icon().pixmap(size, scale, mode, state);
  }
  QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    return Icon().actualSize(size, mode, state);
  }
  QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
    return Icon().availableSizes(mode, state);
  }
  bool isNull() override { return Icon().isNull(); }
  QString key() const override { return QStringLiteral("quorix-deferred"); }
  QIconEngine* clone() const override { return new DeferredIconEngine(*this); }  // the toolkit owns the copy

 private:
  const QIcon& Icon() {
    if (!decoded_) {
      decoded_ = true;
      for (const QByteArray& png : pngs_) {
        QPixmap pixmap;
        if (pixmap.loadFromData(png, "PNG")) icon_.addPixmap(pixmap);
      }
    }
    return icon_;
  }

  QList<QByteArray> pngs_;
  bool decoded_ = false;
  QIcon icon_;
};

}  // namespace

void TApplication::SetIcon(const std::vector<std::string_view>& pngImages) {
  QList<QByteArray> pngs;
  for (std::string_view png : pngImages) pngs.append(QByteArray(png.data(), static_cast<qsizetype>(png.size())));
  // The toolkit takes the engine over.
  QApplication::setWindowIcon(QIcon(new DeferredIconEngine(std::move(pngs))));
}

void TApplication::EnsureToolkit() { Initialize(0, nullptr); }

void TApplication::AdoptForm(std::unique_ptr<TForm> form) {
  if (!mainForm_) mainForm_ = form.get();
  forms_.push_back(std::move(form));
}

void TApplication::Run() {
  EnsureToolkit();
  if (!mainForm_) return;
  mainForm_->Show();
  QApplication::exec();
}

void TApplication::ProcessMessages() {
  EnsureToolkit();
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::RunFor(int milliseconds) {
  EnsureToolkit();
  if (milliseconds <= 0) {
    ProcessMessages();
    return;
  }
  QEventLoop loop;
  QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
  loop.exec();
  ProcessMessages();
}

void TApplication::Terminate() {
  if (toolkit_) QCoreApplication::quit();
}

void TApplication::HandleException(std::exception_ptr error, TEventKind kind) {
  if (!error) return;
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    Report(e, kind);
  } catch (const std::exception& e) {
    Report(Exception(e.what()), kind);
  } catch (...) {
    Report(Exception(""), kind);
  }
}

void TApplication::Report(const Exception& E, TEventKind kind) {
  Reporting& r = reporting_[kind];
  if (r.Running) {
    // The box for this kind is still up, and the event loop it runs brought
    // the same trouble again: one box is enough.
    ++r.Dropped;
    r.LastDropped = E.what();
    return;
  }
  r.Running = true;
  try {
    if (OnException) {
      OnException(E);
    } else {
      ShowException(E);
    }
  } catch (...) {
    // The error handler itself failed; there is nobody left to tell but stderr.
    std::fprintf(stderr, "%s\n", E.what());
  }
  r.Running = false;
  if (r.Dropped > 0) {
    std::fprintf(stderr, "%s: %d more error(s) of the same kind while the error box was up; the last: %s\n",
                 Utf16ToUtf8(Title).c_str(), r.Dropped, r.LastDropped.c_str());
    r.Dropped = 0;
    r.LastDropped.clear();
  }
}

std::string TApplication::ErrorBoxText(const Exception& E) {
  std::string message = E.what();
  if (!message.empty() && message.back() != '.') message += '.';
  return message;
}

void TApplication::ShowException(const Exception& E) {
  const std::string message = ErrorBoxText(E);
  if (!toolkit_) {
    std::fprintf(stderr, "%s\n", message.c_str());
    return;
  }
  QWidget* owner = mainForm_ ? mainForm_->Window().Widget.data() : nullptr;
  QMessageBox::critical(owner, QString::fromStdU16String(Title), QString::fromStdString(message));
}

TApplication& Application() {
  static TApplication application;
  return application;
}

void DeliverEvent(const std::function<void()>& handler, TEventKind kind) {
  try {
    handler();
  } catch (...) {
    Application().HandleException(std::current_exception(), kind);
  }
}

}  // namespace quorix
