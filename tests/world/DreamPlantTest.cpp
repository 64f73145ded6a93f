/*
 * Follows a dream plant and its orbs from the waking hit through spreading, pick-up and completion
 * to the saved result, then checks when a dream platform shows and hides. Orb() calls come before
 * Plant(), which switches the orbs on first and the plant after them. Waking counts each
 * uncollected orb into spawnedOrbs, a pick-up takes one out, and a watch completes the plant when
 * the count falls to zero. Results are read from player data, scene data, counted register events
 * and a state machine that hears the broadcasts. The platform tests have a fixture of their own
 * and share just the base class.
 */
#include "world/props/DreamPlant.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Curve.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/physics/BoxShape.h"
#include "engine/reflect/Messages.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "flow/GameManager.h"
#include "foundation/EventRegister.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "persistence/PersistentBoolData.h"
#include "persistence/PersistentBoolItem.h"
#include "persistence/PlayerData.h"
#include "persistence/SceneData.h"
#include "presentation/BasicSpriteAnimator.h"
#include "presentation/ColorFader.h"
#include "presentation/GameCameras.h"
#include "presentation/SpriteFlash.h"
#include "tests/support/SpriteClips.h"
#include "tests/world/PickupsTestKit.h"
#include "world/props/DreamPlantOrb.h"
#include "world/props/DreamPlatform.h"
#include "world/triggers/HeroDetect.h"
#include "world/triggers/TriggerEnterEvent.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

constexpr float Tolerance = 1e-4f;

// A dream plant at the origin of "Room_A" with its effects as children, and orbs placed
// around it; frames are 0.02 s.
class DreamPlantTest : public worldtest::PickupsTest {
 protected:
  // The orb's plant reference, pitch and pitch timer are static, as is the animator's pause flag,
  // so they outlive a test. Without the reset a test could start at the pitch an earlier one had
  // reached.
  void SetUp() override {
    PickupsTest::SetUp();
    DreamPlantOrb::plant = engine::Ref<DreamPlant>();
    DreamPlantOrb::currentPitch = 0.0f;
    DreamPlantOrb::pitchReturnTime = 0.0f;
    SpriteAnimator::Set_g_Paused(false);
    library = std::make_unique<SpriteAnimation>();
    library->clips.reserve(4);
    collection = &testsupport::MakeSheet(2);
    for (const char* name : {"Activate", "Completed", "Complete"}) {
      library->clips.push_back(testsupport::MakeClip(name, collection, 2, 10.0f, SpriteAnimationClip::WrapMode::Once));
    }
    impact = &Template("Dream Impact");
    ObjectPool::CreatePool(impact, 1, false);
    area = &Template("Dream Area");
    for (const char* event : {"DREAM PLANT HIT", "DREAM ORB COLLECT"}) {
      // Each event has its own listener object, and the name is copied into the handler, so the
      // handler does not depend on the loop variable. Reading `registered` for an event that never
      // came creates an entry of 0, which is what the checks for silence compare with.
      EventRegister::GetRegisterGuaranteed(SceneObject::Create(std::string(event) + " Listener"), event)
          .OnReceivedEvent.Add([this, name = std::string(event)] { ++registered[name]; });
    }
    broadcasts = &Listener({"REMINDER DREAM NAIL", "DREAM AREA DISABLE"});
  }
  void TearDown() override {
    // A script left over here would feed its values to the next test's random draws.
    engine::Random::ClearScript();
    PickupsTest::TearDown();
    // The plant's SpriteAnimator holds a plain pointer to the library, so the library is released
    // after the base has torn down.
    library.reset();
  }

  // A machine that moves on at each of `events`; the broadcasts reach it.
  static engine::Machine& Listener(const std::vector<std::string>& events) {
    SceneObject& o = SceneObject::Create("Broadcast Listener");
    engine::Machine& machine = o.AddComponent<engine::Machine>();
    engine::State& idle = machine.AddState("Idle");
    // One broadcast moves the machine from Idle to the state named after the event, and a second
    // one to the "again" state, which is how once is told from twice. An event's state leaves only
    // on that same event, so the first event heard decides what the machine records: after
    // "REMINDER DREAM NAIL" it no longer reacts to "DREAM AREA DISABLE".
    for (const std::string& event : events) {
      idle.AddTransition(event, event);
      machine.AddState(event).AddTransition(event, event + " again");
      machine.AddState(event + " again");
    }
    machine.SetStartState("Idle");
    return machine;
  }

