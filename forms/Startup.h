#pragma once
// Start-up of the program, shared by main() and the GUI tests.

namespace forms {

// Everything the application object needs before the windows exist: the regional decimal
// separator for the number texts, the windows' font and the application icon.
void InitializeApplication();

// Creates the six windows in the order Form1 … Form6 (Form5 reads its version here).
void CreateForms();

// Destroys them again, last first; the application object must still exist.
void DestroyForms();

} // namespace forms
