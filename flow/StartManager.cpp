/*
 * Runs the boot sequence: it starts loading the title scene early, but holds its activation until
 * a language is settled, the shared data is mounted, the opening animation has reached its loading
 * icon and the player preferences are loaded. StartSequence waits for these in that order, frame
 * by frame. A choice arrives through SetLanguage, followed by ConfirmLanguage or CancelLanguage;
 * confirming sets the flag that lets the sequence go on. The confirm panel's fades share
 * fadeRoutine, so that a new fade can stop the one before.
 */
#include "flow/StartManager.h"

#include "engine/anim/StateAnimator.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Cursor.h"
#include "engine/platform/App.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/SceneLoadOp.h"
#include "engine/scene/Scenes.h"
#include "engine/ui/UiCanvasGroup.h"
#include "flow/ConfigManager.h"
#include "persistence/Platform.h"
#include "persistence/Stores/ISharedData.h"
#include "ui/hud/StandaloneLoadingSpinner.h"
#include "ui/localisation/AutoLocalizeTextUI.h"
#include "ui/localisation/ChangeFontByLanguage.h"
#include "ui/localisation/LogoLanguage.h"
#include "ui/localisation/SetTextGameText.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/Localization/LanguageCode.h"
#include "ui/localisation/Localization/LocalizationProjectSettings.h"
#include "ui/localisation/Localization/LocalizedText.h"

using Tolvane::Localization::Language;
using Tolvane::Localization::LocalizedText;

namespace {

std::string CurrentLanguageCode() {
  return std::string(Tolvane::Localization::LanguageCodeText(Language::CurrentLanguage()));
}

// The menus' preselection component on `object`, reached by its registered name.
engine::Component* FindPreselection(const engine::SceneObject& object) {
  // The type is matched by its registered name, so renaming the component there makes this return
  // null, and the highlight is then skipped.
  for (const auto& component : object.Components()) {
    if (component->TypeName() == "PreselectOption") return component.get();
  }
  return nullptr;
}

void RefreshTexts(const std::vector<LocalizedText*>& texts) {
  for (LocalizedText* text : texts) text->LocalizeText();
}

}  // namespace

// Editor and player of one system share a picture. Other platforms get an empty asset, which
// StartSequence still assigns to the image.
engine::Asset<engine::Sprite> StartManager::GetControllerSpriteForPlatform(engine::PlatformId runtimePlatform) const {
  switch (runtimePlatform) {
    case engine::PlatformId::MacEditor:
    case engine::PlatformId::MacPlayer: return osxController;
    case engine::PlatformId::WindowsPlayer:
    case engine::PlatformId::WindowsEditor:
    case engine::PlatformId::LinuxPlayer:
    case engine::PlatformId::LinuxEditor: return winController;
    default: return {};
  }
}

void StartManager::OnCreate() { platform = engine::App::Platform(); }

void StartManager::OnStart() { StartRoutine(StartSequence()); }

