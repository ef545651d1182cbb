// The POSIX form of TFileSystem.
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <system_error>

#include "platform/TFileSystem.h"

namespace zavoduzad {

namespace {

[[noreturn]] void ThrowWriteError(int error) {
  throw std::system_error(error, std::generic_category());
}

// While it lives, a write beyond the file-size limit (ulimit -f) fails with
// EFBIG rather than ending the process with SIGXFSZ, which would leave the
// temporary file behind and no message.
class TFileSizeSignalIgnored {
 public:
  TFileSizeSignalIgnored() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    restore_ = ::sigaction(SIGXFSZ, &ignore, &earlier_) == 0;
  }
  TFileSizeSignalIgnored(const TFileSizeSignalIgnored&) = delete;
  TFileSizeSignalIgnored& operator=(const TFileSizeSignalIgnored&) = delete;
  ~TFileSizeSignalIgnored() {
    if (restore_) ::sigaction(SIGXFSZ, &earlier_, nullptr);
  }

 private:
  struct sigaction earlier_ {};
  bool restore_ = false;
};

// Writes all of `bytes` and closes the descriptor; the error, or 0.
int WriteAndClose(int descriptor, std::string_view bytes) {
  int error = 0;
  {
    const TFileSizeSignalIgnored sizeLimit;
    while (!bytes.empty()) {
      const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
      if (written < 0 && errno == EINTR) continue;
      if (written <= 0) {
        error = written < 0 ? errno : EIO;
        break;
      }
      bytes.remove_prefix(static_cast<std::size_t>(written));
    }
  }
  if (::close(descriptor) != 0 && error == 0 && errno != EINTR) error = errno;
  return error;
}

// The file that `path` stands for: the end of its links, where they lead
// somewhere; else `path` itself, a new file.
std::string Target(const std::string& path) {
  struct stat status {};
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  char resolved[PATH_MAX];
  return ::realpath(path.c_str(), resolved) != nullptr ? std::string(resolved) : path;
}

bool SameRegular(const struct stat& one, const struct stat& other) {
  return S_ISREG(other.st_mode) && one.st_dev == other.st_dev && one.st_ino == other.st_ino;
}

}  // namespace

bool TFileSystem::SameRegularFile(const std::string& path, const std::string& other) {
  struct stat first {};
  struct stat second {};
  return ::stat(path.c_str(), &first) == 0 && ::stat(other.c_str(), &second) == 0 &&
         SameRegular(first, second);
}

bool TFileSystem::IsStandardInput(const std::string& path) {
  struct stat named {};
  struct stat input {};
  return ::stat(path.c_str(), &named) == 0 && ::fstat(STDIN_FILENO, &input) == 0 &&
         SameRegular(named, input);
}

void TFileSystem::Replace(const std::string& path, std::string_view bytes) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) ThrowWriteError(EISDIR);
    // A device or a pipe holds no earlier file to keep, and cannot be renamed over.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0) ThrowWriteError(errno);
    if (const int error = WriteAndClose(descriptor, bytes)) ThrowWriteError(error);
    return;
  }
  const std::string target = Target(path);
  // A name of its own in the target's folder: a rename within one file
  // system replaces the target in one step.
  const std::size_t slash = target.find_last_of(kFolderEnds);
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string temporary;
  int descriptor = -1;
  for (unsigned attempt = 0; descriptor < 0; ++attempt) {
    temporary = folder + ".zavoduzad-" + std::to_string(::getpid()) + "-" +
                std::to_string(attempt) + ".tmp";
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && (errno != EEXIST || attempt == 100)) ThrowWriteError(errno);
  }
  // The earlier file's permissions stay with the new one.
  if (::stat(target.c_str(), &status) == 0) ::fchmod(descriptor, status.st_mode & 07777);
  int error = WriteAndClose(descriptor, bytes);
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    ThrowWriteError(error);
  }
}

}  // namespace zavoduzad
