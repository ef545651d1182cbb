#include "io/TFileSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "io/TMessageText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

std::string CannotRead(const std::string& path, const std::string& why) {
  return "Cannot read MP file " + TMessageText::Quote(path) + ": " + why;
}

}  // namespace

TFileSource::TFileSource(const std::string& path)
    : path_(path), descriptor_(STDIN_FILENO), ownsDescriptor_(false) {
  if (path != kStandardInput) {
    descriptor_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor_ < 0) {
      throw TZavoduzadError("Cannot open MP file " + TMessageText::Quote(path) + ": " +
                            std::strerror(errno));
    }
    ownsDescriptor_ = true;
  }
  // From here on the destructor does not run if the constructor fails.
  struct stat status {};
  const bool statusKnown = ::fstat(descriptor_, &status) == 0;
  const int statusError = errno;
  if (!statusKnown || S_ISDIR(status.st_mode)) {
    if (ownsDescriptor_) ::close(descriptor_);
    throw TZavoduzadError(
        CannotRead(path, statusKnown ? "it is a directory" : std::strerror(statusError)));
  }
  if (S_ISREG(status.st_mode)) {
    // The standard input may stand anywhere in a file: it is read as a stream.
    if (ownsDescriptor_) regularFileSize_ = static_cast<uint64_t>(status.st_size);
    ::posix_fadvise(descriptor_, 0, 0, POSIX_FADV_SEQUENTIAL);
  }
}

TFileSource::~TFileSource() {
  if (ownsDescriptor_) ::close(descriptor_);
}

std::size_t TFileSource::Read(char* buffer, std::size_t size) {
  for (;;) {
    const ssize_t got = ::read(descriptor_, buffer, size);
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw TZavoduzadError(CannotRead(path_, std::strerror(errno)));
  }
}

std::size_t TFileSource::ReadAt(uint64_t offset, char* buffer, std::size_t size) const {
  for (;;) {
    const ssize_t got = ::pread(descriptor_, buffer, size, static_cast<off_t>(offset));
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) throw TZavoduzadError(CannotRead(path_, std::strerror(errno)));
  }
}

}  // namespace zavoduzad
