// Runs a built program the way a user does and hands back its exit status and
// both of its streams; shared by the end-to-end tests. On POSIX systems the
// program runs through the shell, on Windows through CreateProcessW with the
// arguments quoted as the C runtime splits them. Either way the streams are
// kept, byte for byte, in files of the test's own.
#pragma once

#include <gtest/gtest.h>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace zavoduzad_test {

struct RunResult {
  int status;  // the exit status; -1 when the program did not exit by itself (a signal, say)
  std::string out;
  std::string err;
};

// How a program is run: where its standard input comes from, and in which
// working folder.
struct RunOptions {
  enum class Input {
    kEmpty,       // no bytes at all
    kRedirected,  // the file `inputFile` itself, as `program <file` gives it
    kPiped,       // the bytes of `inputFile` through a pipe, as `cat file | program` gives them
  };
  Input input = Input::kEmpty;
  std::filesystem::path inputFile;
  std::filesystem::path folder;  // the test program's own working folder when empty
};

// Environment variables set for a program alone (name, value), beside those
// of the test.
using Environment = std::vector<std::pair<std::string, std::string>>;

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// A path as UTF-8 text, the form in which the programs take and print it.
inline std::string Utf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

#ifdef _WIN32

inline std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int size =
      ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring wide(static_cast<std::size_t>(size), L'\0');
  ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
  return wide;
}

// One word of a command line, quoted so that the C runtime's split gives it
// back unchanged: backslashes count only before a quote.
inline std::wstring CommandLineQuote(const std::wstring& word) {
  if (!word.empty() && word.find_first_of(L" \t\n\v\"") == std::wstring::npos) return word;
  std::wstring quoted = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : word) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    // Backslashes before a quote are doubled, and the quote escaped.
    quoted.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
    quoted += c;
    backslashes = 0;
  }
  quoted.append(2 * backslashes, L'\\');  // the closing quote follows them
  return quoted + L"\"";
}

// Closes a handle when it goes out of scope, or before.
class Handle {
 public:
  explicit Handle(HANDLE handle) : handle_(handle) {}
  Handle(const Handle&) = delete;
  Handle& operator=(const Handle&) = delete;
  ~Handle() { Close(); }
  HANDLE Get() const { return handle_; }
  void Close() {
    if (handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr) ::CloseHandle(handle_);
    handle_ = INVALID_HANDLE_VALUE;
  }

 private:
  HANDLE handle_;
};

inline unsigned long ProcessId() { return ::GetCurrentProcessId(); }

// Sets environment variables of the test process, which a program started
// meanwhile inherits, and puts back their earlier values (or their absence)
// when it goes out of scope.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(const Environment& variables) {
    for (const auto& [name, value] : variables) {
      const std::wstring wideName = Wide(name);
      const DWORD size = ::GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
      std::wstring earlier(size, L'\0');
      const bool wasSet =
          size > 0 && ::GetEnvironmentVariableW(wideName.c_str(), earlier.data(), size) < size;
      if (wasSet) earlier.resize(earlier.size() - 1);  // the terminating zero
      earlier_.push_back({wideName, wasSet, earlier});
      ::SetEnvironmentVariableW(wideName.c_str(), Wide(value).c_str());
    }
  }
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;
  ~ScopedEnvironment() {
    for (const Earlier& variable : earlier_) {
      ::SetEnvironmentVariableW(variable.Name.c_str(),
                                variable.WasSet ? variable.Value.c_str() : nullptr);
    }
  }

 private:
  struct Earlier {
    std::wstring Name;
    bool WasSet;
    std::wstring Value;
  };
  std::vector<Earlier> earlier_;
};

// Writes the bytes of `file` into a pipe.
inline void FeedPipe(const std::filesystem::path& file, HANDLE pipe) {
  const std::string bytes = ReadFile(file);
  std::size_t written = 0;
  while (written < bytes.size()) {
    DWORD got = 0;
    if (!::WriteFile(pipe, bytes.data() + written, static_cast<DWORD>(bytes.size() - written), &got,
                     nullptr)) {
      return;  // the program has stopped reading
    }
    written += got;
  }
}

inline HANDLE OpenInherited(const std::wstring& path, DWORD access, DWORD creation) {
  SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
  return ::CreateFileW(path.c_str(), access, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited,
                       creation, FILE_ATTRIBUTE_NORMAL, nullptr);
}

