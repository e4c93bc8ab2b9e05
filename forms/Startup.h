#pragma once
// Start-up of the program, shared by main() and the GUI tests.

class QLocale;
class QString;
class QWidget;

namespace forms {

// Before the application object is made, which picks Qt's platform plugin: the one this
// system's windows are drawn with (platform::GuiPlatform), unless the user names one
// (QT_QPA_PLATFORM; a -platform argument overrides both).
void ChoosePlatform();

// Everything the application object needs before the windows exist: the regional decimal
// separator for the number texts, Qt's Czech texts under a Czech locale, the windows' font
// and the application icon.
void InitializeApplication();

// Under a Czech locale (its first user-interface language), installs Qt's own Czech
// translations from `folder`, so that the texts Qt draws itself (the boxes' context menu,
// standard buttons) are Czech like the rest. Returns whether they were installed: under
// any other locale, or when the translations are missing, Qt keeps its English texts.
bool InstallToolkitTranslations(const QLocale& locale, const QString& folder);

// Creates the windows in the order Form1 … Form7, Form9, Form10 (Form5 reads its version
// here).
void CreateForms();

// Destroys them again, last first; the application object must still exist.
void DestroyForms();

// For measuring start-up (bench/startup.sh) and for the package check: when the
// environment variable ZORVAN_EXIT_WHEN_SHOWN is set and not empty, the message loop ends
// right after the first show event has reached `window`, and the program exits with 0.
// Otherwise nothing happens. Call before showing the window.
void ExitWhenShownIfAsked(QWidget* window);

} // namespace forms
