/*
 * Turns angles into directions, reads an attack's swing angle and releases one weighted pick from
 * a prop's contents. ReleaseContents leaves the choice to Probability, then takes a different
 * route for a child of the prop, a template with a fling entry and any other template.
 */
#include "world/props/PropBreaking.h"

#include <cmath>
#include <numbers>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/Variable.h"
#include "foundation/FSMUtility.h"
#include "foundation/ObjectPool.h"

namespace propbreaking {

engine::Vec2 Heading(float degrees) {
  // The trigonometric functions take radians: 90 degrees becomes about 1.571 and gives roughly (0,
  // 1).
  const float radians = degrees * (std::numbers::pi_v<float> / 180.0f);
  return {std::cos(radians), std::sin(radians)};
}

float SlashDirection(const engine::SceneObject& attack) {
  engine::Machine* machine = FSMUtility::LocateFSM(&attack, "damages_enemy");
  if (machine == nullptr) return 0.0f;
  return FSMUtility::GetFloat(machine, "direction");
}

void ReleaseContents(engine::Transform& prop, engine::Vec3 origin,
                     std::span<const Probability::ProbabilityGameObject> contents,
                     std::span<const Breakable::FlingObject> flingObjectRegister) {
  if (contents.empty()) return;
  engine::SceneObject* picked = Probability::GetRandomGameObjectByProbability(contents);
  if (picked == nullptr) return;
  engine::SceneObject* shown = picked;
  // Only direct children count as the prop's own; a deeper descendant goes through the register or
  // the pool like an outside template.
  if (picked->Transform().Parent() != &prop) {
    const Breakable::FlingObject* entry = nullptr;
    for (const Breakable::FlingObject& candidate : flingObjectRegister) {
      if (candidate.referenceObject.Get() == picked) {
        entry = &candidate;
        break;
      }
    }
    if (entry != nullptr) {
      entry->Fling(origin);
    } else if (engine::SceneObject* copy = ObjectPool::Spawn(picked, origin)) {
      // From here the copy is switched on and the template's flag is left alone. If the spawn
      // returns null, shown is still the template.
      shown = copy;
    }
  }
  // On a template this only sets the flag its later copies inherit.
  shown->SetActive(true);
}

}  // namespace propbreaking
