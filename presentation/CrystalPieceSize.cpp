/*
 * Draws a new uniform scale and depth on each enable, overwriting the previous ones, so a reused
 * shard changes its look.
 */
#include "presentation/CrystalPieceSize.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"

void CrystalPieceSize::OnEnable() {
  engine::Transform& t = Transform();
  const engine::Vec3 at = t.Position();
  t.SetPosition({at.x, at.y, engine::Random::Float(-0.01f, 0.01f)});
  // About three in four shards are small; no scale between 0.85 and 0.9 is drawn.
  const bool small = engine::Random::Int(0, 100) < 75;
  const float scale = small ? engine::Random::Float(0.65f, 0.85f) : engine::Random::Float(0.9f, 1.2f);
  t.SetLocalScale({scale, scale, scale});
}

REFLECT_TYPE(CrystalPieceSize, engine::Component) {}
