#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

// A multicast event of member-function listeners that compare by target and handler: removing
// the pair that was added removes it, whoever asks. The event holds listeners, not their
// targets: a target that goes away removes its listeners first.
//
// Raise calls the listeners present when it starts, in the order they were added; one removed
// during a raise is skipped, one added during a raise first hears the next raise.
template <class Signature>
class Listeners;

template <class... Args>
class Listeners<void(Args...)> {
 public:
  template <class T>
  void Add(T& target, void (T::*handler)(Args...)) {
    slots_.push_back(std::make_shared<Member<T>>(&target, handler));
  }
  // Removes the earliest live listener with this target and handler; nothing when none.
  template <class T>
  void Remove(T& target, void (T::*handler)(Args...)) {
    const Member<T> key(&target, handler);
    for (auto& slot : slots_) {
      if (slot->removed || !slot->Same(key)) continue;
      slot->removed = true;
      break;
    }
    if (raising_ == 0) Compact();
  }

  bool Empty() const { return Count() == 0; }
  size_t Count() const {
    size_t n = 0;
    for (const auto& slot : slots_) n += slot->removed ? 0 : 1;
    return n;
  }

  void Raise(Args... args) {
    if (slots_.empty()) return;
    const size_t count = slots_.size();
    ++raising_;
    struct Guard {
      Listeners* self;
      ~Guard() {
        if (--self->raising_ == 0) self->Compact();
      }
    } guard{this};
    for (size_t i = 0; i < count; ++i) {
      // Shared: a listener may add others and reallocate the list.
      const std::shared_ptr<Slot> slot = slots_[i];
      if (!slot->removed) slot->Call(args...);
    }
  }

 private:
  struct Slot {
    virtual ~Slot() = default;
    virtual void Call(Args... args) const = 0;
    virtual bool Same(const Slot& other) const = 0;
    bool removed = false;
  };
  template <class T>
  struct Member final : Slot {
    Member(T* t, void (T::*h)(Args...)) : target(t), handler(h) {}
    void Call(Args... args) const override { (target->*handler)(args...); }
    bool Same(const Slot& other) const override {
      const auto* member = dynamic_cast<const Member*>(&other);
      return member != nullptr && member->target == target && member->handler == handler;
    }
    T* target;
    void (T::*handler)(Args...);
  };

  void Compact() {
    std::erase_if(slots_, [](const std::shared_ptr<Slot>& slot) { return slot->removed; });
  }

  std::vector<std::shared_ptr<Slot>> slots_;
  int raising_ = 0;
};
