/*
 * Holds back the version switch of an unseen alternate version and brings it in with a delay.
 * OnStart decides from the statue's two completion records whether to wait for the main flash, for
 * the trigger or for nothing, and then hides its own object. Either wait ends in DoAppear, which
 * shows the object and starts the second delay before the switch is enabled.
 */
#include "bossrush/BossStatueExtraFlashEffect.h"

#include "bossrush/BossStatue.h"
#include "bossrush/BossStatueFlashEffect.h"
#include "bossrush/PropHelpers.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "world/triggers/TriggerEnterEvent.h"

REFLECT_TYPE(BossStatueExtraFlashEffect, engine::Component) {
  REFLECT_FIELD(mainEffect);
  REFLECT_FIELD(flashSequenceDelay);
  REFLECT_FIELD(triggerUnlockEvent);
  REFLECT_FIELD(toggleEnableTime);
  REFLECT_FIELD(toggle);
  REFLECT_METHOD(DoAppear);
}

void BossStatueExtraFlashEffect::OnStart() {
  BossStatue* statue = Object().GetInParents<BossStatue>(true);
  statue_ = engine::Ref<BossStatue>(statue);
  if (statue != nullptr) {
    const BossStatue::Completion alternate = statue->DreamStatueState();
    // When the alternate version has been seen or is always unlocked, the switch keeps its state
    // and nothing is subscribed.
    if (!alternate.hasBeenSeen && !statue->isAlwaysUnlockedDream) {
      bossrush::SetActive(toggle, false);
      // A version still locked leaves the switch hidden with no wait set up.
      if (alternate.isUnlocked) {
        const BossStatue::Completion regular = statue->StatueState();
        // The main flash never arms on an always-unlocked statue: waiting for it there would keep
        // the switch hidden for the whole visit.
        if (BossStatueFlashEffect* main = mainEffect.Get(); main != nullptr && regular.isUnlocked &&
                                                            !regular.hasBeenSeen && !statue->isAlwaysUnlocked) {
          main->OnFlashBegin.Add(*this, [this] {
            // This object is hidden until it appears: the statue hosts the wait.
            if (BossStatue* host = statue_.Get()) host->StartRoutine(AppearAfter(flashSequenceDelay));
          });
        } else if (TriggerEnterEvent* trigger = triggerUnlockEvent.Get()) {
          trigger->OnTriggerEntered.Add(*this, &BossStatueExtraFlashEffect::OnTriggerEntered);
          // Set only for the trigger path, so OnDestroy removes a listener only where one was
          // added by it.
          subscribed_ = true;
        }
      }
    }
  }
  Object().SetActive(false);
}

void BossStatueExtraFlashEffect::OnDestroy() {
  if (!subscribed_) return;
  if (TriggerEnterEvent* trigger = triggerUnlockEvent.Get()) {
    trigger->OnTriggerEntered.Remove(*this, &BossStatueExtraFlashEffect::OnTriggerEntered);
  }
  subscribed_ = false;
}

void BossStatueExtraFlashEffect::OnTriggerEntered(engine::Shape2D& /*collider*/, engine::SceneObject& /*sender*/) {
  if (TriggerEnterEvent* trigger = triggerUnlockEvent.Get()) {
    // Removing the listener on the first entry keeps later entries from replaying the appearance.
    trigger->OnTriggerEntered.Remove(*this, &BossStatueExtraFlashEffect::OnTriggerEntered);
  }
  subscribed_ = false;
  DoAppear();
}

engine::Routine BossStatueExtraFlashEffect::AppearAfter(float delay) {
  // The statue runs this routine, so it can outlast this component; the reference is looked up
  // again after the wait instead of using the object directly.
  const engine::Ref<BossStatueExtraFlashEffect> self(this);
  co_await engine::WaitSeconds(delay);
  if (BossStatueExtraFlashEffect* effect = self.Get()) effect->DoAppear();
}

void BossStatueExtraFlashEffect::DoAppear() {
  // The object must be active before it hosts a routine of its own. With the default delays the
  // switch is enabled 2.0 + 1.35 = 3.35 seconds after the main flash begins.
  Object().SetActive(true);
  StartRoutine(EnableToggle());
}

engine::Routine BossStatueExtraFlashEffect::EnableToggle() {
  co_await engine::WaitSeconds(toggleEnableTime);
  bossrush::SetActive(toggle, true);
}
