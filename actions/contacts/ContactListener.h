#pragma once

#include <functional>
#include <type_traits>
#include <utility>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/ContactProxy2D.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/ContactHook2D.h"

namespace contacts {

// One handler of a contact action on its owner's contact proxy (added to the owner once when
// it has none), in the list of the phase it serves. `selected` answers the phase the action's
// parameter selects now; the handler runs only while that is still the phase it serves, so a
// rebound phase parameter never makes an action act on the wrong notices. Stop (on exit)
// removes exactly the handler that Start added.
template <class Record>
class ContactListener {
 public:
  using Handler = std::function<void(Record)>;

  void Start(engine::Action& action, engine::ContactPhase2D phase, std::function<engine::ContactPhase2D()> selected,
             Handler handler) {
    Stop();
    engine::ContactProxy2D& proxy = engine::ContactProxy2D::GetOrAdd(action.Owner());
    proxy_ = engine::Ref<engine::ContactProxy2D>(&proxy);
    phase_ = phase;
    token_ = List(proxy).Add(action.Machine(), [phase, selected = std::move(selected), handler = std::move(handler)](
                                                   Record record) {
      if (selected() != phase) return;
      handler(record);
    });
  }

  void Stop() {
    if (engine::ContactProxy2D* proxy = proxy_.Get(); proxy != nullptr && token_ != 0) List(*proxy).Remove(token_);
    proxy_ = engine::Ref<engine::ContactProxy2D>();
    token_ = 0;
  }

 private:
  auto& List(engine::ContactProxy2D& proxy) const {
    if constexpr (std::is_same_v<Record, engine::Shape2D&>) return proxy.Trigger(phase_);
    else return proxy.Collision(phase_);
  }

  engine::Ref<engine::ContactProxy2D> proxy_;
  engine::ContactPhase2D phase_ = engine::ContactPhase2D::Begin;
  int token_ = 0;
};

using CollisionListener = ContactListener<const engine::Contact2D&>;
using TriggerListener = ContactListener<engine::Shape2D&>;

}  // namespace contacts
