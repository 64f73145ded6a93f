/*
 * Makes the soft mask's two settings available by name through reflection.
 */
#include "engine/ui/UiSoftMask.h"

#include "engine/reflect/Reflect.h"

REFLECT_TYPE(engine::UiSoftMask, engine::Component) {
  REFLECT_FIELD(hardBlend);
  REFLECT_FIELD(alpha);
}
