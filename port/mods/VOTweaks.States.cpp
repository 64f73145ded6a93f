// Bench teleport and save states: recorded benches, the slot files of whole-game states and the
// dream-gate repair that a state load leans on.
#include "port/mods/VOTweaks.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/App.h"
#include "engine/platform/CappedRead.h"
#include "engine/platform/Files.h"
#include "engine/reflect/Json.h"
#include "engine/reflect/JsonText.h"

#include "flow/GameManager.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "ui/hud/GeoCounter.h"

namespace {

// A state holds a whole save as text; no real one comes near this.
constexpr int64_t MaxStateBytes = 64 * 1048576;

GameManager* VOTweaksStatesManager() { return GameManager::UnsafeInstance(); }

// Null when there is no manager and also when it has no player data yet. The manager keeps
// ownership and LoadState swaps the object, so fetch the pointer anew on each tick rather than
// storing it.
PlayerData* CurrentPlayerData() {
  GameManager* gm = VOTweaksStatesManager();
  return gm != nullptr ? gm->playerData.get() : nullptr;
}

// JSON text that gives no record: empty, white space only, or null.
bool HoldsNothing(std::string_view text) {
  // Trims before comparing: " null " holds nothing, while "{}" counts as a record.
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return true;
  const size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1) == "null";
}

// How long a loaded state's dream gate points at the saved place before its own comes back.
constexpr float GateHoldSeconds = 2.0f;

}  // namespace

// ---- Benches ----

void VOTweaks::BenchRecordTick(PlayerData& pd) {
  // lastAtBench lets one rest be handled once: it is set after the first tick on a bench and
  // cleared on leaving. A forced bench counts as not resting, so its place is not recorded.
  if (!pd.atBench || forcedBench) {
    lastAtBench = false;
    return;
  }
  if (lastAtBench) return;
  try {
    const std::string& sc = pd.respawnScene;
    const std::string& mk = pd.respawnMarkerName;
    std::vector<BenchRec>& benches = S().benches;
    // Scene and marker together identify a bench, so two benches in one scene are both kept.
    const bool known = std::any_of(benches.begin(), benches.end(),
                                   [&](const BenchRec& b) { return b.scene == sc && b.marker == mk; });
    if (!sc.empty() && !mk.empty() && !known) {
      benches.push_back(BenchRec{sc, mk, pd.respawnType, pd.respawnFacingRight});
      Save();
      engine::Log::Info(engine::Format("VOTWEAKS bench recorded {0}/{1} ({2} known)", sc, mk, benches.size()));
    }
  } catch (const std::exception&) {
    // Not marked as seen: the next tick tries again.
    return;
  }
  lastAtBench = true;
}

