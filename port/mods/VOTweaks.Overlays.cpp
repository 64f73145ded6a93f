// Tweaks on the objects of the current scene: health bars and damage numbers over enemies, the
// boss-retry snapshot and reload, and the secret radar. The overlays are objects of their own;
// the enemies' state is only read.
#include "port/mods/VOTweaks.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>
#include <string>

#include "combat/HealthManager.h"
#include "engine/core/Color.h"
#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Rect.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/scene/Assets.h"
#include "engine/text/FontAsset.h"
#include "engine/text/WorldText.h"
#include "flow/GameManager.h"
#include "hero/HeroController.h"
#include "persistence/PlayerData.h"

namespace {

// Enemies above this are no enemies the overlays or boss retry care about.
constexpr int32_t HealthLimit = 4999;
// BossRetryTick takes an enemy for a boss from this health up to HealthLimit, both included: 199
// is too low, 200 and 4999 count, 5000 does not.
constexpr int32_t BossHealth = 200;

// A local offset below the enemy's transform, so it grows with the enemy: at a scale of 2 the bar
// sits 2.7 units up. The bar's own size is kept free of that scale in CombatOverlayTick.
constexpr float BarHeight = 1.35f;
// Slightly narrower than the 1.5 background, which leaves a dark edge of 0.03 on both sides at
// full health.
constexpr float BarWidth = 1.44f;
// Used both as the starting height of a number above the enemy and as its climb in units per
// second, so a change here moves both.
constexpr float NumRise = 1.6f;
constexpr float NumLife = 1.1f;

engine::SpriteDraw& AddWhite(engine::SceneObject& object, engine::Color color, int order) {
  auto& draw = object.AddComponent<engine::SpriteDraw>();
  draw.sprite = VOTweaks::WhiteSprite();
  draw.color = color;
  draw.sortOrder = order;
  return draw;
}

// Takes the reference rather than a pointer, so an object that is already gone is passed over.
void DestroyObject(const engine::Ref<engine::Transform>& transform) {
  if (engine::Transform* t = transform.Get()) engine::Destroy(t->Object());
}

// 1 for a zero component, so that no division leaves the range.
float Inverse(float value) { return value == 0.0f ? 1.0f : 1.0f / value; }

// The lambda takes an unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold.
std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return out;
}

bool Mentions(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

}  // namespace

// ---- Combat overlays ----

engine::Asset<engine::Sprite> VOTweaks::WhiteSprite() {
  // Made on first use and then shared by the bars and the radar marks, which differ by tint and
  // scale alone.
  if (whiteSprite == nullptr) {
    whiteTex = engine::Texture::Create(2, 2, engine::TextureFormat::RGBA32, false);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 2; ++x) whiteTex->SetPixel(x, y, engine::Color::White());
    }
    whiteTex->Upload(false);
    // Two pixels per unit: one world unit before scaling.
    whiteSprite = engine::Sprite::Create(engine::Asset<engine::Texture>(whiteTex), engine::Rect{0.0f, 0.0f, 2.0f, 2.0f},
                                         {0.5f, 0.5f}, 2.0f);
  }
  return engine::Asset<engine::Sprite>(whiteSprite);
}

