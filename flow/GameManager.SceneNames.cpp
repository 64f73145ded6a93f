/*
 * Turns scene names into answers about what kind of scene is running. UpdateSceneName copies the
 * active scene's name, stripped of a sub-scene suffix, into the shared sceneName. The scene-kind
 * questions refresh it before comparing, so asking one also changes the manager's state. The
 * comparisons use names fixed in the code, so a new or renamed special scene must be entered here
 * to be recognised.
 */
#include "flow/GameManager.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "engine/core/Scene.h"
#include "engine/scene/Scenes.h"
#include "presentation/InGameCutsceneInfo.h"

namespace {

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  // The size test must come first: without it a suffix longer than the text would wrap the substr
  // offset around.
  return text.size() >= suffix.size() && EqualsIgnoringCase(text.substr(text.size() - suffix.size()), suffix);
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view candidate : names) {
    if (name == candidate) return true;
  }
  return false;
}

bool IsCinematicName(std::string_view name) {
  return IsOneOf(name, {"Intro_Cutscene_Prologue", "Opening_Sequence", "Prologue_Excerpt", "Intro_Cutscene",
                        "Cinematic_Stag_travel", "PermaDeath", "Cinematic_Ending_A", "Cinematic_Ending_B",
                        "Cinematic_Ending_C", "Cinematic_Ending_D", "Cinematic_Ending_E", "Cinematic_VaVuvaravi",
                        "BetaEnd"});
}

}  // namespace

// At most one suffix goes, the first that matches, so the order of SubSceneNameSuffixes counts
// when two could match.
std::string GameManager::GetBaseSceneName(std::string_view fullSceneName) {
  for (std::string_view suffix : SubSceneNameSuffixes) {
    if (EndsWithIgnoringCase(fullSceneName, suffix)) {
      return std::string(fullSceneName.substr(0, fullSceneName.size() - suffix.size()));
    }
  }
  return std::string(fullSceneName);
}

void GameManager::UpdateSceneName() { sceneName = GetBaseSceneName(engine::Scenes::Active().Name()); }

// Takes the part before the first underscore and drops the digits at its end: Room12_03 gives
// Room. A name with no underscore, or with one in front, comes back whole. One character is kept
// even if it is a digit, so 12_a gives 1.
std::string GameManager::GetSceneZoneName(std::string_view str) {
  const std::size_t underscore = str.find('_');
  if (underscore == std::string_view::npos || underscore == 0) return std::string(str);
  std::size_t end = underscore;
  while (end > 1 && str[end - 1] >= '0' && str[end - 1] <= '9') --end;
  return std::string(str.substr(0, end));
}

// std::popcount takes only unsigned types; the cast keeps the bits, so -1 counts as 32.
int GameManager::CountBits(int32_t val) { return std::popcount(static_cast<uint32_t>(val)); }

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
  return IsCinematicName(sceneName);
}

// Wider than IsCinematicScene: it adds menus, credits and unlock screens, and a gameplay room also
// counts while an in-game cutscene runs.
bool GameManager::IsNonGameplayScene() {
  UpdateSceneName();
  return IsCinematicName(sceneName) || InGameCutsceneInfo::IsInCutscene() ||
         IsOneOf(sceneName, {"Ostrel Pickup", "Pre_Menu_Intro", "Menu_Title", "End_Credits", "Menu_Credits",
                             "Cutscene_Boss_Door", "PermaDeath_Unlock", "CV_Unlock", "CV_End_Sequence",
                             "End_Game_Completion", "BetaEnd", "PermaDeath", "CV_Entrance_Cutscene",
                             "CV_Boss_Door_Entrance"});
}

bool GameManager::IsGameplayScene() { return !IsNonGameplayScene(); }

bool GameManager::IsStagTravelScene() {
  UpdateSceneName();
  return sceneName == "Cinematic_Stag_travel";
}

bool GameManager::IsBetaEndScene() {
  UpdateSceneName();
  return sceneName == "BetaEnd";
}

bool GameManager::IsTutorialScene() {
  UpdateSceneName();
  return sceneName == "Tutorial_01";
}

// Case counts here: mytest_1 is a test scene, Test_1 is not.
bool GameManager::IsTestScene() {
  UpdateSceneName();
  return sceneName.find("test") != std::string::npos;
}

bool GameManager::IsBossDoorScene() {
  UpdateSceneName();
  return sceneName == "Cutscene_Boss_Door";
}

bool GameManager::ShouldKeepHUDCameraActive() {
  UpdateSceneName();
  return IsOneOf(sceneName, {"CV_Entrance_Cutscene", "CV_Boss_Door_Entrance", "CV_End_Sequence", "Cinematic_Ending_D"}) ||
         InGameCutsceneInfo::IsInCutscene();
}
