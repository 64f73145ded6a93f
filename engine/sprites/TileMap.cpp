/*
 * Stores a tile grid as one flat array and turns it into mesh chunks under a render-data child.
 * SetTile marks the map dirty, and Build then throws the old render data away and makes all chunks
 * anew, so edits show only after a Build. OnCreate builds when no render data came with the map,
 * then reports the chunks to the listeners.
 */
#include "engine/sprites/TileMap.h"

#include <algorithm>
#include <string>

#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshSource.h"
#include "engine/sprites/ToolkitListeners.h"

namespace engine {

size_t TileMap::Index(int x, int y, int layer) const {
  // Layers follow each other, rows within a layer, columns within a row. With width 10 and height
  // 5, tile (3, 2) of layer 1 is (1 * 5 + 2) * 10 + 3 = 73.
  return (size_t(layer) * size_t(height) + size_t(y)) * size_t(width) + size_t(x);
}

void TileMap::SetTile(int x, int y, int tile, int layer) {
  if (x < 0 || y < 0 || x >= width || y >= height || layer < 0 || layer >= layerCount) return;
  const size_t need = size_t(width) * size_t(height) * size_t(layerCount);
  // The array is sized on the first write; a later change of the tile total empties every tile
  // here.
  if (tiles_.size() != need) tiles_.assign(need, -1);
  tiles_[Index(x, y, layer)] = tile;
  dirty_ = true;
}

int TileMap::GetTile(int x, int y, int layer) const {
  if (x < 0 || y < 0 || x >= width || y >= height || layer < 0 || layer >= layerCount) return -1;
  const size_t i = Index(x, y, layer);
  // Before the first SetTile the array may still be empty, so a coordinate inside the map can lie
  // past its end.
  return i < tiles_.size() ? tiles_[i] : -1;
}

void TileMap::Build(bool force) {
  if (!force && !dirty_ && renderData_) return;
  ++builds_;
  dirty_ = false;
  if (SceneObject* old = renderData_.Get()) DestroyNow(*old);
  SceneObject& data = SceneObject::CreateIn(*Object().Scene(), Object().name + " Render Data", true);
  data.Transform().SetParent(&Transform(), false);
  renderData_ = Ref<SceneObject>(data);
  const int size = std::max(1, chunkSize);
  for (int layer = 0; layer < std::max(1, layerCount); ++layer) {
    SceneObject& layerObject = SceneObject::CreateIn(*Object().Scene(), Format("Layer {0}", layer), true);
    layerObject.Transform().SetParent(&data.Transform(), false);
    // The max gives even an empty map one chunk per layer, with an empty mesh. Height 40 with size
    // 32 gives rows cy 0 and 1, the second covering tiles 32 to 39.
    for (int cy = 0; cy * size < std::max(1, height); ++cy) {
      for (int cx = 0; cx * size < std::max(1, width); ++cx) {
        SceneObject& chunk = SceneObject::CreateIn(*Object().Scene(), Format("Chunk {0} {1}", cx, cy), true);
        chunk.Transform().SetParent(&layerObject.Transform(), false);
        chunk.SetLayer(ColliderLayer);
        auto mesh = Mesh::Create(chunk.name);
        std::vector<Vec3> vertices;
        std::vector<int> triangles;
        for (int y = cy * size; y < std::min(height, (cy + 1) * size); ++y) {
          for (int x = cx * size; x < std::min(width, (cx + 1) * size); ++x) {
            if (GetTile(x, y, layer) < 0) continue;
            // Taken before the four corners go in, so the indices below point at this tile's own
            // corners.
            const int base = int(vertices.size());
            // Corners are measured from the map's origin, not the chunk's, so the chunk objects
            // get no offset.
            const float x0 = float(x) * tileSize.x, y0 = float(y) * tileSize.y;
            vertices.insert(vertices.end(), {Vec3(x0, y0, 0), Vec3(x0 + tileSize.x, y0, 0), Vec3(x0, y0 + tileSize.y, 0),
                                             Vec3(x0 + tileSize.x, y0 + tileSize.y, 0)});
            // Both triangles run clockwise with x to the right and y up; changing one order alone
            // would turn that half of the tile the other way.
            triangles.insert(triangles.end(), {base, base + 3, base + 1, base + 2, base + 3, base});
          }
        }
        mesh->SetVertices(std::move(vertices));
        mesh->SetTriangles(std::move(triangles));
        chunk.AddComponent<MeshSource>().mesh = mesh;
        chunk.AddComponent<MeshDraw>();
      }
    }
  }
}

void TileMap::OnCreate() {
  if (!renderData_) Build(false);
  SceneObject* data = renderData_.Get();
  if (data == nullptr) return;
  // References are gathered before any hook runs, since a hook may destroy chunks or change the
  // child lists; a chunk gone by its turn reads null and is skipped.
  std::vector<Ref<SceneObject>> chunks;
  for (int i = 0; i < data->Transform().ChildCount(); ++i) {
    engine::Transform* layer = data->Transform().Child(i);
    for (int j = 0; j < layer->ChildCount(); ++j) chunks.emplace_back(layer->Child(j)->Object());
  }
  for (const Ref<SceneObject>& chunk : chunks) {
    if (SceneObject* c = chunk.Get()) ToolkitListeners::TilemapChunkCreated(*c);
  }
}

}  // namespace engine
