/*
 * Drives the components that start vibrations in a scene: the hero controller, the player, the
 * one-shot effect, the charm menu and the rain region. A case creates an inactive object, fills in
 * the component's fields, activates it, then steps frames and compares the emissions and mixer
 * values with the asset strengths. That order matters because some components read their fields on
 * activation. A default frame lasts 0.02 seconds, which the ramp and rain timings below rely on.
 * Rain cases also script the random numbers, so the order of draws is part of what they check.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflect/MethodCalls.h"
#include "engine/reflect/Variant.h"
#include "foundation/ObjectPool.h"
#include "input/Vibration/AudioVibrationPlayer.h"
#include "input/Vibration/CharmVibrations.h"
#include "input/Vibration/HeroVibrationController.h"
#include "input/Vibration/RainVibrationRegion.h"
#include "input/Vibration/VibrationEffect.h"
#include "input/Vibration/VibrationPlayer.h"
#include "tests/input/VibrationTestKit.h"

namespace vibrationtest {
namespace {

using engine::LogLevel;
using engine::SceneObject;
using GlobalEnums::HeroSounds;

// Common base of the plain component cases and of the hero and rain fixtures.
class VibrationSourcesTest : public VibrationTest {
 protected:
  // A vibration data asset file over motor curves of `seconds`.
  VibrationDataAsset* Asset(const std::string& name, float small, float seconds = 1.0f, bool disabled = false) {
    // The curves must exist under the name that the JSON refers to, because loading the asset
    // resolves that reference. Both motors get the same value, so checking Small alone is enough
    // in the cases below.
    Constant(name + "Curves", small, small, seconds);
    WriteAsset(name, R"({"vibrationData": {"gamepadVibration": {"asset": ")" + name + R"(Curves"}}, "disable": )" +
                         (disabled ? "true" : "false") + "}");
    VibrationDataAsset* asset = engine::Assets::Load<VibrationDataAsset>(name);
    // EXPECT is used because the ASSERT macros return without a value and so do not compile in a
    // function that returns a pointer.
    EXPECT_NE(asset, nullptr);
    return asset;
  }

  // An inactive object, so fields can be set before creation.
  static SceneObject& Inactive(const std::string& name) {
    return SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
  }

  // The emissions playing on the platform mixer.
  int Playing() const {
    // Asks each listed emission whether it plays instead of trusting the length of the list, so
    // one that has stopped but is still listed is not counted.
    int n = 0;
    for (int i = 0; i < mixer->PlayingEmissionCount(); ++i) n += mixer->GetPlayingEmission(i)->IsPlaying() ? 1 : 0;
    return n;
  }
};

// ---- Hero ----

class HeroVibrationControllerTest : public VibrationSourcesTest {
 protected:
  // Leaves the hero inactive, so that each case can fill in the controller's asset fields before
  // calling Activate.
  void SetUp() override {
    VibrationSourcesTest::SetUp();
    landClip = engine::SoundClip::OfLength("Land_A", 0.5);
    stepClip = engine::SoundClip::OfLength("Step_A", 0.5);
    hero = &Inactive("Hero_1");
    source = &hero->AddComponent<engine::SoundSource>();
    controller = &hero->AddComponent<HeroVibrationController>();
  }

  // Call this after the controller's fields are set: the clip list is checked, and its problems
  // are logged, during activation.
  void Activate() { hero->SetActive(true); }

  // The fixture owns the clips. The sound source and the controller's clip list receive raw
  // pointers to them, so the clips have to outlive their use there.
  std::unique_ptr<engine::SoundClip> landClip;
  std::unique_ptr<engine::SoundClip> stepClip;
  SceneObject* hero = nullptr;
  engine::SoundSource* source = nullptr;
  HeroVibrationController* controller = nullptr;
};

TEST_F(HeroVibrationControllerTest, SoundWithoutItsOwnAssetFallsBackToThePlayingClip) {
  VibrationDataAsset* byClip = Asset("ByClip", 0.3f);
  // heroSoundVibrations stays empty, so the sound has no asset of its own and the lookup goes
  // through the clip set on the source.
  controller->audioClipVibrations = {{landClip.get(), byClip}};
  Activate();
  source->clip = landClip.get();
  // The last two arguments are the loop flag and the strength. The felt value is 0.3 × 0.5 = 0.15.
  controller->PlayVibration(source, HeroSounds::HARD_LANDING, false, 0.5f);
  const std::shared_ptr<VibrationEmission> e = controller->Emission(HeroSounds::HARD_LANDING);
  ASSERT_NE(e, nullptr);
  EXPECT_FLOAT_EQ(e->Strength(), 0.5f);
  EXPECT_FALSE(e->IsLooping());
  Frames(1);
  EXPECT_NEAR(mixer->CurrentValues().Small, 0.15f, 1e-6f);

  // A clip that is not listed gives nothing and empties the slot.
  source->clip = stepClip.get();
  controller->PlayVibration(source, HeroSounds::HARD_LANDING, false, 1.0f);
  EXPECT_EQ(controller->Emission(HeroSounds::HARD_LANDING), nullptr);
  EXPECT_FALSE(e->IsPlaying()) << "the earlier vibration of the sound was stopped first";
}

TEST_F(HeroVibrationControllerTest, DisabledSoundAssetSilencesWithoutFallingBack) {
  // The list is indexed by the numeric value of HeroSounds, so it is sized for the whole
  // enumeration before single entries are filled.
  controller->heroSoundVibrations.assign(GlobalEnums::HeroSoundsCount, nullptr);
  controller->heroSoundVibrations[static_cast<size_t>(HeroSounds::DASH)] = Asset("Off", 0.9f, 1.0f, true);
  controller->heroSoundVibrations[static_cast<size_t>(HeroSounds::JUMP)] = Asset("Jump", 0.4f);
  // The source will hold a clip that has a working asset. DASH staying silent therefore shows that
  // a disabled asset counts as an answer and does not trigger the fallback, which is for sounds
  // with no asset.
  controller->audioClipVibrations = {{landClip.get(), Asset("ByClip", 0.3f)}};
  Activate();
  source->clip = landClip.get();
  controller->PlayVibration(source, HeroSounds::DASH, false, 1.0f);
  EXPECT_EQ(controller->Emission(HeroSounds::DASH), nullptr);
  controller->PlayVibration(source, HeroSounds::JUMP, true, 1.0f);
  ASSERT_NE(controller->Emission(HeroSounds::JUMP), nullptr);
  EXPECT_TRUE(controller->Emission(HeroSounds::JUMP)->IsLooping());
  EXPECT_EQ(Playing(), 1);

  const std::shared_ptr<VibrationEmission> jump = controller->Emission(HeroSounds::JUMP);
  // Stopping one sound keeps its emission in the slot, while StopAllVibrations also empties the
  // slot. Code that tests the slot for null must not take a non-null value to mean that the sound
  // is playing.
  controller->StopVibration(HeroSounds::JUMP);
  EXPECT_FALSE(jump->IsPlaying());
  EXPECT_EQ(controller->Emission(HeroSounds::JUMP), jump) << "the slot keeps the stopped emission";
  controller->StopAllVibrations();
  EXPECT_EQ(controller->Emission(HeroSounds::JUMP), nullptr);
}

TEST_F(HeroVibrationControllerTest, ClipListProblemsAreLoggedAndTheFirstAssetOfAClipStays) {
  VibrationDataAsset* first = Asset("First", 0.2f);
  VibrationDataAsset* second = Asset("Second", 0.8f);
  // Element 1 has no asset and does not claim the clip, so element 2 becomes the one used and
  // element 3 is reported as the duplicate. The mix then shows 0.2 from the first asset, not 0.8
  // from the second.
  controller->audioClipVibrations = {{nullptr, first}, {landClip.get(), nullptr}, {landClip.get(), first},
                                     {landClip.get(), second}};
  Activate();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio clip vibration element 0 is missing an audio clip."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio clip vibration element 1 is missing vibration data asset."));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Land_A (i) multiple vibration data assets assigned."));
  source->clip = landClip.get();
  controller->PlayVibration(source, HeroSounds::SOFT_LANDING, false, 1.0f);
  Frames(1);
  EXPECT_NEAR(mixer->CurrentValues().Small, 0.2f, 1e-6f);
}

TEST_F(HeroVibrationControllerTest, SwimLoopsStartTogetherAndTheSpeedChoosesTheOneFelt) {
  // The three strengths differ so that the mixer value alone tells which asset is felt. The burst
  // lasts only 0.1 seconds, while the loops repeat every 0.5.
  controller->swimLoop = Asset("Loop", 0.3f, 0.5f);
  controller->swimLoopFast = Asset("Fast", 0.6f, 0.5f);
  controller->fastSwimStart = Asset("Burst", 0.9f, 0.1f);
  Activate();
  controller->PlaySwimEnter();
  // Keeping these pointers allows the loops to be checked after the controller has let go of them
  // on exit.
  const std::shared_ptr<VibrationEmission> loop = controller->SwimLoopEmission();
  const std::shared_ptr<VibrationEmission> fast = controller->SwimLoopFastEmission();
  ASSERT_NE(loop, nullptr);
  ASSERT_NE(fast, nullptr);
  EXPECT_TRUE(loop->IsLooping() && fast->IsLooping());
  EXPECT_EQ(loop->Strength(), 0.0f) << "nothing is felt until swimming starts";
  EXPECT_EQ(fast->Strength(), 0.0f);

  controller->SetSwimming(true);
  Frames(1);
  EXPECT_NEAR(mixer->CurrentValues().Small, 0.3f, 1e-6f) << "only the normal loop";
  // Sprinting swaps the strengths of the two running loops and adds the one-shot burst. With 0.6
  // and 0.9 playing together the mixer gives 0.9, the stronger one, and not their sum.
  controller->SetSwimSprint(true);
  EXPECT_EQ(loop->Strength(), 0.0f);
  EXPECT_EQ(fast->Strength(), 1.0f);
  Frames(1);
  EXPECT_NEAR(mixer->CurrentValues().Small, 0.9f, 1e-6f) << "the sprint burst on top";

  controller->SetSwimAndSprint(false, false);
  // Thirty frames are 0.6 seconds: long enough for the burst to end and for the loops to pass
  // their own length. What remains is two loops that still run at strength 0.
  Frames(30);
  EXPECT_TRUE(mixer->CurrentValues().IsNearlyZero());
  EXPECT_TRUE(loop->IsPlaying() && fast->IsPlaying()) << "silenced, not stopped";

  controller->PlaySwimExit();
  EXPECT_FALSE(loop->IsPlaying());
  EXPECT_FALSE(fast->IsPlaying());
  EXPECT_EQ(controller->SwimLoopEmission(), nullptr);
}

// Runs one controller through calls by name and a second one through direct calls, and compares
// both with the expected strengths after every step, since a later step depends on the state left
// by earlier ones.
TEST_F(HeroVibrationControllerTest, TwoFlagSwimCallsByNameMatchTheDirectCalls) {
  VibrationDataAsset* loopAsset = Asset("Loop", 0.3f, 0.5f);
  VibrationDataAsset* fastAsset = Asset("Fast", 0.6f, 0.5f);
  controller->swimLoop = loopAsset;
  controller->swimLoopFast = fastAsset;
  Activate();
  SceneObject& other = Inactive("Hero_2");
  HeroVibrationController& direct = other.AddComponent<HeroVibrationController>();
  // Both controllers share the same assets but have separate emissions, and neither has a sprint
  // burst, so the loop strengths are the whole result.
  direct.swimLoop = loopAsset;
  direct.swimLoopFast = fastAsset;
  other.SetActive(true);
  controller->PlaySwimEnter();
  direct.PlaySwimEnter();

  struct Case {
    const char* method;
    bool swimming, sprinting;
    float loop, fast;
  };
  // SetSwimAndSprint acts only on a change of the pair it stored; UpdateSwimSpeed stores nothing.
  const Case cases[] = {
      {"SetSwimAndSprint", true, false, 1.0f, 0.0f}, {"SetSwimAndSprint", true, true, 0.0f, 1.0f},
      {"UpdateSwimSpeed", false, false, 0.0f, 0.0f}, {"SetSwimAndSprint", true, true, 0.0f, 0.0f},
      {"UpdateSwimSpeed", true, false, 1.0f, 0.0f},  {"SetSwimAndSprint", false, false, 0.0f, 0.0f},
  };
  // The rows must run in order. After row two the stored pair is (true, true). Row three silences
  // both loops without touching that pair, so row four sees no change and leaves them at 0. Row
  // five raises the normal loop, again without storing, and row six differs from the stored pair
  // and silences it.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.method << "(" << c.swimming << ", " << c.sprinting << ")");
    // The two flags travel as one list argument, swimming first and sprinting second.
    const engine::Variant args = engine::Variant::List({engine::Variant(c.swimming), engine::Variant(c.sprinting)});
    ASSERT_TRUE(engine::CallMethod(*controller, c.method, &args).has_value());
    if (std::string(c.method) == "SetSwimAndSprint") {
      direct.SetSwimAndSprint(c.swimming, c.sprinting);
    } else {
      direct.UpdateSwimSpeed(c.swimming, c.sprinting);
    }
    EXPECT_EQ(controller->SwimLoopEmission()->Strength(), c.loop);
    EXPECT_EQ(controller->SwimLoopFastEmission()->Strength(), c.fast);
    EXPECT_EQ(direct.SwimLoopEmission()->Strength(), c.loop);
    EXPECT_EQ(direct.SwimLoopFastEmission()->Strength(), c.fast);
  }

  // Earlier entries are cleared so that the count below covers just the refused call.
  log.Clear();
  const engine::Variant one = engine::Variant::List({engine::Variant(true)});
  (void)engine::CallMethod(*controller, "UpdateSwimSpeed", &one);
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "a list of one flag is refused";
  // The loop was already at 0, and a lone true taken as swimming would have raised it to 1, so
  // this shows that the refused call had no effect.
  EXPECT_EQ(controller->SwimLoopEmission()->Strength(), 0.0f);
}

TEST_F(HeroVibrationControllerTest, RampingVibrationSwellsOverItsDurationOfGameTime) {
  Activate();
  HeroVibrationController::RampingVibration ramp;
  // The ramp is given its owner before it starts. Nothing here steps the ramp itself; running
  // frames is enough to advance it.
  ramp.owner = controller;
  ramp.vibrationDataAsset = Asset("Swell", 1.0f, 5.0f);
  // Two frames are 0.04 of 0.1 seconds and give a strength of 0.4. Seven frames are 0.14 seconds,
  // past the end, where the strength stays at 1. The clip lasts 5 seconds so that it cannot run
  // out first.
  ramp.duration = 0.1f;
  ramp.StartVibration();
  ASSERT_NE(ramp.emission, nullptr);
  EXPECT_EQ(ramp.emission->Strength(), 0.0f);
  Frames(2);
  EXPECT_NEAR(ramp.emission->Strength(), 0.4f, 1e-5f);
  Frames(5);
  EXPECT_EQ(ramp.emission->Strength(), 1.0f);
  // StopVibration resets the ramp's own pointer, so a copy is needed to see that the emission was
  // stopped.
  const std::shared_ptr<VibrationEmission> e = ramp.emission;
  ramp.StopVibration();
  EXPECT_FALSE(e->IsPlaying());
  EXPECT_EQ(ramp.emission, nullptr);
}

// ---- Scene components ----

TEST_F(VibrationSourcesTest, AutomaticPlayerHoldsBackWhileThePoolFillsItself) {
  SceneObject& manager = SceneObject::Create("_GameManager");
  SceneObject& poolObject = SceneObject::Create("Global Pool");
  poolObject.Transform().SetParent(&manager.Transform());
  poolObject.AddComponent<ObjectPool>();
  // The template is an active object but lives in the asset scene. It is set to play
  // automatically, and the zero count below covers it as well as its two pooled copies.
  SceneObject& prefab = SceneObject::CreateIn(engine::World::AssetScene(), "Buzzer", true);
  VibrationPlayer& templatePlayer = prefab.AddComponent<VibrationPlayer>();
  templatePlayer.vibrationDataAsset = Asset("Buzz", 0.5f, 5.0f);
  templatePlayer.playAutomatically = true;
  templatePlayer.isLooping = true;
  templatePlayer.vibrationTag = "buzz";

  // Copies inherit playAutomatically from the template. Without the hold-back, filling the pool
  // would start a vibration for each copy that is made.
  ObjectPool::CreatePool(&prefab, 2, false);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 0) << "pooled copies do not play";
  SceneObject* spawned = ObjectPool::Spawn(&prefab);
  ASSERT_NE(spawned, nullptr);
  ASSERT_EQ(mixer->PlayingEmissionCount(), 1) << "a spawned copy plays when enabled";
  EXPECT_EQ(mixer->GetPlayingEmission(0)->Tag(), "buzz");

  VibrationPlayer* player = spawned->Get<VibrationPlayer>();
  // The player drops its emission when disabled, so the pointer is taken beforehand.
  const std::shared_ptr<VibrationEmission> e = player->Emission();
  spawned->SetActive(false);
  EXPECT_FALSE(e->IsPlaying()) << "disabling stops the player";
  EXPECT_EQ(player->Emission(), nullptr);
}

TEST_F(VibrationSourcesTest, PlayerPassesItsSettingsToItsLiveEmission) {
  SceneObject& object = Inactive("Lever_1");
  VibrationPlayer& player = object.AddComponent<VibrationPlayer>();
  object.SetActive(true);
  VibrationDataAsset* asset = Asset("Hum", 0.5f, 5.0f);
  player.VibrationData(asset->VibrationData());
  player.Play();
  const std::shared_ptr<VibrationEmission> e = player.Emission();
  ASSERT_NE(e, nullptr);
  // These setters are called after Play, and each has to reach the emission that is already
  // running, not just the next one.
  player.Target(VibrationMotors::None);
  player.IsLooping(true);
  player.VibrationTag("hum");
  EXPECT_EQ(e->Target().Motors(), VibrationMotors::None);
  EXPECT_TRUE(e->IsLooping());
  EXPECT_EQ(e->Tag(), "hum");

  // The same sources keep the emission; other data replaces it and stops what plays.
  VibrationData same = asset->VibrationData();
  // Only the strength override changes here. The comparison looks at the vibration sources, so
  // this does not count as different data and the emission survives.
  same.strength.IsEnabled = true;
  player.VibrationData(same);
  EXPECT_EQ(player.Emission(), e);
  // Changing the data stops the old emission but starts nothing: the slot stays empty, as Play has
  // not been called again.
  player.VibrationData(Asset("Other", 0.2f)->VibrationData());
  EXPECT_EQ(player.Emission(), nullptr);
  EXPECT_FALSE(e->IsPlaying());
}

TEST_F(VibrationSourcesTest, EffectPlaysOnceEachTimeItIsEnabled) {
  SceneObject& object = Inactive("Chest_1");
  VibrationEffect& effect = object.AddComponent<VibrationEffect>();
  effect.vibrationData = Asset("Thump", 0.5f, 5.0f)->VibrationData();
  object.SetActive(true);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 1);
  // Unlike VibrationPlayer, the effect does not stop its vibration when disabled. The first one
  // lasts 5 seconds and is still listed when enabling again adds the second, hence a count of 2.
  object.SetActive(false);
  object.SetActive(true);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 2);
  EXPECT_FALSE(mixer->GetPlayingEmission(1)->IsLooping());
}

TEST_F(VibrationSourcesTest, CharmVibrationsPlayNextFrameInRealTime) {
  SceneObject& object = Inactive("Charms_1");
  CharmVibrations& charms = object.AddComponent<CharmVibrations>();
  // Has to be set before activation, because that is when the asset's data is copied into
  // overcharmHit, the field checked below.
  charms.overcharmHitAsset = Asset("Hit", 0.7f, 5.0f);
  object.SetActive(true);
  ASSERT_NE(charms.overcharmHit.gamepadVibration.Get(), nullptr) << "the asset's data was taken at creation";
  engine::Time::SetTimeScale(0.0f);  // the menus stop the game clock
  charms.PlayOvercharmHit();
  EXPECT_EQ(mixer->PlayingEmissionCount(), 0) << "not in the same frame";
  Frames(1);
  ASSERT_EQ(mixer->PlayingEmissionCount(), 1);
  EXPECT_TRUE(mixer->GetPlayingEmission(0)->IsRealtime());
  // The vibration was started during the previous frame; the mix is read after one more. It moves
  // on although the time scale is 0 because the emission is realtime.
  Frames(1);
  EXPECT_NEAR(mixer->CurrentValues().Small, 0.7f, 1e-6f);
  // No asset was assigned for this one, so its data has no curves and the count stays at the one
  // hit that is still playing.
  charms.PlayFailedPlace();  // empty data plays nothing
  Frames(2);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 1);
}

TEST_F(VibrationSourcesTest, AudioVibrationPlayerIsNotImplemented) {
  // The player is used without a scene object. Each of the three calls logs one error, and both
  // play overloads return null, so callers have to handle a missing emission.
  AudioVibrationPlayer player;
  EXPECT_EQ(player.PlayAudioClip(nullptr, "x"), nullptr);
  EXPECT_EQ(player.PlayAudioClip(nullptr, nullptr, "x"), nullptr);
  player.StopEmissionsWithClip(nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 3);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Play Audio clip vibration not implemented"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Stop Emissions with clip not implemented"));
}

// ---- Rain ----

class RainVibrationRegionTest : public VibrationSourcesTest {
 protected:
  // Builds a region with two kinds of drop: index 0 is long at 0.45 seconds, index 1 short at
  // 0.05. Both ends of the wait range are 0.09, so the drawn wait is fixed, but the draw still
  // uses up a scripted number. Four frames make 0.08 seconds and five make 0.10, hence a drop on
  // every fifth frame.
  RainVibrationRegion& MakeRegion() {
    SceneObject& object = Inactive("Rain_1");
    RainVibrationRegion& region = object.AddComponent<RainVibrationRegion>();
    RainVibrationRegion::RainVibrationPlayer longDrop;
    longDrop.vibration = Asset("LongDrop", 0.5f, 0.45f);
    RainVibrationRegion::RainVibrationPlayer shortDrop;
    shortDrop.vibration = Asset("ShortDrop", 0.2f, 0.05f);
    region.rainVibrations = {longDrop, shortDrop};
    // A drop every fifth frame; each drop draws the wait, then the kind (unit 0 long, 0.9 short).
    region.frequency = {0.09f, 0.09f};
    object.SetActive(true);
    return region;
  }
};

TEST_F(RainVibrationRegionTest, RunsOnlyWhileTheHeroIsInside) {
  RainVibrationRegion& region = MakeRegion();
  // The region starts enabled and puts itself to sleep in its first frame, so cases run one frame
  // before calling Enter.
  Frames(1);
  EXPECT_FALSE(region.Enabled()) << "asleep until the hero enters";
  EXPECT_EQ(RainVibrationRegion::rainVibrationRegions.size(), 1u);
  EXPECT_EQ(region.GetNameString(), "Rain_1 : Inactive");
  // One drop uses two numbers, the wait first and the kind second. Leaving out the wait would make
  // the kind read the wrong number.
  engine::Random::Script({0.0f, 0.9f});  // the short drop
  region.Enter();
  EXPECT_EQ(region.GetNameString(), "Rain_1 : Active");
  // The first drop falls in the first frame after entering, without waiting for the interval.
  Frames(1);
  EXPECT_EQ(region.ActiveEmissions().size(), 1u);
  EXPECT_EQ(mixer->PlayingEmissionCount(), 1) << "a new drop is listed once";
  region.Exit();
  // Twenty frames are 0.4 seconds, well past the end of the 0.05 second drop. It stays listed
  // because clean-up is part of the update that sleeps while the hero is outside.
  Frames(20);
  EXPECT_EQ(region.ActiveEmissions().size(), 1u) << "no drops and no clean-up while outside";
  // Destroying the object must also take the region out of the static list, which would otherwise
  // keep an entry for a destroyed region.
  engine::DestroyNow(region.Object());
  EXPECT_TRUE(RainVibrationRegion::rainVibrationRegions.empty());
}

// Clean-up works from the front of the list and stops at the first drop that still plays. Counting
// frames from Enter, the long drop starts at frame 1 and short ones at 6, 11, 16, 21 and 26. The
// long drop ends after about 22.5 frames, so at frame 23 five drops are listed, and by frame 26
// just the newest is left.
TEST_F(RainVibrationRegionTest, PlayingDropAtTheFrontKeepsFinishedDropsBehindIt) {
  RainVibrationRegion& region = MakeRegion();
  Frames(1);
  region.Enter();
  engine::Random::Script({0.0f, 0.0f});  // a long drop first (0.45 s)
  Frames(1);
  engine::Random::Script({0.0f, 0.9f});  // then a short one (0.05 s), five frames later
  Frames(5);
  ASSERT_EQ(region.ActiveEmissions().size(), 2u);
  engine::Random::Script({0.0f, 0.9f});
  Frames(5);
  // The first short drop ended frames ago, but the long drop in front still plays.
  EXPECT_EQ(region.ActiveEmissions().size(), 3u);
  // The entry right behind the front is the first short drop: finished, yet still listed.
  EXPECT_FALSE(std::next(region.ActiveEmissions().begin())->get()->emission->IsPlaying());
  // Three pairs for the drops at frames 16, 21 and 26. The check at the end that no numbers remain
  // confirms that exactly these drops were made.
  engine::Random::Script({0.0f, 0.9f, 0.0f, 0.9f, 0.0f, 0.9f});
  Frames(12);
  EXPECT_EQ(region.ActiveEmissions().size(), 5u) << "the long drop still plays";
  Frames(3);
  // Once the long drop has ended, every finished drop behind it goes back to its pool at once;
  // only the drop of the last frame is left.
  EXPECT_EQ(region.ActiveEmissions().size(), 1u);
  EXPECT_EQ(engine::Random::ScriptRemaining(), 0);
}

TEST_F(RainVibrationRegionTest, PooledDropIsReplayedAtItsStrengthAndDestroyStopsEverything) {
  RainVibrationRegion& region = MakeRegion();
  // Turning this on adds a draw between the wait and the kind, so each drop now takes three
  // scripted numbers instead of two.
  region.useStrengthMultiplier = true;
  region.strengthMultiplier = {0.5f, 0.5f};
  // MakeRegion has already copied the drop settings into the region, so the change is made on the
  // region's own element, index 1, the short kind.
  region.rainVibrations[1].strength = 2.0f;
  Frames(1);
  region.Enter();
  engine::Random::Script({0.0f, 0.0f, 0.9f});  // wait, strength factor, kind
  Frames(1);
  ASSERT_EQ(region.ActiveEmissions().size(), 1u);
  const std::shared_ptr<VibrationEmission> drop = region.ActiveEmissions().front()->emission;
  ASSERT_NE(drop, nullptr);
  EXPECT_FLOAT_EQ(drop->Strength(), 1.0f) << "2 × 0.5";
  // The next short drop reuses the released one.
  engine::Random::Script({0.0f, 0.0f, 0.9f});
  // In this frame the finished drop is released before the new one is taken, which is why the list
  // holds one entry and the pool returns the same emission, now playing again.
  Frames(5);
  ASSERT_EQ(region.ActiveEmissions().size(), 1u);
  EXPECT_EQ(region.ActiveEmissions().front()->emission, drop);
  EXPECT_TRUE(drop->IsPlaying());
  // The drop has just been replayed and is still running, so its stopping comes from the
  // destruction and not from reaching its end.
  engine::DestroyNow(region.Object());
  EXPECT_FALSE(drop->IsPlaying());
}

}  // namespace
}  // namespace vibrationtest
