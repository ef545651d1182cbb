#pragma once

#include <functional>
#include <memory>

namespace zavoduzad {

// A thread that runs one piece of work beside the thread that starts it, and
// is joined when destroyed. Where the system lets a thread be placed (Linux
// with glibc), it begins on another processor than the starting thread's and
// may go anywhere its starter may once it runs, or once the starter waits for
// it: a new thread otherwise often waits on its starter's processor until the
// scheduler moves it, which on some virtual machines takes milliseconds, as
// long as a whole share of the work. The placement changes only when the
// work runs, never what it does. THelperThreadPosix.cpp holds the POSIX form
// (placed on Linux with glibc) and THelperThreadWindows.cpp the Windows one.
class THelperThread {
 public:
  // Starts `work`, which must not throw, on a new thread. Throws
  // std::system_error when the system has no thread to give.
  explicit THelperThread(std::function<void()> work);
  ~THelperThread();

  THelperThread(const THelperThread&) = delete;
  THelperThread& operator=(const THelperThread&) = delete;

 private:
  struct TState;  // what the thread reads, kept until it is joined
  std::unique_ptr<TState> state_;
};

}  // namespace zavoduzad
