/*
 * Builds a sprite's mesh, material and collider box from its definition in the collection. The
 * sprite setters check their input, store it and call ForceBuild, which runs the three steps in
 * order; colour, keyword and float changes take shorter paths that touch only the mesh colours or
 * the material. Renderer finds or adds the two mesh components that the steps share. Writing
 * `collection`, `spriteId` or `scale` directly changes nothing on screen until the next
 * ForceBuild.
 */
#include "engine/sprites/ToolkitSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshSource.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitListeners.h"

namespace engine {

void ToolkitSprite::OnCreate() {
  // Without a collection nothing is built here; a later SetSprite does the first build.
  if (collection) ForceBuild();
}

bool ToolkitSprite::SetSprite(SpriteCollectionData* newCollection, int newSpriteId) {
  if (newCollection == nullptr) {
    Log::Error(Format("ToolkitSprite: no collection given for sprite {0}", newSpriteId), this);
    return false;
  }
  // Checked before anything is stored, so a refused call leaves the old sprite whole.
  if (newCollection->Definition(newSpriteId) == nullptr) {
    Log::Error(Format("ToolkitSprite: sprite id {0} is not in collection '{1}'", newSpriteId,
                      newCollection->collectionName),
               this);
    return false;
  }
  collection = Ref<SpriteCollectionData>(newCollection);
  spriteId = newSpriteId;
  ForceBuild();
  return true;
}

bool ToolkitSprite::SetSprite(std::string_view spriteName) {
  SpriteCollectionData* current = collection.Get();
  if (current == nullptr) {
    Log::Error(Format("ToolkitSprite: no collection to find sprite '{0}' in", spriteName), this);
    return false;
  }
  const int id = current->SpriteIdByName(spriteName);
  if (id < 0) {
    Log::Error(Format("ToolkitSprite: no sprite named '{0}' in collection '{1}'", spriteName,
                      current->collectionName),
               this);
    return false;
  }
  return SetSprite(current, id);
}

const SpriteDefinition* ToolkitSprite::CurrentDefinition() const {
  const SpriteCollectionData* current = collection.Get();
  return current != nullptr ? current->Definition(spriteId) : nullptr;
}

void ToolkitSprite::SetColor(Color color) {
  if (color == color_) return;
  // Stored even when there is no mesh yet, because BuildMesh reads it for every vertex.
  color_ = color;
  // Only the sprite's own mesh: a copy not built yet still points at its source's.
  if (mesh_) mesh_->SetColors(std::vector<Color>(size_t(mesh_->VertexCount()), color_));
}

MeshDraw& ToolkitSprite::Renderer() {
  // An object's first component of a kind stays its first until it is destroyed (components are
  // only ever added after the others), so what was found holds while it lives on this object.
  MeshSource* source = meshSource_.Get();
  // The owner is compared too: a reference to a live component on another object must not be drawn
  // through.
  if (source == nullptr || &source->Object() != &Object()) {
    source = Object().Get<MeshSource>();
    if (source == nullptr) source = &Object().AddComponent<MeshSource>();
    meshSource_ = source;
  }
  MeshDraw* draw = meshDraw_.Get();
  if (draw == nullptr || &draw->Object() != &Object()) {
    draw = Object().Get<MeshDraw>();
    if (draw == nullptr) draw = &Object().AddComponent<MeshDraw>();
    meshDraw_ = draw;
  }
  return *draw;
}

void ToolkitSprite::ForceBuild() {
  ++builds_;
  BuildMesh();
  RebuildMaterial();
  // Last, because it sends the ColliderUpdated notice, and a listener should find the mesh and
  // material already rebuilt.
  BuildCollider();
}

void ToolkitSprite::BuildMesh() {
  // Called for its side effect: it fills meshSource_, which the next line dereferences without a
  // check.
  Renderer();
  MeshSource& source = *meshSource_.Get();
  if (!mesh_ || source.mesh != mesh_.get()) {
    mesh_ = Mesh::Create(Object().name);
    source.mesh = mesh_;
  }
  Mesh& mesh = *mesh_;
  const SpriteDefinition* def = CurrentDefinition();
  if (def == nullptr) {
    // Emptied so that the previous sprite does not stay visible; RebuildMaterial also returns
    // early in this case and leaves the material as it was.
    mesh.Clear();
    bounds_ = {};
    return;
  }
  std::vector<Vec3> positions;
  positions.reserve(def->positions.size());
  for (const Vec3& p : def->positions) positions.push_back(Vec3::Scale(p, scale));
  mesh.SetVertices(std::move(positions));
  // Uvs pair with vertices one to one, so a list of another length is dropped whole.
  mesh.SetUv(def->uvs.size() == def->positions.size() ? def->uvs : std::vector<Vec2>());
  mesh.SetColors(std::vector<Color>(def->positions.size(), color_));
  // The indices assume the definition's corner order: bottom-left, bottom-right, top-left,
  // top-right.
  if (def->positions.size() == 4) mesh.SetTriangles({0, 3, 1, 2, 3, 0});
  // The definition's box is the authority; a definition without quad points still has one.
  engine::Bounds box = def->localBounds;
  box.center = Vec3::Scale(box.center, scale);
  // A mirrored sprite has a negative scale, but half-sizes must stay positive: with scale.x -2, a
  // centre at 3 moves to -6 while an extent of 1 becomes 2.
  box.extents = Vec3::Scale(box.extents, Vec3(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)));
  bounds_ = box;
  mesh.SetBounds(bounds_);
}

