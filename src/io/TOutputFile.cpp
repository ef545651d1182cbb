/*
 * Keeps a command's output from landing on its input file and writes it whole, turning the
 * platform's failure into a message that names the file.
 */
#include "io/TOutputFile.h"

#include <system_error>

#include "io/TFileSource.h"
#include "io/TMessageText.h"
#include "model/TZavoduzadError.h"
#include "platform/TFileSystem.h"

namespace zavoduzad {

bool TOutputFile::IsInput(const std::string& path, const std::string& inputPath) {
  return inputPath == TFileSource::kStandardInput ? TFileSystem::IsStandardInput(path)
                                                  : TFileSystem::SameRegularFile(path, inputPath);
}

void TOutputFile::Replace(const std::string& path, std::string_view bytes,
                          const std::string& what) {
  try {
    TFileSystem::Replace(path, bytes);
  } catch (const std::system_error& error) {
    throw TZavoduzadError("Cannot write " + what + " " + TMessageText::Quote(path) + ": " +
                          error.code().message());
  }
}

}  // namespace zavoduzad
