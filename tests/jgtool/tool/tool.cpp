// A transform tool for jgtool run's tests, which needs its library beside it:
//   tool            answers through the library
//   tool spawn      answers, and leaves a copy of itself running ("tool sleep")
//   tool sleep      waits a minute
#include <cstdio>
#include <cstring>

#if defined(_WIN32)
#include <windows.h>

#include <cwchar>
#define COMPANION_API __declspec(dllimport)
#else
#include <unistd.h>
#define COMPANION_API
#endif

extern "C" COMPANION_API int companion_answer(const char* file);

namespace {

void Wait() {
#if defined(_WIN32)
  Sleep(60000);
#else
  sleep(60);
#endif
}

// Starts "tool sleep" and leaves it.
bool Spawn(const char* self) {
#if defined(_WIN32)
  (void)self;
  wchar_t path[MAX_PATH];
  if (GetModuleFileNameW(nullptr, path, MAX_PATH) == 0) return false;
  wchar_t line[MAX_PATH + 16];
  swprintf(line, MAX_PATH + 16, L"\"%ls\" sleep", path);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(path, line, nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info)) return false;
  CloseHandle(info.hThread);
  CloseHandle(info.hProcess);
  return true;
#else
  const pid_t child = fork();
  if (child == 0) {
    execl(self, self, "sleep", static_cast<char*>(nullptr));
    _exit(127);
  }
  return child > 0;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "sleep") == 0) {
    Wait();
    return 0;
  }
  if (!companion_answer("JWC_TEMP.TXT")) return 1;
  if (argc > 1 && std::strcmp(argv[1], "spawn") == 0 && !Spawn(argv[0])) return 1;
  return 0;
}
