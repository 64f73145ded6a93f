#pragma once

#include <string>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Vec2.h"
#include "engine/core/Vec3.h"

namespace engine {

enum class SpriteColliderKind { None, Box, Polygon };

// One sprite of a collection: its quad (positions and uvs, four corners bottom-left,
// bottom-right, top-left, top-right), the page material it draws with and its collider.
struct SpriteDefinition {
  std::string name;
  int materialIndex = 0;
  std::vector<Vec3> positions;
  std::vector<Vec2> uvs;
  Bounds localBounds;
  SpriteColliderKind colliderKind = SpriteColliderKind::None;
  Bounds colliderBox;
  std::vector<Vec2> colliderPoints;
};

}  // namespace engine