  static SceneObject& Child(SceneObject& parent, const std::string& name, bool active) {
    SceneObject& o = SceneObject::Create(name);
    o.Transform().SetParent(&parent.Transform(), false);
    o.SetActive(active);
    return o;
  }
  // The emitter is added while its object is inactive, so playOnEnable is cleared before the
  // object can be enabled. Otherwise the active "Wilted" emitter could start by itself, and
  // IsPlaying would not show that the detector had started it.
  static engine::ParticleEmitter& Emitter(SceneObject& parent, const std::string& name, bool active) {
    SceneObject& o = Child(parent, name, false);
    auto& emitter = o.AddComponent<engine::ParticleEmitter>();
    emitter.main.playOnEnable = false;
    o.SetActive(active);
    return emitter;
  }
  static engine::Ref<engine::ParticleEmitter> Ref(engine::ParticleEmitter& e) {
    return engine::Ref<engine::ParticleEmitter>(&e);
  }
  static engine::Ref<SceneObject> Ref(SceneObject& o) { return engine::Ref<SceneObject>(&o); }

  // An orb resting at `at`; with `persistent` its pick-up is kept in the scene data.
  DreamPlantOrb& Orb(const std::string& name, Vec3 at, bool persistent = true) {
    // The orb is left inactive on return and Plant() switches it on, so the fields below are
    // filled before the orb starts.
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
    o.Transform().SetPosition(at);
    // A scale other than 1 makes the sizes tell apart: an orb at half size while spreading
    // measures 1, a settled one 2.
    o.Transform().SetLocalScale(Vec3(2, 2, 1));
    o.AddComponent<engine::SpriteDraw>();
    o.AddComponent<engine::BoxShape>().SetTrigger(true);
    o.AddComponent<engine::SoundSource>().playOnEnable = false;
    DreamPlantOrb& orb = o.AddComponent<DreamPlantOrb>();
    if (persistent) o.AddComponent<PersistentBoolItem>();
    orb.soundSource = engine::Ref<engine::SoundSource>(o.Get<engine::SoundSource>());
    SceneObject& loop = Child(o, "Loop", true);
    orb.loopSource = engine::Ref<engine::SoundSource>(&loop.AddComponent<engine::SoundSource>());
    orb.collectSound = engine::Ref<engine::SoundClip>(&Clip("Orb Collect", 0.3));
    // Straight curves keep the position at a given time easy to work out by hand.
    orb.spread1Curve = engine::Curve::Linear();
    orb.spread2Curve = engine::Curve::Linear();
    orb.whiteFlash = Ref(Child(o, "Orb Flash", false));
    orb.pickupParticles = Ref(Emitter(o, "Pickup", false));
    orb.trailParticles = Ref(Emitter(o, "Trail", false));
    orb.activateParticles = Ref(Emitter(o, "Orb Activate", false));
    SceneObject& anim = Child(o, "Pickup Anim", false);
    anim.AddComponent<engine::SpriteDraw>();
    auto& frames = anim.AddComponent<BasicSpriteAnimator>();
    frames.fps = 10.0f;
    frames.frames.resize(4);  // 0.4 s
    frames.startRandom = false;
    orb.pickupAnim = engine::Ref<BasicSpriteAnimator>(&frames);
    // Tests index this list in the order of creation, and Plant() goes through it to switch the
    // orbs on.
    orbs.push_back(&orb);
    return orb;
  }

  // The plant, made active after the orbs so that it finds them at its start.
  DreamPlant& Plant(bool persistent = true) {
    // Saved state is restored during this call, so a test that needs a record from an earlier
    // visit calls Store first. The same goes for hasDreamNail, which the plant reads at its start
    // to decide whether to prepare the area effect.
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Dream Plant", false);
    o.AddComponent<engine::SoundSource>().playOnEnable = false;
    o.AddComponent<engine::SpriteDraw>();
    o.AddComponent<SpriteFlash>();
    o.AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
    o.AddComponent<SpriteAnimator>().library = library.get();
    auto& box = o.AddComponent<engine::BoxShape>();
    box.SetTrigger(true);
    box.SetSize({2, 2});
    DreamPlant& plant = o.AddComponent<DreamPlant>();
    if (persistent) o.AddComponent<PersistentBoolItem>();
    // The detector sits on a child with a shape of its own, so noticing the hero stays apart from
    // the box on the plant that takes the hits.
    SceneObject& detector = Child(o, "Detector", true);
    detector.AddComponent<engine::BoxShape>().SetTrigger(true);
    plant.heroDetector = engine::Ref<HeroDetect>(&detector.AddComponent<HeroDetect>());
    plant.glowSound = engine::Ref<engine::SoundClip>(&Clip("Glow", 10.0));
    plant.hitSound = engine::Ref<engine::SoundClip>(&Clip("Hit", 10.0));
    plant.growChargeSound = engine::Ref<engine::SoundClip>(&Clip("Grow Charge", 10.0));
    plant.growSound = engine::Ref<engine::SoundClip>(&Clip("Grow", 10.0));
    // `field` points at the plant's own reference, so the assignment that closes the loop fills
    // the plant. Each finished fade is logged as name and direction, such as "Glow Fader up", so
    // that tests can check the order.
    for (auto [field, name] : {std::pair{&plant.glowFader, "Glow Fader"}, {&plant.completeGlowFader, "Complete Glow"}}) {
      SceneObject& glow = Child(o, name, true);
      glow.AddComponent<engine::SpriteDraw>();
      ColorFader& fader = glow.AddComponent<ColorFader>();
      fader.OnFadeEnd.Add([this, name = std::string(name)](bool up) { fadeEnds.push_back(name + (up ? " up" : " down")); });
      *field = engine::Ref<ColorFader>(&fader);
    }
    plant.wiltedParticles = Ref(Emitter(o, "Wilted", true));
    plant.activateParticles = Ref(Emitter(o, "Activate", false));
    plant.activatedParticles = Ref(Emitter(o, "Activated", false));
    plant.completeChargeParticles = Ref(Emitter(o, "Charge", false));
    plant.growParticles = Ref(Emitter(o, "Grow", false));
    plant.dreamImpact = Ref(*impact);
    plant.dreamAreaEffect = Ref(*area);
    plant.whiteFlash = Ref(Child(o, "Flash", false));
    plant.dreamDialogue = Ref(Child(o, "Dialogue", false));
    // The plant gets its player-data flag as text, so this has to match the spelling of the field
    // that the tests read back.
    plant.playerdataBool = "completedRGDreamPlant";
    for (DreamPlantOrb* orb : orbs) orb->Object().SetActive(true);
    o.SetActive(true);
    Step1();
    return plant;
  }

