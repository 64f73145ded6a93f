/*
 * Keeps a body's settings in its own fields and forwards changes to a Box2D body while one exists,
 * so most setters also work before the body joins the physics world. Enabling and disabling add
 * and remove it through PhysicsWorld; the code here only uses body_ and never assigns it.
 * Placement takes another path: setters write the transform, and the getters call Sync before
 * reading the Box2D body. Forces are not stored, so without a body they are dropped.
 */
#include "engine/physics/Body2D.h"

#include <cmath>
#include <string>

#include <box2d/box2d.h>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Pose2D.h"

namespace engine {

using namespace physics2d;

Body2D::~Body2D() {
  // registryIndex_ starts at -1, so a body that was never registered skips the removal.
  if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && registryIndex_ >= 0) w->RemoveBody(*this);
}

void Body2D::OnEnable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->AddBody(*this);
}

void Body2D::OnDisable() {
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->RemoveBody(*this);
}

void Body2D::OnParentChanged() {
  if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && registryIndex_ >= 0) w->MarkTopologyDirtyBelow(*this);
}

// Logs the refusal itself, so callers only have to return early, before they touch any field.
bool Body2D::Finite(Vec2 v, const char* what) const {
  if (IsFinite(v)) return true;
  Log::Error(std::string("Body2D: refused a non-finite ") + what + " on '" + Object().name + "'", &Object());
  return false;
}

// The zero in y is always finite, so the result depends on v alone.
bool Body2D::Finite(float v, const char* what) const { return Finite(Vec2(v, 0.0f), what); }

void Body2D::Changed() {
  if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && body_ != nullptr) w->NoteAwake(*this);
}

void Body2D::SetType(BodyType2D type) {
  if (type == type_) return;
  type_ = type;
  if (body_ == nullptr) return;
  // Mapped by name because the numbers differ: Dynamic is 0 here, while Box2D's 0 is the static
  // body. A plain cast would swap the two.
  body_->SetType(type == BodyType2D::Dynamic     ? b2_dynamicBody
                 : type == BodyType2D::Kinematic ? b2_kinematicBody
                                                 : b2_staticBody);
  // Box2D recomputes the mass from the fixtures when the type changes, so the mass has to be
  // applied again afterwards.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->ApplyMassOf(*this);
  Changed();
}

void Body2D::SetSimulated(bool simulated) {
  simulated_ = simulated;
  if (body_ != nullptr) body_->SetEnabled(simulated);
  Changed();
}

Vec2 Body2D::Velocity() const {
  // Without a body this is the last value set; with one it is the live velocity, which may have
  // moved away from velocity_ through forces and collisions.
  if (body_ == nullptr) return velocity_;
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Body2D::SetVelocity(Vec2 velocity) {
  if (!Finite(velocity, "velocity")) return;
  velocity_ = velocity;
  if (body_ != nullptr) body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
  Changed();
}

float Body2D::AngularVelocity() const {
  return body_ == nullptr ? angularVelocity_ : body_->GetAngularVelocity() * RadToDeg;
}

void Body2D::SetAngularVelocity(float degreesPerSecond) {
  if (!Finite(degreesPerSecond, "angular velocity")) return;
  angularVelocity_ = degreesPerSecond;
  // Box2D works in radians per second, the field in degrees: 180 is passed on as about 3.14.
  if (body_ != nullptr) body_->SetAngularVelocity(degreesPerSecond * DegToRad);
  Changed();
}

void Body2D::SetGravityScale(float scale) {
  if (!Finite(scale, "gravity scale")) return;
  gravityScale_ = scale;
  if (body_ != nullptr) body_->SetGravityScale(scale);
  Changed();
}

void Body2D::SetMass(float mass) {
  if (!Finite(mass, "mass")) return;
  if (!(mass > 0.0f)) {
    Log::Error("Body2D: refused a mass of 0 or less on '" + Object().name + "'", &Object());
    return;
  }
  mass_ = mass;
  if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && body_ != nullptr) w->ApplyMassOf(*this);
  Changed();
}

