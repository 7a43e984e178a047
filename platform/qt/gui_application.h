#pragma once
// The toolkit's application object, as far as drawing and measuring need it.

namespace quorix::qt {

// Makes sure a GUI application object exists before fonts are touched. When the
// process has none yet, creates a widgets application (the viewer's windows
// use the same one later) that lives until the process ends; headless, without
// DISPLAY, WAYLAND_DISPLAY or QT_QPA_PLATFORM, it runs on the offscreen
// platform. Raises Exception when a non-GUI core application already exists.
// On first use for an application it also installs the palette-based system
// colour resolver.
void EnsureGuiApplication();

// Releases the cached fonts; registered to run when the application object is
// destroyed (fonts must not outlive it).
void ReleaseFontCache();

// Start-up (TApplication::LoadFontsAhead): fontconfig's configuration and
// the toolkit's list of the installed fonts take milliseconds to load, and
// nothing needs them before the first text is measured, so they are loaded on
// a thread of their own while the program makes its windows and reads its
// data. BeginFontWarmUp comes before the application object is made
// (fontconfig needs none), ApplicationReadyForFonts once it exists (the font
// list needs it), and FinishFontWarmUp waits for the thread: the first font
// made calls it, and so does Finalize, before the application object goes
// (the thread must not outlive the toolkit's own static objects).
void BeginFontWarmUp();
void ApplicationReadyForFonts();
void FinishFontWarmUp();

}  // namespace quorix::qt
