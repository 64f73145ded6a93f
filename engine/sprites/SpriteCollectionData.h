#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/sprites/SpriteDefinition.h"

namespace engine {

class Material;
class Texture;

// A sprite collection: definitions and the page materials and textures they draw with. An
// asset: it sits on an object outside the scenes, found with World::FindAllIncludingAssets.
class SpriteCollectionData final : public Component {
 public:
  std::string collectionName;
  Asset<Material> material;  // the main material
  std::vector<Asset<Material>> materials;  // per page
  std::vector<Asset<Material>> materialInstances;
  std::vector<Asset<Texture>> textures;  // per page

  const std::vector<SpriteDefinition>& Definitions() const noexcept { return definitions_; }
  void SetDefinitions(std::vector<SpriteDefinition> definitions);
  int AddDefinition(SpriteDefinition definition);
  int Count() const noexcept { return int(definitions_.size()); }

  // Null for an id outside the collection.
  const SpriteDefinition* Definition(int id) const;
  // -1 when no sprite has that name (the first of equal names wins).
  int SpriteIdByName(std::string_view name) const;
  // The page material of a definition; the main material when the page has none.
  Asset<Material> MaterialOf(const SpriteDefinition& definition) const;

 private:
  REFLECT_FRIEND;
  std::vector<SpriteDefinition> definitions_;
  mutable std::unordered_map<std::string, int> index_;
  mutable bool indexed_ = false;
};

}  // namespace engine
