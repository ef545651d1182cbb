// The POSIX form of THelperThread: on Linux with glibc a pthread placed by
// its processors, elsewhere a plain std::thread.
#include <cstdlib>  // defines __GLIBC__ where the C library is the GNU one
#include <system_error>
#include <utility>

#include "platform/THelperThread.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <pthread.h>
#include <sched.h>
#define ZAVODUZAD_PLACED_THREADS 1
#else
#include <thread>
#endif

namespace zavoduzad {

#ifdef ZAVODUZAD_PLACED_THREADS

// Set before the thread starts and only read after: the thread runs `Work`
// and, when it was started on fewer processors than its starter's, takes
// `Allowed` back; the destructor, which outlives the thread, does the same
// for a thread not begun yet.
struct THelperThread::TState {
  std::function<void()> Work;
  pthread_t Thread;
  cpu_set_t Allowed;
  bool Placed = false;

  // The thread's start: `state` is the TState.
  static void* Run(void* state) {
    const auto* self = static_cast<const TState*>(state);
    if (self->Placed) ::sched_setaffinity(0, sizeof(self->Allowed), &self->Allowed);
    self->Work();
    return nullptr;
  }
};

THelperThread::THelperThread(std::function<void()> work) : state_(std::make_unique<TState>()) {
  state_->Work = std::move(work);
  pthread_attr_t attributes;
  if (const int error = ::pthread_attr_init(&attributes); error != 0) {
    throw std::system_error(error, std::generic_category(), "no thread");
  }
  // The starter's processors without its own, when that leaves any; a failure
  // here only leaves the placement to the scheduler.
  if (::sched_getaffinity(0, sizeof(state_->Allowed), &state_->Allowed) == 0) {
    cpu_set_t elsewhere = state_->Allowed;
    const int current = ::sched_getcpu();
    if (current >= 0 && current < CPU_SETSIZE && CPU_ISSET(current, &elsewhere)) {
      CPU_CLR(current, &elsewhere);
      state_->Placed =
          CPU_COUNT(&elsewhere) > 0 &&
          ::pthread_attr_setaffinity_np(&attributes, sizeof(elsewhere), &elsewhere) == 0;
    }
  }
  const int error = ::pthread_create(&state_->Thread, &attributes, TState::Run, state_.get());
  ::pthread_attr_destroy(&attributes);
  if (error != 0) throw std::system_error(error, std::generic_category(), "no thread");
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
