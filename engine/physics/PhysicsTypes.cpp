// Registration of the physics components, so that scene files can name them and copies carry
// their settings.
//
// Settings whose setters act on a live Box2D body or fixture are saved properties: scene files,
// by-name writes and copies all go through the setter. Every such setter only stores the value
// while there is no body or fixture yet, and a copy (made inactive) builds its body and
// fixtures from the stored values when it is enabled. Placement (position, rotation) is the
// transform's, and fixedRotation is a view of the constraint bits: neither is saved.

#include "engine/core/Component.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/ContactHook2D.h"
#include "engine/physics/Collider3D.h"
#include "engine/physics/EdgeChain.h"
#include "engine/physics/PolygonShape.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ENUM(engine::BodyType2D, "BodyType2D") {
  REFLECT_ENUM_VALUE(Dynamic);
  REFLECT_ENUM_VALUE(Kinematic);
  REFLECT_ENUM_VALUE(Static);
}

// The contact actions of state machines store the phase they listen to by number.
REFLECT_ENUM(engine::ContactPhase2D, "ContactPhase2D") {
  REFLECT_ENUM_VALUE(Begin);
  REFLECT_ENUM_VALUE(Stay);
  REFLECT_ENUM_VALUE(End);
}

REFLECT_RECORD(engine::Material2D) {
  REFLECT_FIELD(friction);
  REFLECT_FIELD(bounciness);
}

REFLECT_TYPE(engine::Body2D, engine::Component) {
  REFLECT_PROPERTY_SAVED(bodyType, Type, SetType);
  REFLECT_PROPERTY_SAVED(simulated, Simulated, SetSimulated);
  REFLECT_PROPERTY_SAVED(velocity, Velocity, SetVelocity);
  REFLECT_PROPERTY_SAVED(angularVelocity, AngularVelocity, SetAngularVelocity);
  REFLECT_PROPERTY_SAVED(gravityScale, GravityScale, SetGravityScale);
  REFLECT_PROPERTY_SAVED(mass, Mass, SetMass);
  REFLECT_PROPERTY(fixedRotation, FixedRotation, SetFixedRotation);
  REFLECT_PROPERTY(position, Position, SetPosition);
  REFLECT_PROPERTY(rotation, Rotation, SetRotation);
  REFLECT_FIELD_NAMED(constraints_, "constraints");  // BodyConstraints2D bits
  REFLECT_FIELD_NAMED(interpolation_, "interpolation");
}

REFLECT_TYPE(engine::Shape2D, engine::Component) {
  REFLECT_PROPERTY_SAVED(isTrigger, IsTrigger, SetTrigger);
  REFLECT_PROPERTY_SAVED(offset, Offset, SetOffset);
  REFLECT_PROPERTY_SAVED(material, Material, SetMaterial);
  REFLECT_NO_FACTORY();
}

REFLECT_TYPE(engine::BoxShape, engine::Shape2D) {
  REFLECT_PROPERTY_SAVED(size, Size, SetSize);
}

REFLECT_TYPE(engine::CircleShape, engine::Shape2D) {
  REFLECT_PROPERTY_SAVED(radius, Radius, SetRadius);
}

REFLECT_TYPE(engine::PolygonShape, engine::Shape2D) {
  REFLECT_PROPERTY_SAVED(paths, Paths, SetPaths);
  // The first path; saved as part of `paths`.
  REFLECT_PROPERTY(points, Points, SetPoints);
}

REFLECT_TYPE(engine::EdgeChain, engine::Shape2D) {
  REFLECT_PROPERTY_SAVED(points, Points, SetPoints);
  REFLECT_PROPERTY_SAVED(loop, Loop, SetLoop);
}

REFLECT_TYPE(engine::Collider3D, engine::Component) {
  REFLECT_FIELD(isTrigger);
  REFLECT_FIELD(center);
  REFLECT_FIELD(size);
}
