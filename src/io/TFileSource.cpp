/*
 * Turns open and read failures of the platform's TInputFile into TZavoduzadError messages that
 * name the MP file. The constructor opens the path, or takes the standard input for "-", then
 * rejects a missing standard input and a folder. Read and ReadAt pass through to the file and turn
 * a std::system_error into "Cannot read MP file ...".
 */
#include "io/TFileSource.h"

#include <system_error>

#include "io/TMessageText.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {

namespace {

[[noreturn]] void CannotRead(const std::string& path, const std::string& why) {
  throw TZavoduzadError("Cannot read MP file " + TMessageText::Quote(path) + ": " + why);
}

TInputFile OpenInput(const std::string& path) {
  // The standard input is taken as it is, so it never gets a "Cannot open" message.
  if (path == TFileSource::kStandardInput) return TInputFile::StandardInput();
  try {
    return TInputFile::Open(path);
  } catch (const std::system_error& error) {
    throw TZavoduzadError("Cannot open MP file " + TMessageText::Quote(path) + ": " +
                          error.code().message());
  }
}

}  // namespace

TFileSource::TFileSource(const std::string& path) : path_(path), file_(OpenInput(path)) {
  TInputFile::TKind kind = TInputFile::TKind::kMissing;
  try {
    kind = file_.Kind();
  } catch (const std::system_error& error) {
    CannotRead(path, error.code().message());
  }
  if (kind == TInputFile::TKind::kMissing) CannotRead(path, "there is no standard input");
  if (kind == TInputFile::TKind::kFolder) CannotRead(path, "it is a directory");
}

std::size_t TFileSource::Read(char* buffer, std::size_t size) {
  try {
    // CannotRead is noreturn, so the catch needs no return after it.
    return file_.Read(buffer, size);
  } catch (const std::system_error& error) {
    CannotRead(path_, error.code().message());
  }
}

std::size_t TFileSource::ReadAt(uint64_t offset, char* buffer, std::size_t size) const {
  try {
    return file_.ReadAt(offset, buffer, size);
  } catch (const std::system_error& error) {
    CannotRead(path_, error.code().message());
  }
}

}  // namespace zavoduzad
