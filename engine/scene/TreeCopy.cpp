#include "engine/scene/TreeCopy.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeHooks.h"
#include "engine/core/World.h"
#include "engine/reflect/CopyFields.h"

namespace engine {

namespace {

std::map<std::string, TreeCopy::ExtraCopy, std::less<>>& ExtraCopies() {
  static std::map<std::string, TreeCopy::ExtraCopy, std::less<>> table;
  return table;
}

}  // namespace

bool TreeCopy::RegisterExtraCopy(std::string_view typeName, ExtraCopy copy) {
  ExtraCopies()[std::string(typeName)] = copy;
  return true;
}

void TreeCopy::Copy(const SceneObject& source, SceneObject& target, const std::function<void()>& place) {
  Mapping map;
  std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
  // The whole structure is copied before `place` runs: placed inside its own source, the
  // copy would otherwise be walked as part of the source and copied again without end.
  CopyStructure(source, target, map, pairs);
  if (place) place();
  // Components go on in pre-order once the tree stands: their creation sequence (and so
  // their start order) follows the tree, and none hears a hierarchy notice before creation.
  std::vector<std::pair<const Component*, Component*>> components;
  for (auto& [from, to] : pairs) {
    for (const auto& c : from->Components()) {
      if (dynamic_cast<const engine::Transform*>(c.get()) != nullptr) continue;
      std::unique_ptr<Component> made =
          TypeHooks::createComponent != nullptr ? TypeHooks::createComponent(c->TypeName()) : nullptr;
      if (!made) {
        Log::Error("Instantiate: component type \"" + std::string(c->TypeName()) +
                       "\" is not registered; the copy of \"" + from->name + "\" goes without it",
                   from);
        continue;
      }
      Component& attached = to->Attach(std::move(made));
      attached.SetEnabled(c->Enabled());
      map[c.get()] = &attached;
      components.emplace_back(c.get(), &attached);
    }
  }
  CopyFields(components, map);
}

void TreeCopy::CopyStructure(const SceneObject& source, SceneObject& target, Mapping& map,
                             std::vector<std::pair<const SceneObject*, SceneObject*>>& pairs) {
  map[&source] = &target;
  map[&source.Transform()] = &target.Transform();
  pairs.emplace_back(&source, &target);
  target.tag = source.tag;
  target.SetLayer(source.Layer());
  engine::Transform& t = target.Transform();
  const engine::Transform& s = source.Transform();
  t.SetLocalPosition(s.LocalPosition());
  t.SetLocalRotation(s.LocalRotation());
  t.SetLocalScale(s.LocalScale());
  for (int i = 0; i < s.ChildCount(); ++i) {
    const SceneObject& child = s.Child(i)->Object();
    // Made in the asset scene (no lifecycle), then moved under the still inactive target.
    SceneObject& copy = SceneObject::CreateIn(World::AssetScene(), child.name, child.OwnActive());
    copy.Transform().SetParent(&t, false);
    CopyStructure(child, copy, map, pairs);
  }
}

void TreeCopy::CopyFields(const std::vector<std::pair<const Component*, Component*>>& components,
                          const Mapping& map) {
  // References into the copied tree go to the copies; anything outside stays.
  const RefRemap remap = [&map](engine::Object* referenced) -> engine::Object* {
    auto it = map.find(referenced);
    return it != map.end() ? it->second : referenced;
  };
  // In tree and component order, so that property setters run in an order the data decides.
  for (const auto& [from, to] : components) {
    engine::CopyFields(*const_cast<Component*>(from), *to, remap);
    const auto& extras = ExtraCopies();
    if (auto it = extras.find(from->TypeName()); it != extras.end()) it->second(*from, *to, remap);
  }
}

}  // namespace engine
