// The Windows form of THelperThread: a plain std::thread, placed by the
// system's scheduler.
#include <thread>
#include <utility>

#include "platform/THelperThread.h"

namespace zavoduzad {

struct THelperThread::TState {
  std::thread Thread;
};

THelperThread::THelperThread(std::function<void()> work)
    : state_(std::make_unique<TState>(TState{std::thread(std::move(work))})) {}

THelperThread::~THelperThread() { state_->Thread.join(); }

}  // namespace zavoduzad
