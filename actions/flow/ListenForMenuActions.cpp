/*
 * Sends menu and prompt events while the game is not paused. Both listeners fetch the game manager
 * and its input handler on entry and keep them for the frame updates. Each frame they ask a shared
 * helper for the action set, and do nothing when it returns null. Neither finishes itself here, so
 * they go on listening for as long as they are updated.
 */
#include "actions/flow/ListenForMenuActions.h"

#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"

REFLECT_ACTION(ListenForMenuActions, engine::Action) {
  REFLECT_FIELD(eventTarget);
  REFLECT_FIELD(submitPressed);
  REFLECT_FIELD(cancelPressed);
  REFLECT_FIELD(ignoreAttack);
}

REFLECT_ACTION(ListenForPromptContinue, engine::Action) {
  REFLECT_FIELD(EventTarget);
  REFLECT_FIELD(ContinuePressed);
}

namespace {

// Fetches the manager and its handler, logging what is missing through the action.
void FetchListenerServices(const engine::Action& action, engine::Ref<GameManager>& gm, engine::Ref<InputHandler>& handler) {
  gm = engine::Ref<GameManager>(GameManager::instance());
  // Cleared first, so that the early return below cannot leave a handler from an earlier entry in
  // place.
  handler = engine::Ref<InputHandler>();
  if (!gm) {
    action.Log(engine::LogLevel::Error, "Cannot listen for buttons without game manager.");
    return;
  }
  handler = gm->inputHandler;
  if (!handler) action.Log(engine::LogLevel::Error, "Cannot listen for buttons without input handler.");
}

// The handler's action set while the manager is there and not paused.
const HeroActions* ListeningActions(const engine::Ref<GameManager>& gm, const engine::Ref<InputHandler>& handler) {
  const GameManager* manager = gm.Get();
  const InputHandler* input = handler.Get();
  // Checked on each call, so a pause silences the listeners at once and they resume without a new
  // entry.
  if (manager == nullptr || manager->isPaused || input == nullptr) return nullptr;
  return input->inputActions.get();
}

}  // namespace

void ListenForMenuActions::Reset() { eventTarget = engine::EventTarget(); }

void ListenForMenuActions::OnEnter() { FetchListenerServices(*this, gameManager_, inputHandler_); }

void ListenForMenuActions::OnFrame() {
  const HeroActions* a = ListeningActions(gameManager_, inputHandler_);
  Platform* platform = Platform::Current();
  if (a == nullptr || platform == nullptr) return;
  // With ignoreAttack set the platform is told that attack was not pressed, so it cannot take part
  // in the choice.
  const bool attack = !ignoreAttack.Value() && a->attack.WasPressed();
  const Platform::MenuActions menuAction = platform->GetMenuAction(a->menuSubmit.WasPressed(), a->menuCancel.WasPressed(),
                                                                   a->jump.WasPressed(), attack, a->cast.WasPressed());
  // The platform gives one answer per frame, so at most one of the two events is sent; other
  // answers send none.
  if (menuAction == Platform::MenuActions::Submit) SendEvent(eventTarget, submitPressed);
  else if (menuAction == Platform::MenuActions::Cancel) SendEvent(eventTarget, cancelPressed);
}

void ListenForPromptContinue::Reset() { EventTarget = engine::EventTarget(); }

void ListenForPromptContinue::OnEnter() { FetchListenerServices(*this, gameManager_, inputHandler_); }

void ListenForPromptContinue::OnFrame() {
  // Only the null test matters here: a result other than null also proves that inputHandler_ can
  // be used on the next line.
  if (ListeningActions(gameManager_, inputHandler_) == nullptr) return;
  if (inputHandler_->WasSkipButtonPressed()) SendEvent(ContinuePressed);
}
