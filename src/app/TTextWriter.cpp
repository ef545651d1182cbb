#include "app/TTextWriter.h"

#include "model/TZavoduzadError.h"

namespace zavoduzad {

TTextWriter::TTextWriter(std::ostream& out) : out_(out) {
  // Taken before the first piece goes out: a table that is already computed
  // then needs no more memory to be written.
  buffer_.reserve(kPiece + kPiece / 4);
}

void TTextWriter::Append(std::string_view text) {
  buffer_.append(text);
  if (buffer_.size() >= kPiece) WritePiece();
}

void TTextWriter::Append(char c) {
  buffer_.push_back(c);
  if (buffer_.size() >= kPiece) WritePiece();
}

void TTextWriter::Finish() {
  WritePiece();
  out_.flush();
  if (!out_) throw TZavoduzadError("Cannot write to standard output");
}

void TTextWriter::WritePiece() {
  out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  if (!out_) throw TZavoduzadError("Cannot write to standard output");
  buffer_.clear();
}

}  // namespace zavoduzad
