#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/physics/ContactHook2D.h"

namespace engine {

class SceneObject;
class Shape2D;
struct Contact2D;

// Forwards its object's 2D contact notices to handler lists, so that actions can react to
// contacts without being components. Six lists: collision begin, stay and end (with the
// collision record) and trigger begin, stay and end (with the other collider). Fed by the
// object's ContactHook2D, so it hears every notice the object receives, also while disabled.
//
// Handlers are added with `Add(owner, fn)` on a list, which returns the token to remove them
// with; bound to their owner (the action's machine), they are skipped once it is destroyed.
// Records are valid only during the call.
class ContactProxy2D final : public Component {
 public:
  Event<const Contact2D&> collisionBegin;
  Event<const Contact2D&> collisionStay;
  Event<const Contact2D&> collisionEnd;
  Event<Shape2D&> triggerBegin;
  Event<Shape2D&> triggerStay;
  Event<Shape2D&> triggerEnd;

  // The object's proxy, added (once) when it has none.
  static ContactProxy2D& GetOrAdd(SceneObject& owner);

  // The list of a phase (begin 0, stay 1, end 2).
  Event<const Contact2D&>& Collision(ContactPhase2D phase);
  Event<Shape2D&>& Trigger(ContactPhase2D phase);

  void OnCreate() override { Hook(); }
  void OnDestroy() override;

 private:
  void Hook();
  void Forward(const ContactNotice2D& notice);

  int hookToken_ = 0;
};

}  // namespace engine