  // A collider of `tag` at `at`.
  static engine::Shape2D& Touch(const std::string& tag, Vec3 at) {
    SceneObject& o = SceneObject::Create(tag);
    o.tag = tag;
    o.Transform().SetPosition(at);
    auto& box = o.AddComponent<engine::BoxShape>();
    box.SetTrigger(true);
    return box;
  }
  // Leaves a record as an earlier visit would. Id and scene name together form the key, and the id
  // is the name of the object, so Store("Orb A", true) applies to the orb built as "Orb A".
  static void Store(const std::string& id, bool value) {
    auto record = std::make_shared<PersistentBoolData>();
    record->id = id;
    record->sceneName = "Room_A";
    record->activated = value;
    SceneData::instance().SaveMyState(record);
  }
  // The return value says whether a record exists, apart from what it holds. `value` is left alone
  // when there is none, so callers check the return first.
  static bool Stored(const std::string& id, bool& value) {
    PersistentBoolData key;
    key.id = id;
    key.sceneName = "Room_A";
    const std::shared_ptr<PersistentBoolData> found = SceneData::instance().FindMyState(key);
    if (found) value = found->activated;
    return found != nullptr;
  }
  // Accepts one broadcast or several. A test that needs exactly one compares the state name
  // itself.
  static bool Heard(const engine::Machine& machine, const std::string& event) {
    const std::string_view state = machine.ActiveStateName();
    return state == event || state == event + " again";
  }
  static const SpriteAnimator& Anim(const DreamPlant& plant) { return *plant.Object().Get<SpriteAnimator>(); }
  // An empty string stands for no current clip, so a comparison with a clip name simply fails
  // instead of reading through null.
  static std::string Playing(const DreamPlant& plant) {
    const SpriteAnimationClip* clip = Anim(plant).CurrentClip();
    return clip != nullptr ? clip->name : std::string();
  }
  static const engine::SoundSource& Voice(const engine::Component& c) { return *c.Object().Get<engine::SoundSource>(); }
  static bool Shown(const DreamPlantOrb& orb) { return orb.Object().Get<engine::SpriteDraw>()->Enabled(); }
  void WakeWithDreamNail(DreamPlant& plant) {
    // Placed at x = -2 so that an impact halfway to the plant, at -1, can be told from one at
    // either end.
    engine::Shape2D& attack = Touch("Dream Attack", Vec3(-2, 0, 0));
    Step1();
    static_cast<engine::Component&>(plant).OnTriggerBegin(attack);
  }
  // Sends the touch straight to the orb and runs no frame, so checks made right after it see what
  // the pick-up does immediately.
  void Collect(DreamPlantOrb& orb) {
    static_cast<engine::Component&>(orb).OnTriggerBegin(Touch("Player", orb.Transform().Position()));
  }

  std::unique_ptr<SpriteAnimation> library;
  engine::SpriteCollectionData* collection = nullptr;
  SceneObject* impact = nullptr;
  SceneObject* area = nullptr;
  // In creation order, which is the order the tests index by.
  std::vector<DreamPlantOrb*> orbs;
  // How often each register event arrived, by event name.
  std::map<std::string, int> registered;
  // Leaves its "Idle" state at the first broadcast it listens for.
  engine::Machine* broadcasts = nullptr;
  std::vector<std::string> fadeEnds;
};

