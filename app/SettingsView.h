// The settings dialog of a settings run, in whatever toolkit the system has.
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
// take what a half-done handler left in the controls.
bool RunSettingsDialog(TForm1& form, std::string& error);
