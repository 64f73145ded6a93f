/*
 * Registers the setting's field and its read-only accessor with the reflection system.
 */
#include "foundation/ObjectPoolSetting.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(ObjectPoolSetting, engine::Component) {
  REFLECT_FIELD(awakeForPoolCreation);
  REFLECT_READONLY_PROPERTY(AwakeForPoolCreation, AwakeForPoolCreation);
}
