/*
 * Writes doubles as the shortest digits that read back as the same value, and 64-bit integers in
 * full, using locale-free std::to_chars, appending to the caller's string.
 */
#include "model/TShortestText.h"

#include <charconv>

namespace zavoduzad {

std::string TShortestText::Of(double value) {
  std::string text;
  Append(text, value);
  return text;
}

void TShortestText::Append(std::string& text, double value) {
  // 32 characters hold the longest shortest form, "-2.2250738585072014e-308".
  char digits[32];
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  // result.ptr marks the end of the written characters, with no terminating null.
  text.append(digits, result.ptr);
}

void TShortestText::AppendWhole(std::string& text, int64_t value) {
  char digits[24];
  // The longest int64_t, "-9223372036854775808", takes 20 of these 24 characters.
  const std::to_chars_result result = std::to_chars(digits, digits + sizeof digits, value);
  text.append(digits, result.ptr);
}

}  // namespace zavoduzad
