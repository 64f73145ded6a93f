#include "port/mods/VOTweaks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <string>
#include <typeinfo>

#include "combat/HealthManager.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fsm/EventId.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Field.h"
#include "engine/reflect/TypeInfo.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "flow/GlobalEnums.h"
#include "foundation/TypeNameText.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "persistence/PlayerData.h"
#include "port/companion/VODualScreen.h"

namespace {

constexpr int CharmCount = 40;

std::string CostName(int charm) { return "charmCost_" + std::to_string(charm); }

// A hand-edited save or tweaks file can push sums and products past the int range; they stop
// at its ends instead.
int32_t Saturate(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

// The nail of the player's level, times `factor`.
int32_t NailDamage(const PlayerData& pd, int32_t factor) {
  const int64_t base = 5 + 4 * int64_t(pd.nailSmithUpgrades);
  int64_t damage = 0;
  if (__builtin_mul_overflow(base, int64_t(factor), &damage)) {
    return (base < 0) != (factor < 0) ? std::numeric_limits<int32_t>::min() : std::numeric_limits<int32_t>::max();
  }
  return Saturate(damage);
}

// Machines that keep the nail's damage in a variable re-read it on this event.
void BroadcastNailDamage() {
  try {
    engine::Machine::Broadcast(engine::EventId::GetOrCreate("UPDATE NAIL DAMAGE"));
  } catch (const std::exception&) {
  }
}

void UpdateCharmEffects() {
  try {
    if (HeroController* hero = HeroController::SilentInstance()) hero->CharmUpdate();
  } catch (const std::exception&) {
  }
}

bool Wears(const PlayerData& pd, int charm) {
  return std::find(pd.equippedCharms.begin(), pd.equippedCharms.end(), charm) != pd.equippedCharms.end();
}

// The game manager as registered, without the search and its error line: the tweaks tick on
// every frame, also before the title scene has made one.
GameManager* Manager() { return GameManager::UnsafeInstance(); }

}  // namespace

// ---- The driver ----

void VOTweaks::Tick(bool debug) {
  TickGateRestore();
  TickGateScrub();
  Load();
  GameManager* gm = Manager();
  if (gm == nullptr || gm->playerData == nullptr) return;
  PlayerData& pd = *gm->playerData;

  if (pdFor.lock() != gm->playerData) {
    // Another game (a loaded save): the run-time snapshots were of the old one.
    pdFor = gm->playerData;
    appliedCosts = appliedRun = -1;
    hpSnap.clear();
    lastGeoPool = pd.geoPool;
  }
  if (!sceneHooked) {
    sceneHooked = true;
    engine::Scenes::loaded.Add([](engine::Scene& scene, engine::LoadMode) {
      hpSnap.clear();
      appliedRun = -1;
      sceneAtHook = scene.Name();
    });
  }

  BenchRecordTick(pd);

  if (!EffectiveOn()) {
    PlayerData::VOTW_dmgCap = 0;
    PlayerData::VOTW_geoMul = 1;
    if (anyApplied) RevertAll();
    CombatOverlayOff();
    RadarOff();
    FastTransOff();
    return;
  }

  anyApplied = true;
  KeepGeoTick(pd);
  CharmsAnywhereTick(pd);
  DamageRecvTick(pd);
  SoulTick(pd);
  const State& s = S();
  PlayerData::VOTW_dmgCap = s.dmgCap == 1 ? 1 : 0;
  PlayerData::VOTW_geoMul = s.geoMul >= 2 ? s.geoMul : 1;
  CombatOverlayTick();
  BossRetryTick(*gm, pd);
  SecretRadarTick();
  FastTransTick(*gm);

  const float now = engine::Time::UnscaledNow();
  if (now < nextSlow) return;
  nextSlow = now + 0.5f;
  try {
    ApplyCharmCosts(pd, debug);
    ApplyUnlimitedCharms(pd);
    ApplyNail(pd);
    ApplyRunSpeed();
    ApplyAutoMap(*gm, pd);
    SlotSnap* snap = &snapGet(pd);
    ApplyInnate(
        pd, 2, S().innateCompass == 1, snap->weEquipped2 == 1, [snap](int v) { snap->weEquipped2 = v; },
        [snap](int v) { snap->cost2 = v; }, [snap] { return snap->cost2; });
    snap = &snapGet(pd);
    ApplyInnate(
        pd, 1, S().innateGeoMagnet == 1, snap->weEquipped1 == 1, [snap](int v) { snap->weEquipped1 = v; },
        [snap](int v) { snap->cost1 = v; }, [snap] { return snap->cost1; });
    ApplyJournal(pd);
    ApplyOneHit();
  } catch (const std::exception& e) {
    engine::Log::Error("VOTWEAKS tick err " + TypeNameText(typeid(e)) + ": " + e.what());
  }
}

void VOTweaks::RevertAll() {
  anyApplied = false;
  GameManager* gm = Manager();
  if (gm == nullptr || gm->playerData == nullptr) {
    appliedCosts = appliedRun = -1;
    hpSnap.clear();
    return;
  }
  PlayerData& pd = *gm->playerData;
  try {
    SlotSnap& snap = snapGet(pd);
    if (snap.charmCosts.size() >= CharmCount) {
      for (int c = 1; c <= CharmCount; ++c) pd.SetVariable<int>(CostName(c), snap.charmCosts[c - 1]);
    }
    if (snap.charmSlots >= 0) {
      pd.charmSlots = snap.charmSlots;
      snap.charmSlots = -1;
    }
    pd.nailDamage = NailDamage(pd, 1);
    // The machines that keep the nail's damage would go on hitting with the tweaked value.
    BroadcastNailDamage();
    if (HeroController* hero = heroFor.Get(); hero != nullptr && heroRunOrig > 0.0f) {
      hero->RUN_SPEED = heroRunOrig;
      hero->WALK_SPEED = heroWalkOrig;
    }
    if (snap.hasMap == 0) pd.hasMap = false;
    if (snap.hasQuill == 0) pd.hasQuill = false;
    // Taken afresh when the auto-map is next applied: a map bought meanwhile is the player's.
    snap.hasMap = -1;
    snap.hasQuill = -1;
    // The snapshot reference outlives these calls: they make no new snapshot.
    if (snap.weEquipped2 == 1) {
      ApplyInnate(
          pd, 2, false, true, [&snap](int v) { snap.weEquipped2 = v; }, [&snap](int v) { snap.cost2 = v; },
          [&snap] { return snap.cost2; });
    }
    if (snap.weEquipped1 == 1) {
      ApplyInnate(
          pd, 1, false, true, [&snap](int v) { snap.weEquipped1 = v; }, [&snap](int v) { snap.cost1 = v; },
          [&snap] { return snap.cost1; });
    }
    for (const auto& [enemy, hp] : hpSnap) {
      if (HealthManager* health = enemy.Get(); health != nullptr && health->hp == 1) health->hp = hp;
    }
    hpSnap.clear();
    if (forcedBench) {
      pd.atBench = false;
      forcedBench = false;
    }
    if (forcedInvinc) {
      pd.isInvincible = false;
      forcedInvinc = false;
    }
    lastHealth = -1;
    PlayerData::VOTW_dmgCap = 0;
    PlayerData::VOTW_geoMul = 1;
    CombatOverlayOff();
    RadarOff();
    FastTransOff();
    pd.CalculateNotchesUsed();
    Save();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("VOTWEAKS revert err ") + e.what());
  }
  appliedCosts = appliedRun = -1;
  engine::Log::Info("VOTWEAKS reverted to vanilla");
}

