// The POSIX form of TInputFile: a file descriptor, read with read and pread.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/TInputFile.h"

namespace zavoduzad {

namespace {

[[noreturn]] void ThrowInputError(int error) {
  throw std::system_error(error, std::generic_category());
}

int Descriptor(std::intptr_t handle) { return static_cast<int>(handle); }

}  // namespace

TInputFile TInputFile::Open(const std::string& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) ThrowInputError(errno);
  return TInputFile(descriptor, true);
}

TInputFile TInputFile::StandardInput() { return TInputFile(STDIN_FILENO, false); }

TInputFile::~TInputFile() {
  if (owned_) ::close(Descriptor(handle_));
}

TInputFile::TKind TInputFile::Kind() {
  struct stat status {};
  if (::fstat(Descriptor(handle_), &status) != 0) ThrowInputError(errno);
  if (S_ISDIR(status.st_mode)) return TKind::kFolder;
  if (!S_ISREG(status.st_mode)) return TKind::kStream;
  // The standard input may stand anywhere in a file: it is read as a stream.
  if (owned_) regularSize_ = static_cast<uint64_t>(status.st_size);
  ::posix_fadvise(Descriptor(handle_), 0, 0, POSIX_FADV_SEQUENTIAL);
  return TKind::kRegular;
}

std::size_t TInputFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(Descriptor(handle_), buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) ThrowInputError(errno);
  }
}

std::size_t TInputFile::ReadAt(uint64_t offset, char* buffer, std::size_t size) const {
  for (;;) {
    const ssize_t got = ::pread(Descriptor(handle_), buffer, size, static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) ThrowInputError(errno);
  }
}

}  // namespace zavoduzad
