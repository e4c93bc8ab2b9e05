#pragma once
// Start-up of the program, shared by main() and the GUI tests.

class QWidget;

namespace forms {

// Everything the application object needs before the windows exist: the regional decimal
// separator for the number texts, the windows' font and the application icon.
void InitializeApplication();

// Creates the six windows in the order Form1 … Form6 (Form5 reads its version here).
void CreateForms();

// Destroys them again, last first; the application object must still exist.
void DestroyForms();

// For measuring start-up (bench/startup.sh) and for the package check: when the
// environment variable ZORVAN_EXIT_WHEN_SHOWN is set and not empty, the message loop ends
// right after the first show event has reached `window`, and the program exits with 0.
// Otherwise nothing happens. Call before showing the window.
void ExitWhenShownIfAsked(QWidget* window);

} // namespace forms
