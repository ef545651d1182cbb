#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace zavoduzad {

// Names numbered from 0 in the order in which they are added, kept one after
// another in one text. A file can name millions of patches: a std::string of
// its own takes 32 bytes for each of them, and a heap block besides for a
// name longer than 15 bytes, where here a name takes its bytes and the 8 of
// where it ends.
class TNameList {
 public:
  TNameList() = default;
  explicit TNameList(const std::vector<std::string>& names) {
    for (const std::string& name : names) Add(name);
  }

  // Adds `name`; gives its number, the Size() before.
  std::size_t Add(std::string_view name) {
    text_.append(name);
    ends_.push_back(text_.size());
    return ends_.size() - 1;
  }

  std::size_t Size() const { return ends_.size(); }

  // Name number `index`; valid until the next Add.
  std::string_view operator[](std::size_t index) const {
    const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(begin, ends_[index] - begin);
  }

 private:
  std::string text_;               // every name, one after another
  std::vector<std::size_t> ends_;  // by number: where its name ends in text_
};

}  // namespace zavoduzad