// The tag of the touching collider decides: "Nail Attack" changes nothing, "Dream Attack" wakes
// the plant. The second dream-nail hit checks the guard that keeps the orbs from being counted
// twice, which would leave spawnedOrbs above zero after the last pick-up.
TEST_F(DreamPlantTest, ANailHitLeavesItWiltedAndTheDreamNailWakesItOnce) {
  data->hasDreamNail = true;
  Orb("Orb A", Vec3(4, 2, 0));
  Orb("Orb B", Vec3(-4, 3, 0));
  DreamPlant& plant = Plant();
  ASSERT_NE(plant.spawnedDreamAreaEffect.Get(), nullptr) << "the area effect is prepared for a hero with the dream nail";
  EXPECT_FALSE(plant.spawnedDreamAreaEffect->OwnActive());

  static_cast<engine::Component&>(plant).OnTriggerBegin(Touch("Nail Attack", Vec3(-2, 0, 0)));
  EXPECT_FALSE(plant.activated);
  EXPECT_EQ(plant.spawnedOrbs, 0);
  EXPECT_FALSE(orbs[0]->isActive);
  EXPECT_EQ(registered["DREAM PLANT HIT"], 0);

  WakeWithDreamNail(plant);
  EXPECT_TRUE(plant.activated);
  EXPECT_EQ(plant.spawnedOrbs, 2);
  EXPECT_TRUE(orbs[0]->isActive);
  EXPECT_TRUE(orbs[1]->isActive);
  EXPECT_TRUE(plant.CompletionWatchRunning());
  EXPECT_EQ(registered["DREAM PLANT HIT"], 1);
  EXPECT_TRUE(plant.spawnedDreamAreaEffect->OwnActive());
  EXPECT_TRUE(plant.whiteFlash->OwnActive());
  EXPECT_TRUE(plant.activateParticles->Object().OwnActive());
  EXPECT_TRUE(plant.activatedParticles->Object().OwnActive());
  EXPECT_FLOAT_EQ(plant.Object().Get<SpriteFlash>()->amount, 0.85f) << "the focus-heal flash";
  EXPECT_EQ(Playing(plant), "Activate");
  ASSERT_EQ(Voice(plant).OneShots().size(), 1u);
  EXPECT_EQ(Voice(plant).OneShots()[0].clip->name, "Hit");
  std::vector<SceneObject*> spawned;
  ObjectPool::GetSpawned(impact, spawned, false);
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_NEAR(spawned[0]->Transform().Position().x, -1.0f, Tolerance) << "between the attack and the plant";

  WakeWithDreamNail(plant);
  EXPECT_EQ(plant.spawnedOrbs, 2) << "a woken plant ignores further dream-nail hits";
  EXPECT_EQ(registered["DREAM PLANT HIT"], 1);
  // The list is filled anew and not added to, so with the vector passed a second time a size of 1
  // still means one impact in all.
  ObjectPool::GetSpawned(impact, spawned, false);
  EXPECT_EQ(spawned.size(), 1u);
}

// The first entry sets the prompt flag both in the player data and on the plant, and that stops
// further broadcasts. The sound and the glow do not depend on it and answer the next entry too.
TEST_F(DreamPlantTest, TheDreamNailReminderIsBroadcastOncePerSave) {
  data->hasDreamNail = true;
  DreamPlant& plant = Plant();
  HeroDetect& detector = *plant.heroDetector;
  engine::Shape2D& hero = Touch("HeroBox", Vec3());

  detector.OnTriggerBegin(hero);
  EXPECT_TRUE(Heard(*broadcasts, "REMINDER DREAM NAIL"));
  EXPECT_TRUE(data->seenDreamNailPrompt);
  EXPECT_TRUE(plant.seenDreamNailPrompt);
  EXPECT_TRUE(plant.wiltedParticles->IsPlaying());
  ASSERT_EQ(Voice(plant).OneShots().size(), 1u);
  EXPECT_EQ(Voice(plant).OneShots()[0].clip->name, "Glow");
  EXPECT_FLOAT_EQ(plant.Object().Get<SpriteFlash>()->amount, 0.35f) << "the white pulse";
  // A fade is logged when it ends, so each direction gets time to finish: half a second with the
  // hero inside, then 0.6 s after it has left.
  Run(0.5);
  detector.OnTriggerEnd(hero);
  Run(0.6);
  EXPECT_EQ(fadeEnds, (std::vector<std::string>{"Glow Fader up", "Glow Fader down"}));

  detector.OnTriggerBegin(hero);
  // Heard would not do here, because it also accepts the state reached by a second broadcast.
  EXPECT_EQ(broadcasts->ActiveStateName(), "REMINDER DREAM NAIL") << "not broadcast a second time";
  EXPECT_EQ(Voice(plant).OneShots().size(), 2u) << "the glow still answers the hero";
}

// hasDreamNail keeps its default here. That one condition holds back the prompt, the glow sound
// and even the preparation of the area effect.
TEST_F(DreamPlantTest, WithoutTheDreamNailThePlantTakesNoNoticeOfTheHero) {
  DreamPlant& plant = Plant();
  plant.heroDetector->OnTriggerBegin(Touch("HeroBox", Vec3()));
  EXPECT_FALSE(data->seenDreamNailPrompt);
  EXPECT_TRUE(Voice(plant).OneShots().empty());
  EXPECT_EQ(plant.spawnedDreamAreaEffect.Get(), nullptr);
}

