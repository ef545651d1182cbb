#include "io/TLineReader.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include "model/TZavoduzadError.h"

namespace zavoduzad {

TLineReader::TLineReader(TSource source, std::size_t chunkSize, std::size_t maxLineLength)
    : source_(std::move(source)),
      maxLineLength_(maxLineLength),
      buffer_(std::max<std::size_t>(chunkSize, 1)) {}

void TLineReader::FailTooLong() const {
  throw TZavoduzadError("Line " + std::to_string(lineNumber_ + 1) + ": the line is longer than " +
                        std::to_string(maxLineLength_) + " bytes, too long for an MP file");
}

// Moves the unread bytes to the front of the buffer (growing it when a single
// line fills it) and reads more after them. False once the source has ended.
bool TLineReader::Refill() {
  if (sourceEnded_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    bufferOffset_ += begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) {
    // The buffer holds part of one line. It grows no further than the
    // longest line allowed with its line end: "\r\n".
    const std::size_t mostNeeded = maxLineLength_ + 2;
    if (end_ >= mostNeeded) FailTooLong();
    buffer_.resize(std::min(buffer_.size() * 2, mostNeeded));
  }
  const std::size_t got = source_(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) {
    sourceEnded_ = true;
    return false;
  }
  end_ += got;
  return true;
}

TLineReader::TRead TLineReader::ReadLineAcrossRefill(std::string_view& line) {
  std::size_t searched = begin_;
  for (;;) {
    const void* feed = std::memchr(buffer_.data() + searched, '\n', end_ - searched);
    if (feed != nullptr) return ReadLine(line);  // the line is whole now
    const std::size_t unread = end_ - begin_;
    if (!Refill()) {
      if (unread == 0) {
        line = {};
        return TRead::kEnd;
      }
      std::size_t length = unread;
      if (buffer_[begin_ + length - 1] == '\r') --length;
      if (length > maxLineLength_) FailTooLong();
      line = std::string_view(buffer_.data() + begin_, length);
      lineOffset_ = bufferOffset_ + begin_;
      begin_ = end_;
      ++lineNumber_;
      return TRead::kLastLine;
    }
    searched = begin_ + unread;  // Refill moved the unread bytes to the front
  }
}

}  // namespace zavoduzad
