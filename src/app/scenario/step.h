#pragma once

#include <exception>
#include <utility>

#include "engine/coroutine.h"
#include "engine/routine.h"

namespace scenario {

// A script's work that may span frames: a coroutine that ends with a bool
// (false: the script must stop). It is suspended while the host runs the
// game's next frame, so a host that cannot block (a browser page) plays
// scripts as well as a loop does.
class [[nodiscard]] Step {
 public:
  struct promise_type {
    bool value = false;
    engine::coro::coroutine_handle<> continuation;
    std::exception_ptr error;

    Step get_return_object() {
      return Step(engine::coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    engine::coro::suspend_always initial_suspend() noexcept { return {}; }
    engine::ContinueAwaiting final_suspend() noexcept { return {}; }
    void return_value(bool v) { value = v; }
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = engine::coro::coroutine_handle<promise_type>;

  Step(Step&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Step& operator=(Step&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Step(const Step&) = delete;
  Step& operator=(const Step&) = delete;
  ~Step() { reset(); }

  bool await_ready() const noexcept { return handle_.done(); }
  void await_suspend(engine::coro::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    engine::resumeNext(handle_);
  }
  bool await_resume() const {
    if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
    return handle_.promise().value;
  }

  // For the outermost step, which the runner starts and reads itself.
  Handle handle() const { return handle_; }

 private:
  explicit Step(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

}  // namespace scenario
