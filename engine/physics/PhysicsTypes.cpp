// Registration of the physics components, so that scene files can name them and copies carry
// their settings.
//
// Settings whose setters act on a live Box2D body or fixture are registered twice: a property
// under the public name (scene files and by-name writes go through the setter) and the stored
// member under its own name with the trailing underscore (serialised: it is what copies carry,
// since a copy is made inactive and builds its body and fixtures from the stored values when
// it is enabled).

#include "engine/core/Component.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/EdgeChain.h"
#include "engine/physics/PolygonShape.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

REFLECT_ENUM(engine::BodyType2D, "BodyType2D") {
  REFLECT_ENUM_VALUE(Dynamic);
  REFLECT_ENUM_VALUE(Kinematic);
  REFLECT_ENUM_VALUE(Static);
}

REFLECT_RECORD(engine::Material2D) {
  REFLECT_FIELD(friction);
  REFLECT_FIELD(bounciness);
}

REFLECT_TYPE(engine::Body2D, engine::Component) {
  REFLECT_PROPERTY(bodyType, Type, SetType);
  REFLECT_PROPERTY(simulated, Simulated, SetSimulated);
  REFLECT_PROPERTY(velocity, Velocity, SetVelocity);
  REFLECT_PROPERTY(angularVelocity, AngularVelocity, SetAngularVelocity);
  REFLECT_PROPERTY(gravityScale, GravityScale, SetGravityScale);
  REFLECT_PROPERTY(mass, Mass, SetMass);
  REFLECT_PROPERTY(fixedRotation, FixedRotation, SetFixedRotation);
  REFLECT_PROPERTY(position, Position, SetPosition);
  REFLECT_PROPERTY(rotation, Rotation, SetRotation);
  REFLECT_FIELD_NAMED(constraints_, "constraints");  // BodyConstraints2D bits
  REFLECT_FIELD_NAMED(interpolation_, "interpolation");
  REFLECT_FIELD(type_);
  REFLECT_FIELD(simulated_);
  REFLECT_FIELD(velocity_);
  REFLECT_FIELD(angularVelocity_);
  REFLECT_FIELD(gravityScale_);
  REFLECT_FIELD(mass_);
}

REFLECT_TYPE(engine::Shape2D, engine::Component) {
  REFLECT_PROPERTY(enabled, Enabled, SetEnabled);
  REFLECT_PROPERTY(isTrigger, IsTrigger, SetTrigger);
  REFLECT_PROPERTY(offset, Offset, SetOffset);
  REFLECT_PROPERTY(material, Material, SetMaterial);
  REFLECT_FIELD(isTrigger_);
  REFLECT_FIELD(offset_);
  REFLECT_FIELD(material_);
  REFLECT_NO_FACTORY();
}

REFLECT_TYPE(engine::BoxShape, engine::Shape2D) {
  REFLECT_PROPERTY(size, Size, SetSize);
  REFLECT_FIELD(size_);
}

REFLECT_TYPE(engine::CircleShape, engine::Shape2D) {
  REFLECT_PROPERTY(radius, Radius, SetRadius);
  REFLECT_FIELD(radius_);
}

REFLECT_TYPE(engine::PolygonShape, engine::Shape2D) {
  REFLECT_PROPERTY(paths, Paths, SetPaths);
  REFLECT_PROPERTY(points, Points, SetPoints);
  REFLECT_FIELD(paths_);
}

REFLECT_TYPE(engine::EdgeChain, engine::Shape2D) {
  REFLECT_PROPERTY(points, Points, SetPoints);
  REFLECT_PROPERTY(loop, Loop, SetLoop);
  REFLECT_FIELD(points_);
  REFLECT_FIELD(loop_);
}
