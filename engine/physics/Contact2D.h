#pragma once

#include <span>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"

namespace engine {

class Shape2D;
class Body2D;
class SceneObject;

// One point of a solid contact, seen by the receiver: the normal points from the other
// collider toward the receiver's; a negative separation is penetration.
struct ContactPoint2D {
  Vec2 point;
  Vec2 normal;
  float separation = 0.0f;
};

// A solid contact between the receiver's collider and another one, as handed to
// Component::OnContactBegin/Stay/End. Copies are safe to keep: the colliders and bodies are
// held as handles and read null once destroyed.
struct Contact2D {
 public:
  Shape2D* Collider() const noexcept;
  Shape2D* OtherCollider() const noexcept;
  SceneObject* OtherObject() const noexcept;
  Body2D* Body() const noexcept;
  Body2D* OtherBody() const noexcept;

  // The other body's velocity minus the receiver's, in units per second, at the contact's
  // begin (before the step resolved it) and at the time of the notice for stay and end.
  Vec2 relativeVelocity;

  int ContactCount() const noexcept { return count_; }
  // The point at `index`; an empty point outside 0..ContactCount()-1.
  ContactPoint2D Contact(int index) const noexcept;
  // Copies up to buffer.size() points into `buffer`; returns how many were copied.
  int GetContacts(std::span<ContactPoint2D> buffer) const noexcept;

  // Filled by the physics module (and by tests that build a contact by hand).
  void SetColliders(Shape2D* own, Shape2D* other);
  void AddPoint(ContactPoint2D p);

 private:
  Ref<Shape2D> collider_;
  Ref<Shape2D> otherCollider_;
  Ref<Body2D> body_;
  Ref<Body2D> otherBody_;
  // The first points inline, so that the notices of a step allocate nothing; pairs of colliders
  // made of several pieces may have more.
  static constexpr int InlinePoints = 4;
  ContactPoint2D inline_[InlinePoints];
  std::vector<ContactPoint2D> more_;
  int count_ = 0;
};

}  // namespace engine
