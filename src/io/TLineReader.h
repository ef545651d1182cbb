#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace zavoduzad {

// Cuts a byte source into lines through one large buffer, or a text held in
// memory, without a copy or an allocation per line. A line ends at a line feed; a carriage return
// just before it belongs to the line end too.
class TLineReader {
 public:
  // Reads up to `size` bytes into `buffer` and returns how many it read; 0
  // means the end of the source. Read errors are thrown by the source.
  using TSource = std::function<std::size_t(char* buffer, std::size_t size)>;

  enum class TRead {
    kLine,      // a line ended by a line feed
    kLastLine,  // the source ended after some text without a line feed
    kEnd,       // the source ended; no text was left
  };

  explicit TLineReader(TSource source, std::size_t chunkSize = std::size_t{1} << 20);

  // Reads the lines of `text`, which must outlive the reader (a mapped file,
  // say): no copy at all.
  explicit TLineReader(std::string_view text);

  // Reads the next line into `line`, which stays valid until the next call.
  // The common case, a whole line already in the buffer, is inline.
  TRead ReadLine(std::string_view& line) {
    const char* const start = data_ + begin_;
    const void* feed = std::memchr(start, '\n', end_ - begin_);
    if (feed == nullptr) return ReadLineAcrossRefill(line);
    const std::size_t length = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
    line = std::string_view(start, length > 0 && start[length - 1] == '\r' ? length - 1 : length);
    begin_ += length + 1;
    ++lineNumber_;
    return TRead::kLine;
  }

  // The 1-based number of the line last read.
  int64_t LineNumber() const { return lineNumber_; }

 private:
  bool Refill();
  TRead ReadLineAcrossRefill(std::string_view& line);

  TSource source_;            // empty when reading a text held elsewhere
  std::vector<char> buffer_;  // what was read from the source
  const char* data_;          // the bytes in hand: buffer_'s, or the text's
  std::size_t begin_ = 0;     // first byte not yet handed out
  std::size_t end_ = 0;       // one past the last byte read from the source
  bool sourceEnded_ = false;
  int64_t lineNumber_ = 0;
};

}  // namespace zavoduzad
