#include "engine/scene/TreeCopy.h"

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

void TreeCopy::Copy(const SceneObject& source, SceneObject& target) {
  Mapping map;
  std::vector<std::pair<const SceneObject*, SceneObject*>> pairs;
  CopyStructure(source, target, map, pairs);
  // Components go on in pre-order once the tree stands: their creation sequence (and so
  // their start order) follows the tree, and none hears a hierarchy notice before creation.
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
    }
  }
  CopyFields(source, map);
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

void TreeCopy::CopyFields(const SceneObject& source, const Mapping& map) {
  (void)source;
  // References into the copied tree go to the copies; anything outside stays.
  const RefRemap remap = [&map](engine::Object* referenced) -> engine::Object* {
    auto it = map.find(referenced);
    return it != map.end() ? it->second : referenced;
  };
  for (const auto& [from, to] : map) {
    if (dynamic_cast<const engine::Transform*>(from) != nullptr) continue;
    if (dynamic_cast<const Component*>(from) == nullptr) continue;
    engine::CopyFields(*const_cast<engine::Object*>(from), *to, remap);
  }
}

}  // namespace engine
