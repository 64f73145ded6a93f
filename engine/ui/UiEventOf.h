#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/reflect/Variant.h"
#include "engine/ui/UiEventBase.h"

namespace engine {

// An event of a UI widget carrying a value (a slider's float, an option's int, a toggle's
// bool). Persistent listeners in EventDefined mode receive the value ("dynamic argument");
// the others their static argument. Then runtime listeners.
template <class T>
class UiEventOf final : public UiEventBase {
 public:
  using Token = typename Event<T>::Token;

  Token AddListener(std::function<void(T)> listener) { return runtime_.Add(std::move(listener)); }
  void RemoveListener(Token token) { runtime_.Remove(token); }
  void RemoveAllListeners() { runtime_.Clear(); }
  int RuntimeCount() const { return int(runtime_.Count()); }

  void Invoke(T value) {
    const Variant argument(value);
    InvokePersistent(&argument);
    runtime_.Raise(value);
  }

 private:
  Event<T> runtime_;
};

}  // namespace engine
