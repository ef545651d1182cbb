#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string_view>
#include <vector>

namespace zavoduzad {

// Cuts a byte source into lines through one buffer, without a copy or an
// allocation per line. A line ends at a line feed; a carriage return just
// before it belongs to the line end too.
//
// The buffer holds one chunk and grows only for a line longer than that,
// up to a bound: a line longer than the bound fails with its line number,
// so that a source without line feeds (a device, binary data, a file of one
// huge line) cannot take memory without end.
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

  // Large enough that a read costs little against the lines it brings, and
  // small enough to stay in the processor's cache while they are parsed.
  static constexpr std::size_t kChunkSize = std::size_t{256} << 10;

  // The longest line read (its line end not counted): 16 MiB. A patch line
  // or a value line of an MP file is a few hundred bytes at most.
  static constexpr std::size_t kMaxLineLength = std::size_t{16} << 20;

  explicit TLineReader(TSource source, std::size_t chunkSize = kChunkSize,
                       std::size_t maxLineLength = kMaxLineLength);

  // Reads the next line into `line`, which stays valid until the next call.
  // Fails with "Line N: the line is longer than ..." for a line beyond the
  // bound. The common case, a whole line already in the buffer, is inline.
  TRead ReadLine(std::string_view& line) {
    const char* const start = buffer_.data() + begin_;
    const void* feed = FindLineFeed(start, end_ - begin_);
    if (feed == nullptr) return ReadLineAcrossRefill(line);
    std::size_t length = static_cast<std::size_t>(static_cast<const char*>(feed) - start);
    if (length > 0 && start[length - 1] == '\r') --length;
    if (length > maxLineLength_) FailTooLong();
    line = std::string_view(start, length);
    lineOffset_ = bufferOffset_ + begin_;
    begin_ = static_cast<std::size_t>(static_cast<const char*>(feed) - buffer_.data()) + 1;
    ++lineNumber_;
    return TRead::kLine;
  }

  // The 1-based number of the line last read.
  int64_t LineNumber() const { return lineNumber_; }

  // Where the line last read begins: the number of bytes the source gave
  // before it.
  uint64_t LineOffset() const { return lineOffset_; }

 private:
  // The first line feed of [text, text + size), or null. Most lines of an
  // MP file (its value lines) are a few bytes long: a plain loop finds their
  // end sooner than the call to memchr that longer lines take.
  static const void* FindLineFeed(const char* text, std::size_t size) {
    const std::size_t shortLine = size < 16 ? size : 16;
    for (std::size_t i = 0; i < shortLine; ++i) {
      if (text[i] == '\n') return text + i;
    }
    return size > shortLine ? std::memchr(text + shortLine, '\n', size - shortLine) : nullptr;
  }

  bool Refill();
  TRead ReadLineAcrossRefill(std::string_view& line);
  [[noreturn]] void FailTooLong() const;

  TSource source_;
  std::size_t maxLineLength_;
  std::vector<char> buffer_;   // what was read from the source
  std::size_t begin_ = 0;      // first byte not yet handed out
  std::size_t end_ = 0;        // one past the last byte read from the source
  uint64_t bufferOffset_ = 0;  // bytes of the source before buffer_[0]
  uint64_t lineOffset_ = 0;
  bool sourceEnded_ = false;
  int64_t lineNumber_ = 0;
};

}  // namespace zavoduzad
