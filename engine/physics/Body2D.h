#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/reflect/ReflectFriend.h"

class b2Body;

namespace engine {

class Shape2D;

enum class BodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

// Bits of Body2D::Constraints().
enum BodyConstraints2D : uint32_t {
  FreezeNone = 0,
  FreezePositionX = 1,
  FreezePositionY = 2,
  FreezeRotation = 4,
};

// A rigid body that moves its object and the colliders on it and below it (down to the next
// body). It simulates while its object is active and the component enabled; values set
// meanwhile are kept and applied when it joins. Units: world units, seconds, degrees (angular
// velocity in degrees per second), mass in kilograms. Non-finite values are refused with an
// error and leave the value as it was.
//
// The object's transform is the placement: moving it from code reaches the body before the
// next query or physics step; each step writes the body's placement back to the transform.
class Body2D final : public Component {
 public:
  ~Body2D() override;

  BodyType2D Type() const noexcept { return type_; }
  void SetType(BodyType2D type);
  // A body that is not simulated has no contacts and is not seen by queries.
  bool Simulated() const noexcept { return simulated_; }
  void SetSimulated(bool simulated);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float GravityScale() const noexcept { return gravityScale_; }
  void SetGravityScale(float scale);
  // The body's mass; 1 unless set. Values of 0 or less are refused.
  float Mass() const noexcept { return mass_; }
  void SetMass(float mass);
  bool FixedRotation() const noexcept { return (constraints_ & FreezeRotation) != 0; }
  void SetFixedRotation(bool fixed);
  uint32_t Constraints() const noexcept { return constraints_; }
  void SetConstraints(uint32_t constraints);
  // 0 none, 1 interpolate, 2 extrapolate: stored only, the headless engine draws nothing.
  int Interpolation() const noexcept { return interpolation_; }
  void SetInterpolation(int mode) { interpolation_ = mode; }

  // World placement of the body (its object's position and z rotation in degrees). Setting
  // moves the body and its object at once.
  Vec2 Position() const;
  void SetPosition(Vec2 position);
  float Rotation() const;
  void SetRotation(float degrees);
  // Moves the body to `position` during the next physics step (through obstacles for a
  // kinematic body, pushing against them for a dynamic one). A later call replaces it.
  void MovePosition(Vec2 position);

  // A force acts during the next step only; an impulse changes the velocity at once.
  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddForceAtPosition(Vec2 force, Vec2 worldPosition, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

  // True when the simulation has put the body to rest (or it is not simulating).
  bool IsSleeping() const;
  void WakeUp();

  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

 private:
  friend class PhysicsWorld;
  REFLECT_FRIEND;
  bool Finite(Vec2 v, const char* what) const;
  bool Finite(float v, const char* what) const;
  // Tells the world that code changed the simulated body (it may be awake now).
  void Changed();

  BodyType2D type_ = BodyType2D::Dynamic;
  bool simulated_ = true;
  Vec2 velocity_;
  float angularVelocity_ = 0.0f;  // degrees per second
  float gravityScale_ = 1.0f;
  float mass_ = 1.0f;
  int constraints_ = FreezeNone;  // BodyConstraints2D bits; int so that it registers as a field
  int interpolation_ = 0;
  std::optional<Vec2> pendingMove_;

  b2Body* body_ = nullptr;
  float syncedPose_[3] = {};  // x, y, degrees last exchanged with the transform
  int registryIndex_ = -1;
  int awakeSlot_ = -1;  // index in the world's list of bodies that may move in a step
  int heldSlot_ = -1;   // index in the world's list of bodies with a pending move or frozen axes
  std::vector<Shape2D*> attachedShapes_;  // the colliders moving with it
};

}  // namespace engine
