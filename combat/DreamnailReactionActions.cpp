/*
 * State machine actions that work on a target's EnemyDreamnailReaction: one delivers a strike, one
 * makes the reaction ready and one changes its conversation title. Each looks the component up on
 * entry, skips the work if there is none, and finishes in the same call.
 */
#include "combat/DreamnailReactionActions.h"

#include "combat/EnemyDreamnailReaction.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(SendDreamImpact, engine::Action) {
  REFLECT_FIELD(target);
}
REFLECT_ACTION(MakeEnemyDreamnailReactionReady, engine::Action) {
  REFLECT_FIELD(target);
}
REFLECT_ACTION(SetDreamNailConvo, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(title);
}

void SendDreamImpact::Reset() { target = engine::OwnerObject(); }

void SendDreamImpact::OnEnter() {
  if (const engine::SceneObject* object = FSMUtility::GetSafe(target, *this)) {
    EnemyDreamnailReaction* reaction = object->Get<EnemyDreamnailReaction>();
    if (reaction == nullptr) {
      reaction = object->GetInParents<EnemyDreamnailReaction>();
      // The flag matters only for a reaction found on a parent; one on the struck object itself is
      // used regardless. A parent that refuses ends the search, even if a higher one would accept.
      if (reaction != nullptr && !reaction->allowUseChildColliders) reaction = nullptr;
    }
    if (reaction != nullptr) reaction->RecieveDreamImpact();
  }
  Finish();
}

void MakeEnemyDreamnailReactionReady::Reset() { target = engine::OwnerObject(); }

void MakeEnemyDreamnailReactionReady::OnEnter() {
  if (EnemyDreamnailReaction* reaction = FSMUtility::GetSafe<EnemyDreamnailReaction>(target, *this)) reaction->MakeReady();
  Finish();
}

void SetDreamNailConvo::Reset() {
  target = engine::OwnerObject();
  title = engine::StringParam(std::string());
}

void SetDreamNailConvo::OnEnter() {
  EnemyDreamnailReaction* reaction = FSMUtility::GetSafe<EnemyDreamnailReaction>(target, *this);
  // A title parameter set to none leaves the current conversation in place.
  if (reaction != nullptr && !title.IsNone()) reaction->SetConvoTitle(title.Value());
  Finish();
}
