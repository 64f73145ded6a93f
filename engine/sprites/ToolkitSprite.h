#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/sprites/IVertexColor.h"

namespace engine {

class Material;
class Mesh;
class MeshDraw;
class MeshSource;
class SpriteCollectionData;
struct SpriteDefinition;

// A sprite of a collection drawn as a mesh by the MeshDraw on its object (added with a
// MeshSource when missing). `color` is a vertex colour, never a material property. Each
// build rebuilds the mesh and bounds, the material and the collider, and ends with the
// ToolkitListeners::ColliderUpdated notice.
//
// Material keywords and floats: while the sprite has any, it draws with its own copy of the
// definition's material named "<source> (using keywords)", made once per source material and
// reused; without any it draws with the source itself. The renderer's material is replaced
// only when it differs.
//
// The mesh is the sprite's own: a copy (Instantiate) that finds its source's mesh on its
// MeshSource builds a mesh of its own instead, so recolouring one never recolours the other.
class ToolkitSprite final : public Component, public IVertexColor {
 public:
  Ref<SpriteCollectionData> collection;
  int spriteId = 0;
  Vec3 scale{1.0f, 1.0f, 1.0f};

  // False, with an error, when the id is not in the collection (the sprite is kept).
  bool SetSprite(SpriteCollectionData* newCollection, int newSpriteId);
  // By name in the current collection.
  bool SetSprite(std::string_view spriteName);
  // Null without a collection or for an id outside it.
  const SpriteDefinition* CurrentDefinition() const;

  Color GetColor() const noexcept { return color_; }
  void SetColor(Color color);
  Color VertexColor() const override { return color_; }
  void SetVertexColor(Color color) override { SetColor(color); }
  SceneObject& Host() const override { return Object(); }

  // The renderer drawing this sprite; made on first use.
  MeshDraw& Renderer();
  void ForceBuild();
  int BuildCount() const noexcept { return builds_; }
  // Local box of the built mesh; the collider box, both in the sprite's `scale`.
  const engine::Bounds& LocalBounds() const noexcept { return bounds_; }
  const engine::Bounds& ColliderBounds() const noexcept { return colliderBounds_; }

  void EnableKeyword(std::string_view keyword);
  // Off on every keyword copy; the material is not chosen again, so the renderer keeps the copy
  // it draws with until the next rebuild.
  void DisableKeyword(std::string_view keyword);
  bool HasKeyword(std::string_view keyword) const;
  void SetFloat(int propId, float value);
  // Hands the keyword list and the keyword copies to `other` and rebuilds this sprite's
  // material without them.
  void MoveKeywords(ToolkitSprite& other);
  bool HasKeywordsDefined() const { return keywords_ && !keywords_->empty(); }
  int KeywordCopyCount() const noexcept { return int(copies_.size()); }

  void RebuildMaterial();

 protected:
  void OnCreate() override;

 private:
  REFLECT_FRIEND;
  void BuildMesh();
  void BuildCollider();

  Color color_ = Color::White();
  engine::Bounds bounds_;
  engine::Bounds colliderBounds_;
  int builds_ = 0;
  std::optional<std::vector<std::string>> keywords_;
  std::map<int, float> floats_;
  // Keyed by the source material's instance id (ids are never reused).
  std::map<int, std::shared_ptr<Material>> copies_;
  // The mesh this sprite made; not a field, so a copy starts without one.
  std::shared_ptr<Mesh> mesh_;
  // The mesh components found or made by Renderer(), kept so that each rebuild need not look
  // through the object's components again.
  Ref<MeshSource> meshSource_;
  Ref<MeshDraw> meshDraw_;
};

}  // namespace engine
