#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vec2.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {

// A grid of tiles drawn in chunks. Build makes the render-data object as a child of the map:
// one child per layer and, under it, one object per chunk with a MeshSource and a MeshDraw.
// When the map is created (wakes) it reports every chunk object (the render data's
// grandchildren) through ToolkitListeners::TilemapChunkCreated. Colliders are the physics
// module's business; chunks are put on ColliderLayer for them.
class TileMap final : public Component {
 public:
  static constexpr int ColliderLayer = 8;

  int width = 0;   // tiles
  int height = 0;  // tiles
  Vec2 tileSize{1.0f, 1.0f};  // world units per tile
  int chunkSize = 32;         // tiles per chunk side
  int layerCount = 1;

  float WidthInUnits() const { return float(width) * tileSize.x; }
  float HeightInUnits() const { return float(height) * tileSize.y; }

  // -1 is an empty tile; coordinates outside the map are ignored / read -1.
  void SetTile(int x, int y, int tile, int layer = 0);
  int GetTile(int x, int y, int layer = 0) const;

  // Rebuilds the chunks when something changed or when forced.
  void Build(bool force = false);
  SceneObject* RenderData() const { return renderData_.Get(); }
  int BuildCount() const noexcept { return builds_; }

 protected:
  void OnCreate() override;

 private:
  REFLECT_FRIEND;
  size_t Index(int x, int y, int layer) const;
  std::vector<int> tiles_;
  Ref<SceneObject> renderData_;
  int builds_ = 0;
  bool dirty_ = true;
};

}  // namespace engine