// An orb is hidden for a frame, appears below the plant, drifts outwards, holds and then travels
// to the place it was built at. It can be picked up only once it has arrived, so the same kind of
// touch is ignored halfway.
TEST_F(DreamPlantTest, AnOrbSpreadsFromBelowThePlantAndSettlesAtItsPlace) {
  data->hasDreamNail = true;
  DreamPlantOrb& orb = Orb("Orb A", Vec3(4, 2, 0));
  Plant();
  // x offset -1, z 0.0035, distance 2, hold 1 s.
  engine::Random::Script({0.0f, 0.5f, 0.0f, 0.0f});
  WakeWithDreamNail(*DreamPlantOrb::plant);
  EXPECT_FALSE(Shown(orb)) << "hidden for one frame";
  Step1();
  EXPECT_TRUE(Shown(orb));
  EXPECT_TRUE(orb.trailParticles->Object().OwnActive());
  const Vec3 start = orb.Transform().Position();
  EXPECT_NEAR(start.x, -1.0f, Tolerance);
  EXPECT_NEAR(start.y, -3.0f, Tolerance);
  EXPECT_NEAR(start.z, 0.0035f, Tolerance);
  EXPECT_NEAR(orb.Transform().LocalScale().x, 1.0f, Tolerance) << "half size while spreading";

  Run(1.0);
  // From the start at (-1, -3) to the resting place at (4, 2) is (5, 5), a diagonal. A distance of
  // 2 along it adds 2 / sqrt(2), about 1.414, on each axis, so the orb is expected near (0.414,
  // -1.586).
  const float away = 2.0f / std::sqrt(2.0f);
  EXPECT_NEAR(orb.Transform().Position().x, -1.0f + away, 1e-3f);
  EXPECT_NEAR(orb.Transform().Position().y, -3.0f + away, 1e-3f);
  engine::Shape2D& early = Touch("Player", orb.Transform().Position());
  static_cast<engine::Component&>(orb).OnTriggerBegin(early);
  EXPECT_FALSE(orb.pickedUp) << "a touch during the spread does nothing";
  EXPECT_EQ(data->dreamOrbs, 0);
  EXPECT_FALSE(orb.canPickup);

  Run(2.1);
  EXPECT_TRUE(orb.canPickup);
  EXPECT_FALSE(orb.Spreading());
  EXPECT_NEAR(orb.Transform().Position().x, 4.0f, Tolerance);
  EXPECT_NEAR(orb.Transform().Position().y, 2.0f, Tolerance);
  // The orb was built at z = 0 but settles at 0.003. That differs from the 0.0035 of the spread by
  // more than the tolerance, so the check tells the two apart.
  EXPECT_NEAR(orb.Transform().Position().z, 0.003f, Tolerance);
  EXPECT_NEAR(orb.Transform().LocalScale().x, 2.0f, Tolerance);
  EXPECT_TRUE(orb.whiteFlash->OwnActive());
  EXPECT_TRUE(orb.activateParticles->Object().OwnActive());
  EXPECT_FALSE(orb.trailParticles->IsEmitting());
}