engine::Routine StartManager::StartSequence() {
  if (engine::SpriteDraw* picture = controllerImage.Get()) picture->sprite = GetControllerSpriteForPlatform(platform);

  const std::shared_ptr<engine::SceneLoadOp> titleLoad = engine::Scenes::LoadAsync(TitleSceneName);
  // Holds the title back; otherwise it could come up while the player is still choosing a
  // language.
  titleLoad->allowActivation = false;
  if (Platform* current = Platform::Current()) current->SetSceneLoadState(true, false);

  std::string rememberedLanguage;
  const Platform* current = Platform::Current();
  // Without a panel there is nothing to choose with; waiting would hold the boot for ever.
  const bool canAsk = languageSelect.Get() != nullptr;
  // The question is asked only if no choice is stored, the platform wants it and a panel exists.
  // CheckIsLanguageSet is also false while the preferences are still loading, so a stored choice
  // that cannot be read yet counts as none.
  if (CheckIsLanguageSet() || current == nullptr || !current->ShowLanguageSelect() || !canAsk) {
    // A first start that asks for no language would reach the title's texts with none loaded:
    // the restored choice (else the default) is loaded here.
    if (Language::CurrentLanguage() == Tolvane::Localization::LanguageCode::N && !Language::GetLanguages().empty()) {
      Language::LoadLanguage();
    }
    rememberedLanguage = CurrentLanguageCode();
  } else {
    // The three steps run in turn: fade the panel in, wait for the choice, fade it out.
    // ConfirmLanguage only sets the flag, so the panel stays up until this routine moves on.
    co_await ShowLanguageSelect();
    while (!confirmedLanguage) co_await engine::NextFrame{};
    co_await LanguageSelectDone();
    rememberedLanguage = CurrentLanguageCode();
  }

  while (Platform::Current() != nullptr && !Platform::Current()->IsSharedDataMounted()) co_await engine::NextFrame{};

  std::string saved;
  // Checked after the mount wait, against the language in use before it. If "EN" was remembered
  // and "FR" is saved, the language is loaded again and the texts are refreshed; an equal code, or
  // none, changes nothing.
  if (Tolvane::Localization::LocalizationProjectSettings::TryGetSavedLanguageCode(saved) &&
      saved != rememberedLanguage) {
    Language::LoadLanguage();
    RefreshLanguageDependents();
  }

  if (engine::StateAnimator* animator = startManagerAnimator.Get()) {
    // Both flags are set before the trigger, so that the transition it fires already sees them.
    animator->SetBool("WillShowControllerNotice", false);
    animator->SetBool("WillShowQuote", true);
    animator->SetTrigger("Start");
    // The name has to match a state on layer 0; without a match the loop would end only when the
    // animator goes away.
    const int loadingIcon = engine::StateAnimator::NameHash(LoadingIconState);
    // Handles: the animator's object may go while this waits.
    while (startManagerAnimator.Get() != nullptr && startManagerAnimator->CurrentState(0).shortNameHash != loadingIcon) {
      co_await engine::NextFrame{};
    }
  }

  if (const StandaloneLoadingSpinner* prefab = loadSpinnerPrefab.Get()) {
    engine::SceneObject& made = engine::Instantiate(prefab->Object());
    // Kept across loads so that the spinner is still there while the title scene takes over.
    made.KeepAcrossLoads();
    if (auto* spinner = made.Get<StandaloneLoadingSpinner>()) spinner->Setup(nullptr);
  }

  bool waited = false;
  while (Platform::Current() != nullptr && !Platform::Current()->IsPlayerPrefsLoaded()) {
    // The flag limits the message to one line, however many frames the wait takes, and then
    // selects the closing message.
    if (!waited) engine::Log::Info("Waiting for PlayerPrefs load...");
    waited = true;
    co_await engine::NextFrame{};
  }
  engine::Log::Info(waited ? "Finished waiting for PlayerPrefs load." : "Didn't need to wait for PlayerPrefs load.");

  // Pairs with the call made when the load began: the second argument becomes true just before the
  // title may activate.
  if (Platform* now = Platform::Current()) now->SetSceneLoadState(true, true);
  titleLoad->allowActivation = true;
  co_await titleLoad;
}

// Raises the panel's alpha by smoothed frame time times fadeSpeed. With a speed of 2 and frames of
// 0.02 s each step adds 0.04, so the 25th step passes 0.99 and is set to 1, which ends the loop.
// The speed has to be positive, or the fade never finishes.
engine::Routine StartManager::ShowLanguageSelect() {
  engine::UiCanvasGroup* panel = languageSelect.Get();
  if (panel == nullptr) co_return;
  // Cleared before the object is activated, so that the panel does not flash up at its old alpha.
  panel->alpha = 0.0f;
  panel->Object().SetActive(true);
  while (languageSelect.Get() != nullptr && languageSelect->alpha < 0.99f) {
    float alpha = languageSelect->alpha + engine::Time::SmoothDelta() * fadeSpeed;
    if (alpha > 0.99f) alpha = 1.0f;
    languageSelect->alpha = alpha;
    co_await engine::NextFrame{};
  }
  // The cursor is freed only once the panel is fully shown; LanguageSelectDone locks and hides it
  // again.
  engine::Cursor::SetLockState(engine::CursorLockMode::None);
  engine::Cursor::SetVisible(true);
  HighlightPreselected(preselector.Get(), false);
  co_await engine::NextFrame{};
}

