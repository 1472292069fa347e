#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

#include "engine/coroutine.h"

namespace engine {

// Recycles coroutine frames so that starting a timed sequence in a steady
// game does not go to the general heap each time.
class FramePool {
 public:
  static void* allocate(std::size_t size);
  static void release(void* p, std::size_t size) noexcept;
};

// Resumes h, then whatever the routines it ran asked to run next, until
// one of them waits or the chain ends. Every resumption goes through here.
void resumeChain(coro::coroutine_handle<> h);
// From inside a suspension: the routine to run once the current one is off the stack.
void resumeNext(coro::coroutine_handle<> h) noexcept;

// The final suspension of a coroutine that may be awaited by another (the
// promise's `continuation`): the awaiting one goes on through the
// trampoline, not by being resumed from here, so no stack grows with nesting
// and no toolchain needs tail calls for it.
struct ContinueAwaiting {
  bool await_ready() noexcept { return false; }
  template <class Promise>
  void await_suspend(coro::coroutine_handle<Promise> h) noexcept {
    if (auto c = h.promise().continuation) resumeNext(c);
  }
  void await_resume() noexcept {}
};

// A timed sequence: a coroutine of steps separated by waits in scaled game time
// or by single frames. Started through a behaviour, resumed by the scheduler.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    coro::coroutine_handle<> continuation;  // the routine awaiting this one, if any
    std::exception_ptr error;

    static void* operator new(std::size_t size) { return FramePool::allocate(size); }
    static void operator delete(void* p, std::size_t size) noexcept { FramePool::release(p, size); }

    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    ContinueAwaiting final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() { reset(); }

  // Awaiting a routine runs it in place; its errors surface in the awaiter.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  void await_suspend(coro::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    resumeNext(handle_);
  }
  void await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

// `co_await wait(1.5)`: resume once that much scaled game time has passed.
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
inline WaitSeconds wait(double seconds) {
  return {seconds};
}

// `co_await nextFrame()`: resume in the next frame, whatever the time scale.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(coro::coroutine_handle<> h) const;
  void await_resume() const noexcept {}
};
inline NextFrame nextFrame() {
  return {};
}

}  // namespace engine