// Tracks the count from 2 to 0 and then the stages that follow. Completion and the player data
// come one frame after the last pick-up, before the charge, the growth and the dialogue are shown.
TEST_F(DreamPlantTest, CollectingEveryOrbCompletesThePlantAndRecordsIt) {
  data->hasDreamNail = true;
  Orb("Orb A", Vec3(4, 2, 0));
  Orb("Orb B", Vec3(-4, 3, 0));
  DreamPlant& plant = Plant();
  WakeWithDreamNail(plant);
  // The random draws are not scripted here, so the spread may take longer than in the test above;
  // 3.6 s leaves room for that.
  Run(3.6);
  ASSERT_TRUE(orbs[0]->canPickup);
  ASSERT_TRUE(orbs[1]->canPickup);

  Collect(*orbs[0]);
  EXPECT_EQ(data->dreamOrbs, 1);
  EXPECT_EQ(registered["DREAM ORB COLLECT"], 1);
  EXPECT_TRUE(orbs[0]->pickedUp);
  EXPECT_FALSE(orbs[0]->isActive);
  EXPECT_FALSE(Shown(*orbs[0]));
  EXPECT_FALSE(orbs[0]->loopSource->Enabled());
  EXPECT_TRUE(orbs[0]->pickupParticles->Object().OwnActive());
  EXPECT_TRUE(orbs[0]->pickupAnim->Object().OwnActive());
  EXPECT_EQ(plant.spawnedOrbs, 1);
  // At this point spawnedOrbs is 1. If a second touch counted, it would fall to 0 and complete the
  // plant with Orb B still uncollected.
  Collect(*orbs[0]);
  EXPECT_EQ(data->dreamOrbs, 1) << "a collected orb is collected once";
  // Four frames at 10 per second take 0.4 s; the extra 0.02 s is the frame in which the animation
  // is switched off.
  Run(0.42);
  EXPECT_FALSE(orbs[0]->pickupAnim->Object().OwnActive()) << "shown for one pass of its frames";
  EXPECT_FALSE(plant.completed);

  Collect(*orbs[1]);
  EXPECT_EQ(data->dreamOrbs, 2);
  EXPECT_EQ(plant.spawnedOrbs, 0);
  Step1();
  EXPECT_TRUE(plant.completed);
  EXPECT_TRUE(data->completedRGDreamPlant);
  EXPECT_EQ(data->scenesEncounteredDreamPlantC, std::vector<std::string>{"Room_A"});
  EXPECT_FALSE(Heard(*broadcasts, "DREAM AREA DISABLE"));

  // One second and one frame: long enough for the charge stage to begin and too short for the
  // growth, which is why the dialogue is still off. The next run of the same length reaches the
  // growth.
  Run(1.02);
  EXPECT_TRUE(Heard(*broadcasts, "DREAM AREA DISABLE"));
  EXPECT_TRUE(plant.completeChargeParticles->Object().OwnActive());
  ASSERT_FALSE(Voice(plant).OneShots().empty());
  EXPECT_EQ(Voice(plant).OneShots().back().clip->name, "Grow Charge");
  EXPECT_FALSE(plant.dreamDialogue->OwnActive());

  Run(1.02);
  EXPECT_EQ(Voice(plant).OneShots().back().clip->name, "Grow");
  EXPECT_EQ(Playing(plant), "Complete");
  EXPECT_TRUE(plant.growParticles->Object().OwnActive());
  EXPECT_TRUE(plant.dreamDialogue->OwnActive());
  EXPECT_FALSE(plant.CompletionWatchRunning());

  // This event makes the persistent items write their state, so it has to be raised before the
  // records are read back.
  gm->SavePersistentObjects.Raise();
  bool saved = false;
  ASSERT_TRUE(Stored("Dream Plant", saved));
  EXPECT_TRUE(saved);
  ASSERT_TRUE(Stored("Orb A", saved));
  EXPECT_TRUE(saved);
}

// Covers the three kinds of saved state: Orb A has a record of true, Orb B one of false and Orb C
// none. B and C behave alike, so a record of false counts as uncollected and waking counts 2 orbs,
// not 3.
TEST_F(DreamPlantTest, OrbsCollectedOnAnEarlierVisitStayCollected) {
  data->hasDreamNail = true;
  Store("Orb A", true);
  Store("Orb B", false);
  Orb("Orb A", Vec3(4, 2, 0));
  Orb("Orb B", Vec3(-4, 3, 0));
  Orb("Orb C", Vec3(0, 5, 0));
  DreamPlant& plant = Plant();
  EXPECT_TRUE(orbs[0]->pickedUp);
  EXPECT_FALSE(orbs[1]->pickedUp);
  EXPECT_FALSE(orbs[1]->Object().Get<PersistentBoolItem>()->Enabled()) << "an uncollected orb is not saved";

  WakeWithDreamNail(plant);
  EXPECT_FALSE(orbs[0]->isActive) << "an orb collected before is never shown";
  EXPECT_TRUE(orbs[1]->isActive);
  EXPECT_TRUE(orbs[2]->isActive);
  EXPECT_EQ(plant.spawnedOrbs, 2);
  Run(3.6);
  Collect(*orbs[1]);
  // The pick-up switches the item back on, and so the save further down records Orb B as
  // collected.
  EXPECT_TRUE(orbs[1]->Object().Get<PersistentBoolItem>()->Enabled());
  // One orb is still out, and two frames give the watch the chance to finish too early if it were
  // going to.
  Step1(2);
  EXPECT_FALSE(plant.completed);
  Collect(*orbs[2]);
  Step1();
  EXPECT_TRUE(plant.completed);
  EXPECT_EQ(data->dreamOrbs, 2);

  gm->SavePersistentObjects.Raise();
  bool saved = false;
  ASSERT_TRUE(Stored("Orb B", saved));
  EXPECT_TRUE(saved) << "collected now, saved now";
}

// A count of zero can mean that all orbs were collected or that none was ever counted. Here both
// orbs are restored as picked up, so waking counts none and the watch does not start, which keeps
// the zero from being taken for a completion.
TEST_F(DreamPlantTest, EveryOrbCollectedEarlierLeavesThePlantWokenButNotCompleted) {
  data->hasDreamNail = true;
  Store("Orb A", true);
  Store("Orb B", true);
  Orb("Orb A", Vec3(4, 2, 0));
  Orb("Orb B", Vec3(-4, 3, 0));
  DreamPlant& plant = Plant();
  WakeWithDreamNail(plant);
  EXPECT_TRUE(plant.activated);
  EXPECT_EQ(plant.spawnedOrbs, 0);
  EXPECT_FALSE(orbs[0]->isActive);
  EXPECT_FALSE(orbs[1]->isActive);
  EXPECT_FALSE(plant.CompletionWatchRunning());
  // Longer than the two seconds or so that a completion takes to reach the dialogue, so a late one
  // would show as well.
  Run(3.0);
  EXPECT_FALSE(plant.completed);
  EXPECT_FALSE(plant.dreamDialogue->OwnActive());
  EXPECT_TRUE(data->scenesEncounteredDreamPlantC.empty());
}