void VOTweaks::ResetHealthWatch() { lastHealth = -1; }

// ---- Per-frame steps ----

void VOTweaks::KeepGeoTick(PlayerData& pd) {
  int32_t g = pd.geoPool;
  if (S().keepGeo == 1 && g > 0 && lastGeoPool <= 0) {
    // The geo was just dropped at a death: it goes straight back, without the counter's show.
    bool added = false;
    try {
      HeroController* hero = HeroController::SilentInstance();
      if (hero != nullptr && hero->playerData.get() == &pd) {
        hero->AddGeoQuietly(g);
        added = true;
      }
    } catch (const std::exception&) {
    }
    if (!added) pd.SetVariable<int>("geo", Saturate(int64_t(pd.GetVariable<int>("geo")) + g));
    pd.geoPool = 0;
    engine::Log::Info(engine::Format("VOTWEAKS keepGeo restored {0} geo", g));
    g = 0;
  }
  lastGeoPool = g;
}

void VOTweaks::CharmsAnywhereTick(PlayerData& pd) {
  try {
    const bool open = VODualScreen::GameInventoryOpen;
    const float now = engine::Time::UnscaledNow();
    if (open && S().charmsAnywhere == 1) {
      pd.atBench = true;
      forcedBench = true;
    } else if (forcedBench) {
      pd.atBench = false;
      forcedBench = false;
      benchRecoverUntil = now + 1.2f;
    }
    if (!open && benchRecoverUntil > 0.0f) {
      if (now >= benchRecoverUntil) {
        benchRecoverUntil = 0.0f;
      } else {
        // Closing the inventory away from a bench can leave the hero held as if it still sat.
        HeroController* hero = HeroController::SilentInstance();
        const GameManager* gm = Manager();
        if (hero != nullptr && gm != nullptr && hero->controlReqlinquished && !gm->isPaused &&
            !hero->cState->transitioning) {
          hero->RegainControl();
          hero->StartAnimationControl();
          benchRecoverUntil = 0.0f;
          engine::Log::Info("VOTWEAKS charms-anywhere: control recovery after inventory close");
        }
      }
    }
  } catch (const std::exception&) {
  }
}

