#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

// The achievement handler's award event. Adding and removing swap in a new list with a
// compare-and-exchange loop, so a subscription made from another thread is never lost; raising
// reads one snapshot. A handler removed during a raise is skipped, one added hears the next
// raise, and one bound to an object is skipped once the object reads absent (owners are only
// looked at while raising, on the main thread). A throwing
// handler is logged and the others still hear the key: the award has already been pushed.
class AchievementAwardEvent {
 public:
  using Handler = std::function<void(const std::string&)>;
  using Token = int;

  Token Add(Handler handler);
  // Bound to `owner`: skipped once the owner is destroyed.
  Token Add(const engine::Object& owner, Handler handler);
  void Remove(Token token);
  bool Empty() const;
  size_t Count() const;

  void Raise(const std::string& key) const;
  void operator()(const std::string& key) const { Raise(key); }

 private:
  struct Entry {
    Token token = 0;
    engine::Ref<engine::Object> owner;
    bool bound = false;
    // Shared with every snapshot holding the entry, so a removal reaches a raise under way.
    std::shared_ptr<std::atomic<bool>> live;
    Handler handler;
  };
  using List = std::vector<Entry>;

  Token AddEntry(engine::Ref<engine::Object> owner, bool bound, Handler handler);
  std::shared_ptr<const List> Snapshot() const { return entries_.load(); }

  std::atomic<std::shared_ptr<const List>> entries_{std::make_shared<const List>()};
  std::atomic<Token> nextToken_{1};
};
