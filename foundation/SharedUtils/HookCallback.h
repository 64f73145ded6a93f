#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tolvane::SharedUtils {

// A parameterless callback that knows what it is bound to, so that a freshly built callback
// for the same object and member function compares equal to an earlier one (unsubscribing
// needs that). When the target is an engine object, a call after its destruction is skipped.
class HookCallback {
 public:
  HookCallback() = default;

  template <class C>
  HookCallback(C* target, void (C::*method)())
      : call_([target, method] { (target->*method)(); }), target_(target), type_(&typeid(C)) {
    static_assert(sizeof(method) <= sizeof(key_), "member function pointers fit the key");
    std::memcpy(key_.data(), &method, sizeof(method));
    if constexpr (std::is_base_of_v<engine::Object, C>) alive_ = engine::Ref<engine::Object>(target);
  }

  HookCallback(void (*function)()) : call_(function), type_(&typeid(void (*)())) {  // NOLINT: plain functions convert
    std::memcpy(key_.data(), &function, sizeof(function));
  }

  // False when the callback is empty or its engine object is gone.
  bool CanCall() const noexcept;
  void operator()() const {
    if (CanCall()) call_();
  }

  bool operator==(const HookCallback& other) const noexcept {
    return target_ == other.target_ && type_ == other.type_ && key_ == other.key_;
  }

 private:
  std::function<void()> call_;
  const void* target_ = nullptr;
  const std::type_info* type_ = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> key_{};
  engine::Ref<engine::Object> alive_;
};

inline bool HookCallback::CanCall() const noexcept {
  if (!call_) return false;
  return alive_.IsEmpty() || alive_.IsAlive();
}

}  // namespace Tolvane::SharedUtils