void VOTweaks::DamageRecvTick(PlayerData& pd) {
  try {
    State& s = S();
    if (s.damageRecv > 2) {
      s.damageRecv = 2;
      Save();
    }
    if (s.damageRecv == 2) {
      if (!pd.isInvincible) pd.isInvincible = true;
      forcedInvinc = true;
      lastHealth = pd.health;
      return;
    }
    if (forcedInvinc) {
      pd.isInvincible = false;
      forcedInvinc = false;
    }
    int32_t health = pd.health;
    if (s.damageRecv == 1 && lastHealth > 0 && health > 0) {
      const int32_t lost = lastHealth - health;
      if (lost >= 1 && lost <= 4) {
        HeroController* hero = HeroController::SilentInstance();
        // Without a hero nothing is given back yet; the loss stays seen for the next frame.
        if (hero == nullptr) return;
        hero->AddHealth(lost);
        health = lastHealth;
      }
    }
    lastHealth = health;
  } catch (const std::exception&) {
  }
}

void VOTweaks::SoulTick(PlayerData& pd) {
  try {
    if (S().unlimitedSoul != 1) return;
    const float now = engine::Time::UnscaledNow();
    if (now < soulNext) return;
    soulNext = now + 0.4f;
    if (pd.MPCharge <= 98) {
      if (HeroController* hero = HeroController::SilentInstance()) hero->AddMPCharge(33);
    }
  } catch (const std::exception&) {
  }
}

void VOTweaks::FastTransTick(GameManager& gm) {
  try {
    const bool transition = gm.IsInSceneTransition || gm.gameState == GlobalEnums::GameState::EXITING_LEVEL ||
                            gm.gameState == GlobalEnums::GameState::ENTERING_LEVEL;
    if (S().fastTrans == 1 && transition) {
      // Only from plain speed: a paused or slowed clock belongs to the game.
      if (!fastApplied && std::fabs(engine::Time::TimeScale() - 1.0f) <= 0.01f) {
        engine::Time::SetTimeScale(FAST_TS);
        fastApplied = true;
      }
      return;
    }
    FastTransOff();
  } catch (const std::exception&) {
  }
}

void VOTweaks::FastTransOff() {
  if (!fastApplied) return;
  // A time scale that the game set to something else meanwhile is its own.
  if (std::fabs(engine::Time::TimeScale() - FAST_TS) <= 0.01f) engine::Time::SetTimeScale(1.0f);
  fastApplied = false;
}

