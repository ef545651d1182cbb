#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace zavoduzad {

// Writes a command's text to standard output in large pieces, so that a long
// table need not stand whole in memory as text; fails with "Cannot write to
// standard output" when the stream does.
class TTextWriter {
 public:
  explicit TTextWriter(std::ostream& out);

  void Append(std::string_view text);
  void Append(char c);

  // Writes what is left and flushes.
  void Finish();

 private:
  static constexpr std::size_t kPiece = std::size_t{1} << 20;

  void WritePiece();

  std::ostream& out_;
  std::string buffer_;
};

}  // namespace zavoduzad
