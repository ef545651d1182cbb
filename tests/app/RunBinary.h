// Runs a built program the way a user does, through the shell, and hands back
// its exit status and both of its streams; shared by the end-to-end tests.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace zavoduzad_test {

struct RunResult {
  int status;  // the exit status; -1 when the program did not exit by itself (a signal, say)
  std::string out;
  std::string err;
};

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

inline std::string ShellQuote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// A test with a scratch folder of its own, removed afterwards, where the
// streams of the programs it runs are kept.
class BinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zavoduzad-cli-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs `binary` with `arguments`, standard input from /dev/null.
  RunResult Run(const std::string& binary, const std::vector<std::string>& arguments) {
    std::string command = ShellQuote(binary);
    for (const std::string& argument : arguments) command.append(" ").append(ShellQuote(argument));
    const std::filesystem::path out = dir_ / "stdout";
    const std::filesystem::path err = dir_ / "stderr";
    command.append(" >").append(ShellQuote(out)).append(" 2>").append(ShellQuote(err));
    command.append(" </dev/null");
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ReadFile(out), ReadFile(err)};
  }

  std::filesystem::path dir_;
};

}  // namespace zavoduzad_test