// ---- Slow steps ----

void VOTweaks::ApplyCharmCosts(PlayerData& pd, bool debug) {
  const int32_t mode = S().charmCosts;
  if (appliedCosts == mode && mode == 0) return;
  SlotSnap& snap = snapGet(pd);
  if (mode != 0 && snap.charmCosts.size() < CharmCount) {
    std::vector<int32_t> costs;
    costs.reserve(CharmCount);
    for (int c = 1; c <= CharmCount; ++c) costs.push_back(pd.GetVariable<int>(CostName(c)));
    // A charm an innate tweak wears has its cost at 0 now: the snapshot takes its own cost.
    if (snap.cost1 >= 0) costs[0] = snap.cost1;
    if (snap.cost2 >= 0) costs[1] = snap.cost2;
    snap.charmCosts = std::move(costs);
    Save();
  }
  if (appliedCosts == mode) return;
  if (mode != 0) {
    const int32_t cost = mode == 2 ? 0 : 1;
    for (int c = 1; c <= CharmCount; ++c) pd.SetVariable<int>(CostName(c), cost);
  } else if (snap.charmCosts.size() >= CharmCount) {
    for (int c = 1; c <= CharmCount; ++c) pd.SetVariable<int>(CostName(c), snap.charmCosts[c - 1]);
  }
  pd.CalculateNotchesUsed();
  appliedCosts = mode;
  if (debug) engine::Log::Info(engine::Format("VOTWEAKS charm costs -> mode {0}", mode));
}

void VOTweaks::ApplyUnlimitedCharms(PlayerData& pd) {
  SlotSnap& snap = snapGet(pd);
  if (S().unlimitedCharms == 1) {
    if (snap.charmSlots < 0) {
      snap.charmSlots = pd.charmSlots;
      Save();
    }
    pd.charmSlots = 99;
    pd.overcharmed = false;
  } else if (snap.charmSlots >= 0 && pd.charmSlots == 99) {
    // Only a count still at 99 is ours to give back; one the game changed meanwhile stays.
    pd.charmSlots = snap.charmSlots;
    snap.charmSlots = -1;
    Save();
    pd.CalculateNotchesUsed();
  }
}

void VOTweaks::ApplyNail(PlayerData& pd) {
  const int32_t mul = S().nailMul;
  const int32_t damage = NailDamage(pd, mul > 1 ? mul : 1);
  if (damage == pd.nailDamage) return;
  pd.nailDamage = damage;
  BroadcastNailDamage();
}

void VOTweaks::ApplyRunSpeed() {
  HeroController* hero = HeroController::SilentInstance();
  if (hero == nullptr) return;
  if (heroFor.Get() != hero || heroRunOrig < 0.0f) {
    heroFor = engine::Ref<HeroController>(hero);
    heroRunOrig = hero->RUN_SPEED;
    heroWalkOrig = hero->WALK_SPEED;
    appliedRun = -1;
  }
  const int32_t mode = S().runSpeed;
  if (appliedRun == mode) return;
  const float factor = mode == 1 ? 1.25f : mode == 2 ? 1.5f : 1.0f;
  hero->RUN_SPEED = factor * heroRunOrig;
  hero->WALK_SPEED = factor * heroWalkOrig;
  appliedRun = mode;
}

void VOTweaks::ApplyAutoMap(GameManager& gm, PlayerData& pd) {
  if (S().autoMap != 1) return;
  SlotSnap& snap = snapGet(pd);
  if (snap.hasMap < 0) {
    snap.hasMap = pd.hasMap ? 1 : 0;
    snap.hasQuill = pd.hasQuill ? 1 : 0;
    Save();
  }
  pd.hasMap = true;
  pd.hasQuill = true;
  if (!gm.sceneName.empty() &&
      std::find(pd.scenesMapped.begin(), pd.scenesMapped.end(), gm.sceneName) == pd.scenesMapped.end()) {
    pd.scenesMapped.push_back(gm.sceneName);
  }
  if (const std::optional<std::string> mapBool = VODualScreen::MapBoolForCurrentZone()) {
    if (!pd.GetVariable<bool>(*mapBool)) pd.SetVariable<bool>(*mapBool, true);
  }
}

