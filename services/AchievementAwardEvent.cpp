/*
 * Keeps handlers in an immutable list behind an atomic shared pointer. Adding and removing copy
 * the list, change the copy and swap it in, while a raise walks the list it loaded at its start.
 * The live flag of an entry is shared by its copies, which is how a removal reaches that older
 * list.
 */
#include "services/AchievementAwardEvent.h"

#include <exception>
#include <utility>

#include "engine/core/Log.h"

AchievementAwardEvent::Token AchievementAwardEvent::Add(Handler handler) {
  // The false flag marks an entry that never had an owner; the empty reference alone would look
  // like a destroyed one.
  return AddEntry(engine::Ref<engine::Object>(), false, std::move(handler));
}

AchievementAwardEvent::Token AchievementAwardEvent::Add(const engine::Object& owner, Handler handler) {
  return AddEntry(engine::Ref<engine::Object>(const_cast<engine::Object*>(&owner)), true, std::move(handler));
}

AchievementAwardEvent::Token AchievementAwardEvent::AddEntry(engine::Ref<engine::Object> owner, bool bound,
                                                             Handler handler) {
  const Token token = nextToken_.fetch_add(1);
  Entry entry{token, std::move(owner), bound, std::make_shared<std::atomic<bool>>(true), std::move(handler)};
  std::shared_ptr<const List> current = entries_.load();
  std::shared_ptr<const List> next;
  // A failed exchange loads the newer list into current, so the next pass copies that one and
  // keeps the other thread's change.
  do {
    auto list = std::make_shared<List>();
    *list = *current;
    list->push_back(entry);
    next = std::move(list);
  } while (!entries_.compare_exchange_weak(current, next));
  return token;
}

void AchievementAwardEvent::Remove(Token token) {
  std::shared_ptr<const List> current = entries_.load();
  std::shared_ptr<const List> next;
  do {
    auto list = std::make_shared<List>();
    list->reserve(current->size());
    for (const Entry& e : *current) {
      if (e.token == token) {
        // A retry may store false again, which changes nothing.
        e.live->store(false);
      } else {
        list->push_back(e);
      }
    }
    next = std::move(list);
  } while (!entries_.compare_exchange_weak(current, next));
}

bool AchievementAwardEvent::Empty() const { return Count() == 0; }

size_t AchievementAwardEvent::Count() const {
  size_t n = 0;
  for (const Entry& e : *Snapshot()) n += (!e.bound || e.owner) ? 1 : 0;
  return n;
}

void AchievementAwardEvent::Raise(const std::string& key) const {
  // Holding this pointer keeps the entries alive even if a handler adds or removes during the
  // walk.
  const std::shared_ptr<const List> snapshot = Snapshot();
  for (const Entry& e : *snapshot) {
    if (!e.live->load() || (e.bound && !e.owner)) continue;
    try {
      e.handler(key);
    } catch (const std::exception& error) {
      engine::Log::Exception(error.what());
    } catch (...) {
      engine::Log::Exception("Unknown exception in an achievement award handler.");
    }
  }
}