engine::Routine StartManager::LanguageSelectDone() {
  engine::Cursor::SetLockState(engine::CursorLockMode::Locked);
  engine::Cursor::SetVisible(false);
  while (engine::UiCanvasGroup* panel = languageSelect.Get()) {
    // The exit is taken one frame after the alpha reaches its end. The configuration is saved only
    // here; a panel that goes away during the fade just ends the loop.
    if (panel->alpha <= 0.01f) {
      panel->Object().SetActive(false);
      ConfigManager::SaveConfig();
      co_return;
    }
    float alpha = panel->alpha - engine::Time::SmoothDelta() * fadeSpeed;
    // Also catches a step below zero: 0.03 less 0.04 becomes 0, not -0.01.
    if (alpha < 0.01f) alpha = 0.0f;
    panel->alpha = alpha;
    co_await engine::NextFrame{};
  }
}

// The code in use is read before the switch, because CancelLanguage goes back to it. Choosing the
// current language skips the reload and the wide refresh, but the confirm panel still opens.
void StartManager::SetLanguage(const std::string& newLanguage) {
  oldLanguage = CurrentLanguageCode();
  selectedLanguage = newLanguage;
  Language::SwitchLanguage(std::string_view(newLanguage));
  if (selectedLanguage != oldLanguage) {
    Language::LoadLanguage();
    RefreshLanguageDependents();
  }
  if (engine::UiCanvasGroup* confirm = languageConfirm.Get()) {
    confirm->Object().SetActive(true);
    // A fade-out left from an earlier answer would compete for the alpha and deactivate the panel
    // when it ended.
    StopRoutine(fadeRoutine);
    fadeRoutine = StartRoutine(FadeIn(languageConfirm, ConfirmFadeTime));
    RefreshTexts(confirm->Object().GetAllInChildren<LocalizedText>(true));
    for (AutoLocalizeTextUI* text : confirm->Object().GetAllInChildren<AutoLocalizeTextUI>(true)) {
      text->RefreshTextFromLocalization();
    }
  }
}

// The stored 1 is what CheckIsLanguageSet looks for on a later start. The flag set at the end
// releases StartSequence, which fades the selection panel while this confirm panel fades on its
// own.
void StartManager::ConfirmLanguage() {
  if (Platform* current = Platform::Current()) {
    ISharedData& store = current->LocalSharedData();
    store.SetInt(LanguageSetKey, 1);
    store.Save();
  }
  if (LocalizedText* notice = controllerNoticeText.Get()) notice->LocalizeText();
  CancelFade();
  fadeRoutine = StartRoutine(FadeOut(languageConfirm, ConfirmFadeTime));
  confirmedLanguage = true;
}

// Needs an earlier SetLanguage, which fills oldLanguage. confirmedLanguage is left alone, so
// StartSequence goes on waiting and another language can be picked.
void StartManager::CancelLanguage() {
  Language::SwitchLanguage(std::string_view(oldLanguage));
  CancelFade();
  fadeRoutine = StartRoutine(FadeOut(languageConfirm, ConfirmFadeTime));
  HighlightPreselected(preselector.Get(), true);
}

void StartManager::SetLastSelection(engine::Ref<engine::Component> selectable) {
  engine::Component* preselection = preselector.Get();
  if (preselection == nullptr || selectable.Get() == nullptr) return;
  const engine::Variant item(selectable);
  // The call goes by name, so the text has to match a method registered on the preselection
  // component.
  engine::CallMethod(*preselection, "SetDefaultHighlight", &item);
}

void StartManager::CancelFade() {
  StopRoutine(fadeRoutine);
  fadeRoutine = {};
}

// A key that was never written reads as 0 and so counts as not set.
bool StartManager::CheckIsLanguageSet() const {
  Platform* current = Platform::Current();
  if (current == nullptr || !current->IsPlayerPrefsLoaded()) return false;
  return current->LocalSharedData().GetInt(LanguageSetKey, 0) > 0;
}

void StartManager::SwitchToMenuScene() {
  if (verboseMode) engine::Log::Info("Switching Scenes");
  // The start sequence allows its own load; only a load handed to loadop is let go here.
  if (loadop != nullptr) loadop->allowActivation = true;
}

