#include "world/triggers/TriggerEnterEvent.h"

#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "hero/HeroController.h"

REFLECT_TYPE(TriggerEnterEvent, engine::Component) { REFLECT_FIELD(waitForHeroInPosition); }

void TriggerEnterEvent::OnStart() {
  active = false;
  // A room without any hero has nobody to wait for: the reporter speaks at once.
  HeroController* hero = waitForHeroInPosition ? HeroController::SilentInstance() : nullptr;
  if (hero != nullptr && !hero->isHeroInPosition) {
    // One shot, holding handles: a reporter destroyed before the hero arrives only unsubscribes.
    auto token = std::make_shared<int>(0);
    *token = hero->heroInPosition.Add(
        [self = engine::Ref<TriggerEnterEvent>(this), heroRef = engine::Ref<HeroController>(hero), token](bool) {
          if (HeroController* h = heroRef.Get()) h->heroInPosition.Remove(*token);
          if (TriggerEnterEvent* reporter = self.Get()) reporter->active = true;
        });
    return;
  }
  active = true;
}

void TriggerEnterEvent::OnTriggerBegin(engine::Shape2D& other) {
  if (active) OnTriggerEntered.Raise(other, Object());
}

void TriggerEnterEvent::OnTriggerStay(engine::Shape2D& other) {
  if (active) OnTriggerStayed.Raise(other, Object());
}

void TriggerEnterEvent::OnTriggerEnd(engine::Shape2D& other) {
  if (active) OnTriggerExited.Raise(other, Object());
}
