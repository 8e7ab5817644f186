// The settings file's content as values, and the files beside it: its locks
// and the names a damaged one is kept under.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the settings file holds, line by line; what a file lacks keeps the
// default here.
struct TDatValues {
  int32_t left = 50;
  int32_t top = 50;
  double lastPx = 0.0;
  double lastPy = 0.0;
  int32_t col = 0;
  int32_t ltp = 0;
  int32_t wid = -1;
  std::vector<std::u16string> presets;
};

enum class TDatRead {
  Absent,      // no such file: the defaults
  Loaded,      // read whole into the values
  Unreadable,  // it could not be looked for or read (errno says why): its settings are unknown
  Damaged,     // read, but its content cannot be taken whole (it holds U+0000)
};

// Reads the settings file at path into values, which start from the
// defaults. Only the system's "no such file" is Absent.
TDatRead ReadDat(const std::u16string& path, TDatValues& values);

// The file's bytes for the values: UTF-8 with a byte-order mark, every line
// ended by CR LF, the number of presets on line 8.
std::string DatBytes(const TDatValues& values);

// Keeps the file at path under the first free name of path + ".bad",
// ".bad2" ... ".bad99", never over another; false when it cannot.
bool SetAsideDat(const std::u16string& path, std::u16string& keptAs);

// The lock every change of the settings file is made under, and the one a
// settings run holds while its window is open: hidden files beside it.
std::u16string DatChangeLock(const std::u16string& path);
std::u16string DatWindowLock(const std::u16string& path);
