/*
 * Evaluate reads the door's state from the player data and reduces it to one icon type; SetIcon
 * then applies that type to the icon objects. The component's own object is part of the result:
 * Evaluate switches it off when the required bool is false, and a successful SetIcon switches it
 * on.
 */
#include "bossrush/RavazirovGateIcon.h"

#include <typeinfo>

#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceDoor.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/reflect/TypeRegistry.h"
#include "flow/GameManager.h"
#include "foundation/ArrayForEnumAttribute.h"
#include "persistence/PlayerData.h"

// OnValidate sizes the icon list from this registration, so a new icon type has to be listed here
// as well as in the enum.
REFLECT_ENUM(RavazirovGateIcon::IconType, "RavazirovGateIcon.IconType") {
  REFLECT_ENUM_VALUE(Bound);
  REFLECT_ENUM_VALUE(Unbound);
  REFLECT_ENUM_VALUE(Complete);
  REFLECT_ENUM_VALUE(CompleteRadiant);
}

REFLECT_TYPE(RavazirovGateIcon, engine::Component) {
  REFLECT_FIELD(icons);
  REFLECT_FIELD(completionPD);
  REFLECT_FIELD(unlockedSequence);
  REFLECT_FIELD(requiredPDBool);
  REFLECT_METHOD(Evaluate);
  REFLECT_METHOD(SetIcon);
}

namespace {

BossSequenceDoor::Completion ReadDoorRecord(const std::string& field) {
  // The game manager's player data comes first; the shared instance serves when there is no
  // manager or it holds no data.
  if (const GameManager* gm = GameManager::UnsafeInstance(); gm != nullptr && gm->playerData != nullptr) {
    return gm->GetPlayerDataVariable<BossSequenceDoor::Completion>(field);
  }
  return PlayerData::instance().GetVariable<BossSequenceDoor::Completion>(field);
}

}  // namespace

void RavazirovGateIcon::Evaluate() {
  if (!requiredPDBool.empty() && !PlayerData::instance().GetBool(requiredPDBool)) {
    // Leaves the icon objects as they are. A later Evaluate that passes the test brings the object
    // back through SetIcon.
    Object().SetActive(false);
    return;
  }
  const BossSequenceDoor::Completion record = ReadDoorRecord(completionPD);
  const BossSequence* sequence = unlockedSequence.Get();
  IconType type = IconType::Bound;
  // The most advanced state is tested first: a record with canUnlock and completed both set gives
  // Complete, and allBindings wins even when completed is false. Bound is left when nothing
  // applies.
  if (record.allBindings) {
    type = IconType::CompleteRadiant;
  } else if (record.completed) {
    type = IconType::Complete;
  } else if (record.canUnlock || record.unlocked || (sequence != nullptr && sequence->IsUnlocked())) {
    type = IconType::Unbound;
  }
  SetIcon(type);
}

void RavazirovGateIcon::SetIcon(IconType type) {
  const auto index = static_cast<size_t>(type);
  if (static_cast<int32_t>(type) < 0 || index >= icons.size()) {
    engine::Log::Error(engine::Format("Ravazirov gate icon {0} has no icon for type {1}", Object().name,
                                      static_cast<int32_t>(type)),
                       &Object());
    return;
  }
  for (size_t i = 0; i < icons.size(); ++i) {
    // One pass switches the chosen icon on and the others off, so no icon from an earlier state
    // stays lit.
    if (engine::SceneObject* icon = icons[i].Get()) icon->SetActive(i == index);
  }
  Object().SetActive(true);
}

void RavazirovGateIcon::OnValidate() {
  ArrayForEnumAttribute::EnsureArraySize(icons, engine::TypeRegistry::Instance().Find(typeid(IconType)));
}