void ToolkitSprite::BuildCollider() {
  const SpriteDefinition* def = CurrentDefinition();
  // A missing definition or kind None gives a default box, and the notice still goes out, so
  // listeners also learn that a collider went away.
  colliderBounds_ = def != nullptr && def->colliderKind != SpriteColliderKind::None ? def->colliderBox : engine::Bounds();
  colliderBounds_.center = Vec3::Scale(colliderBounds_.center, scale);
  colliderBounds_.extents =
      Vec3::Scale(colliderBounds_.extents, Vec3(std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)));
  ToolkitListeners::ColliderUpdated(Object());
}

void ToolkitSprite::EnableKeyword(std::string_view keyword) {
  if (!keywords_) keywords_.emplace();
  // Kept free of duplicates, so enabling a keyword twice adds one entry.
  if (std::find(keywords_->begin(), keywords_->end(), keyword) == keywords_->end()) keywords_->emplace_back(keyword);
  RebuildMaterial();
}

void ToolkitSprite::DisableKeyword(std::string_view keyword) {
  if (keywords_) std::erase(*keywords_, std::string(keyword));
  // No rebuild: the renderer keeps the copy it draws with, now without the keyword, until the
  // next rebuild chooses again.
  for (auto& [source, copy] : copies_) {
    // Copies for other source materials are cleared as well: RebuildMaterial only switches
    // keywords on, so one left here would return with that copy.
    if (copy->IsKeywordEnabled(keyword)) copy->DisableKeyword(keyword);
  }
}

bool ToolkitSprite::HasKeyword(std::string_view keyword) const {
  return keywords_ && std::find(keywords_->begin(), keywords_->end(), keyword) != keywords_->end();
}

void ToolkitSprite::SetFloat(int propId, float value) {
  floats_[propId] = value;
  RebuildMaterial();
}

void ToolkitSprite::MoveKeywords(ToolkitSprite& other) {
  // Without this, the resets below would wipe the sprite's own keywords.
  if (&other == this) return;
  // Replaces whatever list and copies `other` had; its renderer is not touched here and changes
  // material at its own next rebuild.
  other.keywords_ = std::move(keywords_);
  other.copies_ = std::move(copies_);
  // A moved-from optional still counts as holding a value, so it is emptied explicitly.
  keywords_.reset();
  copies_.clear();
  // The floats stay with this sprite, so if it has any, this makes a fresh copy without the
  // keywords; otherwise the source material comes back.
  RebuildMaterial();
}

void ToolkitSprite::RebuildMaterial() {
  const SpriteDefinition* def = CurrentDefinition();
  if (def == nullptr) return;
  // A definition was found, so the collection reference is live here.
  Asset<Material> source = collection->MaterialOf(*def);
  if (!source) return;
  Asset<Material> chosen = source;
  if (HasKeywordsDefined() || !floats_.empty()) {
    // A reference to the map's slot, so a new copy is stored by the assignment below. Going from
    // page A to B and back to A leaves two copies, and the second visit to A reuses the first.
    std::shared_ptr<Material>& copy = copies_[source->InstanceId()];
    if (!copy) copy = Material::Copy(*source, source->name + " (using keywords)");
    if (keywords_) {
      for (const std::string& keyword : *keywords_) {
        if (!copy->IsKeywordEnabled(keyword)) copy->EnableKeyword(keyword);
      }
    }
    // Written on every rebuild, since a reused copy may hold values from before the latest
    // SetFloat.
    for (const auto& [id, value] : floats_) copy->SetFloat(id, value);
    chosen = copy;
  }
  MeshDraw& draw = Renderer();
  if (draw.SharedMaterial() != chosen) draw.SetSharedMaterial(chosen);
}

}  // namespace engine
