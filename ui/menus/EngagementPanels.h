#pragma once

// The small components of the title's screens: the engaged-user panel, the engage prompt, the
// progress-save note and the remote switches.

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "persistence/Platform.h"

namespace engine {
class StateAnimator;
class UiCanvasGroup;
class UiRawImage;
class UiText;
}  // namespace engine

// Shows the signed-in user where the platform wants that user displayed.
class EngagedUserPanel : public engine::Component {
 public:
  engine::Ref<engine::UiCanvasGroup> canvasGroup;
  engine::Ref<engine::UiText> displayNameText;
  engine::Ref<engine::UiRawImage> displayImageImage;

  void UpdateContent();

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

 private:
  engine::Ref<Platform> subscribed_;
  engine::Event<>::Token token_ = 0;
};

// "Press a button" on the engage screen: visible while nobody is engaged, with a sound on
// each change of the engagement state.
class EngagementPromptPanel : public engine::Component {
 public:
  engine::Ref<engine::UiCanvasGroup> canvasGroup;
  engine::Ref<engine::StateAnimator> flashAnimator;
  // Alpha per second of unscaled time.
  float fadeRate = 1.0f;
  Platform::EngagementStates lastEngagementState = Platform::EngagementStates::NotEngaged;

  void UpdateContent();

  void OnStart() override;
  void OnFrame() override;
};

// The note that progress will be saved: shown only where the platform will save for the user.
class ProgressSaveMessagePanel : public engine::Component {
 public:
  engine::Ref<engine::UiCanvasGroup> canvasGroup;

  void OnEnable() override;
};

// Switched off by scene data (buttons, animation events, machines).
class RemoteDisable : public engine::Component {
 public:
  void RemoteDisableObject();
};

class RemoteDisableChild : public engine::Component {
 public:
  engine::Ref<engine::SceneObject> child;

  void RemoteDisableObject();
  void RemoteEnableObject();
};
