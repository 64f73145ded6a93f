#pragma once

#include <cstdint>

#include "combat/RequiredReferences.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"
#include "engine/physics/RayHit2D.h"
#include "engine/reflect/ReflectFriend.h"

class Recoil;
class SpriteAnimator;

namespace engine {
class Body2D;
class Transform;
}  // namespace engine

// Crawls in a straight line along a floor, a roof or a wall and reverses, after its "Turn"
// clip, at a wall ahead or where the surface ends. It starts by itself before its first frame;
// hits never push it, and a recoil ending resumes the crawl velocity at once.
class Crawler final : public engine::Component {
 public:
  enum class CrawlerType : int32_t { Floor = 0, Roof = 1, Wall = 2 };

  // Layer 8 (terrain) only.
  static constexpr uint32_t TerrainMask = 256;

  float speed = 2.0f;
  // Children of the crawler: only their local positions count.
  engine::Ref<engine::Transform> wallCheck;
  engine::Ref<engine::Transform> groundCheck;
  engine::Vec2 velocity;
  CrawlerType type = CrawlerType::Floor;
  engine::Ref<engine::Body2D> body;
  engine::Ref<Recoil> recoil;
  engine::Ref<SpriteAnimator> anim;

  // A ray against terrain from a point and along a direction of the crawler's own space (the
  // point through position, rotation and scale; the direction through rotation only).
  engine::RayHit2D CheckRayLocal(engine::Vec3 localOrigin, engine::Vec2 localDirection, float length) const;

  bool IsTurning() const noexcept { return turning_; }

  void OnCreate() override;
  void OnStart() override;

 private:
  REFLECT_FRIEND;

  engine::Routine Walk();
  engine::Routine Turn();
  void SetBodyVelocity(engine::Vec2 value);
  void Play(const char* clip);
  // True when the wall ray hits or the ground ray misses.
  bool MustTurn();

  bool turning_ = false;
  RequiredReferences required_;
};
