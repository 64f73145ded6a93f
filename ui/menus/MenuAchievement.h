#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "persistence/Achievement.h"

class GameManager;
class UIManager;
namespace engine {
class Sprite;
class UiImage;
class UiText;
}  // namespace engine

// One cell of the achievements page: the earned picture and texts, the grey look while
// unearned, and a placeholder for hidden ones until they are earned.
class MenuAchievement : public engine::Component {
 public:
  static constexpr float UnearnedGrey = 0.57f;

  engine::Ref<engine::UiImage> icon;
  engine::Ref<engine::Sprite> hiddenIcon;
  engine::Ref<engine::UiText> title;
  engine::Ref<engine::UiText> text;
  std::optional<Achievement> achievement;
  engine::Ref<GameManager> gm;
  engine::Ref<UIManager> uiManager;

  // `cellIndex` is not used: the record says everything.
  void ConfigureCell(const Achievement& ach, int cellIndex);
  void Refresh();

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Show(engine::Sprite* sprite, bool earned, const char* titleKey, const char* textKey);
  void ShowUnanswered();

  engine::Event<>::Token refreshToken_ = 0;
};