// Runs `binary` with `arguments` (UTF-8) and `environment`, its streams
// going to `out` and `err`.
inline int RunProgram(const std::string& binary, const std::vector<std::string>& arguments,
                      const RunOptions& options, const Environment& environment,
                      const std::filesystem::path& out, const std::filesystem::path& err) {
  std::wstring command = CommandLineQuote(Wide(binary));
  for (const std::string& argument : arguments) {
    command.append(L" ").append(CommandLineQuote(Wide(argument)));
  }
  HANDLE pipeReader = INVALID_HANDLE_VALUE;
  HANDLE pipeWriter = INVALID_HANDLE_VALUE;
  if (options.input == RunOptions::Input::kPiped) {
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    ::CreatePipe(&pipeReader, &pipeWriter, &inherited, 0);
    ::SetHandleInformation(pipeWriter, HANDLE_FLAG_INHERIT, 0);  // the program's end alone
  }
  Handle feed(pipeWriter);
  Handle input(options.input == RunOptions::Input::kPiped ? pipeReader
               : options.input == RunOptions::Input::kRedirected
                   ? OpenInherited(options.inputFile.wstring(), GENERIC_READ, OPEN_EXISTING)
                   : OpenInherited(L"NUL", GENERIC_READ, OPEN_EXISTING));
  Handle output(OpenInherited(out.wstring(), GENERIC_WRITE, CREATE_ALWAYS));
  Handle error(OpenInherited(err.wstring(), GENERIC_WRITE, CREATE_ALWAYS));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = input.Get();
  startup.hStdOutput = output.Get();
  startup.hStdError = error.Get();
  PROCESS_INFORMATION process{};
  const ScopedEnvironment variables(environment);
  if (!::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        options.folder.empty() ? nullptr : options.folder.c_str(), &startup,
                        &process)) {
    ADD_FAILURE() << "cannot start " << binary << ": error " << ::GetLastError();
    return -1;
  }
  const Handle child(process.hProcess);
  const Handle thread(process.hThread);
  // The program holds its own copies now; with the test's copy of the pipe's
  // reading end closed, a write fails once the program stops reading.
  input.Close();
  output.Close();
  error.Close();
  if (options.input == RunOptions::Input::kPiped) FeedPipe(options.inputFile, feed.Get());
  feed.Close();  // the end of the input
  ::WaitForSingleObject(child.Get(), INFINITE);
  DWORD status = 0;
  ::GetExitCodeProcess(child.Get(), &status);
  return static_cast<int>(status);
}

#else

inline std::string ShellQuote(const std::string& word) {
  std::string quoted = "'";
  for (char c : word) quoted += (c == '\'') ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

inline unsigned long ProcessId() { return static_cast<unsigned long>(::getpid()); }

// The exit status of a shell command line; -1 when it did not exit by itself.
inline int RunShell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Runs `binary` with `arguments` and `environment`, its streams going to
// `out` and `err`.
inline int RunProgram(const std::string& binary, const std::vector<std::string>& arguments,
                      const RunOptions& options, const Environment& environment,
                      const std::filesystem::path& out, const std::filesystem::path& err) {
  std::string command;
  if (!options.folder.empty())
    command.append("cd ").append(ShellQuote(options.folder)).append(" && ");
  if (options.input == RunOptions::Input::kPiped) {
    command.append("cat ").append(ShellQuote(options.inputFile)).append(" | ");
  }
  for (const auto& [name, value] : environment) {
    command.append(name).append("=").append(ShellQuote(value)).append(" ");
  }
  command.append(ShellQuote(binary));
  for (const std::string& argument : arguments) command.append(" ").append(ShellQuote(argument));
  command.append(" >").append(ShellQuote(out)).append(" 2>").append(ShellQuote(err));
  if (options.input == RunOptions::Input::kRedirected) {
    command.append(" <").append(ShellQuote(options.inputFile));
  } else if (options.input == RunOptions::Input::kEmpty) {
    command.append(" </dev/null");
  }
  return RunShell(command);
}

#endif

// A test with a scratch folder of its own, removed afterwards, where the
// streams of the programs it runs are kept.
class BinaryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("zavoduzad-cli-" + std::to_string(ProcessId()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Runs `binary` with `arguments`, by default with an empty standard input
  // and the test's environment.
  RunResult Run(const std::string& binary, const std::vector<std::string>& arguments,
                const RunOptions& options = {}, const Environment& environment = {}) {
    const std::filesystem::path out = dir_ / "stdout";
    const std::filesystem::path err = dir_ / "stderr";
    const int status = RunProgram(binary, arguments, options, environment, out, err);
    return {status, ReadFile(out), ReadFile(err)};
  }

  std::filesystem::path dir_;
};

}  // namespace zavoduzad_test
