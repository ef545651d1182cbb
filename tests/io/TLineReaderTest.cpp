#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "io/TLineReader.h"
#include "model/TZavoduzadError.h"

namespace zavoduzad {
namespace {

using TRead = TLineReader::TRead;

// A source that hands out `text` at most `step` bytes a call, as a pipe
// does, and counts the calls made after it has reported the end.
struct TTextSource {
  std::string_view Text;
  std::size_t Step;
  std::size_t Offset = 0;
  int CallsAfterEnd = 0;

  TLineReader::TSource AsSource() {
    return [this](char* buffer, std::size_t size) {
      if (Offset == Text.size()) {
        ++CallsAfterEnd;
        return std::size_t{0};
      }
      const std::size_t count = std::min({size, Step, Text.size() - Offset});
      std::memcpy(buffer, Text.data() + Offset, count);
      Offset += count;
      return count;
    };
  }
};

// Every read up to the end, as "line|" for a line and "last:line|" for a
// last line without a line feed.
std::string ReadAll(TLineReader& reader) {
  std::string reads;
  std::string_view line;
  for (TRead read = reader.ReadLine(line); read != TRead::kEnd; read = reader.ReadLine(line)) {
    reads.append(read == TRead::kLastLine ? "last:" : "").append(line).append("|");
  }
  return reads;
}

// Lines come out the same however the bytes arrive: the buffer's edge and
// the source's pieces fall at every place of a line and of its line end.
TEST(TLineReaderTest, LinesAreTheSameAcrossBufferRefills) {
  struct Case {
    const char* what;
    std::string text;
    std::string reads;
  } cases[] = {
      {"empty source", "", ""},
      {"one line feed", "\n", "|"},
      {"a line end of CR LF alone", "\r\n", "|"},
      {"lines with LF and CR LF", "ab\ncd\r\nef\n", "ab|cd|ef|"},
      {"a last line without a line feed", "ab\ncd", "ab|last:cd|"},
      {"a last line ending in CR", "ab\ncd\r", "ab|last:cd|"},
      {"a CR inside a line stays", "a\rb\n\r\r\n", "a\rb|\r|"},
      {"empty lines", "\n\n\r\n\nx\n", "||||x|"},
      {"lines longer than the buffer", "abcdefghijklmnop\nq\nrstuvwxyz0123456789",
       "abcdefghijklmnop|q|last:rstuvwxyz0123456789|"},
      // Short lines end where a byte-by-byte look finds the line feed, longer
      // ones where memchr does: lines and line ends about that length.
      {"lines either side of sixteen bytes",
       "123456789012345\n1234567890123456\n12345678901234\r\n123456789012345\r\n"
       "12345678901234567890123456789012345\nabcdefghijklmnopq",
       "123456789012345|1234567890123456|12345678901234|123456789012345|"
       "12345678901234567890123456789012345|last:abcdefghijklmnopq|"},
  };
  // Buffers of 1 to 5 bytes and pieces of 1 to 4 put a chunk's edge between
  // CR and LF, just before and after a line feed, and inside every line.
  for (const Case& c : cases) {
    for (std::size_t chunk = 1; chunk <= 5; ++chunk) {
      for (std::size_t step = 1; step <= 4; ++step) {
        TTextSource source{c.text, step};
        TLineReader reader(source.AsSource(), chunk);
        EXPECT_EQ(ReadAll(reader), c.reads) << c.what << ", chunk " << chunk << ", step " << step;
      }
    }
    TTextSource whole{c.text, c.text.size() + 1};
    TLineReader reader(whole.AsSource());
    EXPECT_EQ(ReadAll(reader), c.reads) << c.what << ", in one piece";
  }
}

TEST(TLineReaderTest, CountsLinesAndStaysAtTheEnd) {
  TTextSource source{"a\nb\r\nc", 2};
  TLineReader reader(source.AsSource(), 3);
  std::string_view line;
  EXPECT_EQ(reader.LineNumber(), 0);
  EXPECT_EQ(reader.ReadLine(line), TRead::kLine);
  EXPECT_EQ(reader.LineNumber(), 1);
  EXPECT_EQ(reader.ReadLine(line), TRead::kLine);
  EXPECT_EQ(reader.ReadLine(line), TRead::kLastLine);
  EXPECT_EQ(line, "c");
  EXPECT_EQ(reader.LineNumber(), 3);
  for (int again = 0; again < 3; ++again) {
    EXPECT_EQ(reader.ReadLine(line), TRead::kEnd);
    EXPECT_EQ(line, "");
    EXPECT_EQ(reader.LineNumber(), 3);
  }
  // A terminal's standard input would wait for more after its end.
  EXPECT_EQ(source.CallsAfterEnd, 1);
}

std::string ErrorOf(TLineReader& reader) {
  try {
    ReadAll(reader);
  } catch (const TZavoduzadError& error) {
    return error.what();
  }
  return "(no failure)";
}

// A line may be as long as the bound, its line end not counted; one byte
// more fails with the number of the line, wherever the buffer's edges fall.
TEST(TLineReaderTest, LinesBeyondTheBoundFailWithTheirNumber) {
  const std::string tooLong = ": the line is longer than 6 bytes, too long for an MP file";
  struct Case {
    const char* what;
    std::string text;
    std::string result;
  } cases[] = {
      {"lines at the bound", "abcdef\nabcdef\r\nabcdef", "abcdef|abcdef|last:abcdef|"},
      {"first line one byte over", "abcdefg\n", "Line 1" + tooLong},
      {"third line far over", "a\nb\n" + std::string(100, 'x') + "\nc\n", "Line 3" + tooLong},
      {"last line over, without a line feed", "a\nabcdefg", "Line 2" + tooLong},
      {"a CR that is not part of the line end", "abcdef\rx\n", "Line 1" + tooLong},
  };
  for (const Case& c : cases) {
    for (std::size_t chunk : {1, 4, 7, 8, 64}) {
      TTextSource source{c.text, 3};
      TLineReader reader(source.AsSource(), chunk, 6);
      std::string result = ErrorOf(reader);
      if (result == "(no failure)") {
        TTextSource again{c.text, 3};
        TLineReader rereader(again.AsSource(), chunk, 6);
        result = ReadAll(rereader);
      }
      EXPECT_EQ(result, c.result) << c.what << ", chunk " << chunk;
    }
  }
}

// A source that never ends and holds no line feed (a device such as
// /dev/zero) fails once the buffer holds the bound, instead of growing on.
TEST(TLineReaderTest, EndlessSourceWithoutLineFeedsFails) {
  std::size_t handedOut = 0;
  TLineReader reader(
      [&](char* buffer, std::size_t size) {
        std::memset(buffer, 0, size);
        handedOut += size;
        return size;
      },
      16, 1000);
  EXPECT_EQ(ErrorOf(reader), "Line 1: the line is longer than 1000 bytes, too long for an MP file");
  EXPECT_LE(handedOut, 1002u);  // the bound and room for a CR LF
}

}  // namespace
}  // namespace zavoduzad