// Gives the earliest recorded bench when a scene has several. The result is a copy, so it stays
// valid when the list grows.
std::optional<VOTweaks::BenchRec> VOTweaks::BenchFor(const std::string& scene) {
  try {
    for (const BenchRec& bench : S().benches) {
      if (bench.scene == scene) return bench;
    }
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

bool VOTweaks::BenchWarp(const std::optional<BenchRec>& rec) {
  try {
    GameManager* gm = VOTweaksStatesManager();
    if (gm == nullptr || gm->playerData == nullptr || !rec) return false;
    // The respawn point has to be in the player data before ReadyForRespawn is called, as that
    // call is not given the bench.
    gm->playerData->SetBenchRespawn(rec->marker, rec->scene, rec->type, rec->facingRight);
    pdFor.reset();
    gm->ReadyForRespawn(false);
    engine::Log::Info("VOTWEAKS bench warp -> " + rec->scene + "/" + rec->marker);
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOTWEAKS bench warp err ") + e.what());
    return false;
  }
}

// ---- Save-state slots ----

std::string VOTweaks::StateSlotPath(int n) {
  // Slot 3 becomes tweakstate_3.json in the persistent folder. The boss snapshot uses the same
  // scheme under BOSS_SLOT.
  return engine::Files::Combine(engine::App::PersistentFolder(), "tweakstate_" + std::to_string(n) + ".json");
}

bool VOTweaks::HasStateSlot(int n) {
  try {
    return engine::Files::FileExists(StateSlotPath(n));
  } catch (const std::exception&) {
    return false;
  }
}

// Player data and scene data are stored as JSON text inside the envelope's own JSON, so LoadState
// has to parse twice: first the envelope, then the records in it.
bool VOTweaks::SaveState(int n) {
  try {
    GameManager* gm = VOTweaksStatesManager();
    HeroController* hero = HeroController::SilentInstance();
    if (gm == nullptr || gm->playerData == nullptr || hero == nullptr) return false;
    PlayerData& pd = *gm->playerData;
    StateEnvelope env;
    env.scene = gm->sceneName;
    const engine::Vec3 position = hero->Transform().Position();
    env.x = position.x;
    env.y = position.y;
    {
      // A bench that charms anywhere made up must not be stored as a real one.
      const bool atBench = pd.atBench;
      if (forcedBench) pd.atBench = false;
      env.pd = engine::Json::Write(pd);
      pd.atBench = atBench;
    }
    // Without scene data the field stays empty, which LoadState reads as an order to keep the
    // current one.
    if (gm->sceneData != nullptr) env.sd = engine::Json::Write(*gm->sceneData);
    const engine::FileStatus written = engine::Files::WriteAtomicText(StateSlotPath(n), engine::Json::Write(env));
    // A failed write arrives as a status, not as an exception, so it needs its own check beside
    // the catch below.
    if (!written) {
      engine::Log::Error("VOTWEAKS state save err " + written.message);
      return false;
    }
    engine::Log::Info(engine::Format("VOTWEAKS state {0} SAVED scene={1} pos=({2:F1},{3:F1})", n, env.scene, env.x, env.y));
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOTWEAKS state save err ") + e.what());
    return false;
  }
}

bool VOTweaks::LoadState(int n) {
  // Returns false in every case, so a caller can log and leave in one statement.
  const auto fail = [](const std::string& why) {
    engine::Log::Error("VOTWEAKS state load err " + why);
    return false;
  };
  try {
    GameManager* gm = VOTweaksStatesManager();
    HeroController* hero = HeroController::SilentInstance();
    const std::string path = StateSlotPath(n);
    // An empty slot or a missing hero is an ordinary refusal and is not logged as an error.
    if (gm == nullptr || hero == nullptr || !engine::Files::FileExists(path)) return false;

    // Everything is read before anything is installed, so a bad file changes nothing. A state
    // that holds no place or no player data is no state: nothing to load and nothing to say.
    const engine::FileResult<std::string> text = engine::ReadTextCapped(path, MaxStateBytes);
    if (!text) return fail(text.status.message);
    if (HoldsNothing(*text)) return false;
    StateEnvelope env;
    if (const engine::JsonReadResult read = engine::Json::Read(*text, env); !read) return fail(read.message);
    if (env.scene.empty() || HoldsNothing(env.pd)) return false;
    // Filled as a separate object, so the live player data is untouched if the text turns out to
    // be unreadable.
    auto pd = std::make_shared<PlayerData>();
    if (const engine::JsonReadResult read = engine::Json::Read(env.pd, *pd); !read) {
      return fail("player data: " + read.message);
    }
    std::shared_ptr<SceneData> sd;
    if (!env.sd.empty()) {
      nlohmann::json document;
      std::string error;
      // Parsed to a document first, so that a null can be told from a record before a SceneData is
      // created.
      if (engine::ParseJson(env.sd, document, error) != engine::JsonTextError::None) return fail("scene data: " + error);
      // A null record is no scene data: the current one stays.
      if (!document.is_null()) {
        sd = std::make_shared<SceneData>();
        if (const engine::JsonReadResult read = engine::Json::ReadDocument(document, engine::Instance::Of(*sd)); !read) {
          return fail("scene data: " + read.message);
        }
      }
    }

    pd->atBench = false;
    // The state's own gate is set aside before the lines below overwrite it with the saved place,
    // which is where WarpToDreamGate is to take the hero. TickGateRestore puts it back when the
    // hold has passed.
    gateSaveScene = pd->dreamGateScene;
    gateSaveX = pd->dreamGateX;
    gateSaveY = pd->dreamGateY;
    gateRestoreAt = engine::Time::UnscaledNow() + GateHoldSeconds;
    pd->dreamGateScene = env.scene;
    pd->dreamGateX = env.x;
    pd->dreamGateY = env.y;

    // The singleton, the manager, the hero and the counter must all share this one object. A
    // holder left with the old one would read and change data the others no longer see.
    PlayerData::instance(pd);
    gm->playerData = pd;
    hero->playerData = pd;
    if (sd != nullptr) {
      gm->sceneData = sd;
      SceneData::instance(sd);
    }
    // The new data is already installed here, so trouble with the counter must not stop the load
    // before the warp.
    try {
      if (GeoCounter* counter = hero->geoCounter.Get()) counter->playerData = pd;
    } catch (const std::exception&) {
    }
    pdFor.reset();
    anyApplied = true;
    // Left set, this would make BenchRecordTick ignore real benches after the load.
    forcedBench = false;
    // Comes last, when the holders have the new data and the gate points at the saved place.
    gm->WarpToDreamGate();
    engine::Log::Info(engine::Format("VOTWEAKS state {0} LOADING scene={1} pos=({2:F1},{3:F1})", n, env.scene, env.x, env.y));
    return true;
  } catch (const std::exception& e) {
    return fail(e.what());
  }
}

bool VOTweaks::DeleteStateSlot(int n) {
  try {
    const std::string path = StateSlotPath(n);
    // A slot without a file counts as deleted, so the result is false only when the check or the
    // removal fails.
    if (engine::Files::FileExists(path)) {
      if (const engine::FileStatus deleted = engine::Files::DeleteFile(path); !deleted) {
        engine::Log::Error("VOTWEAKS state delete err " + deleted.message);
        return false;
      }
    }
    engine::Log::Info(engine::Format("VOTWEAKS state {0} DELETED", n));
    return true;
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOTWEAKS state delete err ") + e.what());
    return false;
  }
}

// ---- Dream-gate repair ----

void VOTweaks::TickGateRestore() {
  // A negative time means no restore is pending. A load at 100.0 sets 102.0, and ticks before that
  // do nothing.
  if (gateRestoreAt < 0.0f || engine::Time::UnscaledNow() < gateRestoreAt) return;
  try {
    // Whatever player data is current now gets the values back, also a newer one.
    if (PlayerData* pd = CurrentPlayerData()) {
      pd->dreamGateScene = gateSaveScene.value_or(std::string());
      pd->dreamGateX = gateSaveX;
      pd->dreamGateY = gateSaveY;
    }
  } catch (const std::exception&) {
  }
  // Cleared even when no player data was found or the write threw, so the restore is tried once.
  // It also lets TickGateScrub work again.
  gateRestoreAt = -1.0f;
  gateSaveScene.reset();
}

void VOTweaks::TickGateScrub() {
  // While a restore is pending the gate holds the saved place for the warp. For a player without a
  // dream gate, the scrub would take that for stale data and wipe it.
  if (gateRestoreAt >= 0.0f) return;
  try {
    PlayerData* pd = CurrentPlayerData();
    if (pd == nullptr || pd->hasDreamGate || pd->dreamGateScene.empty()) return;
    engine::Log::Info("VOTWEAKS clearing stale dreamGateScene '" + pd->dreamGateScene + "' (hasDreamGate=false)");
    // The empty name also makes the next tick return at the check above, so the message is not
    // logged again on every tick.
    pd->dreamGateScene.clear();
    pd->dreamGateX = 0.0f;
    pd->dreamGateY = 0.0f;
  } catch (const std::exception&) {
  }
}