void Body2D::SetFixedRotation(bool fixed) {
  // Touches only the rotation bit: constraints 5 (x and rotation frozen) become 1 when fixed is
  // false.
  SetConstraints(fixed ? (constraints_ | FreezeRotation) : (constraints_ & ~uint32_t(FreezeRotation)));
}

void Body2D::SetConstraints(uint32_t constraints) {
  // Bits outside the three known flags are dropped.
  constraints_ = constraints & (FreezePositionX | FreezePositionY | FreezeRotation);
  if (body_ == nullptr) return;
  // Box2D can freeze rotation but has no flag for a single axis, so frozen x or y is left to the
  // world through NoteHeld. This call also resets the mass data, hence ApplyMassOf after it.
  body_->SetFixedRotation((constraints_ & FreezeRotation) != 0);
  if (PhysicsWorld* w = PhysicsWorld::Current()) {
    w->ApplyMassOf(*this);
    w->NoteHeld(*this);
  }
  Changed();
}

Vec2 Body2D::Position() const {
  if (body_ == nullptr) {
    const Vec3 p = Transform().Position();
    return {p.x, p.y};
  }
  // Moves made by code since the last sync count.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Sync();
  const b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

void Body2D::SetPosition(Vec2 position) {
  if (!Finite(position, "position")) return;
  engine::Transform& t = Transform();
  const Vec3 old = t.Position();
  // Only the transform is written, with z kept; Position() still returns the new place because it
  // syncs first.
  t.SetPosition(Vec3(position.x, position.y, old.z));
}

float Body2D::Rotation() const {
  if (body_ == nullptr) return PoseOf(Transform()).angle * RadToDeg;
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Sync();
  return body_->GetAngle() * RadToDeg;
}

void Body2D::SetRotation(float degrees) {
  if (!Finite(degrees, "rotation")) return;
  engine::Transform& t = Transform();
  const Vec3 e = t.Euler();
  // Keeps the x and y angles, so only the turn in the 2D plane changes.
  t.SetEuler(Vec3(e.x, e.y, degrees));
}

void Body2D::MovePosition(Vec2 position) {
  if (!Finite(position, "position")) return;
  // Kept even without a body; the world is told only when there is one.
  pendingMove_ = position;
  if (PhysicsWorld* w = PhysicsWorld::Current(); w != nullptr && body_ != nullptr) w->NoteHeld(*this);
}

void Body2D::AddForce(Vec2 force, ForceMode2D mode) {
  if (!Finite(force, "force") || body_ == nullptr || type_ != BodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force) {
    // The true wakes a sleeping body, for which Box2D would otherwise ignore the force.
    body_->ApplyForceToCenter(b2Vec2(force.x, force.y), true);
  } else {
    body_->ApplyLinearImpulseToCenter(b2Vec2(force.x, force.y), true);
  }
  Changed();
}

void Body2D::AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode) {
  if (!Finite(force, "force") || !Finite(worldPosition, "position") || body_ == nullptr ||
      type_ != BodyType2D::Dynamic) {
    return;
  }
  // The torque depends on the distance from the point to the centre of mass, so the body must
  // first be where its transform is.
  if (PhysicsWorld* w = PhysicsWorld::Current()) w->Sync();
  const b2Vec2 f(force.x, force.y), p(worldPosition.x, worldPosition.y);
  if (mode == ForceMode2D::Force) {
    body_->ApplyForce(f, p, true);
  } else {
    body_->ApplyLinearImpulse(f, p, true);
  }
  Changed();
}

void Body2D::AddTorque(float torque, ForceMode2D mode) {
  if (!Finite(torque, "torque") || body_ == nullptr || type_ != BodyType2D::Dynamic) return;
  if (mode == ForceMode2D::Force) {
    body_->ApplyTorque(torque, true);
  } else {
    body_->ApplyAngularImpulse(torque, true);
  }
  Changed();
}

// Having no body or being disabled in Box2D counts as sleeping too.
bool Body2D::IsSleeping() const { return body_ == nullptr || !body_->IsEnabled() || !body_->IsAwake(); }

void Body2D::WakeUp() {
  if (body_ != nullptr) body_->SetAwake(true);
  Changed();
}

}  // namespace engine
