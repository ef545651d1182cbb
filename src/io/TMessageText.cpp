#include "io/TMessageText.h"

namespace zavoduzad {

namespace {

bool IsControlByte(unsigned char byte) { return byte < 0x20 || byte == 0x7f; }

bool InRange(std::string_view text, std::size_t at, unsigned char low, unsigned char high) {
  if (at >= text.size()) return false;
  const unsigned char byte = static_cast<unsigned char>(text[at]);
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 character at `at` (1 to 4 bytes), or 0
// where the bytes there are no UTF-8: a stray continuation byte, a byte that
// no character starts with, a character cut short, an overlong form or a
// surrogate.
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  const unsigned char lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return 1;
  auto continues = [&](std::size_t count, unsigned char secondLow, unsigned char secondHigh) {
    if (!InRange(text, at + 1, secondLow, secondHigh)) return std::size_t{0};
    for (std::size_t i = 2; i <= count; ++i) {
      if (!InRange(text, at + i, 0x80, 0xBF)) return std::size_t{0};
    }
    return count + 1;
  };
  if (lead >= 0xC2 && lead <= 0xDF) return continues(1, 0x80, 0xBF);
  if (lead == 0xE0) return continues(2, 0xA0, 0xBF);
  if (lead == 0xED) return continues(2, 0x80, 0x9F);
  if (lead >= 0xE1 && lead <= 0xEF) return continues(2, 0x80, 0xBF);
  if (lead == 0xF0) return continues(3, 0x90, 0xBF);
  if (lead >= 0xF1 && lead <= 0xF3) return continues(3, 0x80, 0xBF);
  if (lead == 0xF4) return continues(3, 0x80, 0x8F);
  return 0;
}

// Whether the character of `length` bytes at the start of `text` is shown
// as it is: not a control byte, and not U+FFFE or U+FFFF, which no XML text
// may hold.
bool IsShown(std::string_view text, std::size_t length) {
  if (length == 1) return !IsControlByte(static_cast<unsigned char>(text[0]));
  return length != 0 && text.substr(0, length) != "\xEF\xBF\xBE" &&
         text.substr(0, length) != "\xEF\xBF\xBF";
}

// At most `limit` bytes of the text as the class describes.
std::string Shown(std::string_view text, std::size_t limit) {
  std::string shown;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t length = CharacterLength(text, at);
    const std::size_t taken = length == 0 ? 1 : length;
    // A character that would pass the cut is left out whole.
    if (at + taken > limit) break;
    if (IsShown(text.substr(at), length)) {
      shown.append(text.substr(at, length));
    } else {
      shown += '?';
    }
    at += taken;
  }
  if (at < text.size()) shown += "...";
  return shown;
}

}  // namespace

std::string TMessageText::Excerpt(std::string_view text) { return Shown(text, kMaxShown); }

std::string TMessageText::Quote(std::string_view text) { return '"' + Excerpt(text) + '"'; }

std::string TMessageText::Legible(std::string_view text) {
  return Shown(text, std::string_view::npos);
}

}  // namespace zavoduzad
