#include <gtest/gtest.h>

#include <string>

#include "io/TMessageText.h"

namespace zavoduzad {
namespace {

TEST(TMessageTextTest, ShowsTextCutOnACharacterWithControlBytesAsQuestionMarks) {
  const std::string sixty(60, 'a');
  const std::string fiftyNine(59, 'a');
  struct Case {
    const char* what;
    std::string text;
    std::string excerpt;
  } cases[] = {
      {"plain", "B,1", "B,1"},
      {"empty", "", ""},
      {"control bytes", "A\x1b[2J\n\t\r\x7f", "A?[2J????"},
      {"UTF-8 kept", "Zürich 北京", "Zürich 北京"},
      {"60 bytes are shown whole", sixty, sixty},
      {"61 bytes are cut", sixty + "b", sixty + "..."},
      {"a two-byte character across the cut", fiftyNine + "é", fiftyNine + "..."},
      {"a two-byte character ending at the cut", fiftyNine.substr(1) + "é!",
       fiftyNine.substr(1) + "é..."},
      {"a four-byte character across the cut", std::string(58, 'a') + "\xF0\x9F\x90\xB8z",
       std::string(58, 'a') + "..."},
      {"a three-byte character across the cut", fiftyNine + "北", fiftyNine + "..."},
      // Bytes that are no UTF-8 show as '?', so that a message is valid text.
      {"Latin-1 bytes at the cut", std::string(50, 'a') + std::string(20, '\xA3'),
       std::string(50, 'a') + std::string(10, '?') + "..."},
      {"binary noise", "p\xff\xff ans\xfe", "p?? ans?"},
      {"a character cut short", "a\xE4\xB8", "a??"},
      {"an overlong form and a surrogate", "\xC0\xAF\xED\xA0\x80", "?????"},
      // The two non-characters that XML refuses, each one '?'; the one
      // below them stays.
      {"U+FFFE and U+FFFF", "a\xEF\xBF\xBE b\xEF\xBF\xBF \xEF\xBF\xBD", "a? b? \xEF\xBF\xBD"},
      {"a control byte after the cut is not shown", sixty + "\n", sixty + "..."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TMessageText::Excerpt(c.text), c.excerpt) << c.what;
    EXPECT_EQ(TMessageText::Quote(c.text), "\"" + c.excerpt + "\"") << c.what;
  }
}

// Legible makes the same replacements over the whole text, without a cut.
TEST(TMessageTextTest, LegibleTextIsWholeWithTheSameReplacements) {
  const std::string latin1 = std::string(70, 'a') + "donn\xe9" + "es\n\xEF\xBF\xBF.mp";
  EXPECT_EQ(TMessageText::Legible(latin1), std::string(70, 'a') + "donn?es??.mp");
  EXPECT_EQ(TMessageText::Legible("Zürich 北京"), "Zürich 北京");
  EXPECT_EQ(TMessageText::Legible(""), "");
}

}  // namespace
}  // namespace zavoduzad
