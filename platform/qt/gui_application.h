#pragma once
// The toolkit's application object, as far as drawing and measuring need it.

#include <QPointer>
#include <QWidget>

namespace quorix::qt {

// Makes sure a GUI application object exists before fonts are touched. When the
// process has none yet, creates a widgets application (the viewer's windows
// use the same one later) that lives until the process ends; headless, without
// DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, it runs on the offscreen
// platform. Raises Exception when a non-GUI core application already exists.
// On first use for an application it also installs the palette-based system
// colour resolver.
void EnsureGuiApplication();

// While one lives, system colours resolve through its widget's palette
// instead of the application's: a control that paints, or draws from one of
// its handlers, takes the colours its widget has, so that a program may give
// one widget a palette of its own. Scopes nest; a null widget leaves the
// one around it in force.
class TPaletteScope {
 public:
  explicit TPaletteScope(QWidget* widget);
  ~TPaletteScope();
  TPaletteScope(const TPaletteScope&) = delete;
  TPaletteScope& operator=(const TPaletteScope&) = delete;

 private:
  QPointer<QWidget> previous_;
};

// Releases the cached fonts; registered to run when the application object is
// destroyed (fonts must not outlive it).
void ReleaseFontCache();

}  // namespace quorix::qt
