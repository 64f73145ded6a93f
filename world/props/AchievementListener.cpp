/*
 * Fills a panel from the key of each award reported between enable and disable. OnEnable
 * subscribes to the handler it reaches through the game manager, CaptureAchievementEvent looks the
 * key up in that handler's list, and OnDisable takes the listener off. subscribedTo_ and
 * awardToken_ are set and cleared as a pair.
 */
#include "world/props/AchievementListener.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/TextLabel.h"
#include "flow/GameManager.h"
#include "persistence/Achievement.h"
#include "persistence/AchievementsList.h"
#include "services/AchievementHandler.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_TYPE(AchievementListener, engine::Component) {
  REFLECT_FIELD_NOSAVE(gm);
  REFLECT_FIELD(icon);
  REFLECT_FIELD(title);
  REFLECT_FIELD(text);
  REFLECT_FIELD(fsmToSendEvent);
  REFLECT_FIELD(eventName);
}

namespace {

constexpr const char* Sheet = "Achievements";

}  // namespace

void AchievementListener::OnEnable() {
  // A manager already assigned is kept; the global instance only fills an empty reference.
  if (!gm) gm = engine::Ref<GameManager>(GameManager::instance());
  engine::Log::Info(Object().name + " enabled, subscribing to AwardAchievement.", &Object());
  GameManager* manager = gm.Get();
  AchievementHandler* handler = manager != nullptr ? manager->achievementHandler.Get() : nullptr;
  // A standing subscription is not doubled, which would handle each award twice. With no handler
  // yet, nothing is tried again until the next enable.
  if (handler == nullptr || subscribedTo_) return;
  subscribedTo_ = engine::Ref<AchievementHandler>(handler);
  awardToken_ = handler->AwardAchievementEvent.Add(*this, [this](std::string key) { CaptureAchievementEvent(key); });
}

void AchievementListener::OnDisable() {
  // Goes to the handler that issued the token, even if the manager has since been given another
  // one.
  if (AchievementHandler* handler = subscribedTo_.Get()) handler->AwardAchievementEvent.Remove(awardToken_);
  subscribedTo_.Reset();
  awardToken_ = 0;
}

void AchievementListener::CaptureAchievementEvent(const std::string& key) {
  engine::Log::Info("*** Achievement Awarded! *** " + key, &Object());
  AchievementHandler* handler = subscribedTo_.Get();
  AchievementsList* list = handler != nullptr ? handler->GetAchievementsList() : nullptr;
  const Achievement* achievement = list != nullptr ? list->FindAchievement(key) : nullptr;
  // An unknown key leaves the panel as it was and sends no event.
  if (achievement == nullptr) return;
  if (engine::SpriteDraw* shown = icon.Get()) shown->sprite = engine::Asset<engine::Sprite>(achievement->earnedIcon.Get());
  if (engine::TextLabel* label = title.Get()) {
    label->text = Tolvane::Localization::Language::Get(achievement->localizedTitle, Sheet);
  }
  if (engine::TextLabel* label = text.Get()) {
    label->text = Tolvane::Localization::Language::Get(achievement->localizedText, Sheet);
  }
  // Sent last, so that the machine reacts to a panel that is already filled.
  if (engine::Machine* machine = fsmToSendEvent.Get(); machine != nullptr && !eventName.empty()) {
    machine->SendEvent(eventName);
  }
}
