/*
 * Checks what enemies spawn, flash and send when hit, comparing each effect component's output
 * with expected positions, rotations, colours and event counts. A shared fixture builds an
 * inactive enemy with event listeners; a test adds components and fills in their templates, then
 * calls Start and delivers hits as travel angles. Results are read back by listing the copies
 * spawned from each template and counting what the listeners heard. Since only one set of effects
 * plays per frame, tests that hit repeatedly advance a frame between hits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/EnemyHitEffectsArmoured.h"
#include "combat/EnemyHitEffectsBlackOstrel.h"
#include "combat/EnemyHitEffectsGhost.h"
#include "combat/EnemyHitEffectsShade.h"
#include "combat/EnemyHitEffectsUninfected.h"
#include "combat/HealthManager.h"
#include "combat/HitTaker.h"
#include "combat/InfectedEnemyEffects.h"
#include "engine/core/Quat.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/particles/RangeGradient.h"
#include "engine/sprites/ToolkitSprite.h"
#include "presentation/SpriteFlash.h"
#include "tests/world/PropTestKit.h"
#include "world/props/GlobalPrefabDefaults.h"
#include "world/props/SpriteTweenColorNeutral.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// Hit directions in degrees, counter-clockwise from right. Every per-direction table below is
// indexed in this same order, so reordering these entries means reordering those tables too.
constexpr float Travel[] = {0.0f, 90.0f, 180.0f, 270.0f};
const char* const TravelName[] = {"right", "up", "left", "down"};

// Same orientation, whatever the sign of the quaternion.
void ExpectTurned(const engine::Transform& t, Vec3 euler, const std::string& what) {
  const engine::Quat a = t.Rotation();
  const engine::Quat b = engine::Quat::Euler(euler);
  // For unit quaternions this dot product is the cosine of half the angle between them. The 1e-4
  // tolerance therefore lets through a difference of about 1.6 degrees, while a quarter turn gives
  // about 0.71 and fails.
  const float dot = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  EXPECT_NEAR(std::fabs(dot), 1.0f, 1e-4f) << what;
}

// Enemy_1 at (10, 0), facing left (x scale -1), with a "DAMAGE FLASH" ear on itself and on a
// child; effect templates in the asset scene and the master pool.
class EnemyHitEffectsTest : public worldtest::PropTest {
 protected:
  void SetUp() override {
    PropTest::SetUp();
    // Created inactive so that components can be added and their fields set before anything on the
    // enemy starts. Start activates it.
    enemy = &SceneObject::CreateIn(engine::World::ActiveScene(), "Enemy_1", false);
    enemy->Transform().SetPosition(Vec3(10, 0, 0));
    enemy->Transform().SetLocalScale(Vec3(-1, 1, 1));
    ownFlash = &Listener(*enemy, "DAMAGE FLASH");
    SceneObject& child = SceneObject::Create("Wing");
    child.Transform().SetParent(&enemy->Transform(), false);
    childFlash = &Listener(child, "DAMAGE FLASH");
  }
  // Adds the sprite flash and the effects component under test but leaves the enemy inactive, so
  // the caller can still assign templates before Start. The default origin has a non-zero x, which
  // is what lets position checks tell mirrored effects (10 - 1 = 9) from unmirrored ones (10 + 1 =
  // 11).
  template <class T>
  T& Effects(Vec3 origin = Vec3(1, 0.5f, 0)) {
    enemy->AddComponent<SpriteFlash>();
    T& e = enemy->AddComponent<T>();
    e.effectOrigin = origin;
    return e;
  }
  // Call this last in the setup, once templates and components are in place; the extra frame lets
  // the enemy run before its first hit.
  void Start() {
    enemy->SetActive(true);
    Frames(1);
  }
  // Active, so that the pool's extra copies come out active too.
  engine::Ref<SceneObject> Tmpl(const std::string& name) {
    SceneObject& t = Template(name, true);
    t.SetActive(true);
    return engine::Ref<SceneObject>(&t);
  }
  // The blood template behind the persistent defaults.
  SceneObject& Blood() {
    SceneObject& blood = SceneObject::CreateIn(engine::World::AssetScene(), "Blood Splat", true);
    blood.AddComponent<engine::ParticleEmitter>().main.playOnEnable = false;
    SceneObject::Create("Global Defaults").AddComponent<GlobalPrefabDefaults>().bloodSplatterParticle =
        engine::Ref<SceneObject>(&blood);
    return blood;
  }
  SpriteFlash& Flash() const { return *enemy->Get<SpriteFlash>(); }

  SceneObject* enemy = nullptr;
  engine::Machine* ownFlash = nullptr;
  engine::Machine* childFlash = nullptr;
};

// Two hits in one frame, even from opposite directions, must yield one puff and one flash event.
// After a frame passes, the next hit counts again, taking both totals to two.
TEST_F(EnemyHitEffectsTest, OneSetOfEffectsPerFrame) {
  auto& e = Effects<InfectedEnemyEffects>();
  e.hitPuffPrefab = Tmpl("Hit Puff");
  Start();
  e.RecieveHitEffect(0.0f);
  e.RecieveHitEffect(180.0f);
  EXPECT_EQ(Spawned(e.hitPuffPrefab.Get()).size(), 1u);
  EXPECT_EQ(Heard(*ownFlash), 1);
  EXPECT_EQ(Heard(*childFlash), 1) << "the children hear the flash too";
  Frames(1);
  e.RecieveHitEffect(180.0f);
  EXPECT_EQ(Spawned(e.hitPuffPrefab.Get()).size(), 2u);
  EXPECT_EQ(Heard(*ownFlash), 2);
}

TEST_F(EnemyHitEffectsTest, ANailAndASpellInOneFramePlayOneSet) {
  auto& e = Effects<InfectedEnemyEffects>();
  e.hitPuffPrefab = Tmpl("Hit Puff");
  HealthManager& health = enemy->AddComponent<HealthManager>();
  health.hp = 100;
  Start();
  HitInstance nail;
  nail.DamageDealt = 1;
  nail.Multiplier = 1.0f;
  nail.IgnoreInvulnerable = true;
  // Copied from the nail, so damage, multiplier and the invulnerability override match and only
  // the attack type differs. Each hit costs 1 x 1.0 health, which takes 100 down to 98 while the
  // effects still play once.
  HitInstance spell = nail;
  spell.AttackType = AttackTypes::Spell;
  HitTaker::Hit(enemy, nail);
  HitTaker::Hit(enemy, spell);
  EXPECT_EQ(health.hp, 98) << "both hits were taken";
  EXPECT_EQ(Spawned(e.hitPuffPrefab.Get()).size(), 1u);
}

TEST_F(EnemyHitEffectsTest, InfectedBleedByDirectionUnlessBloodless) {
  SceneObject& blood = Blood();
  auto& e = Effects<InfectedEnemyEffects>();
  e.hitFlashOrangePrefab = Tmpl("Hit Flash Orange");
  e.hitPuffPrefab = Tmpl("Hit Puff");
  Start();
  // Blood bursts expected for right, up, left and down: seven over the first pass. The second pass
  // adds none, so the running total must stay at seven.
  const int bursts[] = {2, 1, 2, 2};
  const Vec3 puffs[] = {Vec3(0, 90, 270), Vec3(270, 90, 270), Vec3(180, 90, 270), Vec3(-72.5f, -180, -180)};
  size_t spawnedBlood = 0;
  for (bool noBlood : {false, true}) {
    e.noBlood = noBlood;
    for (int d = 0; d < 4; ++d) {
      const std::string what = std::string(TravelName[d]) + (noBlood ? ", no blood" : "");
      // Moves on to a new frame, or the one-set-per-frame rule would swallow every hit after the
      // first.
      Frames(1);
      e.RecieveHitEffect(Travel[d]);
      if (!noBlood) spawnedBlood += size_t(bursts[d]);
      const std::vector<SceneObject*> splats = Spawned(&blood);
      EXPECT_EQ(splats.size(), spawnedBlood) << what;
      if (!noBlood) {
        EXPECT_NEAR(splats.back()->Transform().Position().x, 11.0f, 1e-4f) << "blood is not mirrored: " << what;
      }
      const SceneObject* flash = Spawned(e.hitFlashOrangePrefab.Get()).back();
      // The origin's x of 1 is multiplied by the facing scale of -1, giving 10 - 1 = 9, whereas
      // the blood above lands at 10 + 1 = 11.
      EXPECT_NEAR(flash->Transform().Position().x, 9.0f, 1e-4f) << "the hit flash follows the facing: " << what;
      EXPECT_NEAR(flash->Transform().Position().y, 0.5f, 1e-4f) << what;
      const SceneObject* puff = Spawned(e.hitPuffPrefab.Get()).back();
      // The puff stays at the enemy's own x of 10, so the origin's x offset is not applied to it.
      EXPECT_NEAR(puff->Transform().Position().x, 10.0f, 1e-4f) << what;
      ExpectTurned(puff->Transform(), puffs[d], what);
      EXPECT_EQ(Flash().flashColour, SpriteFlash::FindPreset("flashInfected")->colour) << what;
    }
  }
  EXPECT_EQ(Spawned(e.hitPuffPrefab.Get()).size(), 8u);
  // Eight hits were sent, two passes of four, but the listener stops at six. A count of six
  // therefore means "six or more", and tests needing an exact count must stay below that.
  EXPECT_EQ(Heard(*ownFlash), 6) << "the machine counts up to six";
}

TEST_F(EnemyHitEffectsTest, ArmourTellsItsObjectTheStruckSide) {
  auto& e = Effects<EnemyHitEffectsArmoured>(Vec3(0, 1, 0));
  SceneObject& armour = SceneObject::Create("Armour");
  const char* const events[] = {"ARMOUR HIT R", "ARMOUR HIT U", "ARMOUR HIT L", "ARMOUR HIT D"};
  std::vector<engine::Machine*> ears;
  // One listener per event, in the order of the travel table, so that a wrong side shows up as a
  // count on the wrong listener.
  for (const char* event : events) ears.push_back(&Listener(armour, event, event));
  // The right and left rotations are swapped compared with the puffs of infected enemies: dust for
  // a rightward hit uses 180 about x where the puff uses 0.
  const Vec3 dusts[] = {Vec3(180, 90, 270), Vec3(270, 90, 270), Vec3(0, 90, 270), Vec3(-72.5f, -180, -180)};
  e.dustHit = Tmpl("Dust Hit");
  e.armourHit = engine::Ref<SceneObject>(&armour);
  Start();
  for (int d = 0; d < 4; ++d) {
    Frames(1);
    e.RecieveHitEffect(Travel[d]);
    // Counts build up over the loop. After the upward hit (d = 1) the R and U listeners stand at
    // one, while L and D must still be at zero.
    for (int k = 0; k < 4; ++k) EXPECT_EQ(Heard(*ears[size_t(k)]), k <= d ? 1 : 0) << TravelName[d] << " " << events[k];
    const SceneObject* dust = Spawned(e.dustHit.Get()).back();
    EXPECT_FLOAT_EQ(dust->Transform().Position().z, -0.01f);
    EXPECT_NEAR(dust->Transform().Position().y, 1.0f, 1e-4f);
    ExpectTurned(dust->Transform(), dusts[d], TravelName[d]);
  }
  EXPECT_EQ(Flash().flashColour, SpriteFlash::FindPreset("flashArmoured")->colour);
  EXPECT_EQ(Heard(*ownFlash), 0) << "armour sends no damage flash";

  // Without its dust the event still goes out; without the armour object none does.
  e.dustHit = engine::Ref<SceneObject>();
  Frames(1);
  e.RecieveHitEffect(0.0f);
  EXPECT_EQ(Heard(*ears[0]), 2);
  e.armourHit = engine::Ref<SceneObject>();
  Frames(1);
  e.RecieveHitEffect(0.0f);
  // Still two: the hit sent nothing once the armour reference was cleared, although the armour
  // object and its listeners still exist.
  EXPECT_EQ(Heard(*ears[0]), 2);
}

// The puff turns by the same angles as for infected enemies, but it sits at 10 + 1 = 11, adding
// the origin without mirroring it for the facing.
TEST_F(EnemyHitEffectsTest, ABlackOstrelTurnsItsPuff) {
  auto& e = Effects<EnemyHitEffectsBlackOstrel>();
  e.hitFlashOrange = Tmpl("Hit Flash Orange");
  e.hitPuffLarge = Tmpl("Hit Puff Large");
  Start();
  const Vec3 puffs[] = {Vec3(0, 90, 270), Vec3(270, 90, 270), Vec3(180, 90, 270), Vec3(-72.5f, -180, -180)};
  for (int d = 0; d < 4; ++d) {
    Frames(1);
    e.RecieveHitEffect(Travel[d]);
    const SceneObject* puff = Spawned(e.hitPuffLarge.Get()).back();
    EXPECT_NEAR(puff->Transform().Position().x, 11.0f, 1e-4f) << "at the position plus the origin";
    ExpectTurned(puff->Transform(), puffs[d], TravelName[d]);
  }
  EXPECT_EQ(Spawned(e.hitFlashOrange.Get()).size(), 4u);
  EXPECT_EQ(Heard(*ownFlash), 4);
  EXPECT_EQ(Flash().flashColour, SpriteFlash::FindPreset("flashInfected")->colour);
}

TEST_F(EnemyHitEffectsTest, GhostsAndTheUninfectedFlingSlashesAlongTheHit) {
  auto& ghost = Effects<EnemyHitEffectsGhost>();
  ghost.ghostHitPt = Tmpl("Ghost Hit");
  ghost.slashEffectGhost1 = Tmpl("Ghost Slash 1");
  ghost.slashEffectGhost2 = Tmpl("Ghost Slash 2");
  SceneObject& other = SceneObject::CreateIn(engine::World::ActiveScene(), "Enemy_2", false);
  other.Transform().SetPosition(Vec3(-5, 0, 0));
  engine::Machine& otherFlash = Listener(other, "DAMAGE FLASH");
  other.AddComponent<SpriteFlash>();
  auto& plain = other.AddComponent<EnemyHitEffectsUninfected>();
  plain.uninfectedHitPt = Tmpl("Uninfected Hit");
  // Both enemies share the slash templates, so the list of spawned slashes mixes the two. The loop
  // below therefore measures the ghost's slashes as growth between two snapshots taken around its
  // own hit, before the other enemy is struck.
  plain.slashEffectGhost1 = ghost.slashEffectGhost1;
  plain.slashEffectGhost2 = ghost.slashEffectGhost2;
  plain.sendDamageFlashEvent = false;
  other.SetActive(true);
  Start();
  const float ghostAngles[] = {-22.5f, 70.0f, 160.0f, -110.0f};
  const float plainAngles[] = {-45.0f, 45.0f, -225.0f, 225.0f};
  // Lower edge of an 80 degree fan centred on the travel direction: rightward hits span -40 to 40,
  // downward ones 230 to 310.
  const float fanMin[] = {-40.0f, 50.0f, 140.0f, 230.0f};
  for (int d = 0; d < 4; ++d) {
    SCOPED_TRACE(TravelName[d]);
    Frames(1);
    std::vector<SceneObject*> before = Spawned(ghost.slashEffectGhost1.Get());
    ghost.RecieveHitEffect(Travel[d]);
    const std::vector<SceneObject*> after = Spawned(ghost.slashEffectGhost1.Get());
    const size_t flung = after.size() - before.size();
    EXPECT_GE(flung, 2u);
    EXPECT_LE(flung, 3u);
    for (size_t i = before.size(); i < after.size(); ++i) {
      const engine::Vec2 v = after[i]->Get<engine::Body2D>()->Velocity();
      // atan2 yields -180 to 180 degrees, so the loop below adds full turns until the heading
      // reaches the fan's lower edge. A downward slash at -100 becomes 260, inside 230 to 310; a
      // stray one at -50 on a rightward hit becomes 310 and fails the upper limit of 40.
      float heading = std::atan2(v.y, v.x) * 57.29578f;
      while (heading < fanMin[d] - 1e-3f) heading += 360.0f;
      EXPECT_LE(heading, fanMin[d] + 80.0f + 1e-3f);
      EXPECT_GE(v.Magnitude(), 20.0f - 1e-3f);
      EXPECT_LE(v.Magnitude(), 35.0f + 1e-3f);
    }
    const float z = Spawned(ghost.ghostHitPt.Get()).back()->Transform().Euler().z;
    // Compares angles modulo a full turn, so a reading of 337.5 matches the expected -22.5: the
    // difference of 360 has remainder 0.
    EXPECT_NEAR(std::remainder(z - ghostAngles[d], 360.0f), 0.0f, 1e-3f);
    plain.RecieveHitEffect(Travel[d]);
    const float pz = Spawned(plain.uninfectedHitPt.Get()).back()->Transform().Euler().z;
    EXPECT_NEAR(std::remainder(pz - plainAngles[d], 360.0f), 0.0f, 1e-3f);
  }
  EXPECT_EQ(Heard(*ownFlash), 4);
  EXPECT_EQ(Heard(otherFlash), 0) << "the uninfected flash only when asked";
  EXPECT_EQ(Flash().flashColour, SpriteFlash::FindPreset("flashFocusHeal")->colour);
}

// Builds the enemy without the Effects helper, so no SpriteFlash is present; the hit changes the
// sprite's colour directly and the tween component brings it back.
TEST_F(EnemyHitEffectsTest, AShadeTurnsBlackUntilItsTweenBringsItBack) {
  auto& sprite = enemy->AddComponent<engine::ToolkitSprite>();
  auto& tween = enemy->AddComponent<SpriteTweenColorNeutral>();
  tween.Duration = 0.1f;
  auto& e = enemy->AddComponent<EnemyHitEffectsShade>();
  e.effectOrigin = Vec3(0, 1, 0);
  e.hitFlashBlack = Tmpl("Hit Flash Black");
  e.hitShade = Tmpl("Hit Shade");
  e.slashEffectShade = Tmpl("Shade Slash");
  Start();
  sprite.SetColor(engine::Color(1, 1, 1, 1));
  e.RecieveHitEffect(180.0f);
  EXPECT_EQ(sprite.GetColor(), engine::Color(0, 0, 0, 1));
  const std::vector<SceneObject*> slashes = Spawned(e.slashEffectShade.Get());
  ASSERT_EQ(slashes.size(), 3u);
  for (const SceneObject* s : slashes) {
    // The slashes are scaled by 1 to 1.75, and the leftward hit makes x negative, so the range to
    // check is -1.75 to -1.
    const float x = s->Transform().LocalScale().x;
    EXPECT_LE(x, -1.0f + 1e-4f) << "a leftward hit mirrors the slashes";
    EXPECT_GE(x, -1.75f - 1e-4f);
    EXPECT_NEAR(s->Transform().Position().y, 1.0f, 1e-4f);
  }
  ExpectTurned(Spawned(e.hitShade.Get()).back()->Transform(), Vec3(0, -90, 0), "left");
  EXPECT_EQ(Heard(*ownFlash), 1);
  // Ten frames have to outlast the tween's Duration of 0.1; a longer Duration would need more
  // frames here before the colour is neutral again.
  Frames(10);
  EXPECT_EQ(sprite.GetColor(), engine::Color(1, 1, 1, 1)) << "the tween restored the neutral colour";
}

}  // namespace
