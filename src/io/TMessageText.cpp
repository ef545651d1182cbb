#include "io/TMessageText.h"

namespace zavoduzad {

namespace {

bool IsContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

bool IsControlByte(char c) {
  const unsigned char byte = static_cast<unsigned char>(c);
  return byte < 0x20 || byte == 0x7f;
}

// How many bytes of `text` are shown: all, or the first kMaxShown moved back
// to the start of the character that would be split. Text that is no UTF-8
// (Latin-1, say) may have a run of bytes that look like continuations: the
// cut moves back over three of them at most, as no UTF-8 character is longer
// than four bytes.
std::size_t ShownLength(std::string_view text) {
  if (text.size() <= TMessageText::kMaxShown) return text.size();
  std::size_t cut = TMessageText::kMaxShown;
  for (int back = 0; back < 3 && cut > 0 && IsContinuationByte(text[cut]); ++back) --cut;
  return IsContinuationByte(text[cut]) ? TMessageText::kMaxShown : cut;
}

}  // namespace

std::string TMessageText::Excerpt(std::string_view text) {
  const std::size_t shown = ShownLength(text);
  std::string excerpt;
  excerpt.reserve(shown + 3);
  for (std::size_t i = 0; i < shown; ++i) excerpt += IsControlByte(text[i]) ? '?' : text[i];
  if (shown < text.size()) excerpt += "...";
  return excerpt;
}

std::string TMessageText::Quote(std::string_view text) { return '"' + Excerpt(text) + '"'; }

}  // namespace zavoduzad
