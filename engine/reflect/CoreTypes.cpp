// The core component types, so that type names, IsA and inherited methods reach them.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

// Both exist only as parts of an object: never made by name.
REFLECT_TYPE_KIND(engine::Component, void, "Component", ::engine::TypeKind::Component) { REFLECT_NO_FACTORY(); }
REFLECT_TYPE(engine::Transform, engine::Component) { REFLECT_NO_FACTORY(); }
