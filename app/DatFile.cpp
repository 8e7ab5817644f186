// The settings file: one value per line (left, top, last point x and y, col,
// ltp, wid, the number of presets), then one preset per line. Runs that meet
// change it one at a time, each its own share of it.
#include <cerrno>
#include <new>
#include <string>

#include "Platform.h"
#include "SettingsFile.h"
#include "Unit1.h"

namespace {

// How long a run waits for another run's change of the settings file, which
// takes milliseconds; past it, the change is made without the lock.
constexpr int kChangeLockWaitMs = 10000;

}  // namespace

TDatRead TForm1::ReadDatSettingAside(TDatValues& values) {
  const TDatRead read = ReadDat(DatFile, values);
  if (read != TDatRead::Damaged) return read;
  std::u16string keptAs;
  if (!SetAsideDat(DatFile, keptAs)) return TDatRead::Unreadable;
  Notify(TNoticeKind::SettingsSetAside, DatFile, 0, keptAs);
  values = TDatValues();
  return TDatRead::Absent;
}

void TForm1::OpenDatFile() {
  TDatValues values;
  TDatRead read = TDatRead::Unreadable;
  try {
    read = ReadDat(DatFile, values);
    if (read == TDatRead::Damaged) {
      // Set aside under the lock, so that the file another run writes
      // meanwhile is not the one that goes.
      platform::FileLock lock;
      lock.Take(DatChangeLock(DatFile), kChangeLockWaitMs);
      read = ReadDatSettingAside(values);
    }
  } catch (const std::bad_alloc&) {
    values = TDatValues();
    read = TDatRead::Unreadable;
    errno = ENOMEM;
  }
  datUnreadable_ = read == TDatRead::Unreadable;
  if (datUnreadable_) Notify(TNoticeKind::SettingsUnreadable, DatFile, errno);
  Left = values.left;
  Top = values.top;
  LastPx = values.lastPx;
  LastPy = values.lastPy;
  col = values.col;
  ltp = values.ltp;
  wid = values.wid;
  ListBox1.Clear();
  ListBox1.Items = std::move(values.presets);
}

TDatValues TForm1::FormValues() const {
  TDatValues values;
  values.left = Left;
  values.top = Top;
  values.lastPx = LastPx;
  values.lastPy = LastPy;
  values.col = col;
  values.ltp = ltp;
  values.wid = wid;
  values.presets = ListBox1.Items;
  return values;
}

bool TForm1::SaveDatFile() {
  // Settings that could not be read are unknown: writing would lose them.
  if (datUnreadable_) return true;
  try {
    if (WriteDatFile()) return true;
  } catch (const std::bad_alloc&) {
    errno = ENOMEM;
  }
  Notify(TNoticeKind::SettingsNotSaved, DatFile, errno);
  return false;
}

bool TForm1::WriteDatFile() {
  // Where no lock can be had (a folder that takes no new file), the change
  // is made without one.
  platform::FileLock lock;
  lock.Take(DatChangeLock(DatFile), kChangeLockWaitMs);
  TDatValues values;
  switch (ReadDatSettingAside(values)) {
    case TDatRead::Loaded: break;
    case TDatRead::Absent:
    case TDatRead::Damaged: values = FormValues(); break;
    case TDatRead::Unreadable: return false;
  }
  switch (datShare_) {
    case TDatShare::LastPoint:
      values.lastPx = LastPx;
      values.lastPy = LastPy;
      break;
    case TDatShare::Choice:
      values.col = col;
      values.ltp = ltp;
      values.wid = wid;
      values.presets = ListBox1.Items;
      [[fallthrough]];
    case TDatShare::Place:
      values.left = Left;
      values.top = Top;
      if (presetsChanged_) values.presets = ListBox1.Items;
      break;
  }
  // Where no file can be made beside it, the settings file is written in
  // place, and its old content is put back if that fails.
  platform::ReplaceOptions options;
  options.inPlace = platform::InPlaceWrite::Restore;
  return platform::ReplaceFile(DatFile, DatBytes(values), options);
}
