#include "io/TLineText.h"

namespace zavoduzad {

namespace {

// A plain loop over the few delimiters: the library's find_first_of looks
// each character of the text up in the delimiters with a call of its own.
bool IsDelimiter(char c, std::string_view delimiters) {
  for (char delimiter : delimiters) {
    if (c == delimiter) return true;
  }
  return false;
}

}  // namespace

std::optional<std::string_view> TLineText::NextToken(std::string_view text,
                                                     std::string_view delimiters,
                                                     std::size_t& position) {
  std::size_t start = position;
  while (start < text.size() && IsDelimiter(text[start], delimiters)) ++start;
  if (start >= text.size()) {
    position = text.size();
    return std::nullopt;
  }
  std::size_t end = start + 1;
  while (end < text.size() && !IsDelimiter(text[end], delimiters)) ++end;
  position = end;
  return text.substr(start, end - start);
}

std::optional<std::string_view> TLineText::NthToken(std::string_view text,
                                                    std::string_view delimiters, std::size_t n) {
  std::size_t position = 0;
  std::optional<std::string_view> token = NextToken(text, delimiters, position);
  while (token && n-- > 0) token = NextToken(text, delimiters, position);
  return token;
}

}  // namespace zavoduzad
