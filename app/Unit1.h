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
#include "Notices.h"
#include "SettingsFile.h"

class TJGdata;
namespace platform {
class FileLock;
}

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
  // form, a settings run sets up the dialog's controls and leaves it open. A
  // settings run while another settings run of the same folder has its window
  // open ends here, writing nothing (OtherWindowOpen).
  void FormShow();
  // The end of every run: the answer to the host (transform runs only), then the
  // settings file. False when a settings run could not save its settings: its
  // dialog then stays open.
  bool FormClose();
  // Closes the form as Cancel and the close box do: FormClose runs at the first
  // call. A settings run whose save fails stays open; once a save has failed,
  // closing gives up saving and ends the run.
  void Close();
  bool Closed() const { return closed_; }
  // Ends a run that cannot go on for want of memory, without FormClose: a
  // transform run whose answer is not written yet deletes the host's exchange
  // file, as a failed write of the answer does, so that the host does not
  // read its own records back; the settings file stays as it is.
  void Abandon();
  // Started with at least one argument.
  bool TransformRun() const { return !args_.empty(); }

  // ---- What the run tells its user ------------------------------------------------
  // Every notice of the run so far, in order.
  const std::vector<TNotice>& Notices() const { return notices_; }
  // The messages of the notices the dialog has not shown yet, one after
  // another; empty when there are none.
  std::u16string TakeDialogMessage();
  // The run failed: no answer was written, another settings window was open,
  // or a settings run ended without saving. The exit code is then 1.
  bool Failed() const;
  // A settings run found another of the same folder with its window open.
  bool OtherWindowOpen() const { return otherWindowOpen_; }

  // ---- Dialog handlers ---------------------------------------------------------------
  // OK: the three lists become col, ltp and wid; then the form closes, saving
  // them with the presets and the window's place.
  void Button1Click();
  // Cancel: the form closes as the close box does; col, ltp and wid stay as
  // loaded.
  void Button2Click();
  // Register: a preset made from the three lists is appended to the presets.
  void Button3Click();
  // Delete: the selected preset is removed.
  void Button4Click();
  // A preset was chosen: the three lists show what it holds.
  void ListBox1Click();

  // ---- Settings file -----------------------------------------------------------------
  // Loads the window position, the last point, col, ltp, wid and the presets
  // from DatFile; what the file lacks keeps its default. A file that cannot
  // be looked for or read (not for want of it) leaves the defaults, and this
  // run leaves the file alone; a damaged one is kept as DatFile + ".bad" and
  // the defaults are used.
  void OpenDatFile();
  // Writes the run's own share of the settings into DatFile as it stands now,
  // under the settings file's lock, the rest as the file holds it: a
  // transform run the last point; OK the choice, the presets and the window's
  // place; Cancel and the close box the place, and the presets where the
  // dialog changed them. UTF-8 with a byte-order mark, replaced whole or not
  // at all. False, with a notice, when it could not be written.
  bool SaveDatFile();

 private:
  // What a writer of the settings file changes in it.
  enum class TDatShare { LastPoint, Choice, Place };

  // Closes the form, a settings run saving the share given.
  void CloseSaving(TDatShare share);
  // Records a notice for the user; a failure of the run is recorded even
  // where memory cannot take its words.
  void Notify(TNoticeKind kind, const std::u16string& file, int error, const std::u16string& keptAs = {});
  // Reads DatFile; a damaged one is set aside (under the lock, which the
  // caller holds) and reads as absent, or as unreadable when it cannot be.
  TDatRead ReadDatSettingAside(TDatValues& values);
  // SaveDatFile's writing.
  bool WriteDatFile();
  TDatValues FormValues() const;
  // Reads the exchange file into JG; false, with a notice, when it exists but
  // cannot be read.
  bool ReadExchangeFile();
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
  bool exchangeUnreadable_ = false;
  // The settings file could not be read at the start: its settings are
  // unknown, so writing over it would lose them.
  bool datUnreadable_ = false;
  bool presetsChanged_ = false;  // the dialog registered or deleted a preset
  bool saveFailed_ = false;      // a save of the dialog failed and was shown
  bool closedUnsaved_ = false;   // the dialog closed without its save
  bool otherWindowOpen_ = false;
  bool failed_ = false;  // a notice of a failed run was given
  TDatShare datShare_ = TDatShare::Place;
  std::vector<TNotice> notices_;
  std::size_t noticesShown_ = 0;  // how many the dialog has shown
  std::unique_ptr<platform::FileLock> windowLock_;  // a settings run's, while its window is open
};
