/*
 * Runs a screen that leaves for the next scene when a button is pressed. At the start it calls its
 * listeners, saves if asked to, and sets the time from which input counts; each frame then polls
 * for a press until the first accepted one. The listeners aren't reflected fields, so a separate
 * reader and copy step are registered for them.
 */
#include "presentation/NextSceneOnInput.h"

#include <memory>
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "engine/input/ActionSet.h"
#include "engine/input/InputDevice.h"
#include "engine/input/RawInput.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ComponentReaders.h"
#include "engine/scene/TreeCopy.h"
#include "engine/ui/UiListenerReader.h"
#include "flow/GameManager.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"

REFLECT_ENUM(NextSceneOnInput::NextSceneType, "NextSceneOnInput.NextSceneType") { REFLECT_ENUM_VALUE(CVReturn); }

REFLECT_TYPE(NextSceneOnInput, engine::Component) {
  REFLECT_FIELD(doSaveOnStart);
  REFLECT_FIELD(acceptingInput);
  REFLECT_FIELD(maxInputBlockDelay);
  REFLECT_FIELD_NOSAVE(inputAcceptTime);
  REFLECT_FIELD_NOSAVE(hasSkipped);
  REFLECT_FIELD(nextSceneType);
  REFLECT_METHOD(UnlockSkip);
  REFLECT_METHOD(Skip);
}

namespace {

// Scene data lists the calls made before the save: "onBeforeSave": [{"target", "component",
// "method"}].
bool ReadNextSceneOnInput(engine::Component& component, const engine::FieldWriter::FieldList& fields,
                          const engine::FieldWriter::FindPath& findPath, std::string& why) {
  // The registry hands over a plain component, so a wrong type is reported through `why` instead
  // of being assumed.
  auto* screen = dynamic_cast<NextSceneOnInput*>(&component);
  if (screen == nullptr) {
    why = "not a NextSceneOnInput";
    return false;
  }
  return engine::ReadFieldsAndListeners(
      component, fields, findPath, "onBeforeSave", engine::UiListenerMode::Void,
      [screen](engine::UiPersistentListener&& listener) {
        screen->onBeforeSave.AddPersistentListener(std::move(listener));
      },
      why);
}

// A copy of the component (a template's instance) calls the same listeners.
void CopyNextSceneOnInput(const engine::Component& source, engine::Component& target, const engine::RefRemap& remap) {
  static_cast<NextSceneOnInput&>(target).onBeforeSave.CopyPersistentFrom(
      static_cast<const NextSceneOnInput&>(source).onBeforeSave, remap);
}

// Runs at static initialization; the copy step is registered only if registering the reader
// succeeded.
const bool nextSceneOnInputRegistered =
    engine::ComponentReaders::Register("NextSceneOnInput", &ReadNextSceneOnInput) &&
    engine::TreeCopy::RegisterExtraCopy("NextSceneOnInput", &CopyNextSceneOnInput);

}  // namespace

void NextSceneOnInput::OnStart() {
  // Started at time 10 with a delay of 2, the screen takes input from time 12, or earlier if
  // acceptingInput is set.
  inputAcceptTime = engine::Time::Now() + maxInputBlockDelay;
  // Called before SaveGame, so that changes the listeners make to the game state can be part of
  // the save.
  onBeforeSave.Invoke();
  if (doSaveOnStart) {
    if (GameManager* manager = GameManager::instance()) manager->SaveGame();
  }
}

// Either condition is enough: the flag opens input at once, the time limit opens it even if the
// flag never gets set.
bool NextSceneOnInput::AcceptingInput() const { return acceptingInput || engine::Time::Now() >= inputAcceptTime; }

bool NextSceneOnInput::ButtonPressed() const {
  const InputHandler* input = InputHandler::Instance;
  // The active device is asked first; raw input is the fallback, also when there is no input
  // handler or action set.
  if (input != nullptr && input->inputActions != nullptr && input->inputActions->ActiveDevice().AnyButtonIsPressed()) {
    return true;
  }
  return engine::RawInput::AnyPressed();
}

void NextSceneOnInput::OnFrame() {
  // Without this, a button held down would begin another transition on each frame.
  if (hasSkipped) return;
  if (AcceptingInput() && ButtonPressed()) {
    Skip();
    hasSkipped = true;
  }
}

// The input gate is in OnFrame, so a direct call through reflection starts the transition at once.
// Without a game manager nothing happens.
void NextSceneOnInput::Skip() {
  GameManager* manager = GameManager::instance();
  if (manager == nullptr) return;
  switch (nextSceneType) {
    case NextSceneType::CVReturn: {
      auto info = std::make_shared<GameManager::SceneLoadInfo>();
      info->SceneName = "CV_Atrium";
      // The entry gate comes from the player data under this key; without player data the name is
      // empty.
      info->EntryGateName = manager->playerData != nullptr ? manager->playerData->GetString("bossReturnEntryGate") : "";
      info->EntryDelay = 0.0f;
      info->Visualization = GameManager::SceneLoadVisualizations::Corvessa;
      info->PreventCameraFadeOut = false;
      info->WaitForSceneTransitionCameraFade = true;
      manager->BeginSceneTransition(info);
      break;
    }
  }
}
