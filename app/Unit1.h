// Unit1: the main form of the line tool and the state of one run.
//
// Started by the host with a mode switch ("/R0" to "/R3") the tool draws in a
// transform run: it reads the exchange file beside the executable, queues the
// attribute commands and the mode's lines, writes the answer back and stores
// the end point of the last line in the settings file. Started without
// arguments it is a settings run, and the settings dialog edits what later
// transform runs draw with. A transform run opens no window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Controls.h"

class TJGdata;

class TForm1 {
 public:
  // The form of a run of the executable at exePath, given the command-line
  // arguments after the program name.
  TForm1(std::u16string exePath, std::vector<std::u16string> args);
  ~TForm1();
  TForm1(const TForm1&) = delete;
  TForm1& operator=(const TForm1&) = delete;

  // ---- Controls of the settings dialog -----------------------------------------
  TComboBox ComboBox1{TComboBoxStyle::DropDownList};  // line colour: 266 entries
  TComboBox ComboBox2{TComboBoxStyle::DropDownList};  // line type: 51 entries
  TComboBox ComboBox3{TComboBoxStyle::DropDown};      // line width, typed or picked
  TListBox ListBox1;  // the presets, in the order of the settings file

  // ---- Window -------------------------------------------------------------------
  // Left and top edge of the window's normal (restored) position, in pixels.
  int32_t Left = 50;
  int32_t Top = 50;

  // ---- State of the run ----------------------------------------------------------
  std::u16string AppPath;        // the executable's folder, ending in a separator
  std::u16string DatFile;        // the settings file: the executable's path with ".dat"
  std::unique_ptr<TJGdata> JG;   // the exchange data, from FormShow to FormClose
  double LastPx = 0.0;           // end point of the last line a transform run drew
  double LastPy = 0.0;
  int32_t col = 0;               // line colour as a position in the colour list
  int32_t ltp = 0;               // line type as a position in the line-type list
  int32_t wid = -1;              // line width, -1 for the host's own

  // ---- Events -----------------------------------------------------------------------
  // The start of every run; a transform run is carried out whole and closes the
  // form, a settings run sets up the dialog's controls and leaves it open.
  void FormShow();
  // The end of every run: the answer to the host (transform runs only), then the
  // settings file.
  void FormClose();
  // Closes the form: FormClose runs once, at the first call.
  void Close();
  bool Closed() const { return closed_; }
  // Ends a run that cannot go on for want of memory, without FormClose: a
  // transform run whose answer is not written yet deletes the host's exchange
  // file, as a failed write of the answer does, so that the host does not
  // read its own records back; the settings file stays as it is.
  void Abandon();
  // Started with at least one argument.
  bool TransformRun() const { return !args_.empty(); }

  // ---- Dialog handlers ---------------------------------------------------------------
  // OK: the three lists become col, ltp and wid; then the form closes.
  void Button1Click();
  // Cancel: the form closes; col, ltp and wid stay as loaded.
  void Button2Click();
  // Register: a preset made from the three lists is appended to the presets.
  void Button3Click();
  // Delete: the selected preset is removed.
  void Button4Click();
  // A preset was chosen: the three lists show what it holds.
  void ListBox1Click();

  // ---- Settings file -----------------------------------------------------------------
  // Loads the window position, the last point, col, ltp, wid and the presets
  // from DatFile; what the file lacks keeps its default. A file that memory
  // cannot hold whole counts as one that cannot be read.
  void OpenDatFile();
  // Writes them to DatFile (UTF-8 with a byte-order mark); a settings run
  // writes the last point that the file holds by then. The file is replaced
  // whole or not at all: when writing fails (running out of memory too), the
  // old file stays as it was (its old content is written back where it had to
  // be written in place). A file that OpenDatFile found but could not read
  // whole is left as it was too.
  void SaveDatFile();

 private:
  // The last point becomes the one DatFile holds now, as OpenDatFile would
  // read it; it stays when there is no file or it cannot be read.
  void TakeLastPointFromDatFile();
  // SaveDatFile's writing, once the file may be written over.
  void WriteDatFile();
  // Fills the lists and shows col, ltp and wid in them.
  void SetUpDialog();
  // The exchange file the host writes beside the executable.
  std::u16string TempFile() const;
  // The line or lines of the mode that the first argument names.
  void DrawMode();
  // "/R3": the line between the two points typed as arguments 2 to 5.
  void DrawTypedLine();
  // Queues one line and makes its end the last point.
  void DrawLine(double x1, double y1, double x2, double y2);

  std::u16string exePath_;
  std::vector<std::u16string> args_;
  bool closed_ = false;
  bool answered_ = false;  // SaveTempFile has written the answer or failed to
  // The settings file exists but could not be read whole: its settings are unknown,
  // so writing over it would lose them.
  bool datUnreadable_ = false;
};
