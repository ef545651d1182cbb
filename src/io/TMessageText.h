#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace zavoduzad {

// Text that comes from outside (a line of a file, a patch name, a path, an
// argument) as it may stand in a message on a terminal or in R: at most
// kMaxShown bytes, cut where a UTF-8 character begins, with "..." after a cut,
// and every control byte, every byte that is no part of well-formed UTF-8
// (Latin-1 text, binary noise) and the non-characters U+FFFE and U+FFFF shown
// as '?', so that no escape sequence or line feed of the text reaches the
// terminal and every message is valid UTF-8, and valid XML text too.
class TMessageText {
 public:
  TMessageText() = delete;

  static constexpr std::size_t kMaxShown = 60;

  // The text as described above, without quotes: for arguments, which the
  // messages echo after a colon.
  static std::string Excerpt(std::string_view text);

  // The excerpt in double quotes: for lines, names and paths.
  static std::string Quote(std::string_view text);

  // The whole text, uncut, with the replacements of Excerpt: for a name that
  // a document shows, such as the file's name in the title of a picture.
  static std::string Legible(std::string_view text);
};

}  // namespace zavoduzad
