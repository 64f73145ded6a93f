/*
 * Forwards each tick unchanged to the linked receiver, whose own gate still applies, and drops it
 * when the link is empty.
 */
#include "combat/ExtraDamageableProxy.h"

#include "combat/ExtraDamageable.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(ExtraDamageableProxy, engine::Component) {
  REFLECT_FIELD(passTo);
}

void ExtraDamageableProxy::RecieveExtraDamage(ExtraDamageTypes extraDamageType) {
  if (ExtraDamageable* receiver = passTo.Get()) receiver->RecieveExtraDamage(extraDamageType);
}
