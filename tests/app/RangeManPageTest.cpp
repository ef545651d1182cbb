// The manual page of Zavoduzad-range is written by hand, in more words than
// --help has room for; these tests keep its synopsis and its list of options
// to the command's table of options, so that an option added, renamed or
// dropped there fails here until the page says so too.
#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/TRangeOptions.h"

namespace {

using zavoduzad::TRangeOptions;

std::vector<std::string> PageLines() {
  std::ifstream file(ZAVODUZAD_RANGE_MAN_PAGE);
  EXPECT_TRUE(file) << ZAVODUZAD_RANGE_MAN_PAGE;
  std::vector<std::string> lines;
  for (std::string line; std::getline(file, line);) lines.push_back(line);
  return lines;
}

// The words of a request line, as roff splits them: at blanks, except
// within double quotes.
std::vector<std::string> RequestWords(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool inWord = false;
  for (const char c : text) {
    if (c == '"') {
      quoted = !quoted;
      inWord = true;
    } else if (c == ' ' && !quoted) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  return words;
}

// The text of one line of the page as a reader sees it, fonts aside: the
// font requests that alternate (.BI, .RB, ...) join their words, .B and .I
// put blanks between them, and the escapes \- and \f. become "-" and
// nothing.
std::string PlainText(const std::string& line) {
  std::string text;
  if (line.rfind('.', 0) != 0) {
    text = line;
  } else {
    const std::size_t blank = line.find(' ');
    const std::string request = line.substr(1, blank == std::string::npos ? blank : blank - 1);
    const std::vector<std::string> words =
        RequestWords(blank == std::string::npos ? "" : line.substr(blank + 1));
    const bool alternating = request.size() == 2;
    for (std::size_t i = 0; i < words.size(); ++i) {
      if (i > 0 && !alternating) text += ' ';
      text += words[i];
    }
  }
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == '-') {
      plain += '-';
      ++i;
    } else if (text[i] == '\\' && i + 2 < text.size() && text[i + 1] == 'f') {
      i += 2;
    } else {
      plain += text[i];
    }
  }
  return plain;
}

// The lines of the section `name`, up to the next .SH.
std::vector<std::string> Section(const std::vector<std::string>& page, const std::string& name) {
  std::vector<std::string> lines;
  bool inside = false;
  for (const std::string& line : page) {
    if (line.rfind(".SH ", 0) == 0) {
      inside = line == ".SH " + name;
    } else if (inside) {
      lines.push_back(line);
    }
  }
  EXPECT_FALSE(lines.empty()) << "no section " << name;
  return lines;
}

// The synopsis is the usage line, but for the note on standard input, which
// the page gives in its description.
TEST(RangeManPageTest, SynopsisIsTheUsageLine) {
  std::string synopsis;
  for (const std::string& line : Section(PageLines(), "SYNOPSIS")) {
    if (!synopsis.empty()) synopsis += ' ';
    synopsis += PlainText(line);
  }
  std::string usage = TRangeOptions::Usage();
  const std::string note = " (- for standard input)";
  usage.erase(usage.find(note), note.size());
  EXPECT_EQ(synopsis, usage);
}

// Each tagged paragraph of OPTIONS is headed as the option's line of --help
// begins: "--edge SHARE,AXIS,END", "--help, -h".
TEST(RangeManPageTest, OptionsAreTheOptionsOfHelpInTheirOrder) {
  std::vector<std::string> headings;
  const std::vector<std::string> options = Section(PageLines(), "OPTIONS");
  for (std::size_t i = 0; i + 1 < options.size(); ++i) {
    if (options[i] == ".TP") headings.push_back(PlainText(options[i + 1]));
  }
  std::vector<std::string> labels;
  std::istringstream help(TRangeOptions::HelpText());
  for (std::string line; std::getline(help, line);) {
    if (line.rfind("  --", 0) == 0) labels.push_back(line.substr(2, line.find("  ", 2) - 2));
  }
  EXPECT_EQ(labels.size(), TRangeOptions::Options().size());
  EXPECT_EQ(headings, labels);
}

}  // namespace
