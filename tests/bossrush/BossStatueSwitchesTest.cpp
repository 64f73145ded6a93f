/*
 * Exercises the lever and the dream toggle that flip a statue between its regular and alternate
 * versions, and the flash effects that reveal a newly unlocked one. Each test writes the two saved
 * records first and then calls Statue, whose callback wires up the switch or effect while the
 * statue is still inactive. Contacts are passed directly to the trigger handlers. The version in
 * use is read from usingAltVersion in the regular version's record, and the side effects from pool
 * counts, the shake counter, animators and the swap-finished count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossScene.h"
#include "bossrush/BossStatue.h"
#include "bossrush/BossStatueDreamToggle.h"
#include "bossrush/BossStatueExtraFlashEffect.h"
#include "bossrush/BossStatueFlashEffect.h"
#include "bossrush/BossStatueLever.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/ObjectPool.h"
#include "persistence/PlayerData.h"
#include "presentation/ColorFader.h"
#include "presentation/GameCameras.h"
#include "presentation/SpriteFadeMaterial.h"
#include "tests/bossrush/BossRushTestKit.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

using engine::SceneObject;
using engine::Vec3;
using Completion = BossStatue::Completion;

// usingAltVersion keeps its default here; tests that start in the alternate version set it
// afterwards, before the statue is created.
Completion Record(bool unlocked, bool seen) {
  Completion c;
  c.isUnlocked = unlocked;
  c.hasBeenSeen = seen;
  return c;
}

// A statue "Statue_A" with an alternate version over the records "statueStateNosk" and
// "statueStateNoskRuzore"; `configure` adds its switch and effects before it is created. Pooled
// templates live in the asset scene; the camera hub's shake machine counts the kill shakes.
class BossStatueSwitchesTest : public bossrushtest::BossRushTest {
 protected:
  void SetUp() override {
    BossRushTest::SetUp();
    MakeCameras();
    GameCameras* cameras = GameCameras::instance();
    // The listening machine gets a frame to start before it becomes the hub's shake machine, so it
    // is ready for the first strike.
    shakes = &Hearing(cameras->Object(), {"EnemyKillShake"}, "Shakes");
    Step1();
    cameras->cameraShakeFSM = engine::Ref<engine::Machine>(shakes);
    voice = &Pooled("Voice");
    // A spawned voice must not start by itself; the lever's switch sound is what it is spawned
    // for.
    voice->AddComponent<engine::SoundSource>().playOnEnable = false;
    // Drops whatever the setup logged, so a test starts with an empty log.
    log.Clear();
  }

  // Pool queries take the template as their key, so callers keep the returned reference to count
  // or fetch the spawned copies.
  SceneObject& Pooled(const std::string& name) {
    SceneObject& o = SceneObject::CreateIn(engine::World::AssetScene(), name, true);
    ObjectPool::CreatePool(&o, 2, false);
    return o;
  }

  // Builds the statue inactive, lets `configure` add children and components, and only then
  // activates it, so that they all start together with their references set. Without figures there
  // is no alternate figure and no animator, and a swap ends within the strike that starts it; with
  // them, the swap takes time to play. The records must already hold the test's values when this
  // is called.
  template <class Configure>
  BossStatue& Statue(bool withFigures, Configure configure) {
    SceneObject& o = Child(nullptr, "Statue_A", false);
    BossStatue& statue = o.AddComponent<BossStatue>();
    statue.bossScene = engine::Ref<BossScene>(&Scene("A"));
    statue.dreamBossScene = engine::Ref<BossScene>(&Scene("A_Dream"));
    statue.statueStatePD = "statueStateNosk";
    statue.dreamStatueStatePD = "statueStateNoskRuzore";
    SceneObject& figure = Child(&o, "Figure");
    // A position away from the origin, so a test can tell that the figure has stayed in place.
    figure.Transform().SetPosition(Vec3(2, 1, 0));
    statue.statueDisplay = engine::Ref<SceneObject>(&figure);
    if (withFigures) {
      // Both figures get the same three states of 0.5 s each, for the swap to lower one and raise
      // the other.
      Animate(figure, Graph({"Idle", "Down", "Up"}, 0.5f));
      SceneObject& alt = Child(&o, "Figure_Alt");
      Animate(alt, Graph({"Idle", "Down", "Up"}, 0.5f));
      statue.statueDisplayAlt = engine::Ref<SceneObject>(&alt);
    }
    configure(statue);
    o.SetActive(true);
    // Added after activation, so swapsFinished counts only swaps that end from here on.
    statue.OnStatueSwapFinished.Add([this] { ++swapsFinished; });
    Step1();
    return statue;
  }

  // The state name must match the event given in SetUp. One accepted strike brings the count to 1,
  // and an ignored one leaves it there.
  int KillShakes() const { return shakes->FindState("EnemyKillShake")->LoopCount(); }

  engine::Machine* shakes = nullptr;
  SceneObject* voice = nullptr;
  int swapsFinished = 0;
};

// Lever

TEST_F(BossStatueSwitchesTest, ASecondStrikeDuringTheSwapIsIgnoredAndTheLeverShinesWhenItEnds) {
  // Both versions are unlocked and seen, so the lever is available and no reveal is pending.
  data->statueStateNosk = Record(true, true);
  data->statueStateNoskRuzore = Record(true, true);
  SceneObject& strike = Pooled("Strike");
  BossStatueLever* lever = nullptr;
  Statue(true, [&](BossStatue& s) {
    SceneObject& o = Child(&s.Object(), "Lever");
    SceneObject& origin = Child(&o, "Hit Origin");
    // Placed away from the statue and the lever, so the strike effect's position shows that it
    // came from the hit origin.
    origin.Transform().SetPosition(Vec3(5, 6, 0));
    lever = &o.AddComponent<BossStatueLever>();
    lever->hitOrigin = engine::Ref<engine::Transform>(&origin.Transform());
    lever->strikeNailPrefab = engine::Ref<SceneObject>(&strike);
    lever->audioPlayerPrefab = engine::Ref<engine::SoundSource>(voice->Get<engine::SoundSource>());
    lever->switchSound.Clip = engine::Ref<engine::SoundClip>(&Clip("Switch", 1.0));
    lever->leverAnimator = engine::Ref<engine::StateAnimator>(&Animate(o, Graph({"Idle", "Hit", "Shine"}, 0.2f)));
  });
  // The test never assigns bossStatue; the lever found the statue it is a child of.
  ASSERT_EQ(lever->bossStatue->Object().name, "Statue_A");

  lever->OnTriggerBegin(Toucher("Dream Attack"));
  EXPECT_FALSE(data->statueStateNosk.usingAltVersion) << "only the nail strikes the lever";

  lever->OnTriggerBegin(Toucher("Nail Attack"));
  // The record flips at the moment of the strike, not when the swap ends; canToggle stays false in
  // between and is what blocks further strikes.
  EXPECT_TRUE(data->statueStateNosk.usingAltVersion);
  EXPECT_FALSE(lever->canToggle);
  EXPECT_EQ(KillShakes(), 1);
  EXPECT_EQ(ObjectPool::CountSpawned(voice), 1);
  ASSERT_EQ(ObjectPool::CountSpawned(&strike), 1);
  // One strike spawns one effect, so the first entry is the copy to look at.
  std::vector<SceneObject*> strikes;
  ObjectPool::GetSpawned(&strike, strikes, false);
  EXPECT_EQ(strikes[0]->Transform().Position(), Vec3(5, 6, 0));
  Step1(3);
  EXPECT_TRUE(IsPlaying(*lever->leverAnimator, "Hit"));
  EXPECT_LT(engine::Time::TimeScale(), 1.0f) << "the short hit freeze";

  // The swap is still running, so nothing may change: the record would flip back to false, and the
  // shake and strike counts would rise to 2, if this hit were accepted.
  lever->OnTriggerBegin(Toucher("Nail Attack"));
  EXPECT_TRUE(data->statueStateNosk.usingAltVersion) << "the second strike finds the lever resting";
  EXPECT_EQ(KillShakes(), 1);
  EXPECT_EQ(ObjectPool::CountSpawned(&strike), 1);

  // Long enough for both figures' moves and for the lever to be released; the finished swap is
  // what sets canToggle again and plays "Shine".
  Run(3.5);
  EXPECT_EQ(swapsFinished, 1);
  EXPECT_TRUE(lever->canToggle);
  EXPECT_TRUE(IsPlaying(*lever->leverAnimator, "Shine"));
  lever->OnTriggerBegin(Toucher("Nail Attack"));
  EXPECT_FALSE(data->statueStateNosk.usingAltVersion) << "struck back after the swap";
}

TEST_F(BossStatueSwitchesTest, ALeverStandsTheAlternateFigureAtOnceAndHidesWhileTheAlternateIsLocked) {
  struct Row {
    const char* name;
    bool alternateUnlocked;
    bool usingAlternate;
  };
  // The first row covers a statue that loads with its alternate already in use, the second one
  // whose lever has nothing to switch to.
  const Row rows[] = {{"alternate in use", true, true}, {"alternate locked", false, false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    data->statueStateNosk = Record(true, true);
    // Set before the statue is created, since the figure to stand is chosen when it starts.
    data->statueStateNosk.usingAltVersion = row.usingAlternate;
    data->statueStateNoskRuzore = Record(row.alternateUnlocked, true);
    if (!row.alternateUnlocked) {
      // Locked: its scene stays locked and the record says so.
      data->statueStateNoskRuzore.isUnlocked = false;
    }
    BossStatueLever* lever = nullptr;
    BossStatue& statue = Statue(true, [&](BossStatue& s) {
      if (!row.alternateUnlocked) s.dreamBossScene = engine::Ref<BossScene>(&LockedScene("A_Dream_Locked"));
      lever = &Child(&s.Object(), "Lever").AddComponent<BossStatueLever>();
    });
    // A locked alternate turns off the lever's own object, not just its ability to toggle.
    EXPECT_EQ(lever->Object().OwnActive(), row.alternateUnlocked);
    EXPECT_EQ(lever->canToggle, row.alternateUnlocked);
    // Only the single frame inside Statue has passed, far less than a 0.5 s move, so the right
    // figure was put up directly and not by a swap.
    EXPECT_EQ(statue.statueDisplayAlt->OwnActive(), row.usingAlternate);
    EXPECT_EQ(statue.statueDisplay->OwnActive(), !row.usingAlternate);
    // Puts this row's statue out of play before the next row builds another over the same records.
    statue.Object().SetActive(false);
  }
}

// Dream toggle

TEST_F(BossStatueSwitchesTest, ADreamHitFlipsTheVersionInPlaceAndThePiecesGoOnlyAfterFadingDown) {
  data->statueStateNosk = Record(true, true);
  data->statueStateNoskRuzore = Record(true, true);
  SceneObject& impact = Pooled("Impact");
  // The two burst templates have no pool, unlike the impact: the toggle makes one copy of each and
  // turns it on or off.
  SceneObject& burstOn = SceneObject::CreateIn(engine::World::AssetScene(), "Burst", true);
  SceneObject& burstOff = SceneObject::CreateIn(engine::World::AssetScene(), "Burst Off", true);
  BossStatueDreamToggle* toggle = nullptr;
  std::vector<ColorFader*> faders;
  engine::ParticleEmitter* glow = nullptr;
  BossStatue& statue = Statue(false, [&](BossStatue& s) {
    SceneObject& o = Child(&s.Object(), "Dream Toggle");
    SceneObject& pieces = Child(&o, "Lit Pieces");
    // Different fade-down times let the test catch the moment when one piece is done and the other
    // is not.
    for (const float downTime : {0.5f, 1.0f}) {
      SceneObject& piece = Child(&pieces, "Piece");
      piece.AddComponent<engine::SpriteDraw>();
      ColorFader& fader = piece.AddComponent<ColorFader>();
      fader.downTime = downTime;
      fader.upTime = 0.2f;
      // Kept in order, so faders[1] is the slower piece, with the 1 s fade.
      faders.push_back(&fader);
    }
    glow = &Child(&o, "Glow").AddComponent<engine::ParticleEmitter>();
    SceneObject& point = Child(&o, "Impact Point");
    point.Transform().SetPosition(Vec3(1, 3, 0));
    SceneObject& spawn = Child(&o, "Burst Point");
    spawn.Transform().SetPosition(Vec3(0, 4, 0));
    toggle = &o.AddComponent<BossStatueDreamToggle>();
    toggle->litPieces = engine::Ref<SceneObject>(&pieces);
    toggle->particles.emplace_back(glow);
    toggle->dreamImpactPrefab = engine::Ref<SceneObject>(&impact);
    toggle->dreamImpactPoint = engine::Ref<engine::Transform>(&point.Transform());
    toggle->dreamBurstEffectPrefab = engine::Ref<SceneObject>(&burstOn);
    toggle->dreamBurstEffectOffPrefab = engine::Ref<SceneObject>(&burstOff);
    toggle->dreamBurstSpawnPoint = engine::Ref<engine::Transform>(&spawn.Transform());
  });
  Step1();
  // The pieces were authored active and the emitter enabled, so being dark is the toggle's doing
  // for the regular version.
  EXPECT_FALSE(toggle->litPieces->OwnActive()) << "dark in the regular version";
  EXPECT_FALSE(glow->IsEmitting());
  EXPECT_EQ(glow->ParticleCount(), 0);
  // The copies already exist before the first hit, placed at the burst point and switched off.
  ASSERT_TRUE(toggle->dreamBurstEffect);
  EXPECT_EQ(toggle->dreamBurstEffect->Transform().Position(), Vec3(0, 4, 0));
  EXPECT_FALSE(toggle->dreamBurstEffect->OwnActive());
  EXPECT_FALSE(toggle->dreamBurstEffectOff->OwnActive());

  toggle->OnTriggerBegin(Toucher("Nail Attack"));
  EXPECT_FALSE(data->statueStateNosk.usingAltVersion) << "only the dream attack reaches it";

  toggle->OnTriggerBegin(Toucher("Dream Attack"));
  EXPECT_TRUE(data->statueStateNosk.usingAltVersion);
  // Checked without stepping a frame: with no alternate figure, the record, the finished event,
  // the impact and the lights all change inside the handler.
  EXPECT_EQ(swapsFinished, 1) << "no figures to move: the switch ends at once";
  EXPECT_TRUE(statue.statueDisplay->OwnActive());
  EXPECT_EQ(statue.statueDisplay->Transform().Position(), Vec3(2, 1, 0));
  std::vector<SceneObject*> impacts;
  ObjectPool::GetSpawned(&impact, impacts, false);
  ASSERT_EQ(impacts.size(), 1u);
  EXPECT_EQ(impacts[0]->Transform().Position(), Vec3(1, 3, 0));
  // The toggle enlarges the impact four times in x and y and leaves z at 1.
  EXPECT_EQ(impacts[0]->Transform().LocalScale(), Vec3(4, 4, 1));
  EXPECT_TRUE(toggle->dreamBurstEffect->OwnActive());
  EXPECT_FALSE(toggle->dreamBurstEffectOff->OwnActive());
  EXPECT_TRUE(toggle->litPieces->OwnActive());
  EXPECT_TRUE(glow->IsEmitting());
  // Well beyond the 0.2 s fade up, so the pieces are seen at full alpha and are shown to stay lit.
  Run(2.0);
  EXPECT_TRUE(toggle->litPieces->OwnActive()) << "lit while the alternate version is in use";
  EXPECT_NEAR(faders[1]->spriteRenderer->color.a, 1.0f, 1e-4f);

  // Going back, the effects change at once but the pieces stay active: the toggle counts the
  // faders it started and turns off their parent only when that count reaches 0.
  toggle->OnTriggerBegin(Toucher("Dream Attack"));
  EXPECT_FALSE(data->statueStateNosk.usingAltVersion);
  EXPECT_FALSE(toggle->dreamBurstEffect->OwnActive());
  EXPECT_TRUE(toggle->dreamBurstEffectOff->OwnActive());
  EXPECT_FALSE(glow->IsEmitting());
  EXPECT_EQ(toggle->waitingForFade, 2);
  // At 0.6 s the 0.5 s fade has ended and the 1 s fade has not, so the count drops from 2 to 1.
  Run(0.6);
  EXPECT_EQ(toggle->waitingForFade, 1);
  EXPECT_TRUE(toggle->litPieces->OwnActive()) << "the slower piece is still fading";
  // Now 1.1 s after the hit, so the slower fade is over as well and the last one to finish turns
  // the pieces off.
  Run(0.5);
  EXPECT_EQ(toggle->waitingForFade, 0);
  EXPECT_FALSE(toggle->litPieces->OwnActive());
}

// A statue in its alternate version hands itself to the toggle before the toggle's first frame:
// the pieces light up. A fader on an inactive piece is never waited for, so the pieces go out
// once the active one is down.
TEST_F(BossStatueSwitchesTest, ADreamToggleLightsForAnAlternateInUseAndWaitsOnlyForActiveFaders) {
  data->statueStateNosk = Record(true, true);
  // Set before creation; the toggle has to light up from the saved state, without any hit.
  data->statueStateNosk.usingAltVersion = true;
  data->statueStateNoskRuzore = Record(true, true);
  BossStatueDreamToggle* toggle = nullptr;
  ColorFader* lit = nullptr;
  Statue(false, [&](BossStatue& s) {
    SceneObject& o = Child(&s.Object(), "Dream Toggle");
    SceneObject& pieces = Child(&o, "Lit Pieces");
    SceneObject& piece = Child(&pieces, "Piece");
    piece.AddComponent<engine::SpriteDraw>();
    lit = &piece.AddComponent<ColorFader>();
    lit->downTime = 0.5f;
    lit->upTime = 0.2f;
    SceneObject& spare = Child(&pieces, "Spare Piece", false);
    spare.AddComponent<engine::SpriteDraw>();
    // The spare has the same fade time as the active piece, so only the count can reveal whether
    // it is waited for. An inactive fader that was counted would keep waitingForFade above 0 and
    // the pieces lit.
    spare.AddComponent<ColorFader>().downTime = 0.5f;
    toggle = &o.AddComponent<BossStatueDreamToggle>();
    toggle->litPieces = engine::Ref<SceneObject>(&pieces);
  });
  // Covers the 0.2 s fade up with time to spare.
  Run(0.5);
  EXPECT_TRUE(toggle->litPieces->OwnActive());
  EXPECT_NEAR(lit->spriteRenderer->color.a, 1.0f, 1e-4f) << "faded up for the alternate in use";

  toggle->OnTriggerBegin(Toucher("Dream Attack"));
  EXPECT_FALSE(data->statueStateNosk.usingAltVersion);
  EXPECT_EQ(toggle->waitingForFade, 1) << "the inactive piece's fader is not waited for";
  Run(0.6);
  EXPECT_EQ(toggle->waitingForFade, 0);
  EXPECT_FALSE(toggle->litPieces->OwnActive());
}

// Without an alternate figure the swap ends inside the strike; the lever is free again for the
// next strike.
TEST_F(BossStatueSwitchesTest, ALeverWithoutAnAlternateFigureSwitchesOnEveryStrike) {
  data->statueStateNosk = Record(true, true);
  data->statueStateNoskRuzore = Record(true, true);
  BossStatueLever* lever = nullptr;
  // The lever has no hit origin, strike effect, sound or animator, so this also covers a strike
  // with all of those left unset.
  Statue(false, [&](BossStatue& s) { lever = &Child(&s.Object(), "Lever").AddComponent<BossStatueLever>(); });
  lever->OnTriggerBegin(Toucher("Nail Attack"));
  EXPECT_TRUE(data->statueStateNosk.usingAltVersion);
  // Gives the lever time to be released from the first strike; the swap itself ended at once.
  Run(2.0);
  lever->OnTriggerBegin(Toucher("Nail Attack"));
  EXPECT_FALSE(data->statueStateNosk.usingAltVersion);
  // One finished event for each strike, in both directions.
  EXPECT_EQ(swapsFinished, 2);
}

// Reveal flashes

class BossStatueFlashTest : public BossStatueSwitchesTest {
 protected:
  // The flash effect (its own animator's flash state is `flashLength` long), the template it
  // follows, the statue's sprites (one of them inactive), its inspect object and trigger.
  void AddFlash(BossStatue& s, float flashLength) {
    // Call this inside the Statue callback, while the statue is inactive, so that the effect
    // starts with its references set. A second call in the same test replaces the pointers below
    // but adds to `sprites`.
    SceneObject& o = Child(&s.Object(), "Flash");
    Animate(o, Graph({"Flash"}, flashLength));
    SceneObject& t = Child(&o, "Template");
    // A known local height, from which the effect's move out of view can be measured.
    t.Transform().SetLocalPosition(Vec3(0, 10, 0));
    templateSprite = &t.AddComponent<engine::SpriteDraw>();
    flashMaterial = engine::Material::Create(engine::Shader::Find("Sprites/Default-ColorFlash"));
    templateSprite->SetSharedMaterial(engine::Asset<engine::Material>(flashMaterial));
    SceneObject& parent = Child(&s.Object(), "Sprites");
    for (const char* name : {"Body", "Head"}) {
      sprites.push_back(&Child(&parent, name).AddComponent<engine::SpriteDraw>());
    }
    // Inactive when the effect starts, to show which sprites it gathers.
    hiddenSprite = &Child(&parent, "Hidden", false).AddComponent<engine::SpriteDraw>();
    inspect = &Child(&s.Object(), "Inspect");
    trigger = &Child(&s.Object(), "Flash Trigger").AddComponent<TriggerEnterEvent>();
    flash = &o.AddComponent<BossStatueFlashEffect>();
    flash->templateSprite = engine::Ref<engine::SpriteDraw>(templateSprite);
    flash->statueSpritesParent = engine::Ref<SceneObject>(&parent);
    flash->inspect = engine::Ref<SceneObject>(inspect);
    flash->triggerEvent = engine::Ref<TriggerEnterEvent>(trigger);
    // The plaque starts enabled, so the test can see the flash turn it off at its apex.
    s.lockedPlaque = engine::Ref<engine::SpriteDraw>(&Child(&s.Object(), "Locked").AddComponent<engine::SpriteDraw>());
  }
  // The relay is entered, not the effect: the flash object is inactive while it waits and is
  // started through this event.
  void Enter(TriggerEnterEvent& relay) { static_cast<engine::Component&>(relay).OnTriggerBegin(Toucher("Player")); }

  BossStatueFlashEffect* flash = nullptr;
  engine::SpriteDraw* templateSprite = nullptr;
  std::shared_ptr<engine::Material> flashMaterial;
  std::vector<engine::SpriteDraw*> sprites;
  engine::SpriteDraw* hiddenSprite = nullptr;
  SceneObject* inspect = nullptr;
  TriggerEnterEvent* trigger = nullptr;
};

TEST_F(BossStatueFlashTest, ANewStatueStaysDarkThenFollowsTheTemplateUntilTheFlashEnds) {
  // Unlocked but not yet seen is the state that arms the flash; the alternate stays locked and
  // takes no part.
  data->statueStateNosk = Record(true, false);
  data->statueStateNoskRuzore = Record(false, false);
  Statue(false, [&](BossStatue& s) { AddFlash(s, 0.5f); });
  Step1();
  EXPECT_FALSE(flash->Object().OwnActive());
  // The effect lowers the template by 2000 units: 10 − 2000 = −1990. It stays active there as the
  // source the statue's sprites copy from.
  EXPECT_EQ(templateSprite->Transform().LocalPosition(), Vec3(0, -1990, 0)) << "moved out of view";
  for (engine::SpriteDraw* sprite : sprites) {
    // Black with zero alpha, so the statue cannot be seen before the flash. The sprites share the
    // effect's one material copy, which lets a single write change them all.
    EXPECT_EQ(sprite->color, engine::Color(0, 0, 0, 0));
    EXPECT_EQ(sprite->SharedMaterial().Get(), flash->mat.get());
  }
  EXPECT_NE(flash->mat.get(), flashMaterial.get()) << "a copy, not the template's own";
  EXPECT_EQ(hiddenSprite->color, engine::Color::White()) << "only active sprites are darkened";
  // Added only now, with a frame to start, so the routine checked below can only come from the
  // flash.
  SpriteFadeMaterial& fade = flash->statueSpritesParent->AddComponent<SpriteFadeMaterial>();
  Step1();

  int begun = 0;
  flash->OnFlashBegin.Add([&] { ++begun; });
  Enter(*trigger);
  EXPECT_EQ(begun, 1);
  EXPECT_TRUE(flash->Object().OwnActive());
  // The statue cannot be inspected while the flash builds up; FlashApex brings the inspect object
  // back.
  EXPECT_FALSE(inspect->OwnActive());
  EXPECT_FALSE(static_cast<bool>(fade.fadeRoutine)) << "the fade back waits for the end of the flash";

  // Two different samples prove that the copying repeats each frame. Colour travels through the
  // sprite's own field, while the flash amount is read from the template's property block and
  // written to the shared copy.
  const engine::Color shades[] = {engine::Color(1, 1, 1, 0.25f), engine::Color(0.5f, 0.5f, 1, 0.75f)};
  const float amounts[] = {0.3f, 0.9f};
  for (int i = 0; i < 2; ++i) {
    templateSprite->color = shades[i];
    engine::PropertyBlock block;
    block.SetFloat("_FlashAmount", amounts[i]);
    templateSprite->SetOverrides(block);
    Step1();
    for (engine::SpriteDraw* sprite : sprites) EXPECT_EQ(sprite->color, shades[i]) << i;
    EXPECT_FLOAT_EQ(flash->mat->GetFloat("_FlashAmount"), amounts[i]) << i;
  }
  // Called by hand, so the apex can be checked on its own, before the 0.5 s flash state has run
  // out.
  flash->FlashApex();
  EXPECT_TRUE(inspect->OwnActive());
  EXPECT_FALSE(flash->parentStatue->lockedPlaque->Enabled()) << "the plaques come into view";

  // Together with the two frames above, this passes the 0.5 s flash state: the effect stops its
  // animator and starts the fade back.
  Run(0.5);
  EXPECT_FALSE(flash->animator->Enabled());
  EXPECT_TRUE(static_cast<bool>(fade.fadeRoutine)) << "the sprites fade back to their own material";
  // Green was not used in either sample, so a sprite that turns green would mean the template is
  // still being followed.
  templateSprite->color = engine::Color(0, 1, 0, 1);
  Step1();
  EXPECT_NE(sprites[0]->color, engine::Color(0, 1, 0, 1)) << "the copying has ended";

  // The effect stays spent after one run, so a second entry raises no event.
  Enter(*trigger);
  EXPECT_EQ(begun, 1) << "once per visit";
}

TEST_F(BossStatueFlashTest, AStatueAlreadySeenShowsItsSpritesAndNeverFlashes) {
  // Unlocked and seen: the effect turns itself off at the start without darkening the sprites or
  // arming the trigger.
  data->statueStateNosk = Record(true, true);
  Statue(false, [&](BossStatue& s) { AddFlash(s, 0.5f); });
  Step1();
  EXPECT_FALSE(flash->Object().OwnActive());
  for (engine::SpriteDraw* sprite : sprites) EXPECT_EQ(sprite->color, engine::Color::White());
  int begun = 0;
  flash->OnFlashBegin.Add([&] { ++begun; });
  Enter(*trigger);
  Step1();
  EXPECT_EQ(begun, 0);
  EXPECT_FALSE(flash->Object().OwnActive());
  // The inspect object is never taken away, because only a running flash hides it.
  EXPECT_TRUE(inspect->OwnActive());
}

TEST_F(BossStatueFlashTest, TheAlternateSwitchComesInAfterTheMainFlashOrItsOwnTrigger) {
  struct Row {
    const char* name;
    bool regularNew;
    bool alwaysUnlocked;
    double expectedDelay;
  };
  // An always-unlocked regular version reads unlocked and is never seen, but its main flash
  // never arms: the alternate's own trigger brings the switch in.
  const Row rows[] = {{"both versions new", true, false, 2.0 + 1.35},
                      {"only the alternate new", false, false, 1.35},
                      {"regular version always unlocked", false, true, 1.35}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The always-unlocked row leaves the saved record at false and false, so its unlocked state
    // comes from isAlwaysUnlocked alone. In the other rows the regular version is unlocked, and
    // its seen flag is the opposite of regularNew.
    data->statueStateNosk = row.alwaysUnlocked ? Record(false, false) : Record(true, !row.regularNew);
    // The alternate is unlocked in every row, so the lever has no reason of its own to hide; its
    // absence below is the extra effect's doing.
    data->statueStateNoskRuzore = Record(true, false);
    BossStatueExtraFlashEffect* extra = nullptr;
    TriggerEnterEvent* unlockTrigger = nullptr;
    SceneObject* lever = nullptr;
    BossStatue& statue = Statue(false, [&](BossStatue& s) {
      s.isAlwaysUnlocked = row.alwaysUnlocked;
      AddFlash(s, 0.5f);
      lever = &Child(&s.Object(), "Lever");
      lever->AddComponent<BossStatueLever>();
      unlockTrigger = &Child(&s.Object(), "Unlock Trigger").AddComponent<TriggerEnterEvent>();
      extra = &Child(&s.Object(), "Extra Flash").AddComponent<BossStatueExtraFlashEffect>();
      extra->mainEffect = engine::Ref<BossStatueFlashEffect>(flash);
      extra->triggerUnlockEvent = engine::Ref<TriggerEnterEvent>(unlockTrigger);
      // The switch handed over is the lever's object, which the extra effect holds inactive until
      // its delay has passed.
      extra->toggle = engine::Ref<SceneObject>(lever);
    });
    Step1();
    EXPECT_FALSE(lever->OwnActive()) << "kept back until it is brought in";
    EXPECT_FALSE(extra->Object().OwnActive());

    // The regular version's trigger starts the main flash; the alternate's has its own.
    Enter(*trigger);
    if (!row.regularNew) {
      // Longer than the longest delay, 2.0 + 1.35 = 3.35 s, so a chain wrongly started by the main
      // trigger would have shown the lever by now.
      Run(5.0);
      EXPECT_FALSE(lever->OwnActive()) << "the main flash does not bring it in";
      Enter(*unlockTrigger);
    }
    // Stops 0.05 s short of the delay, and the run below ends 0.05 s past it. With both versions
    // new, that means checks at 3.30 s and 3.40 s around 3.35 s.
    Run(row.expectedDelay - 0.05);
    EXPECT_FALSE(lever->OwnActive());
    EXPECT_TRUE(extra->Object().OwnActive()) << "the extra effect appears first";
    Run(0.1);
    EXPECT_TRUE(lever->OwnActive());
    statue.Object().SetActive(false);
    // AddFlash appends to this list, so it is emptied before the next row builds its own sprites.
    sprites.clear();
  }
}

}  // namespace
