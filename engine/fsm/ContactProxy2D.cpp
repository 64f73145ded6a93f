/*
 * Relays the contact notices of an object's ContactHook2D to handler lists. Hooking happens in
 * GetOrAdd or on creation, whichever comes first, and the token it leaves is what destruction uses
 * to unhook. A notice that carries a contact record goes to a collision list and one without goes
 * to a trigger list, the phase choosing which.
 */
#include "engine/fsm/ContactProxy2D.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(engine::ContactProxy2D, engine::Component) {}

namespace engine {

ContactProxy2D& ContactProxy2D::GetOrAdd(SceneObject& owner) {
  if (auto* existing = owner.Get<ContactProxy2D>()) {
    existing->Hook();
    return *existing;
  }
  auto& added = owner.AddComponent<ContactProxy2D>();
  // An inactive object creates its components later; the notices must reach us from now.
  added.Hook();
  return added;
}

Event<const Contact2D&>& ContactProxy2D::Collision(ContactPhase2D phase) {
  switch (phase) {
    case ContactPhase2D::Begin: return collisionBegin;
    case ContactPhase2D::Stay: return collisionStay;
    case ContactPhase2D::End: return collisionEnd;
  }
  return collisionBegin;
}

Event<Shape2D&>& ContactProxy2D::Trigger(ContactPhase2D phase) {
  switch (phase) {
    case ContactPhase2D::Begin: return triggerBegin;
    case ContactPhase2D::Stay: return triggerStay;
    case ContactPhase2D::End: return triggerEnd;
  }
  return triggerBegin;
}

void ContactProxy2D::Hook() {
  // A nonzero token means the handler is registered already, so OnCreate after GetOrAdd does not
  // deliver notices twice.
  if (hookToken_ != 0) return;
  hookToken_ = ContactHook2D::Of(Object()).Add(*this, [this](const ContactNotice2D& n) { Forward(n); });
}

void ContactProxy2D::OnDestroy() {
  if (hookToken_ == 0) return;
  // The hook may be gone by now; a null result leaves nothing to remove.
  if (ContactHook2D::NoticeEvent* hook = ContactHook2D::Find(Object())) hook->Remove(hookToken_);
  hookToken_ = 0;
}

void ContactProxy2D::Forward(const ContactNotice2D& notice) {
  if (notice.contact != nullptr) {
    Collision(notice.phase).Raise(*notice.contact);
  } else {
    Trigger(notice.phase).Raise(notice.other);
  }
}

}  // namespace engine
