#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace zavoduzad {

// What the reader looks for in a line of an MP file: literals, and tokens
// cut at a set of delimiter characters (empty tokens never count).
class TLineText {
 public:
  TLineText() = delete;

  // Whether `literal` stands anywhere in `line`. A plain loop: most lines are
  // a few characters long, too short to gain from a library search.
  static bool Holds(std::string_view line, std::string_view literal) {
    if (line.size() < literal.size()) return false;
    const std::size_t last = line.size() - literal.size();
    for (std::size_t i = 0; i <= last; ++i) {
      if (line[i] == literal[0] && line.compare(i, literal.size(), literal) == 0) return true;
    }
    return false;
  }

  // The token of `text` that starts at or after `position` when the text is
  // cut at the characters of `delimiters`; moves `position` past it.
  static std::optional<std::string_view> NextToken(std::string_view text,
                                                   std::string_view delimiters,
                                                   std::size_t& position);

  // The n-th (0-based) token of `text` cut at the characters of `delimiters`.
  static std::optional<std::string_view> NthToken(std::string_view text,
                                                  std::string_view delimiters, std::size_t n);
};

}  // namespace zavoduzad
