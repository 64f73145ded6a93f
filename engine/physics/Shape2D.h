#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Component.h"
#include "engine/core/Vec2.h"
#include "engine/reflect/ReflectFriend.h"

class b2Body;
class b2Fixture;

namespace engine {

class Body2D;

// Surface response of a collider. Friction 0.4 and bounciness 0 unless set.
struct Material2D {
  float friction = 0.4f;
  float bounciness = 0.0f;
};

// The base of the 2D colliders. A collider joins the simulation while it is active and
// enabled; it moves with the nearest Body2D on its object or an ancestor (its attached body),
// or stands still as a static collider when there is none. Shapes are authored in the object's
// local space: they follow the object's world (lossy) scale, and a negative x scale mirrors
// offsets and points. Non-finite values are refused with an error and leave the value as it was.
//
// While a pair touches, OnTriggerBegin/Stay/End (either side a trigger) or
// OnContactBegin/Stay/End (both solid) reach every component of both objects once per physics
// step, disabled components included; objects that are not active in the hierarchy are
// skipped. Disabling a touching collider, deactivating or destroying its object reports End
// at once.
class Shape2D : public Component {
 public:
  ~Shape2D() override;

  bool IsTrigger() const noexcept { return isTrigger_; }
  void SetTrigger(bool trigger);
  Vec2 Offset() const noexcept { return offset_; }
  void SetOffset(Vec2 offset);
  Material2D Material() const noexcept { return material_; }
  void SetMaterial(Material2D material);

  // The world axis-aligned box of the authored shape (no collision skin). Its z centre is the
  // object's world z and its z extent 0. A shape with no area (zero size, degenerate points)
  // gives a box of zero size at the shape's centre.
  engine::Bounds Bounds() const;
  // The body this collider moves with; null for a static collider without one.
  Body2D* AttachedBody() const;
  // The object's world z, the depth that queries filter on.
  float Depth() const;

  // Local geometry, as the simulation and Bounds() see it: convex polygons (any winding),
  // circles and open or closed chains, offset included.
  struct Geometry {
    struct Circle {
      Vec2 center;
      float radius = 0.0f;
    };
    struct Chain {
      std::vector<Vec2> points;
      bool loop = false;
    };
    std::vector<std::vector<Vec2>> polygons;
    std::vector<Circle> circles;
    std::vector<Chain> chains;
  };
  virtual void BuildGeometry(Geometry& out) const = 0;

  void OnEnable() override;
  void OnDisable() override;
  void OnParentChanged() override;

 protected:
  // Derived setters call this so the simulation rebuilds the shape before its next use.
  void ShapeChanged();
  bool Finite(Vec2 v, const char* what) const;
  bool Finite(float v, const char* what) const;

 private:
  friend class PhysicsWorld;
  REFLECT_FRIEND;

  Vec2 offset_;
  Material2D material_;
  bool isTrigger_ = false;

  // Simulation state, owned by PhysicsWorld.
  Body2D* attached_ = nullptr;
  b2Body* ownBody_ = nullptr;  // the static body of a collider without a Body2D
  std::vector<b2Fixture*> fixtures_;
  float syncedPose_[7] = {};   // the placement the fixtures were built for
  int syncedLayer_ = -1;
  int registryIndex_ = -1;
  int attachedIndex_ = -1;          // index in the attached body's list
  std::vector<uint64_t> pairKeys_;  // its touching pairs
  bool shapeDirty_ = true;
};

}  // namespace engine
