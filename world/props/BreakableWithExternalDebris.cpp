/*
 * CreateAdditionalDebrisParts adds every fixed debris entry and then at most one weighted variant
 * to the caller's list. Both go through Spawn, which instantiates the pieces, lets their
 * responders initialise, scatters them around the prop and leaves them inactive.
 */
#include "world/props/BreakableWithExternalDebris.h"

#include <span>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "foundation/RandomTable.h"
#include "world/props/IExternalDebris.h"

REFLECT_RECORD_NAMED(BreakableWithExternalDebris::ExternalDebris, "BreakableWithExternalDebris.ExternalDebris") {
  REFLECT_FIELD(Prefab);
  REFLECT_FIELD(Count);
}

REFLECT_TYPE_KIND(BreakableWithExternalDebris::WeightedExternalDebrisItem, WeightedItem,
                  "BreakableWithExternalDebris.WeightedExternalDebrisItem", ::engine::TypeKind::Record) {
  REFLECT_FIELD(Value);
}

REFLECT_TYPE(BreakableWithExternalDebris, Breakable) {
  REFLECT_FIELD(debrisPrefabPositionVariance);
  REFLECT_FIELD(externalDebris);
  REFLECT_FIELD(externalDebrisVariants);
}

void BreakableWithExternalDebris::CreateAdditionalDebrisParts(std::vector<engine::Ref<engine::SceneObject>>& debrisParts) {
  for (const ExternalDebris& debris : externalDebris) Spawn(debris, debrisParts);
  if (WeightedExternalDebrisItem* variant =
          RandomTable<WeightedExternalDebrisItem>::SelectValue(std::span(externalDebrisVariants))) {
    Spawn(variant->Value, debrisParts);
  }
}

void BreakableWithExternalDebris::Spawn(const ExternalDebris& debris,
                                        std::vector<engine::Ref<engine::SceneObject>>& debrisParts) {
  // An entry without a prefab adds nothing, and neither does one whose Count is zero or less.
  if (!debris.Prefab) return;
  const float v = debrisPrefabPositionVariance;
  for (int i = 0; i < debris.Count; ++i) {
    engine::SceneObject* piece = &engine::Instantiate(*debris.Prefab);
    debrisResponders = piece->GetAll<IExternalDebris>();
    // Responders run before the piece is moved, so they must not rely on its final position. They
    // must not lead back into Spawn either, as that would refill the shared list during this loop.
    for (IExternalDebris* responder : debrisResponders) responder->InitExternalDebris();
    debrisResponders.clear();
    const float dx = engine::Random::Float(-v, v);
    const float dy = engine::Random::Float(-v, v);
    // A variance of 0.5 shifts x and y by up to 0.5 either way; z stays the prop's own.
    piece->Transform().SetPosition(Transform().Position() + engine::Vec3(dx, dy, 0.0f));
    piece->SetActive(false);
    debrisParts.emplace_back(piece);
  }
}
