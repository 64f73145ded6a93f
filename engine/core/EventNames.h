#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

// Names for handlers of multicast events. A handler added here is bound to its owner, as
// Event::Add(owner, fn) binds it, and also kept under a name, so that code which never saw its
// token can remove it by owner and name: a copy of a component whose own creation step
// subscribed. The owner's own token stays valid for its own removal, which is then harmless.
// Names are exact; entries of destroyed owners are dropped. Main thread only.
class EventNames {
 public:
  EventNames() = delete;

  template <class... Args>
  static typename Event<Args...>::Token Add(Event<Args...>& event, const Object& owner, std::string_view name,
                                            typename Event<Args...>::Handler handler) {
    const auto token = event.Add(owner, std::move(handler));
    Prune();
    Entries().push_back(Entry{&event, Ref<Object>(const_cast<Object*>(&owner)), std::string(name), token});
    return token;
  }

  // Removes the handlers `owner` added to `event` under `name`; false when it added none there.
  // Handlers of other owners under the same name stay.
  template <class... Args>
  static bool Remove(Event<Args...>& event, const Object& owner, std::string_view name) {
    Prune();
    bool found = false;
    std::vector<Entry>& entries = Entries();
    for (auto it = entries.begin(); it != entries.end();) {
      if (it->event == &event && it->owner.Get() == &owner && it->name == name) {
        event.Remove(it->token);
        it = entries.erase(it);
        found = true;
      } else {
        ++it;
      }
    }
    return found;
  }

 private:
  struct Entry {
    const void* event;
    Ref<Object> owner;
    std::string name;
    int token;
  };
  static std::vector<Entry>& Entries();
  static void Prune() {
    std::erase_if(Entries(), [](const Entry& e) { return !e.owner; });
  }
};

}  // namespace engine
