/*
 * Drives the panels that show who is engaged with the platform, ask for engagement and tell
 * whether progress is saved, plus small components that switch objects on and off.
 * EngagedUserPanel redraws when the platform reports new display information, whereas
 * EngagementPromptPanel polls the engagement state each frame. The save message reads the platform
 * only when it is enabled.
 */
#include "ui/menus/EngagementPanels.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/StateAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiRawImage.h"
#include "engine/ui/UiText.h"
#include "presentation/audio/MenuAudioController.h"
#include "ui/menus/UIManager.h"

REFLECT_TYPE(EngagedUserPanel, engine::Component) {
  REFLECT_FIELD(canvasGroup);
  REFLECT_FIELD(displayNameText);
  REFLECT_FIELD(displayImageImage);
  REFLECT_METHOD(UpdateContent);
}

REFLECT_TYPE(EngagementPromptPanel, engine::Component) {
  REFLECT_FIELD(canvasGroup);
  REFLECT_FIELD(flashAnimator);
  REFLECT_FIELD(fadeRate);
}

REFLECT_TYPE(ProgressSaveMessagePanel, engine::Component) { REFLECT_FIELD(canvasGroup); }

REFLECT_TYPE(RemoteDisable, engine::Component) { REFLECT_METHOD(RemoteDisableObject); }

REFLECT_TYPE(RemoteDisableChild, engine::Component) {
  REFLECT_FIELD(child);
  REFLECT_METHOD(RemoteDisableObject);
  REFLECT_METHOD(RemoteEnableObject);
}

// ---- EngagedUserPanel ----

void EngagedUserPanel::OnCreate() {
  if (Platform* platform = Platform::Current()) {
    // The platform subscribed to is remembered so that OnDestroy removes the token from that same
    // one.
    subscribed_ = engine::Ref<Platform>(platform);
    token_ = platform->EngagedDisplayInfoChanged.Add(*this, [this] { UpdateContent(); });
  }
}

void EngagedUserPanel::OnStart() {
  UpdateContent();
  // The subscription is dropped only in OnDestroy, so switching the component off does not remove
  // it.
  SetEnabled(false);
}

void EngagedUserPanel::OnDestroy() {
  if (Platform* platform = subscribed_.Get()) platform->EngagedDisplayInfoChanged.Remove(token_);
  subscribed_.Reset();
}

void EngagedUserPanel::UpdateContent() {
  const Platform* platform = Platform::Current();
  const bool display =
      platform != nullptr && platform->EngagementRequirement() == Platform::EngagementRequirements::MustDisplay;
  if (engine::UiCanvasGroup* group = canvasGroup.Get()) group->alpha = display ? 1.0f : 0.0f;
  if (engine::UiText* name = displayNameText.Get()) {
    name->SetEnabled(display);
    // display is true only when a platform exists, so the pointer can be used here without another
    // check.
    if (display) name->text = platform->EngagedDisplayName();
  }
  if (engine::UiRawImage* image = displayImageImage.Get()) {
    engine::Texture* picture = display ? platform->EngagedDisplayImage() : nullptr;
    // The image is also hidden when the user must be displayed but the platform has no picture.
    image->SetEnabled(picture != nullptr);
    image->texture = picture;
  }
}

// ---- EngagementPromptPanel ----

void EngagementPromptPanel::OnStart() {
  // Taking the present state as the last one keeps the first update from treating it as a change
  // and playing a sound.
  if (const Platform* platform = Platform::Current()) lastEngagementState = platform->EngagementState();
  UpdateContent();
}

void EngagementPromptPanel::OnFrame() { UpdateContent(); }

void EngagementPromptPanel::UpdateContent() {
  const Platform* platform = Platform::Current();
  if (platform == nullptr) return;
  const Platform::EngagementStates state = platform->EngagementState();
  if (engine::UiCanvasGroup* group = canvasGroup.Get()) {
    const float target = state == Platform::EngagementStates::NotEngaged ? 1.0f : 0.0f;
    // Unscaled time keeps the fade moving while game time is slowed or stopped.
    const float step = fadeRate * engine::Time::UnscaledDelta();
    // Snapping within one step prevents overshoot: with fadeRate 2 and a frame of 0.1 s the step
    // is 0.2, so towards 1 an alpha of 0.5 becomes 0.7 and 0.9 becomes 1.
    group->alpha = std::abs(target - group->alpha) <= step
                       ? target
                       : group->alpha + (target > group->alpha ? step : -step);
  }
  // The fade stands above this return because it goes on for many frames after the state has
  // changed.
  if (state == lastEngagementState) return;
  UIManager* ui = UIManager::UnsafeInstance();
  MenuAudioController* audio = ui != nullptr ? ui->uiAudioPlayer.Get() : nullptr;
  // Leaving NotEngaged for any other state counts as a submit, and coming back to it as a cancel;
  // a change between two other states is silent.
  if (lastEngagementState == Platform::EngagementStates::NotEngaged) {
    if (audio != nullptr) audio->PlaySubmit();
    if (engine::StateAnimator* flash = flashAnimator.Get()) flash->SetTrigger("Flash");
  } else if (state == Platform::EngagementStates::NotEngaged) {
    if (audio != nullptr) audio->PlayCancel();
  }
  // Recorded even when no audio player was found, so each change is handled once and a missed
  // sound is not made up later.
  lastEngagementState = state;
}

// ---- ProgressSaveMessagePanel ----

void ProgressSaveMessagePanel::OnEnable() {
  const Platform* platform = Platform::Current();
  // Without a platform the message is hidden, and a change of permission while the panel is shown
  // has no effect until it is enabled again.
  const bool saves = platform != nullptr && platform->IsSavingAllowedByEngagement();
  if (engine::UiCanvasGroup* group = canvasGroup.Get()) group->alpha = saves ? 1.0f : 0.0f;
}

// ---- Remote switches ----

void RemoteDisable::RemoteDisableObject() { Object().SetActive(false); }

// An empty child makes this call and RemoteEnableObject do nothing.
void RemoteDisableChild::RemoteDisableObject() {
  if (engine::SceneObject* target = child.Get()) target->SetActive(false);
}

void RemoteDisableChild::RemoteEnableObject() {
  if (engine::SceneObject* target = child.Get()) target->SetActive(true);
}
