// The game manager's state of play as the input handler meets it: the scene-kind tests, the
// cutscene skip and the pause toggle.
#include "flow/GameManager.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "ui/UIManager.h"

using GlobalEnums::GameState;

namespace {

// The extent must equal the number of names: too small does not compile, and too large pads the
// array with empty views, which would match an empty scene name.
constexpr std::array<std::string_view, 13> CinematicScenes = {
    "Intro_Cutscene_Prologue", "Opening_Sequence",   "Prologue_Excerpt",   "Intro_Cutscene",
    "Cinematic_Stag_travel",   "PermaDeath",         "Cinematic_Ending_A", "Cinematic_Ending_B",
    "Cinematic_Ending_C",      "Cinematic_Ending_D", "Cinematic_Ending_E", "Cinematic_VaVuvaravi",
    "BetaEnd"};

// BetaEnd and PermaDeath also stand in CinematicScenes. IsNonGameplayScene answers the same either
// way, but only that other list decides IsCinematicScene.
constexpr std::array<std::string_view, 14> OtherNonGameplayScenes = {
    "Ostrel Pickup",     "Pre_Menu_Intro",        "Menu_Title",          "End_Credits",
    "Menu_Credits",      "Cutscene_Boss_Door",    "PermaDeath_Unlock",   "CV_Unlock",
    "CV_End_Sequence",   "End_Game_Completion",   "BetaEnd",             "PermaDeath",
    "CV_Entrance_Cutscene", "CV_Boss_Door_Entrance"};

template <std::size_t N>
bool IsOneOf(std::string_view name, const std::array<std::string_view, N>& names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  // The size test guards std::equal, which would otherwise read past the end of a shorter b.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // std::tolower is undefined for negative values other than EOF, so a plain char has to
           // pass through unsigned char first.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

void GameManager::UpdateSceneName() { sceneName = GetBaseSceneName(engine::World::ActiveScene().Name()); }

bool GameManager::IsMenuScene() {
  UpdateSceneName();
  return sceneName == "Menu_Title";
}

bool GameManager::IsTitleScreenScene() {
  UpdateSceneName();
  return EqualsIgnoringCase(sceneName, "Title_Screens");
}

bool GameManager::IsCinematicScene() {
  UpdateSceneName();
  return IsOneOf(sceneName, CinematicScenes);
}

bool GameManager::IsNonGameplayScene() {
  // The order matters: IsCinematicScene refreshes sceneName, and the second test relies on that
  // fresh name.
  return IsCinematicScene() || IsOneOf(sceneName, OtherNonGameplayScenes);
}

// A scene missing from both lists counts as gameplay, so a new cutscene or menu scene has to be
// added to one of them.
bool GameManager::IsGameplayScene() { return !IsNonGameplayScene(); }

bool GameManager::IsStagTravelScene() {
  UpdateSceneName();
  return sceneName == "Cinematic_Stag_travel";
}

void GameManager::RegisterSkippable(ISkippable& skippable) {
  // The list holds plain pointers and owns nothing, so a skippable has to deregister before it is
  // destroyed.
  if (skippables == nullptr) skippables = std::make_unique<std::vector<ISkippable*>>();
  skippables->push_back(&skippable);
}

void GameManager::DeregisterSkippable(ISkippable& skippable) {
  // std::erase removes each matching pointer, so one call undoes repeated registrations.
  if (skippables != nullptr) std::erase(*skippables, &skippable);
}

void GameManager::SkipCutscene() { StartRoutine(SkipCutsceneNoMash()); }

engine::Routine GameManager::SkipCutsceneNoMash() {
  if (gameState != GameState::CUTSCENE) co_return;
  if (UIManager* ui = UIManager::instance()) ui->HideCutscenePrompt();
  // Only the earliest skippable still registered is skipped, and its routine is awaited before the
  // handler's flag is cleared.
  if (skippables != nullptr && !skippables->empty()) co_await skippables->front()->Skip();
  if (InputHandler::Instance != nullptr) InputHandler::Instance->skippingCutscene = false;
}

engine::Routine GameManager::PauseGameToggle() {
  if (TimeSlowed()) co_return;
  InputHandler* input = InputHandler::Instance;
  // disablePause blocks entering the pause but not leaving it, so a game already paused can still
  // be resumed.
  if (gameState == GameState::PLAYING && !(playerData != nullptr && playerData->disablePause)) {
    isPaused = true;
    gameState = GameState::PAUSED;
    if (input != nullptr) {
      input->PreventPause();
      input->StopUIInput();
    }
  } else if (gameState == GameState::PAUSED) {
    isPaused = false;
    if (input != nullptr) input->PreventPause();
    gameState = GameState::PLAYING;
  } else {
    // A refused toggle leaves before the wait, so it does not lift a pause block it never set.
    co_return;
  }
  co_await engine::WaitRealSeconds(0.3);
  // The handler may have gone with its object while this waited.
  if (InputHandler::Instance != nullptr) InputHandler::Instance->AllowPause();
}