// Scans for enemies, updates their records and bars, then moves the numbers. The records in bars
// also hold the last known health that the numbers are worked out from, so they are kept even when
// only the numbers are switched on.
void VOTweaks::CombatOverlayTick() {
  try {
    const State& s = S();
    const bool barsOn = s.hpBars == 1;
    const bool numsOn = s.dmgNumbers == 1;
    // With both switches off the tick still runs while records or numbers remain, so that shown
    // bars get hidden and numbers in flight finish.
    if (!barsOn && !numsOn && bars.empty() && nums.empty()) return;
    const float now = engine::Time::UnscaledNow();

    // Searching the whole world is kept to twice a second. A new enemy may therefore go untracked
    // for up to half a second.
    if ((barsOn || numsOn) && now >= combatScanNext) {
      combatScanNext = now + 0.5f;
      for (HealthManager* health : engine::World::FindAll<HealthManager>()) {
        const engine::Ref<HealthManager> enemy(health);
        if (health->hp < 1 || health->hp > HealthLimit || bars.contains(enemy)) continue;
        // The health at first sight stands in for the maximum: an enemy found at 80 shows a full
        // bar at 80.
        bars.emplace(enemy, BarRec{{}, {}, health->hp, health->hp});
      }
    }

    // Dead entries are collected and erased after the loop, since erasing from the map inside the
    // range-for would invalidate its iterator. Clearing first drops what a tick cut short by an
    // exception left behind.
    barsDead.clear();
    for (auto& [enemy, rec] : bars) {
      HealthManager* health = enemy.Get();
      // This comes before the health comparison, so a blow that takes health to 0 removes the
      // record and spawns no number.
      if (health == nullptr || !health->Object().ActiveInTree() || health->hp <= 0) {
        DestroyObject(rec.root);
        barsDead.push_back(enemy);
        continue;
      }
      engine::Transform& body = health->Transform();
      const int32_t h = health->hp;
      if (h < rec.lastHp) {
        // Every hit of the frame is in the one drop.
        if (numsOn) SpawnNum(body.Position() + engine::Vec3{0.0f, NumRise, 0.0f}, rec.lastHp - h);
        // Updated even with the numbers off; otherwise switching them on would show all the
        // earlier damage as one hit.
        rec.lastHp = h;
      } else if (h > rec.lastHp) {
        rec.lastHp = h;
        // Healing raises the maximum only when it goes past it: with a maximum of 100, a rise from
        // 40 to 70 keeps 100, and a rise to 120 makes it 120.
        rec.max = std::max(rec.max, h);
      }

      // The bar is hidden, not destroyed, and the record keeps following the health, so switching
      // back on shows the right fill at once.
      if (!barsOn) {
        if (engine::Transform* root = rec.root.Get(); root != nullptr && root->Object().OwnActive()) {
          root->Object().SetActive(false);
        }
        continue;
      }
      // Built only when bars are on, so an enemy tracked just for the numbers gets no extra
      // objects.
      if (!rec.root) {
        engine::SceneObject& bar = engine::SceneObject::Create("VOTW_bar");
        bar.Transform().SetParent(&body, false);
        bar.Transform().SetLocalPosition({0.0f, BarHeight, 0.0f});
        engine::SceneObject& bg = engine::SceneObject::Create("bg");
        bg.Transform().SetParent(&bar.Transform(), false);
        bg.Transform().SetLocalScale({1.5f, 0.16f, 1.0f});
        AddWhite(bg, {0.0f, 0.0f, 0.0f, 0.62f}, 3200);
        engine::SceneObject& fill = engine::SceneObject::Create("fill");
        fill.Transform().SetParent(&bar.Transform(), false);
        AddWhite(fill, {0.92f, 0.25f, 0.2f, 0.92f}, 3201);
        rec.root = engine::Ref<engine::Transform>(&bar.Transform());
        rec.fill = engine::Ref<engine::Transform>(&fill.Transform());
      }
      const float f = rec.max > 0 ? std::clamp(float(h) / float(rec.max), 0.0f, 1.0f) : 0.0f;
      if (engine::Transform* fill = rec.fill.Get()) {
        fill->SetLocalScale({BarWidth * f, 0.1f, 1.0f});
        // The sprite's pivot is its centre, so a narrower fill would shrink from both ends. Moving
        // it left by half the lost width holds the left edge: at f = 0.5 the width is 0.72 and x
        // is -0.36, which spans -0.72 to 0.
        fill->SetLocalPosition({(1.0f - f) * -(BarWidth / 2.0f), 0.0f, 0.0f});
      }
      if (engine::Transform* root = rec.root.Get()) {
        // Undo the enemy's own scale: the bar keeps its size and never shows mirrored.
        const engine::Vec3 lossy = body.WorldScale();
        // Set again on each tick because the enemy may turn round by flipping its scale. With a
        // world scale of -2 the inverse is -0.5, and the two multiply to 1.
        root->SetLocalScale({Inverse(lossy.x), Inverse(lossy.y), 1.0f});
        if (!root->Object().OwnActive()) root->Object().SetActive(true);
      }
    }
    for (const engine::Ref<HealthManager>& gone : barsDead) bars.erase(gone);
    barsDead.clear();

    const float dt = engine::Time::UnscaledDelta();
    // Runs backwards so that an erase shifts only entries already handled.
    for (size_t i = nums.size(); i-- > 0;) {
      FloatNum& num = nums[i];
      engine::Transform* t = num.t.Get();
      if (t != nullptr && now <= num.until) {
        t->SetPosition(t->Position() + engine::Vec3{0.0f, NumRise * dt, 0.0f});
        // Solid until the last half second, then a linear fade: 0.25 seconds before the end the
        // alpha is 0.5.
        if (engine::WorldText* tm = num.tm.Get()) tm->color.a = std::clamp((num.until - now) * 2.0f, 0.0f, 1.0f);
        continue;
      }
      if (t != nullptr) engine::Destroy(t->Object());
      nums.erase(nums.begin() + std::ptrdiff_t(i));
    }
  } catch (const std::exception&) {
  }
}

