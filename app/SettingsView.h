// What a run shows in whatever toolkit the system has: the settings dialog of
// a settings run, and what a run must tell a user who sees no stderr.
#pragma once

#include <string>

class TForm1;

// The reason given when the run ends for want of memory.
inline constexpr char kOutOfMemory[] = "out of memory";

// Shows the dialog over a form whose FormShow has run and returns once the
// window is closed and the form's end of run is done. False, with the reason,
// when no dialog could be shown; the form is then left open. False with
// kOutOfMemory when the dialog ran out of memory: the form is then abandoned
// (TForm1::Abandon), so that the settings file stays as it was rather than
// take what a half-done handler left in the controls. The dialog shows the
// form's messages (TForm1::TakeDialogMessage) as they come.
bool RunSettingsDialog(TForm1& form, std::string& error);

// Tells the user that a transform run failed, where nobody sees stderr: one
// message box on Windows; nothing on POSIX, where the line on stderr says it.
void ShowRunFailure(const std::u16string& message);

// Brings the window of the other settings run of the form's folder to the
// front; false when there is none to bring (always on POSIX, where the line
// on stderr says that it is open).
bool BringOtherWindowToFront(const TForm1& form);
