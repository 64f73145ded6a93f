#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiHandlers.h"
#include "ui/GlobalEnums.UI.h"
#include "ui/widgets/IPlaySelectSound.h"

class MenuAudioController;
namespace engine {
class StateAnimator;
}

// Keeps the selection of a page that has no selectable of its own from getting lost, shows
// two cursors while selected, and runs a cancel action of its own.
class MenuPreventDeselect : public engine::Component,
                            public IPlaySelectSound,
                            public engine::IUiSelectHandler,
                            public engine::IUiDeselectHandler,
                            public engine::IUiCancelHandler {
 public:
  GlobalEnums::CancelAction cancelAction = GlobalEnums::CancelAction::DoNothing;
  engine::Ref<engine::StateAnimator> leftCursor;
  engine::Ref<engine::StateAnimator> rightCursor;
  bool playSelectSound = true;
  engine::Ref<MenuAudioController> uiAudioPlayer;
  engine::Ref<engine::SceneObject> prevSelectedObject;
  bool dontPlaySelectSound = false;
  bool deselectWasForced = false;

  static const int _showProp;
  static const int _hideProp;

  bool DontPlaySelectSound() const override { return dontPlaySelectSound; }
  void DontPlaySelectSound(bool value) override { dontPlaySelectSound = value; }

  void OnSelect(engine::UiEventData& eventData) override;
  void OnDeselect(engine::UiEventData& eventData) override;
  void OnCancel(engine::UiEventData& eventData) override;

  // Keeps a sound player set in the scene; takes the UI manager's only without one.
  void HookUpAudioPlayer();
  // Clears any selection, not only this object's.
  void ForceDeselect();
  void SimulateSubmit();
  engine::Routine ValidateDeselect();

  void OnStart() override;

 private:
  void HideCursors();
};
