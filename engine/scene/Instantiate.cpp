#include "engine/scene/Instantiate.h"

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/scene/TreeCopy.h"

namespace engine {

namespace {

float SafeDivide(float a, float b) { return b == 0.0f ? a : a / b; }

}  // namespace

SceneObject& Instantiate(const SceneObject& original, Transform* parent, std::optional<Vec3> position,
                         std::optional<Quat> rotation, bool keepWorld) {
  // An inactive root in the asset scene, so nothing runs until the copy is whole. Its objects
  // are all copied before it is placed (a parent inside the original's own tree would else
  // put the copy in the tree being copied), and placed before any component goes on, so no
  // copied component hears a parent-changed notice before its creation.
  SceneObject& copy = SceneObject::CreateIn(World::AssetScene(), original.name + "(Clone)", false);
  TreeCopy::Copy(original, copy, [&copy, parent] {
    if (parent != nullptr) {
      copy.Transform().SetParent(parent, false);
    } else {
      copy.MoveToScene(World::ActiveScene());
    }
  });

  Transform& t = copy.Transform();
  const Transform& source = original.Transform();
  if (keepWorld) {
    t.SetPosition(source.Position());
    t.SetRotation(source.Rotation());
    const Vec3 world = source.WorldScale();
    const Vec3 parentScale = t.Parent() != nullptr ? t.Parent()->WorldScale() : Vec3::One();
    t.SetLocalScale({SafeDivide(world.x, parentScale.x), SafeDivide(world.y, parentScale.y),
                     SafeDivide(world.z, parentScale.z)});
  }
  if (position) t.SetPosition(*position);
  if (rotation) t.SetRotation(*rotation);

  copy.SetActive(original.OwnActive());
  return copy;
}

}  // namespace engine