// Only creates the number and queues it in nums; CombatOverlayTick moves, fades and destroys it.
// The exceptions are caught here so that a failed number does not cut short the caller's walk over
// the enemies.
void VOTweaks::SpawnNum(engine::Vec3 pos, int32_t dmg) {
  try {
    // Looked up for the first number and kept for the later ones.
    if (!legacyFont) legacyFont = engine::Asset<engine::FontAsset>(engine::Assets::BuiltIn<engine::FontAsset>("LegacyRuntime.ttf"));
    engine::SceneObject& object = engine::SceneObject::Create("VOTW_dmg");
    object.Transform().SetPosition(pos);
    auto& tm = object.AddComponent<engine::WorldText>();
    tm.font = legacyFont;
    tm.fontSize = 44;
    tm.characterSize = 0.14f;
    tm.anchor = engine::TextAnchor::MiddleCenter;
    tm.color = engine::Color{1.0f, 0.92f, 0.5f, 1.0f};
    tm.text = std::to_string(dmg);
    if (engine::FontAsset* font = legacyFont.Get()) {
      tm.SetSharedMaterial(font->material);
      // Above the 3200 and 3201 of the bars, so the numbers draw over them.
      tm.sortOrder = 3210;
    }
    nums.push_back(FloatNum{engine::Ref<engine::Transform>(&object.Transform()), engine::Ref<engine::WorldText>(&tm),
                            engine::Time::UnscaledNow() + NumLife});
  } catch (const std::exception&) {
  }
}

// Unlike the switches, this removes the objects at once and forgets the records. Each destroy has
// its own try, so one failure does not keep the rest from being removed.
void VOTweaks::CombatOverlayOff() {
  for (auto& [enemy, rec] : bars) {
    try {
      DestroyObject(rec.root);
    } catch (const std::exception&) {
    }
  }
  bars.clear();
  for (FloatNum& num : nums) {
    try {
      DestroyObject(num.t);
    } catch (const std::exception&) {
    }
  }
  nums.clear();
}

// ---- Boss retry ----

void VOTweaks::BossRetryTick(GameManager& gm, PlayerData& pd) {
  // Runs in steps over many ticks: find a boss and save a snapshot, arm when the hero dies in that
  // scene, then load once the hero is alive again and under control.
  try {
    if (S().bossRetry != 1) {
      bossScene.reset();
      bossDeathArmed = false;
      return;
    }
    const std::string s = gm.sceneName;
    const float now = engine::Time::UnscaledNow();
    // A scene is searched at most every 1.5 seconds, and no more once it is marked as checked.
    if (s != bossCheckedScene && now >= bossCheckNext) {
      bossCheckNext = now + 1.5f;
      const auto enemies = engine::World::FindAll<HealthManager>();
      const bool boss = std::any_of(enemies.begin(), enemies.end(), [](const HealthManager* health) {
        return health->hp >= BossHealth && health->hp <= HealthLimit;
      });
      if (!boss) {
        bossCheckedScene = s;
      } else if (bossScene != s && pd.health > 0) {
        if (SaveState(BOSS_SLOT)) {
          bossScene = s;
          engine::Log::Info("VOTWEAKS boss retry: snapshot at '" + s + "'");
        }
        // Marked even when the save failed, so a failing write is not repeated on every scan.
        // bossScene then keeps its old value, and a death here arms nothing.
        bossCheckedScene = s;
      }
      // Otherwise the scan repeats: the snapshot is of this scene, or the hero is dead.
    }
    if (!bossScene) return;
    // Only a death in the snapshot's own scene arms the reload; one elsewhere takes its normal
    // course.
    if (!bossDeathArmed && pd.health <= 0 && s == *bossScene) {
      bossDeathArmed = true;
      return;
    }
    if (bossDeathArmed && pd.health > 0) {
      HeroController* hero = HeroController::SilentInstance();
      // Health returns before the respawn is over. Loading waits, still armed, until the hero has
      // control and no scene change is running.
      if (hero != nullptr && !hero->controlReqlinquished && !gm.IsInSceneTransition) {
        // Disarmed before the load, so a load that fails is not tried again on every tick.
        bossDeathArmed = false;
        engine::Log::Info("VOTWEAKS boss retry: auto-loading arena snapshot");
        (void)LoadState(BOSS_SLOT);
      }
    }
  } catch (const std::exception&) {
  }
}

