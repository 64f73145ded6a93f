#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/platform/PlatformId.h"
#include "engine/reflect/ReflectFriend.h"

namespace engine {
class SceneLoadOp;
class Sprite;
class SpriteDraw;
class StateAnimator;
class UiCanvasGroup;
class UiSelectable;
}  // namespace engine
namespace Tolvane::Localization {
class LocalizedText;
}
class StandaloneLoadingSpinner;

// The boot scene's component: loads the title scene behind the boot animation with its
// activation held, has the player pick a language on the first start, and lets the title
// activate only once the platform's shared data is mounted, the animation shows its loading
// icon and the stored preferences are loaded. The title then replaces the boot scene.
class StartManager : public engine::Component {
 public:
  static constexpr std::string_view TitleSceneName = "Menu_Title";
  // Local shared data: above 0 once a language was confirmed on this installation.
  static constexpr std::string_view LanguageSetKey = "GameLangSet";
  static constexpr std::string_view LoadingIconState = "LoadingIcon";
  // Seconds of the confirmation panel's fades.
  static constexpr float ConfirmFadeTime = 0.25f;

  bool verboseMode = false;
  engine::Ref<engine::StateAnimator> startManagerAnimator;
  engine::Ref<StandaloneLoadingSpinner> loadSpinnerPrefab;
  engine::Ref<engine::SpriteDraw> controllerImage;
  engine::Asset<engine::Sprite> winController;
  engine::Asset<engine::Sprite> osxController;
  engine::Ref<Tolvane::Localization::LocalizedText> controllerNoticeText;
  engine::Ref<engine::UiCanvasGroup> languageSelect;
  // The menus' preselection component of the language buttons.
  engine::Ref<engine::Component> preselector;
  engine::Ref<engine::UiCanvasGroup> languageConfirm;
  std::string oldLanguage;
  std::string selectedLanguage;
  engine::PlatformId platform = engine::PlatformId::LinuxPlayer;
  // A held load for SwitchToMenuScene; the start sequence keeps its own.
  std::shared_ptr<engine::SceneLoadOp> loadop;
  // Alpha per second of the language panel's fades.
  float fadeSpeed = 1.6f;
  bool confirmedLanguage = false;
  engine::RoutineHandle fadeRoutine;
  std::string logoTrigger = "fadeLogo";
  std::string controllerTrigger = "controllerNotice";
  std::string loadingIconTrigger = "loading";

  // The controller picture of a runtime platform: none outside the desktop family.
  engine::Asset<engine::Sprite> GetControllerSpriteForPlatform(engine::PlatformId runtimePlatform) const;

  // Language buttons and the confirmation panel.
  void SetLanguage(const std::string& newLanguage);
  void ConfirmLanguage();
  void CancelLanguage();
  void SetLastSelection(engine::Ref<engine::Component> selectable);
  void CancelFade();
  // True when the preferences are loaded and the language-set key reads above 0.
  bool CheckIsLanguageSet() const;
  // The title logo's animation end: lets a load held in `loadop` activate.
  void SwitchToMenuScene();

  engine::Routine FadeIn(engine::Ref<engine::UiCanvasGroup> group, float duration);
  engine::Routine FadeOut(engine::Ref<engine::UiCanvasGroup> group, float duration);

  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Routine StartSequence();
  engine::Routine ShowLanguageSelect();
  engine::Routine LanguageSelectDone();
  void RefreshLanguageDependents();
  // Highlights the preselection component's default item.
  void HighlightPreselected(engine::Component* preselection, bool deselect);

  REFLECT_FRIEND;
};
