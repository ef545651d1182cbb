#include "io/TLineReader.h"

#include <cstring>
#include <utility>

namespace zavoduzad {

TLineReader::TLineReader(TSource source, std::size_t chunkSize)
    : source_(std::move(source)), buffer_(chunkSize == 0 ? 1 : chunkSize) {}

// Moves the unread bytes to the front of the buffer (growing it when a single
// line fills it) and reads more after them. False once the source has ended.
bool TLineReader::Refill() {
  if (sourceEnded_) return false;
  if (begin_ > 0) {
    std::memmove(buffer_.data(), buffer_.data() + begin_, end_ - begin_);
    end_ -= begin_;
    begin_ = 0;
  }
  if (end_ == buffer_.size()) buffer_.resize(buffer_.size() * 2);
  const std::size_t got = source_(buffer_.data() + end_, buffer_.size() - end_);
  if (got == 0) {
    sourceEnded_ = true;
    return false;
  }
  end_ += got;
  return true;
}

TLineReader::TRead TLineReader::ReadLine(std::string_view& line) {
  std::size_t searched = begin_;
  for (;;) {
    const char* start = buffer_.data() + searched;
    const void* feed = std::memchr(start, '\n', end_ - searched);
    if (feed != nullptr) {
      const std::size_t feedAt =
          static_cast<std::size_t>(static_cast<const char*>(feed) - buffer_.data());
      std::size_t lineEnd = feedAt;
      if (lineEnd > begin_ && buffer_[lineEnd - 1] == '\r') --lineEnd;
      line = std::string_view(buffer_.data() + begin_, lineEnd - begin_);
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
      if (buffer_[lineEnd - 1] == '\r') --lineEnd;
      line = std::string_view(buffer_.data() + begin_, lineEnd - begin_);
      begin_ = end_;
      ++lineNumber_;
      return TRead::kLastLine;
    }
    searched = begin_ + unread;  // Refill moved the unread bytes to the front
  }
}

}  // namespace zavoduzad
