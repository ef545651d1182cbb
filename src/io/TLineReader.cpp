#include "io/TLineReader.h"

#include <cstring>
#include <utility>

namespace zavoduzad {

TLineReader::TLineReader(TSource source, std::size_t chunkSize)
    : source_(std::move(source)), buffer_(chunkSize == 0 ? 1 : chunkSize), data_(buffer_.data()) {}

TLineReader::TLineReader(std::string_view text)
    : data_(text.empty() ? "" : text.data()), end_(text.size()) {}

// Moves the unread bytes to the front of the buffer (growing it when a single
// line fills it) and reads more after them. False once the source has ended.
bool TLineReader::Refill() {
  if (!source_) sourceEnded_ = true;
  if (sourceEnded_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) {
    buffer_.resize(buffer_.size() * 2);
    data_ = buffer_.data();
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
    const char* start = data_ + searched;
    const void* feed = std::memchr(start, '\n', end_ - searched);
    if (feed != nullptr) {
      const std::size_t feedAt = static_cast<std::size_t>(static_cast<const char*>(feed) - data_);
      std::size_t lineEnd = feedAt;
      if (lineEnd > begin_ && data_[lineEnd - 1] == '\r') --lineEnd;
      line = std::string_view(data_ + begin_, lineEnd - begin_);
      begin_ = feedAt + 1;
      ++lineNumber_;
      return TRead::kLine;
    }
    const std::size_t unread = end_ - begin_;
    if (!Refill()) {
      if (unread == 0) {
        line = {};
        return TRead::kEnd;
      }
      std::size_t lineEnd = end_;
      if (data_[lineEnd - 1] == '\r') --lineEnd;
      line = std::string_view(data_ + begin_, lineEnd - begin_);
      begin_ = end_;
      ++lineNumber_;
      return TRead::kLastLine;
    }
    searched = begin_ + unread;  // Refill moved the unread bytes to the front
  }
}

}  // namespace zavoduzad