// The record is stored under the plant's own name, and restoring it sets the completed state
// directly, without the charge and growth stages. Being completed outranks having the dream nail:
// no area effect is prepared, and a later dream-nail hit raises no event and shows no orb.
TEST_F(DreamPlantTest, ACompletedPlantComesBackInItsCompletedLook) {
  data->hasDreamNail = true;
  Store("Dream Plant", true);
  Orb("Orb A", Vec3(4, 2, 0));
  DreamPlant& plant = Plant();
  EXPECT_TRUE(plant.completed);
  EXPECT_TRUE(plant.activated);
  EXPECT_EQ(Playing(plant), "Completed");
  EXPECT_TRUE(plant.dreamDialogue->OwnActive());
  EXPECT_TRUE(data->completedRGDreamPlant) << "its player-data flag is set again";
  EXPECT_EQ(plant.spawnedDreamAreaEffect.Get(), nullptr);
  WakeWithDreamNail(plant);
  EXPECT_FALSE(orbs[0]->isActive);
  EXPECT_EQ(registered["DREAM PLANT HIT"], 0);
}

// The pitch is static and shared, so it climbs although each pick-up is on a different orb. A
// pick-up plays at the current pitch and raises it by 0.025 for the next: 0.85, 0.875 and so on to
// 0.95 for the fifth. Ten frames, or 0.2 s, between them are too short a pause to reset it.
TEST_F(DreamPlantTest, QuickPickUpsClimbInPitchUpToTheCapAndStartLowAgainAfterAPause) {
  data->hasDreamNail = true;
  for (int i = 0; i < 7; ++i) Orb("Orb " + std::to_string(i), Vec3(static_cast<float>(i), 4, 0), false);
  DreamPlant& plant = Plant(false);
  WakeWithDreamNail(plant);
  Run(3.6);

  const float climbing[] = {0.85f, 0.875f, 0.9f, 0.925f, 0.95f};
  for (int i = 0; i < 5; ++i) {
    Collect(*orbs[static_cast<size_t>(i)]);
    EXPECT_NEAR(Voice(*orbs[static_cast<size_t>(i)]).pitch, climbing[i], Tolerance) << i;
    EXPECT_EQ(data->dreamOrbs, i + 1);
    Step1(10);
  }
  // Sets the pitch past the cap directly. By pick-ups alone it would take 16 raises of 0.025 to
  // get from 0.85 to 1.25, more than the orbs in this test allow.
  DreamPlantOrb::currentPitch = 1.3f;
  Collect(*orbs[5]);
  EXPECT_FLOAT_EQ(Voice(*orbs[5]).pitch, 1.25f) << "never above the cap";
  Run(3.0);
  Collect(*orbs[6]);
  EXPECT_FLOAT_EQ(Voice(*orbs[6]).pitch, 0.85f) << "after 3 s without a pick-up";
  EXPECT_EQ(data->dreamOrbs, 7);
  ASSERT_EQ(Voice(*orbs[6]).OneShots().size(), 1u);
  EXPECT_EQ(Voice(*orbs[6]).OneShots()[0].clip->name, "Orb Collect");
}

// The plant is never woken here: the counting calls start the watch by themselves. The methods are
// found by their names as text at run time, so renaming one would still compile and would show up
// in this test.
TEST_F(DreamPlantTest, MachinesCountOrbsByNameAndTheWatchEndsWhenNoneIsLeft) {
  DreamPlant& plant = Plant(false);
  EXPECT_EQ(engine::Message(plant.Object(), "AddOrbCount"), 1);
  engine::Message(plant.Object(), "AddOrbCount");
  EXPECT_EQ(plant.spawnedOrbs, 2);
  EXPECT_TRUE(plant.CompletionWatchRunning());
  engine::Message(plant.Object(), "RemoveOrbCount");
  Step1(3);
  EXPECT_FALSE(plant.completed) << "one orb is still out";
  engine::Message(plant.Object(), "RemoveOrbCount");
  Step1();
  EXPECT_TRUE(plant.completed);
}

// Dream platforms

