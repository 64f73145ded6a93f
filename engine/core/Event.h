#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class Component;

// A multicast event. Raise calls the handlers present when it starts, in the order they
// were added: a handler may remove itself or others (removed ones are skipped), and handlers
// added during a raise first hear the next one. A handler bound to a component is skipped
// once the component reads absent. A throwing handler stops the raise and the exception
// reaches the raiser: raisers that must go on guard the call.
template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Token = int;

  Token Add(Handler handler) { return AddEntry(Ref<Object>(), false, std::move(handler)); }
  // Bound to `owner`: skipped once the owner is destroyed.
  Token Add(const Object& owner, Handler handler) {
    return AddEntry(Ref<Object>(const_cast<Object*>(&owner)), true, std::move(handler));
  }
  void Remove(Token token) {
    for (auto& e : entries_) {
      if (e.token == token) e.removed = true;
    }
    if (raising_ == 0) Compact();
  }
  void Clear() {
    for (auto& e : entries_) e.removed = true;
    if (raising_ == 0) entries_.clear();
  }
  bool Empty() const {
    for (const auto& e : entries_) {
      if (!e.removed) return false;
    }
    return true;
  }
  size_t Count() const {
    size_t n = 0;
    for (const auto& e : entries_) n += e.removed ? 0 : 1;
    return n;
  }

  void Raise(Args... args) {
    const size_t count = entries_.size();
    ++raising_;
    struct Guard {
      Event* self;
      ~Guard() {
        if (--self->raising_ == 0) self->Compact();
      }
    } guard{this};
    for (size_t i = 0; i < count; ++i) {
      // Copy: the handler may add entries and reallocate the list.
      Entry entry = entries_[i];
      if (entries_[i].removed) continue;
      if (entry.bound && !entry.owner) continue;
      entry.handler(args...);
    }
  }
  void operator()(Args... args) { Raise(args...); }

 private:
  struct Entry {
    Token token;
    Ref<Object> owner;
    bool bound;
    bool removed;
    Handler handler;
  };

  Token AddEntry(Ref<Object> owner, bool bound, Handler handler) {
    const Token token = nextToken_++;
    entries_.push_back(Entry{token, owner, bound, false, std::move(handler)});
    return token;
  }
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed || (e.bound && !e.owner); });
  }

  std::vector<Entry> entries_;
  Token nextToken_ = 1;
  int raising_ = 0;
};

}  // namespace engine
