#pragma once

#include "engine/core/Event.h"

namespace engine {

class SceneObject;
class Shape2D;
struct Contact2D;

enum class ContactPhase2D { Begin = 0, Stay = 1, End = 2 };

// One physics notice as an object receives it. `contact` is set for solid contacts and null
// for trigger contacts; `own` is the object's collider involved, `other` the other one.
// Valid only during the call.
struct ContactNotice2D {
  SceneObject& object;
  ContactPhase2D phase;
  Shape2D& own;
  Shape2D& other;
  const Contact2D* contact;
};

// One dispatch point per object: raised once for each notice the object receives, right after
// its components' OnTrigger*/OnContact* calls (the state machines' contact proxy listens here).
// Handlers may disable, destroy and spawn. Valid between Engine::Init and Engine::Shutdown;
// an object's event goes away with the object.
class ContactHook2D {
 public:
  using NoticeEvent = Event<const ContactNotice2D&>;
  // The object's event, made on first use.
  static NoticeEvent& Of(SceneObject& object);
  // The object's event when one was made, else null.
  static NoticeEvent* Find(const SceneObject& object);
};

}  // namespace engine
