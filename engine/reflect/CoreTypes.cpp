// The core component types, so that type names, IsA and inherited methods reach them, and the
// core value types that fields hold by value.

#include <utility>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Gradient.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

namespace {

// Gradient sets its keys as a pair (both lists are sorted on the way in).
void SetColorKeys(engine::Gradient* gradient, std::vector<engine::GradientColorKey> keys) {
  gradient->SetKeys(std::move(keys), gradient->AlphaKeys());
}
void SetAlphaKeys(engine::Gradient* gradient, std::vector<engine::GradientAlphaKey> keys) {
  gradient->SetKeys(gradient->ColorKeys(), std::move(keys));
}

}  // namespace

// Both exist only as parts of an object: never made by name. `enabled` is saved so that copies
// and records of every component carry it; SetEnabled on a component whose object is inactive
// only records the flag.
REFLECT_TYPE_KIND(engine::Component, void, "Component", ::engine::TypeKind::Component) {
  REFLECT_PROPERTY_SAVED(enabled, Enabled, SetEnabled);
  REFLECT_NO_FACTORY();
}
REFLECT_TYPE(engine::Transform, engine::Component) { REFLECT_NO_FACTORY(); }

// Actions that move or cast in a space store it by number.
REFLECT_ENUM(engine::Space, "Space") {
  REFLECT_ENUM_VALUE(World);
  REFLECT_ENUM_VALUE(Self);
}

// Qualified: scene data names a game action "Bounds", and bare names must stay unique.
REFLECT_RECORD_NAMED(engine::Bounds, "engine.Bounds") {
  REFLECT_FIELD(center);
  REFLECT_FIELD(extents);
}

REFLECT_RECORD(engine::GradientColorKey) {
  REFLECT_FIELD(color);
  REFLECT_FIELD(time);
}

REFLECT_RECORD(engine::GradientAlphaKey) {
  REFLECT_FIELD(alpha);
  REFLECT_FIELD(time);
}

REFLECT_RECORD(engine::Gradient) {
  reflect.SavedProperty("colorKeys", &engine::Gradient::ColorKeys, &SetColorKeys);
  reflect.SavedProperty("alphaKeys", &engine::Gradient::AlphaKeys, &SetAlphaKeys);
}
