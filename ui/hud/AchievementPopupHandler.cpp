/*
 * Turns an achievement key into a visible popup. Setup subscribes to the award event;
 * HandleAchievementEvent then looks up the achievement, takes a popup from the pool, starts it and
 * listens for its end. DisableAll receives that end and frees the whole pool once the newest popup
 * is done. An inactive object marks a free popup, so activation and deactivation are also how the
 * pool is managed.
 */
#include "ui/hud/AchievementPopupHandler.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "flow/GameManager.h"
#include "persistence/Achievement.h"
#include "persistence/AchievementsList.h"
#include "persistence/Platform.h"
#include "services/AchievementHandler.h"
#include "ui/hud/AchievementPopup.h"
#include "ui/localisation/Localization/Language.h"

REFLECT_TYPE(AchievementPopupHandler, engine::Component) {
  REFLECT_FIELD_NAMED(template_, "template");
  REFLECT_FIELD_NOSAVE(popups);
  REFLECT_FIELD(reverseOrder);
  REFLECT_FIELD_NOSAVE(achievements);
  REFLECT_FIELD_NOSAVE(lastPopup);
  REFLECT_METHOD(HandleAchievementEvent);
}

void AchievementPopupHandler::OnCreate() {
  Instance = this;
  if (AchievementPopup* placed = template_.Get()) {
    // Inactive means free, so the first award uses the placed template itself before any copy is
    // made.
    placed->Object().SetActive(false);
    popups.emplace_back(placed);
  }
}

void AchievementPopupHandler::OnStart() {
  // Sets only where achievements are looked up; listening for awards starts in Setup.
  if (GameManager* gm = GameManager::UnsafeInstance()) achievements = gm->achievementHandler;
}

void AchievementPopupHandler::OnDestroy() {
  Unsubscribe();
  if (Instance.Get() == this) Instance.Reset();
}

// Uses subscribedTo_ rather than achievements, because Setup has already replaced achievements by
// the time it calls this, and the token belongs to the earlier handler. A token of -1 means no
// subscription, so repeated calls do nothing.
void AchievementPopupHandler::Unsubscribe() {
  if (AchievementHandler* handler = subscribedTo_.Get(); handler != nullptr && awardToken_ >= 0) {
    handler->AwardAchievementEvent.Remove(awardToken_);
  }
  subscribedTo_.Reset();
  awardToken_ = -1;
}

void AchievementPopupHandler::Setup(AchievementHandler* handler) {
  achievements = engine::Ref<AchievementHandler>(handler);
  // A second set-up must not show every popup twice.
  Unsubscribe();
  if (handler == nullptr) return;
  const Platform* platform = Platform::Current();
  // With a native dialogue the handler does not listen for awards, but achievements is set, so a
  // direct HandleAchievementEvent call still shows a popup.
  if (platform != nullptr && platform->HasNativeAchievementsDialog()) return;
  subscribedTo_ = engine::Ref<AchievementHandler>(handler);
  awardToken_ = handler->AwardAchievementEvent.Add(*this, [this](std::string key) { HandleAchievementEvent(key); });
}

void AchievementPopupHandler::HandleAchievementEvent(const std::string& key) {
  AchievementHandler* handler = achievements.Get();
  AchievementsList* list = handler != nullptr ? handler->GetAchievementsList() : nullptr;
  // A missing handler, list or entry all end up as null here. This is settled before a popup is
  // taken, since taking one activates it.
  const Achievement* achievement = list != nullptr ? list->FindAchievement(key) : nullptr;
  if (achievement == nullptr) {
    engine::Log::Warning("No achievement \"" + key + "\" in the achievement list; no popup shown.", &Object());
    return;
  }
  const engine::Asset<engine::Sprite> icon(achievement->earnedIcon.Get());
  const std::string title = Tolvane::Localization::Language::Get(achievement->localizedTitle, "Achievements");
  const std::string text = Tolvane::Localization::Language::Get(achievement->localizedText, "Achievements");
  AchievementPopup* popup = GetPooledPopup();
  if (popup == nullptr) {
    engine::Log::Error("Could not get achievement popup!", &Object());
    return;
  }
  popup->Setup(icon, title, text);
  // The newest popup decides when the pool is cleared, so each new award puts the clearing off.
  lastPopup = engine::Ref<AchievementPopup>(popup);
  // The token is kept so that DisableAll can remove the listener; a popup taken again would
  // otherwise report its end several times.
  const int token = popup->OnFinish.Add(*this, [this](AchievementPopup* sender) { DisableAll(sender); });
  finishTokens_.emplace_back(engine::Ref<AchievementPopup>(popup), token);
}

AchievementPopup* AchievementPopupHandler::GetPooledPopup() {
  AchievementPopup* popup = nullptr;
  for (const engine::Ref<AchievementPopup>& pooled : popups) {
    // References whose popup is gone are skipped. A finished popup that is still active counts as
    // taken.
    if (AchievementPopup* candidate = pooled.Get(); candidate != nullptr && !candidate->Object().OwnActive()) {
      popup = candidate;
      break;
    }
  }
  if (popup == nullptr) {
    const AchievementPopup* original = template_.Get();
    if (original == nullptr) return nullptr;
    // No popup is free: copy the template under the same parent and keep the copy, so the pool
    // grows to the largest number ever needed at once.
    engine::SceneObject& copy = engine::Instantiate(original->Object(), original->Transform().Parent());
    popup = copy.Get<AchievementPopup>();
    if (popup == nullptr) return nullptr;
    popups.emplace_back(popup);
  }
  // Sibling order follows award order: the newest popup goes last, or first when reverseOrder is
  // set.
  if (reverseOrder) {
    popup->Transform().SetAsFirstSibling();
  } else {
    popup->Transform().SetAsLastSibling();
  }
  // Marks the popup as taken, so the next search passes over it.
  popup->Object().SetActive(true);
  return popup;
}

void AchievementPopupHandler::DisableAll(AchievementPopup* sender) {
  if (sender == nullptr) return;
  for (auto it = finishTokens_.begin(); it != finishTokens_.end();) {
    if (it->first.Get() == sender) {
      sender->OnFinish.Remove(it->second);
      it = finishTokens_.erase(it);
    } else {
      ++it;
    }
  }
  // Say A is shown, then B. When A finishes it loses its listener but stays active at alpha 0;
  // when B finishes, both are switched off and become free. An award between the two ends would
  // get another popup, not A.
  if (sender != lastPopup.Get()) return;
  for (const engine::Ref<AchievementPopup>& pooled : popups) {
    if (AchievementPopup* popup = pooled.Get()) popup->Object().SetActive(false);
  }
}
