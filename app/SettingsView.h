// The settings dialog of a settings run, in whatever toolkit the system has.
#pragma once

#include <string>

class TForm1;

// Shows the dialog over a form whose FormShow has run and returns once the
// window is closed and the form's end of run is done. False, with the reason,
// when no dialog could be shown; the form is then left open.
bool RunSettingsDialog(TForm1& form, std::string& error);
