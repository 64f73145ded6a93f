/*
 * Delivers `message` to the object owning the collider that entered, with no argument. `options`
 * only decides whether a receiver is required, and the result of the send is discarded.
 */
#include "world/triggers/TriggerEnterSendMessage.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Reflect.h"

REFLECT_ENUM(TriggerEnterSendMessage::SendMessageOptions, "TriggerEnterSendMessage.SendMessageOptions") {
  REFLECT_ENUM_VALUE(RequireReceiver);
  REFLECT_ENUM_VALUE(DontRequireReceiver);
}

REFLECT_TYPE(TriggerEnterSendMessage, engine::Component) {
  REFLECT_FIELD(message);
  REFLECT_FIELD(options);
}

void TriggerEnterSendMessage::OnTriggerBegin(engine::Shape2D& other) {
  // This text is fixed and does not follow `message`.
  engine::Log::Info("Acid trigger entered", &Object());
  (void)engine::Message(other.Object(), message, nullptr, options == SendMessageOptions::RequireReceiver);
}