class DreamPlatformTest : public worldtest::PickupsTest {
 protected:
  // The tests check which state plays and not how it looks, so the states need little more than
  // the names the platform plays them by.
  void SetUp() override {
    PickupsTest::SetUp();
    graph = std::make_unique<engine::AnimatorGraph>();
    for (const char* name : {"Hidden", "Show", "Hide"}) graph->AddState(0, engine::AnimState{name, 0, 1.0f, false, 1.0f, {}});
  }
  void TearDown() override {
    PickupsTest::TearDown();
    // The animator was given a plain pointer to the graph, so the graph goes after the base
    // tear-down.
    graph.reset();
  }
  // showOnEnable and the two areas are set while the object is inactive, because switching it on
  // is the moment at which the platform acts on them. Both areas are centred on the platform,
  // reaching 1 and 3 units from it on each axis, but the tests call their triggers directly, so
  // the sizes do not decide the results.
  DreamPlatform& Platform(bool showOnEnable) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Dream Platform", false);
    o.AddComponent<engine::SoundSource>().playOnEnable = false;
    auto& animator = o.AddComponent<engine::StateAnimator>();
    animator.SetGraph(graph.get());
    DreamPlatform& platform = o.AddComponent<DreamPlatform>();
    platform.animator = engine::Ref<engine::StateAnimator>(&animator);
    platform.showOnEnable = showOnEnable;
    for (auto [field, name, size] :
         {std::tuple{&platform.innerCollider, "Inner", 2.0f}, {&platform.outerCollider, "Outer", 6.0f}}) {
      SceneObject& area = SceneObject::Create(name);
      area.Transform().SetParent(&o.Transform(), false);
      auto& box = area.AddComponent<engine::BoxShape>();
      box.SetTrigger(true);
      box.SetSize({size, size});
      *field = engine::Ref<TriggerEnterEvent>(&area.AddComponent<TriggerEnterEvent>());
    }
    platform.activateSound = engine::Ref<engine::SoundClip>(&Clip("Platform On", 0.5));
    platform.deactivateSound = engine::Ref<engine::SoundClip>(&Clip("Platform Off", 0.5));
    o.SetActive(true);
    Step1();
    return platform;
  }
  static const engine::SoundSource& Voice(const DreamPlatform& p) { return *p.Object().Get<engine::SoundSource>(); }
  // The animator reports a played state from the next frame on.
  bool InState(DreamPlatform& p, const char* state) {
    // Every call advances one frame, so checks that belong to the current frame have to come
    // before it.
    Step1();
    return p.animator->CurrentState(0).shortNameHash == engine::StateAnimator::NameHash(state);
  }

  std::unique_ptr<engine::AnimatorGraph> graph;
};

// The band between the two areas changes nothing: entering the outer area does not show the
// platform, and leaving the inner one does not hide it. A hero standing at the edge of either area
// therefore cannot make it flicker.
TEST_F(DreamPlatformTest, ItShowsAtTheInnerAreaAndHidesBeyondTheOuterOne) {
  DreamPlatform& platform = Platform(false);
  SceneObject& hero = SceneObject::Create("Hero");
  engine::Shape2D& body = hero.AddComponent<engine::BoxShape>();
  platform.outerCollider->OnTriggerBegin(body);
  EXPECT_FALSE(platform.visible) << "the outer area only hides";
  platform.innerCollider->OnTriggerBegin(body);
  EXPECT_TRUE(platform.visible);
  EXPECT_TRUE(InState(platform, "Show"));
  ASSERT_EQ(Voice(platform).OneShots().size(), 1u);
  EXPECT_EQ(Voice(platform).OneShots()[0].clip->name, "Platform On");
  // The pitch varies within a range, so the test checks the bounds and not a value.
  EXPECT_GE(Voice(platform).pitch, 0.85f);
  EXPECT_LE(Voice(platform).pitch, 1.15f);
  platform.innerCollider->OnTriggerBegin(body);
  EXPECT_EQ(Voice(platform).OneShots().size(), 1u) << "shown once";
  platform.innerCollider->OnTriggerEnd(body);
  EXPECT_TRUE(platform.visible);
  platform.outerCollider->OnTriggerEnd(body);
  EXPECT_FALSE(platform.visible);
  EXPECT_TRUE(InState(platform, "Hide"));
  ASSERT_FALSE(Voice(platform).OneShots().empty());
  EXPECT_EQ(Voice(platform).OneShots().back().clip->name, "Platform Off");
}

// With showOnEnable set, the detectors are cut off in both directions: leaving the outer area does
// not hide the platform, and entering the inner one does not show it.
TEST_F(DreamPlatformTest, OneThatShowsOnEnableIgnoresItsDetectors) {
  DreamPlatform& platform = Platform(true);
  EXPECT_TRUE(platform.visible);
  SceneObject& hero = SceneObject::Create("Hero");
  engine::Shape2D& body = hero.AddComponent<engine::BoxShape>();
  platform.outerCollider->OnTriggerEnd(body);
  EXPECT_TRUE(platform.visible);
  // Hidden by a direct call first, since entering the inner area would prove nothing while the
  // platform is visible.
  platform.Hide();
  platform.innerCollider->OnTriggerBegin(body);
  EXPECT_FALSE(platform.visible);
  platform.Object().SetActive(false);
  platform.Object().SetActive(true);
  EXPECT_TRUE(platform.visible) << "every enabling shows it";
}

}  // namespace
