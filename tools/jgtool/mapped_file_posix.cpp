#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>

#include "mapped_file.h"

namespace jgtool {
namespace {

// The mapping a bus error may come from. The handler reads these, so they
// are lock-free atomics set before it is installed.
std::atomic<char*> gBegin{nullptr};
std::atomic<std::size_t> gSize{0};
std::atomic<std::size_t> gPage{0};
volatile sig_atomic_t gCut = 0;
struct sigaction gPrevious {};

// A page the system cannot give (past the end of a file that another process
// shortened meanwhile, or on storage that failed): from that page on the
// mapping is replaced by zeros and the read goes on.
// A bus error anywhere else gets the action that was there before, when the
// same instruction faults again.
void OnBusError(int, siginfo_t* info, void*) {
  char* const begin = gBegin.load();
  const std::size_t size = gSize.load();
  char* const at = static_cast<char*>(info->si_addr);
  if (begin != nullptr && at >= begin && at < begin + size) {
    const std::size_t page = gPage.load();
    char* const from = begin + static_cast<std::size_t>(at - begin) / page * page;
    if (::mmap(from, static_cast<std::size_t>(begin + size - from), PROT_READ,
               MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0) != MAP_FAILED) {
      gCut = 1;
      return;
    }
  }
  ::sigaction(SIGBUS, &gPrevious, nullptr);
}

}  // namespace

MappedFile::~MappedFile() {
  if (begin_ == nullptr) return;
  ::sigaction(SIGBUS, &gPrevious, nullptr);
  gBegin.store(nullptr);
  ::munmap(begin_, size_);
}

bool MappedFile::Open(const std::string& file) {
  if (begin_ != nullptr || gBegin.load() != nullptr) return false;
  const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  const bool regular = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0 &&
                       static_cast<std::uintmax_t>(status.st_size) <= SIZE_MAX;
  const std::size_t size = regular ? static_cast<std::size_t>(status.st_size) : 0;
  // The pages are asked for at once, which costs less than a fault for each.
  void* const p = regular ? ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0) : MAP_FAILED;
  ::close(fd);
  if (p == MAP_FAILED) return false;

  gPage.store(static_cast<std::size_t>(::sysconf(_SC_PAGESIZE)));
  gSize.store(size);
  gBegin.store(static_cast<char*>(p));
  gCut = 0;
  struct sigaction action {};
  action.sa_sigaction = OnBusError;
  action.sa_flags = SA_SIGINFO;
  sigemptyset(&action.sa_mask);
  if (::sigaction(SIGBUS, &action, &gPrevious) != 0) {
    gBegin.store(nullptr);
    ::munmap(p, size);
    return false;
  }
  begin_ = static_cast<char*>(p);
  size_ = size;
  return true;
}

bool MappedFile::Cut() const { return begin_ != nullptr && gCut != 0; }

}  // namespace jgtool
