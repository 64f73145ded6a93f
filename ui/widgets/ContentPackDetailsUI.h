#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Sprite;
class UiImage;
class UiScrollView;
class UiSoftMask;
class UiText;
}  // namespace engine

// The extras screen of one content pack: poster, title and description, and a preview of the
// pack's menu style while the screen is open.
class ContentPackDetailsUI : public engine::Component {
 public:
  struct ContentPackDetails {
    engine::Asset<engine::Sprite> posterSprite;
    // Sheet keys.
    std::string titleText;
    std::string descriptionText;
    int menuStyleIndex = 0;
  };

  // The screen in the loaded scenes; null without one.
  static ContentPackDetailsUI* Instance();

  std::vector<ContentPackDetails> details;
  engine::Ref<engine::UiImage> posterImage;
  engine::Ref<engine::UiText> titleText;
  engine::Ref<engine::UiText> descriptionText;
  engine::Ref<engine::UiSoftMask> softMask;
  engine::Ref<engine::UiScrollView> scrollRect;
  std::string languageSheet = "CP3";
  int beforeSpaces = 1;
  int afterSpaces = 3;
  // The user's own style, to come back to after the previews.
  int oldMenuStyleIndex = 0;
  int packDetailsIndex = 0;
  // True from the first preview until the user's style is back.
  bool previewing = false;

  void OnCreate() override;
  void OnEnable() override;
  void OnDisable() override;

  // Shows the pack and previews its style without saving it.
  void ShowPackDetails(int index);
  // Puts the user's style back (and saves it) after a preview; nothing without one.
  void UndoMenuStyle();
  engine::Routine DisplayRoutine();
};
