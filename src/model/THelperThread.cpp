#include "model/THelperThread.h"

#include <cstdlib>  // defines __GLIBC__ where the C library is the GNU one
#include <system_error>
#include <utility>

#if defined(__linux__) && defined(__GLIBC__)
#include <pthread.h>
#include <sched.h>
#define ZAVODUZAD_PLACED_THREADS 1
#else
#include <thread>
#endif

namespace zavoduzad {

#ifdef ZAVODUZAD_PLACED_THREADS

namespace {

// What a new thread needs: its work, and the processors it may move to once
// it runs (those of its starter), when it was started on fewer.
struct TStart {
  std::function<void()> Work;
  cpu_set_t Allowed;
  bool FreeOnceRunning = false;
};

void* RunStart(void* argument) {
  const std::unique_ptr<TStart> start(static_cast<TStart*>(argument));
  if (start->FreeOnceRunning) ::sched_setaffinity(0, sizeof(start->Allowed), &start->Allowed);
  start->Work();
  return nullptr;
}

}  // namespace

struct THelperThread::TState {
  pthread_t Thread;
  cpu_set_t Allowed;
  bool Placed = false;
};

THelperThread::THelperThread(std::function<void()> work) : state_(std::make_unique<TState>()) {
  auto start = std::make_unique<TStart>();
  start->Work = std::move(work);
  pthread_attr_t attributes;
  if (const int error = ::pthread_attr_init(&attributes); error != 0) {
    throw std::system_error(error, std::generic_category(), "no thread");
  }
  // The starter's processors without its own, when that leaves any; a failure
  // here only leaves the placement to the scheduler.
  if (::sched_getaffinity(0, sizeof(start->Allowed), &start->Allowed) == 0) {
    cpu_set_t elsewhere = start->Allowed;
    const int current = ::sched_getcpu();
    if (current >= 0 && current < CPU_SETSIZE && CPU_ISSET(current, &elsewhere)) {
      CPU_CLR(current, &elsewhere);
      start->FreeOnceRunning =
          CPU_COUNT(&elsewhere) > 0 &&
          ::pthread_attr_setaffinity_np(&attributes, sizeof(elsewhere), &elsewhere) == 0;
    }
  }
  // Kept before the start: from then on the thread owns `start` and may have
  // freed it.
  state_->Allowed = start->Allowed;
  state_->Placed = start->FreeOnceRunning;
  const int error = ::pthread_create(&state_->Thread, &attributes, RunStart, start.get());
  ::pthread_attr_destroy(&attributes);
  if (error != 0) throw std::system_error(error, std::generic_category(), "no thread");
  start.release();  // RunStart owns it now
}

THelperThread::~THelperThread() {
  // A thread that has not begun yet, its processors busy with other work, may
  // now begin on the starter's, which is about to wait for it. Once running,
  // it has set the same processors itself.
  if (state_->Placed) {
    ::pthread_setaffinity_np(state_->Thread, sizeof(state_->Allowed), &state_->Allowed);
  }
  ::pthread_join(state_->Thread, nullptr);
}

#else

struct THelperThread::TState {
  std::thread Thread;
};

THelperThread::THelperThread(std::function<void()> work)
    : state_(std::make_unique<TState>(TState{std::thread(std::move(work))})) {}

THelperThread::~THelperThread() { state_->Thread.join(); }

#endif

}  // namespace zavoduzad
