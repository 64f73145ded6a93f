#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/ui/UiEventBase.h"

namespace engine {

// An event of a UI widget without an argument: persistent listeners first (in list order),
// then runtime listeners added by code.
class UiEvent final : public UiEventBase {
 public:
  using Token = Event<>::Token;

  Token AddListener(std::function<void()> listener) { return runtime_.Add(std::move(listener)); }
  void RemoveListener(Token token) { runtime_.Remove(token); }
  // Runtime listeners only; persistent ones belong to the data.
  void RemoveAllListeners() { runtime_.Clear(); }
  int RuntimeCount() const { return int(runtime_.Count()); }

  void Invoke() {
    InvokePersistent(nullptr);
    runtime_.Raise();
  }

 private:
  Event<> runtime_;
};

}  // namespace engine
