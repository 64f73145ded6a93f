/*
 * Registers the component and its gm reference with the reflection system.
 */
#include "ui/widgets/UnboldIfCJK.h"

#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"

REFLECT_TYPE(UnboldIfCJK, engine::Component) { REFLECT_FIELD(gm); }