// ---- Secret radar ----

bool VOTweaks::RadarMatch(std::string_view fsmName, std::string_view goName) {
  const std::string fsm = Lower(fsmName);
  const std::string go = Lower(goName);
  if (Mentions(fsm, "chain")) return false;
  // The exclusions are tested first and win: an object called "Breakable Dust" is refused although
  // "breakable" would match below.
  for (const char* part : {"chain", "dust", "rubble", "particle", "puff", "plant", "corpse"}) {
    if (Mentions(go, part)) return false;
  }
  if (Mentions(fsm, "break") || Mentions(fsm, "collaps") || Mentions(fsm, "quake")) return true;
  return Mentions(go, "breakable") || Mentions(go, "break wall") || Mentions(go, "break floor") || go.starts_with("collapser") ||
         Mentions(go, "secret") || Mentions(go, "hidden");
}

void VOTweaks::SecretRadarTick() {
  if (S().secretRadar != 1) {
    if (!radarMarks.empty()) RadarOff();
    return;
  }
  try {
    const std::string s = sceneAtHook;
    if (s != radarScene) {
      RadarOff();
      // Must follow RadarOff, which resets this field. Set before the search, it also keeps a
      // search that throws from running again on every tick.
      radarScene = s;
      radarSeen.clear();
      for (engine::Machine* machine : engine::World::FindAll<engine::Machine>()) {
        engine::SceneObject& object = machine->Object();
        const engine::Ref<engine::SceneObject> seen(&object);
        // One object can carry several machines; radarSeen holds it to a single mark.
        if (!RadarMatch(machine->Name(), object.name) || radarSeen.contains(seen)) continue;
        radarSeen.insert(seen);
        engine::SceneObject& mark = engine::SceneObject::Create("VOTW_radar");
        // The mark is not a child of the object, so it stays where it was placed if the object
        // moves or goes away.
        mark.Transform().SetPosition(object.Transform().Position() + engine::Vec3{0.0f, 0.3f, 0.0f});
        mark.Transform().SetLocalScale({0.28f, 0.28f, 1.0f});
        AddWhite(mark, {0.5f, 0.9f, 1.0f, 0.8f}, 3195);
        radarMarks.emplace_back(&mark.Transform());
      }
      engine::Log::Info(engine::Format("VOTWEAKS radar: {0} secrets marked in '{1}'", radarMarks.size(), s));
    }
  } catch (const std::exception&) {
    return;
  }
  try {
    radarPulseT += engine::Time::UnscaledDelta() * 3.2f;
    // Swings between 0.28 and 0.38. The absolute sine repeats every pi, so at 3.2 per second one
    // pulse takes about a second.
    const float k = std::fabs(std::sin(radarPulseT)) * 0.1f + 0.28f;
    for (size_t i = radarMarks.size(); i-- > 0;) {
      engine::Transform* mark = radarMarks[i].Get();
      if (mark == nullptr) {
        radarMarks.erase(radarMarks.begin() + std::ptrdiff_t(i));
        continue;
      }
      mark->SetLocalScale({k, k, 1.0f});
    }
  } catch (const std::exception&) {
  }
}

// Forgetting the scene as well makes the next tick with the radar on search afresh, even in the
// same scene.
void VOTweaks::RadarOff() {
  for (const engine::Ref<engine::Transform>& mark : radarMarks) {
    try {
      DestroyObject(mark);
    } catch (const std::exception&) {
    }
  }
  radarMarks.clear();
  radarScene.reset();
  radarSeen.clear();
}
