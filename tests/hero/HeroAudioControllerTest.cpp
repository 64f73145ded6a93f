/*
 * Checks which audio source the hero's audio component starts for a requested sound, when the
 * vibration child joins in, and how stopping, pausing and the game clock act on both. The fixture
 * builds the hero inactive, hangs the sources and the vibration child beneath it, and activates it
 * last, so start-up meets a finished tree. Tests then call PlaySound and its stop and pause
 * counterparts, and read the outcome from the source and from the emission kept per sound. The
 * sources share one clip, which the fixture owns; its other pointers refer to objects in the
 * scene.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "hero/HeroAudioController.h"
#include "hero/HeroController.h"
#include "input/Vibration/HeroVibrationController.h"
#include "tests/hero/HeroFixture.h"
#include "tests/input/VibrationTestKit.h"

namespace herotest {
namespace {

using GlobalEnums::HeroSounds;

// A hero object with its thirteen sources (each with a clip), a hero controller for the paused
// flag, and a vibration child whose every hero sound has a vibration asset.
class HeroAudioTest : public vibrationtest::VibrationTest {
 protected:
  void SetUp() override {
    VibrationTest::SetUp();
    clip = engine::SoundClip::OfLength("Clip_A", 2.0);
    Constant("BuzzCurves", 0.5f, 0.5f, 5.0f);
    // The JSON finds its curves by name, so this string must match the one passed to Constant.
    WriteAsset("Buzz", R"({"vibrationData": {"gamepadVibration": {"asset": "BuzzCurves"}}})");
    VibrationDataAsset* buzz = engine::Assets::Load<VibrationDataAsset>("Buzz");
    // A fatal failure here ends SetUp, and the test framework then skips the test body, so no test
    // runs with a null asset.
    ASSERT_NE(buzz, nullptr);

    hero = &engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Hero_1", false);
    heroCtrl = &hero->AddComponent<HeroController>();
    audio = &hero->AddComponent<HeroAudioController>();
    engine::SceneObject& vibrationObject = engine::SceneObject::Create("Vibration");
    vibrationObject.Transform().SetParent(&hero->Transform());
    vibration = &vibrationObject.AddComponent<HeroVibrationController>();
    // One shared asset fills a slot for every sound, so a null emission in a test comes from the
    // controller's choice and not from an empty slot.
    vibration->heroSoundVibrations.assign(GlobalEnums::HeroSoundsCount, engine::Ref<VibrationDataAsset>(buzz));
    for (engine::Ref<engine::SoundSource>* slot :
         {&audio->softLanding, &audio->hardLanding, &audio->jump, &audio->takeHit, &audio->backDash, &audio->dash,
          &audio->footStepsRun, &audio->footStepsWalk, &audio->wallslide, &audio->nailArtCharge, &audio->nailArtReady,
          &audio->falling, &audio->walljump}) {
      engine::SceneObject& child = engine::SceneObject::Create("Source");
      child.Transform().SetParent(&hero->Transform());
      engine::SoundSource& source = child.AddComponent<engine::SoundSource>();
      source.clip = clip.get();
      // Left on, this would start the sources when the hero is activated below, and a later
      // IsPlaying check would prove nothing.
      source.playOnEnable = false;
      *slot = engine::Ref<engine::SoundSource>(&source);
    }
    hero->SetActive(true);
    Frames(1, 0.1);
  }

  std::unique_ptr<engine::SoundClip> clip;
  engine::SceneObject* hero = nullptr;
  HeroController* heroCtrl = nullptr;
  HeroAudioController* audio = nullptr;
  HeroVibrationController* vibration = nullptr;
};

TEST_F(HeroAudioTest, EachSoundPlaysItsSourceAndItsVibrationKind) {
  struct Case {
    HeroSounds sound;
    // A pointer to member lets the table name a field without a hero; audio->*c.source resolves it
    // against the current one.
    engine::Ref<engine::SoundSource> HeroAudioController::*source;
    bool vibrates;
    bool loops;
  };
  const Case cases[] = {
      {HeroSounds::FOOTSTEPS_RUN, &HeroAudioController::footStepsRun, false, false},
      {HeroSounds::FOOTSTEPS_WALK, &HeroAudioController::footStepsWalk, false, false},
      {HeroSounds::JUMP, &HeroAudioController::jump, false, false},
      {HeroSounds::WALLJUMP, &HeroAudioController::walljump, true, false},
      {HeroSounds::SOFT_LANDING, &HeroAudioController::softLanding, true, false},
      {HeroSounds::HARD_LANDING, &HeroAudioController::hardLanding, true, false},
      {HeroSounds::BACKDASH, &HeroAudioController::backDash, true, false},
      {HeroSounds::DASH, &HeroAudioController::dash, true, false},
      {HeroSounds::TAKE_HIT, &HeroAudioController::takeHit, false, false},
      {HeroSounds::NAIL_ART_CHARGE, &HeroAudioController::nailArtCharge, true, true},
      {HeroSounds::NAIL_ART_READY, &HeroAudioController::nailArtReady, true, false},
      {HeroSounds::FALLING, &HeroAudioController::falling, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.sound));
    audio->StopAllSounds();
    audio->PlaySound(c.sound, true);
    EXPECT_TRUE((audio->*c.source)->IsPlaying());
    const std::shared_ptr<VibrationEmission> emission = vibration->Emission(c.sound);
    // The request is passed and the asset is there, yet these kinds still yield no emission.
    if (!c.vibrates) {
      EXPECT_EQ(emission, nullptr);
      continue;
    }
    ASSERT_NE(emission, nullptr);
    EXPECT_EQ(emission->IsLooping(), c.loops);
    EXPECT_FLOAT_EQ(emission->Strength(), 1.0f);
    // Without the request the sound plays alone.
    audio->StopAllSounds();
    audio->PlaySound(c.sound, false);
    EXPECT_EQ(vibration->Emission(c.sound), nullptr);
  }
}

TEST_F(HeroAudioTest, StoppingEndsTheVibrationButOneShotSoundsPlayOut) {
  audio->PlaySound(HeroSounds::DASH, true);
  audio->PlaySound(HeroSounds::JUMP, false);
  audio->PlaySound(HeroSounds::NAIL_ART_CHARGE, true);
  // Dash and charge differ in looping: the stop silences the looping charge source, while the dash
  // source plays out and only its vibration ends.
  audio->StopSound(HeroSounds::DASH);
  audio->StopSound(HeroSounds::JUMP);
  audio->StopSound(HeroSounds::NAIL_ART_CHARGE);
  EXPECT_TRUE(audio->dash->IsPlaying());
  EXPECT_TRUE(audio->jump->IsPlaying());
  EXPECT_FALSE(audio->nailArtCharge->IsPlaying());
  for (HeroSounds sound : {HeroSounds::DASH, HeroSounds::NAIL_ART_CHARGE}) {
    ASSERT_NE(vibration->Emission(sound), nullptr);
    EXPECT_FALSE(vibration->Emission(sound)->IsPlaying());
  }
}

TEST_F(HeroAudioTest, AFootstepIsDroppedWhileTheSoftLandingPlays) {
  audio->PlaySound(HeroSounds::SOFT_LANDING, false);
  audio->PlaySound(HeroSounds::FOOTSTEPS_RUN, false);
  audio->PlaySound(HeroSounds::FOOTSTEPS_WALK, false);
  EXPECT_FALSE(audio->footStepsRun->IsPlaying());
  EXPECT_FALSE(audio->footStepsWalk->IsPlaying());
  // Stopped at the source and not through StopSound, which shows that the block follows the
  // source's playing state.
  audio->softLanding->Stop();
  audio->PlaySound(HeroSounds::FOOTSTEPS_RUN, false);
  EXPECT_TRUE(audio->footStepsRun->IsPlaying());
}

TEST_F(HeroAudioTest, APausedHeroPlaysNothingAndVibratesNothing) {
  // Both lookups must lead to this controller; otherwise the paused flag below would be set on a
  // record nobody reads.
  ASSERT_EQ(audio->heroCtrl.Get(), heroCtrl);
  ASSERT_EQ(HeroController::UnsafeInstance(), heroCtrl);
  heroCtrl->cState->isPaused = true;
  audio->PlaySound(HeroSounds::HARD_LANDING, true);
  EXPECT_FALSE(audio->hardLanding->IsPlaying());
  EXPECT_EQ(vibration->Emission(HeroSounds::HARD_LANDING), nullptr);
}

TEST_F(HeroAudioTest, PausingAllSoundsLeavesTheWallJumpRunning) {
  audio->PlaySound(HeroSounds::WALLJUMP, false);
  audio->PlaySound(HeroSounds::JUMP, false);
  audio->PauseAllSounds();
  EXPECT_TRUE(audio->walljump->IsPlaying());
  EXPECT_TRUE(audio->jump->IsPaused());
  audio->UnPauseAllSounds();
  EXPECT_TRUE(audio->jump->IsPlaying());
  audio->StopAllSounds();
  EXPECT_TRUE(audio->walljump->IsPlaying()) << "not among the sources that stop together";
  EXPECT_FALSE(audio->jump->IsPlaying());
}

TEST_F(HeroAudioTest, TheSoftLandingVariesTheJumpPitch) {
  // The scripted draws are the two ends of the range: 0 gives 0.9 and goes to the jump's pitch, 1
  // gives 1.1 and goes to the wall jump's.
  engine::Random::Script({0.0f, 1.0f});
  audio->PlaySound(HeroSounds::SOFT_LANDING, false);
  EXPECT_FLOAT_EQ(audio->jump->pitch, 0.9f);
  EXPECT_FLOAT_EQ(audio->softLanding->pitch, 1.0f);
  audio->PlaySound(HeroSounds::WALLJUMP, false);
  EXPECT_FLOAT_EQ(audio->walljump->pitch, 1.1f);
}

TEST_F(HeroAudioTest, TheFallingSoundFadesInOverTheGameClock) {
  audio->PlaySound(HeroSounds::FALLING, false);
  // The first step ran inside the call, counting this frame's time.
  EXPECT_NEAR(audio->falling->volume, 0.1f / 0.7f, 1e-5f);
  // Three more steps of 0.1 s make 0.4 s of the 0.7 s fade, a volume of about 0.571.
  Frames(3, 0.1);
  EXPECT_NEAR(audio->falling->volume, 0.4f / 0.7f, 1e-5f);
  // Now 0.9 s have passed, beyond the 0.7 s length, and the volume holds at 1.
  Frames(5, 0.1);
  EXPECT_FLOAT_EQ(audio->falling->volume, 1.0f);
  // Stopping the sound ends the fade with it.
  audio->PlaySound(HeroSounds::FALLING, false);
  audio->StopSound(HeroSounds::FALLING);
  // A fade still running would add 0.2 / 0.7 over the two frames below.
  const float stopped = audio->falling->volume;
  Frames(2, 0.1);
  EXPECT_FLOAT_EQ(audio->falling->volume, stopped);
  EXPECT_FALSE(audio->falling->IsPlaying());
}

}  // namespace
}  // namespace herotest