namespace {

// Eases a group's alpha from `from` to `to` over `duration` of game time, one step per frame
// end; stops where it is when the group goes away.
engine::Routine FadeGroupAlpha(engine::Ref<engine::UiCanvasGroup> group, float from, float to, float duration) {
  if (group.Get() == nullptr) co_return;
  group->alpha = from;
  float elapsed = 0.0f;
  while (true) {
    // The wait comes first, so the start value is shown for a frame. The group is looked up again
    // afterwards, as it may have gone in the meantime.
    co_await engine::WaitEndOfFrame{};
    if (group.Get() == nullptr) co_return;
    elapsed += engine::Time::Delta();
    // The alpha is linear in time: from 0 to 1 over 0.5 s, an elapsed 0.2 s gives 0.4. A duration
    // of 0 leaves here before the division, and the end value is set exactly after the loop.
    if (!(elapsed < duration)) break;
    group->alpha = from + (to - from) * (elapsed / duration);
  }
  group->alpha = to;
}

}  // namespace

// The highlight waits until the group is fully shown, and its preselection is looked up on the
// group's own object.
engine::Routine StartManager::FadeIn(engine::Ref<engine::UiCanvasGroup> group, float duration) {
  co_await FadeGroupAlpha(group, 0.0f, 1.0f, duration);
  if (group.Get() != nullptr) HighlightPreselected(FindPreselection(group->Object()), true);
}

// The object is deactivated only when the fade runs to its end; a fade stopped halfway leaves it
// active.
engine::Routine StartManager::FadeOut(engine::Ref<engine::UiCanvasGroup> group, float duration) {
  co_await FadeGroupAlpha(group, 1.0f, 0.0f, duration);
  if (group.Get() != nullptr) group->Object().SetActive(false);
}

// Fonts are set first, so that the new texts meet the new font. The first two passes cover the
// whole world, the other three only this object and its children, so texts of those types
// elsewhere are not updated.
void StartManager::RefreshLanguageDependents() {
  for (ChangeFontByLanguage* font : engine::World::FindAll<ChangeFontByLanguage>()) font->SetFont();
  RefreshTexts(engine::World::FindAll<LocalizedText>());
  for (SetTextGameText* text : Object().GetAllInChildren<SetTextGameText>(true)) text->UpdateText();
  for (AutoLocalizeTextUI* text : Object().GetAllInChildren<AutoLocalizeTextUI>(true)) text->RefreshTextFromLocalization();
  for (LogoLanguage* logo : Object().GetAllInChildren<LogoLanguage>(true)) logo->SetSprite();
}

// Accepts null, so that callers can pass on a look-up or search result unchecked.
void StartManager::HighlightPreselected(engine::Component* preselection, bool deselect) {
  if (preselection == nullptr) return;
  const engine::Variant flag(deselect);
  engine::CallMethod(*preselection, "HighlightDefault", &flag);
}

REFLECT_TYPE(StartManager, engine::Component) {
  REFLECT_FIELD(verboseMode);
  REFLECT_FIELD(startManagerAnimator);
  REFLECT_FIELD(loadSpinnerPrefab);
  REFLECT_FIELD(controllerImage);
  REFLECT_FIELD(winController);
  REFLECT_FIELD(osxController);
  REFLECT_FIELD(controllerNoticeText);
  REFLECT_FIELD(languageSelect);
  REFLECT_FIELD(preselector);
  REFLECT_FIELD(languageConfirm);
  REFLECT_FIELD(fadeSpeed);
  REFLECT_FIELD(logoTrigger);
  REFLECT_FIELD(controllerTrigger);
  REFLECT_FIELD(loadingIconTrigger);
  // The three language values are registered but not saved, so no earlier choice is carried into a
  // new start.
  REFLECT_FIELD_NOSAVE(confirmedLanguage);
  REFLECT_FIELD_NOSAVE(oldLanguage);
  REFLECT_FIELD_NOSAVE(selectedLanguage);
  REFLECT_METHOD(SetLanguage);
  REFLECT_METHOD(ConfirmLanguage);
  REFLECT_METHOD(CancelLanguage);
  REFLECT_METHOD(SetLastSelection);
  REFLECT_METHOD(CancelFade);
  REFLECT_METHOD(CheckIsLanguageSet);
  REFLECT_METHOD(SwitchToMenuScene);
}
