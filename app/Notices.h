// What a run tells its user: a failure that loses work, or what it did with a
// damaged settings file. Each notice is one line on stderr and, where the user
// sees no stderr, a message in Japanese (a message box, or the dialog's).
#pragma once

#include <string>

enum class TNoticeKind {
  ExchangeUnreadable,     // the host's file exists but cannot be read: no answer is written
  AnswerNotWritten,       // the answer cannot be written
  SettingsUnreadable,     // the settings file cannot be read: the defaults, the file left alone
  SettingsSetAside,       // a damaged settings file, kept under another name and written anew
  SettingsNotSaved,       // the settings file cannot be written
  SettingsOpenElsewhere,  // another settings run of the same folder has its window open
};

struct TNotice {
  TNoticeKind kind;
  std::u16string file;   // the file it is about (the folder, for SettingsOpenElsewhere)
  int error = 0;         // the system's reason (errno), 0 for none
  std::u16string keptAs; // SettingsSetAside: where the damaged file is kept
};

// The notice is a failure of the run: the answer the host waits for is not
// written. The run then exits with 1.
bool IsRunFailure(const TNotice& notice);

// The line for stderr, "pelno: " first, without its line break.
std::string NoticeLine(const TNotice& notice);

// The message in Japanese, its lines broken by "\n".
std::u16string NoticeMessage(const TNotice& notice);
