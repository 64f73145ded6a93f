/*
 * Keeps a collection's sprite definitions and answers lookups by id, by name and for the page
 * material. An id is a position in the list; changing the list marks the name index stale, and the
 * next name lookup rebuilds it.
 */
#include "engine/sprites/SpriteCollectionData.h"

#include "engine/render/Material.h"

namespace engine {

void SpriteCollectionData::SetDefinitions(std::vector<SpriteDefinition> definitions) {
  definitions_ = std::move(definitions);
  indexed_ = false;
}

int SpriteCollectionData::AddDefinition(SpriteDefinition definition) {
  definitions_.push_back(std::move(definition));
  indexed_ = false;
  return int(definitions_.size()) - 1;
}

const SpriteDefinition* SpriteCollectionData::Definition(int id) const {
  if (id < 0 || id >= Count()) return nullptr;
  // Points into the vector, so it holds only until definitions are added or replaced.
  return &definitions_[size_t(id)];
}

int SpriteCollectionData::SpriteIdByName(std::string_view spriteName) const {
  if (!indexed_) {
    index_.clear();
    // emplace leaves an existing key alone, which is what lets the lowest id keep a repeated name.
    for (int i = 0; i < Count(); ++i) index_.emplace(definitions_[size_t(i)].name, i);
    indexed_ = true;
  }
  auto it = index_.find(std::string(spriteName));
  return it == index_.end() ? -1 : it->second;
}

Asset<Material> SpriteCollectionData::MaterialOf(const SpriteDefinition& definition) const {
  const int page = definition.materialIndex;
  if (page >= 0 && size_t(page) < materials.size() && materials[size_t(page)]) return materials[size_t(page)];
  return material;
}

}  // namespace engine
