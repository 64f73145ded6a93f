#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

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
  std::shared_ptr<Material> material;  // the main material
  std::vector<std::shared_ptr<Material>> materials;  // per page
  std::vector<std::shared_ptr<Material>> materialInstances;
  std::vector<std::shared_ptr<Texture>> textures;  // per page

  const std::vector<SpriteDefinition>& Definitions() const noexcept { return definitions_; }
  void SetDefinitions(std::vector<SpriteDefinition> definitions);
  int AddDefinition(SpriteDefinition definition);
  int Count() const noexcept { return int(definitions_.size()); }

  // Null for an id outside the collection.
  const SpriteDefinition* Definition(int id) const;
  // -1 when no sprite has that name (the first of equal names wins).
  int SpriteIdByName(std::string_view name) const;
  // The page material of a definition; the main material when the page has none.
  std::shared_ptr<Material> MaterialOf(const SpriteDefinition& definition) const;

 private:
  REFLECT_FRIEND;
  std::vector<SpriteDefinition> definitions_;
  mutable std::unordered_map<std::string, int> index_;
  mutable bool indexed_ = false;
};

}  // namespace engine
