#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

#include "persistence/GlobalEnums.Persistence.h"

// One entry of the achievement list.
struct Achievement {
  // The key the achievement handler awards it by.
  std::string key;
  GlobalEnums::AchievementType type = GlobalEnums::AchievementType::Normal;
  engine::Ref<engine::Sprite> earnedIcon;
  engine::Ref<engine::Sprite> unearnedIcon;
  // Localisation keys of its description and title.
  std::string localizedText;
  std::string localizedTitle;
};
