#include "flow/GameManager.h"

#include <cstddef>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "flow/SceneManager.h"

namespace {

engine::Ref<GameManager> g_instance;

}  // namespace

GameManager* GameManager::instance() {
  if (GameManager* registered = g_instance.Get()) return registered;
  GameManager* found = engine::World::FindFirst<GameManager>();
  if (found == nullptr) {
    engine::Log::Error("Couldn't find a Game Manager, make sure one exists in the scene.");
    return nullptr;
  }
  g_instance = engine::Ref<GameManager>(found);
  found->Object().KeepAcrossLoads();
  return found;
}

GameManager* GameManager::UnsafeInstance() { return g_instance.Get(); }

void GameManager::OnCreate() {
  if (!g_instance) g_instance = engine::Ref<GameManager>(this);
  playerData = PlayerData::sharedInstance();
}

void GameManager::OnDestroy() {
  if (g_instance.Get() == this) g_instance = engine::Ref<GameManager>();
}

void GameManager::SetCurrentMapZoneAsRespawn() {
  const SceneManager* settings = sm.Get();
  if (settings == nullptr || playerData == nullptr) return;
  playerData->mapZone = settings->mapZone;
}

void GameManager::ActivateTestingCheats() {
  if (playerData != nullptr) playerData->ActivateTestingCheats();
}

void GameManager::GetAllPowerups() {
  if (playerData != nullptr) playerData->GetAllPowerups();
}

void GameManager::DoDestroyPersonalPools() {
  if (!DestroyPersonalPools.Empty()) DestroyPersonalPools.Raise();
}

REFLECT_TYPE(GameManager, engine::Component) {
  REFLECT_METHOD(SetCurrentMapZoneAsRespawn);
  REFLECT_METHOD(ActivateTestingCheats);
  REFLECT_METHOD(GetAllPowerups);
  REFLECT_METHOD(DoDestroyPersonalPools);
}

namespace {

bool EndsWithIgnoringCase(std::string_view text, std::string_view suffix) {
  if (text.size() < suffix.size()) return false;
  const std::size_t start = text.size() - suffix.size();
  for (std::size_t i = 0; i < suffix.size(); ++i) {
    char c = text[start + i];
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    if (c != suffix[i]) return false;
  }
  return true;
}

}  // namespace

std::string GameManager::GetBaseSceneName(std::string_view fullSceneName) {
  // "_boss_defeated" before "_boss": the longer suffix must win.
  for (std::string_view suffix :
       {std::string_view("_boss_defeated"), std::string_view("_boss"), std::string_view("_preload")}) {
    if (EndsWithIgnoringCase(fullSceneName, suffix)) {
      return std::string(fullSceneName.substr(0, fullSceneName.size() - suffix.size()));
    }
  }
  return std::string(fullSceneName);
}
