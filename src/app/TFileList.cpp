/*
 * Reads the --files-from list, from a file or from standard input, and splits it into one path per
 * non-empty line. Read opens the input and takes all of it into memory, turning system errors into
 * messages that name the list. Paths then does the splitting.
 */
#include "app/TFileList.h"

#include <cstddef>
#include <system_error>

#include "io/TFileSource.h"
#include "io/TMessageText.h"
#include "model/TZavoduzadError.h"
#include "platform/TInputFile.h"

namespace zavoduzad {

namespace {

[[noreturn]] void CannotReadList(const std::string& path, const std::string& why) {
  throw TZavoduzadError("Cannot read file list " + TMessageText::Quote(path) + ": " + why);
}

TInputFile OpenList(const std::string& path) {
  if (path == TFileSource::kStandardInput) return TInputFile::StandardInput();
  try {
    return TInputFile::Open(path);
  } catch (const std::system_error& error) {
    throw TZavoduzadError("Cannot open file list " + TMessageText::Quote(path) + ": " +
                          error.code().message());
  }
}

}  // namespace

std::vector<std::string> TFileList::Read(const std::string& path) {
  TInputFile file = OpenList(path);
  std::string text;
  try {
    const TInputFile::TKind kind = file.Kind();
    if (kind == TInputFile::TKind::kMissing) CannotReadList(path, "there is no standard input");
    if (kind == TInputFile::TKind::kFolder) CannotReadList(path, "it is a directory");
    // The loop stops when Read returns 0, which it takes as the end of the input.
    char buffer[1 << 16];
    while (const std::size_t got = file.Read(buffer, sizeof buffer)) text.append(buffer, got);
  } catch (const std::system_error& error) {
    CannotReadList(path, error.code().message());
  }
  if (text.find('\0') != std::string::npos) {
    CannotReadList(path, "it holds a NUL byte, which no path can");
  }
  return Paths(text);
}

std::vector<std::string> TFileList::Paths(std::string_view text) {
  std::vector<std::string> paths;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Without a newline the last line takes the rest of the text, so a list need not end with a
    // newline.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    // One trailing CR is dropped, so CRLF lists give the same paths; e.g. "a.mp\r\n\r\nb.mp" gives
    // a.mp and b.mp.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    // Empty lines are skipped; spaces stay part of the path.
    if (!line.empty()) paths.emplace_back(line);
  }
  return paths;
}

}  // namespace zavoduzad
