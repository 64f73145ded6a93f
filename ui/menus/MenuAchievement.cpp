/*
 * Draws one achievement cell from the record it was last given. Configuring the cell, enabling it
 * and a language change all lead to Refresh, which asks the game manager whether the record is
 * earned and chooses picture, tint and texts. The manager reference is held only while the cell is
 * enabled, so a cell configured earlier waits for OnEnable to be drawn.
 */
#include "ui/menus/MenuAchievement.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "flow/GameManager.h"
#include "ui/localisation/Localization/Language.h"
#include "services/AchievementHandler.h"
#include "ui/menus/UIManager.h"

using Tolvane::Localization::Language;

namespace {

constexpr const char* Sheet = "Achievements";
constexpr const char* HiddenTitle = "HIDDEN_ACHIEVEMENT_TITLE";
constexpr const char* HiddenText = "HIDDEN_ACHIEVEMENT";
constexpr const char* HiddenTextAlt = "HIDDEN_ACHIEVEMENT_ALT";

// The same value fills alpha, so an unearned icon is translucent as well as darker.
engine::Color Grey() {
  const float g = MenuAchievement::UnearnedGrey;
  return engine::Color{g, g, g, g};
}

}  // namespace

REFLECT_TYPE(MenuAchievement, engine::Component) {
  REFLECT_FIELD(icon);
  REFLECT_FIELD(hiddenIcon);
  REFLECT_FIELD(title);
  REFLECT_FIELD(text);
  REFLECT_METHOD(Refresh);
}

void MenuAchievement::OnCreate() { uiManager = engine::Ref<UIManager>(Object().GetInParents<UIManager>(true)); }

void MenuAchievement::OnEnable() {
  GameManager* manager = GameManager::UnsafeInstance();
  gm = engine::Ref<GameManager>(manager);
  if (manager != nullptr) refreshToken_ = manager->RefreshLanguageText.Add(*this, [this] { Refresh(); });
  // Catches up with a record set, or a language changed, while the cell was disabled.
  Refresh();
}

void MenuAchievement::OnDisable() {
  // Uses the stored manager instead of looking it up again, so the token returns to the event that
  // issued it.
  if (GameManager* manager = gm.Get()) manager->RefreshLanguageText.Remove(refreshToken_);
  refreshToken_ = 0;
  gm.Reset();
}

void MenuAchievement::ConfigureCell(const Achievement& ach, int) {
  achievement = ach;
  Refresh();
}

// The two keys are looked up in the achievements sheet on each call, which is why a language
// change needs only another Refresh.
void MenuAchievement::Show(engine::Sprite* sprite, bool earned, const char* titleKey, const char* textKey) {
  if (engine::UiImage* image = icon.Get()) {
    image->sprite = sprite;
    image->color = earned ? engine::Color::White() : Grey();
  }
  if (engine::UiText* field = title.Get()) field->text = Language::Get(titleKey, Sheet);
  if (engine::UiText* field = text.Get()) field->text = Language::Get(textKey, Sheet);
}

void MenuAchievement::ShowUnanswered() {
  // Whether it was earned cannot be told: the unearned look, and hidden ones stay hidden.
  const Achievement& record = *achievement;
  if (record.type != GlobalEnums::AchievementType::Normal) {
    if (engine::UiImage* image = icon.Get()) image->sprite = hiddenIcon.Get();
    if (engine::UiText* field = title.Get()) field->text = Language::Get(HiddenTitle, Sheet);
    if (engine::UiText* field = text.Get()) field->text = Language::Get(HiddenText, Sheet);
    return;
  }
  Show(record.earnedIcon.Get(), false, record.localizedTitle.c_str(), record.localizedText.c_str());
}

void MenuAchievement::Refresh() {
  GameManager* manager = gm.Get();
  if (manager == nullptr || !achievement.has_value()) return;
  // With no handler there is nobody to ask about awards, so IsAchievementAwarded is not called.
  if (!manager->achievementHandler) {
    ShowUnanswered();
    return;
  }
  const Achievement& record = *achievement;
  // Tested before the type, so a hidden achievement shows its real picture and texts once it is
  // earned.
  if (manager->IsAchievementAwarded(record.key)) {
    Show(record.earnedIcon.Get(), true, record.localizedTitle.c_str(), record.localizedText.c_str());
  } else if (record.type != GlobalEnums::AchievementType::Normal) {
    // The Switch console has its own wording for the hidden text; the title is shared.
    const bool alt = engine::App::Platform() == engine::PlatformId::SwitchConsole;
    Show(hiddenIcon.Get(), false, HiddenTitle, alt ? HiddenTextAlt : HiddenText);
  } else {
    Show(record.earnedIcon.Get(), false, record.localizedTitle.c_str(), record.localizedText.c_str());
  }
}
