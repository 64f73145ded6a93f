/*
 * Tracks the objects inside a trigger and hands a random one to a state machine. The trigger
 * callbacks add and remove entries, GetTarget draws one, and the GetEnemyTarget action stores the
 * draw and finishes at once. Enabling the component starts it with an empty list.
 */
#include "combat/DirevaruvaEnemyList.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_TYPE(DirevaruvaEnemyList, engine::Component) { REFLECT_FIELD_NOSAVE(enemyList); }

REFLECT_ACTION_NAMED(DirevaruvaEnemyList::GetEnemyTarget, engine::Action, "DirevaruvaEnemyList.GetEnemyTarget") {
  REFLECT_FIELD(listHolder);
  REFLECT_FIELD(storeTarget);
}

void DirevaruvaEnemyList::OnEnable() { enemyList.clear(); }

void DirevaruvaEnemyList::OnTriggerBegin(engine::Shape2D& other) { enemyList.emplace_back(&other.Object()); }

void DirevaruvaEnemyList::OnTriggerEnd(engine::Shape2D& other) {
  const auto at = std::find(enemyList.begin(), enemyList.end(), engine::Ref<engine::SceneObject>(&other.Object()));
  // Only one entry goes per exit, so an object inside with two colliders has two chances in the
  // draw until one leaves.
  if (at != enemyList.end()) enemyList.erase(at);
}

engine::SceneObject* DirevaruvaEnemyList::GetTarget() const {
  if (enemyList.empty()) return nullptr;
  return enemyList[static_cast<size_t>(engine::Random::Int(0, static_cast<int>(enemyList.size())))].Get();
}

void DirevaruvaEnemyList::GetEnemyTarget::Reset() {
  listHolder = engine::OwnerObject();
  storeTarget = engine::ObjectParam();
}

void DirevaruvaEnemyList::GetEnemyTarget::OnEnter() {
  if (const DirevaruvaEnemyList* list = FSMUtility::GetSafe<DirevaruvaEnemyList>(listHolder, *this)) {
    // A null draw is stored as well, replacing an earlier target; without a list component
    // storeTarget is left alone.
    storeTarget.SetValue(engine::Ref<engine::SceneObject>(list->GetTarget()));
  }
  Finish();
}
