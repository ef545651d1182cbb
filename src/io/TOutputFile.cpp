#include "io/TOutputFile.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "io/TFileSource.h"
#include "io/TMessageText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

[[noreturn]] void CannotWrite(const std::string& what, const std::string& path, int error) {
  throw TZavoduzadError("Cannot write " + what + " " + TMessageText::Quote(path) + ": " +
                        std::strerror(error));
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

}  // namespace

bool TOutputFile::IsInput(const std::string& path, const std::string& inputPath) {
  struct stat output {};
  struct stat input {};
  if (::stat(path.c_str(), &output) != 0) return false;
  const bool inputKnown = inputPath == TFileSource::kStandardInput
                              ? ::fstat(STDIN_FILENO, &input) == 0
                              : ::stat(inputPath.c_str(), &input) == 0;
  return inputKnown && S_ISREG(input.st_mode) && output.st_dev == input.st_dev &&
         output.st_ino == input.st_ino;
}

void TOutputFile::Replace(const std::string& path, std::string_view bytes,
                          const std::string& what) {
  struct stat status {};
  if (::stat(path.c_str(), &status) == 0 && !S_ISREG(status.st_mode)) {
    if (S_ISDIR(status.st_mode)) CannotWrite(what, path, EISDIR);
    // A device or a pipe holds no earlier file to keep, and cannot be renamed over.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (descriptor < 0) CannotWrite(what, path, errno);
    if (const int error = WriteAndClose(descriptor, bytes)) CannotWrite(what, path, error);
    return;
  }
  const std::string target = Target(path);
  // A name of its own in the target's folder: a rename within one file
  // system replaces the target in one step.
  const std::size_t slash = target.find_last_of(TFileSource::kFolderEnds);
  const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
  std::string temporary;
  int descriptor = -1;
  for (unsigned attempt = 0; descriptor < 0; ++attempt) {
    temporary = folder + ".zavoduzad-" + std::to_string(::getpid()) + "-" +
                std::to_string(attempt) + ".tmp";
    descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && (errno != EEXIST || attempt == 100)) CannotWrite(what, path, errno);
  }
  // The earlier file's permissions stay with the new one.
  if (::stat(target.c_str(), &status) == 0) ::fchmod(descriptor, status.st_mode & 07777);
  int error = WriteAndClose(descriptor, bytes);
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0) error = errno;
  if (error != 0) {
    ::unlink(temporary.c_str());
    CannotWrite(what, path, error);
  }
}

}  // namespace zavoduzad