void VOTweaks::ApplyInnate(PlayerData& pd, int charm, bool want, bool weDid, const std::function<void(int)>& setWe,
                           const std::function<void(int)>& setCost, const std::function<int()>& getCost) {
  const bool equipped = Wears(pd, charm);
  const std::string costName = CostName(charm);
  const std::string equippedName = "equippedCharm_" + std::to_string(charm);
  if (want) {
    // The player wore it first: theirs, at their cost.
    if (equipped && !weDid) return;
    if (getCost() < 0) {
      // Under a cost mode the live cost is the mode's; the cost snapshot holds the charm's own.
      const std::vector<int32_t>& costs = snapGet(pd).charmCosts;
      setCost(costs.size() >= CharmCount ? costs[size_t(charm - 1)] : pd.GetVariable<int>(costName));
      Save();
    }
    pd.SetVariable<int>(costName, 0);
    if (equipped) return;
    pd.EquipCharm(charm);
    pd.SetVariable<bool>(equippedName, true);
    setWe(1);
    Save();
    pd.CalculateNotchesUsed();
    UpdateCharmEffects();
    return;
  }
  if (!weDid) return;
  pd.UnequipCharm(charm);
  pd.SetVariable<bool>(equippedName, false);
  // With a cost mode on, the mode (or its revert from the snapshot) owns every cost.
  if (getCost() >= 0 && S().charmCosts == 0) pd.SetVariable<int>(costName, getCost());
  setWe(0);
  setCost(-1);
  Save();
  pd.CalculateNotchesUsed();
  UpdateCharmEffects();
}

void VOTweaks::ApplyJournal(PlayerData& pd) {
  if (S().journalOneKill != 1) return;
  if (!killFields) {
    killFields.emplace();
    killNames.clear();
    if (const engine::TypeInfo* type = engine::TypeRegistry::Instance().Of<PlayerData>()) {
      constexpr std::string_view Prefix = "kills";
      for (const engine::Field& field : type->Fields()) {
        if (field.IsStatic() || &field.Type() != &engine::ValueTypeOf<int>()) continue;
        if (field.Name().substr(0, Prefix.size()) != Prefix) continue;
        killFields->push_back(&field);
        killNames.push_back("killed" + std::string(field.Name().substr(Prefix.size())));
      }
    }
    engine::Log::Info(engine::Format("VOTWEAKS journal: tracking {0} kill counters", killFields->size()));
  }
  for (size_t i = 0; i < killFields->size(); ++i) {
    const engine::Field& counter = *(*killFields)[i];
    // The counter holds the kills still needed; 0 completes the entry.
    if (counter.Get<int>(&pd).value_or(0) > 0 && pd.GetVariable<bool>(killNames[i])) counter.Set<int>(&pd, 0);
  }
}

void VOTweaks::ApplyOneHit() {
  hpDead.clear();
  for (const auto& entry : hpSnap) {
    if (!entry.first) hpDead.push_back(entry.first);
  }
  for (const engine::Ref<HealthManager>& gone : hpDead) hpSnap.erase(gone);
  hpDead.clear();

  if (S().oneHitKills == 1) {
    for (HealthManager* health : engine::World::FindAll<HealthManager>()) {
      const engine::Ref<HealthManager> enemy(health);
      // Bosses (200 and more) keep their health.
      if (hpSnap.contains(enemy) || health->hp < 2 || health->hp > 199) continue;
      hpSnap.emplace(enemy, health->hp);
      health->hp = 1;
    }
    return;
  }
  if (hpSnap.empty()) return;
  for (const auto& [enemy, hp] : hpSnap) {
    // One that took damage or healed meanwhile keeps what it has now.
    if (HealthManager* health = enemy.Get(); health != nullptr && health->hp == 1) health->hp = hp;
  }
  hpSnap.clear();
}
