/*
 * Applies cues and snapshots to an audio manager, steps simulated frames, then reads which sources
 * play, at what position and which sync flags are set. The fixture fills a manager, its loop
 * master and two banks of sources while their object is inactive, then activates it, and small
 * builders supply the cues. A frame advances the clock by 0.02 s here, so frame counts are chosen
 * to land just before or just after a delay or transition ends: 24 frames make 0.48 s and 26 make
 * 0.52 s, on either side of a 0.5 s delay.
 */
#include "presentation/audio/AudioManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Snapshot.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/AtmosCue.h"
#include "presentation/audio/AudioLoopMaster.h"
#include "presentation/audio/MusicCue.h"
#include "tests/presentation/AudioTestKit.h"

namespace {

using engine::SoundSource;

// Position i in music is channel i of a cue. Channels 1 to 5 are also the loop master's layers, so
// music[2] is the source that syncAction governs, while channel 0 is the master and has no flag.
class AudioManagerTest : public audiotest::AudioTest {
 protected:
  // A manager with six music sources (the first hosts the loop master) and four atmosphere
  // sources, each looping its own 10 s clip.
  void SetUp() override {
    // The base set-up must come first: it creates the game manager that is written to at the end
    // of this method.
    AudioTest::SetUp();
    // Created inactive so that both banks and the loop master are in place before activation, when
    // the manager already acts on its banks by stopping their sources.
    engine::SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "AudioManager", false);
    manager = &o.AddComponent<AudioManager>();
    for (int i = 0; i < 6; ++i) {
      SoundSource& s = Source("Music_" + std::to_string(i));
      music.push_back(&s);
      manager->musicSources.emplace_back(&s);
    }
    // The five layers must be assigned in channel order, because the tests deduce the expected
    // flag from the channel number.
    loopMaster = &music[0]->Object().AddComponent<AudioLoopMaster>();
    loopMaster->mainAlt = engine::Ref<SoundSource>(music[1]);
    loopMaster->action = engine::Ref<SoundSource>(music[2]);
    loopMaster->sub = engine::Ref<SoundSource>(music[3]);
    loopMaster->tension = engine::Ref<SoundSource>(music[4]);
    loopMaster->extra = engine::Ref<SoundSource>(music[5]);
    manager->audioLoopMaster = engine::Ref<AudioLoopMaster>(loopMaster);
    for (int i = 0; i < 4; ++i) {
      // Atmosphere sources need their clips from the start, since an atmosphere cue holds only
      // on/off switches for them. Music sources start without a clip and receive one from the cue.
      SoundSource& s = Source("Atmos_" + std::to_string(i), Clip("Wind_" + std::to_string(i), 10.0));
      atmos.push_back(&s);
      manager->atmosSources.emplace_back(&s);
    }
    o.SetActive(true);
    gm->audioManager = engine::Ref<AudioManager>(manager);
  }

  // Gives each of the first `channels` channels a 10 s clip of its own; 0 yields a cue without
  // channel infos. Each cue is allocated separately, so a returned reference stays valid when a
  // later call makes the vector grow.
  MusicCue& Cue(const std::string& name, int channels) {
    cues_.push_back(std::make_unique<MusicCue>());
    MusicCue& cue = *cues_.back();
    cue.name = name;
    for (int i = 0; i < channels; ++i) {
      MusicCue::MusicChannelInfo info;
      info.clip = engine::Ref<engine::SoundClip>(Clip(name + "_" + std::to_string(i), 10.0));
      cue.channelInfos.push_back(info);
    }
    return cue;
  }
  // Indices must lie in 0 to 3, because they are used unchecked on the four flags. For example,
  // {0, 1} produces 1, 1, 0, 0.
  AtmosCue& Atmos(std::initializer_list<int> enabled, engine::Snapshot* snapshot = nullptr) {
    atmosCues_.push_back(std::make_unique<AtmosCue>());
    AtmosCue& cue = *atmosCues_.back();
    cue.isChannelEnabled.assign(4, 0);
    for (int i : enabled) cue.isChannelEnabled[static_cast<std::size_t>(i)] = 1;
    cue.snapshot = engine::Ref<engine::Snapshot>(snapshot);
    return cue;
  }
  // Replaces the whole list, so one cue can be reused with different alternatives. The given order
  // is kept because it decides which true bool wins, and a null target is a legal entry that
  // resolves to no cue.
  static void Alternatives(MusicCue& cue, std::vector<std::pair<std::string, MusicCue*>> alternatives) {
    cue.alternatives.clear();
    for (auto& [key, to] : alternatives) cue.alternatives.push_back({key, engine::Ref<MusicCue>(to)});
  }
  // Returns the state of the entire bank, so one comparison also catches a change in a channel the
  // test did not expect to be touched.
  std::vector<bool> Playing(const std::vector<SoundSource*>& bank) const {
    std::vector<bool> out;
    for (const SoundSource* s : bank) out.push_back(s->IsPlaying());
    return out;
  }

  AudioManager* manager = nullptr;
  AudioLoopMaster* loopMaster = nullptr;
  std::vector<SoundSource*> music;
  std::vector<SoundSource*> atmos;

 private:
  std::vector<std::unique_ptr<MusicCue>> cues_;
  std::vector<std::unique_ptr<AtmosCue>> atmosCues_;
};

// Resolution repeats on the cue it reaches: with A leading to B by the first bool and B to C by
// the second, both true give C, while the first alone stops at B. When B leads back to A, the walk
// ends at A and logs one error.
TEST_F(AudioManagerTest, AlternativesResolveByTheFirstTrueBoolAndFollowChains) {
  MusicCue& a = Cue("Cue_A", 1);
  MusicCue& b = Cue("Cue_B", 1);
  MusicCue& c = Cue("Cue_C", 1);
  struct Row {
    const char* name;
    std::vector<std::pair<std::string, MusicCue*>> ofA;
    std::vector<std::pair<std::string, MusicCue*>> ofB;
    std::vector<std::string> trueBools;
    const MusicCue* expected;
    int errors;
  };
  const std::vector<Row> rows = {
      {"no alternatives", {}, {}, {"gotCharm_1"}, &a, 0},
      {"none true", {{"gotCharm_1", &b}, {"gotCharm_2", &c}}, {}, {}, &a, 0},
      {"first true wins", {{"gotCharm_1", &b}, {"gotCharm_2", &c}}, {}, {"gotCharm_1", "gotCharm_2"}, &b, 0},
      {"a later true one", {{"gotCharm_1", &b}, {"gotCharm_2", &c}}, {}, {"gotCharm_2"}, &c, 0},
      {"a chain", {{"gotCharm_1", &b}}, {{"gotCharm_2", &c}}, {"gotCharm_1", "gotCharm_2"}, &c, 0},
      {"a chain stopping early", {{"gotCharm_1", &b}}, {{"gotCharm_2", &c}}, {"gotCharm_1"}, &b, 0},
      {"a chain to no cue", {{"gotCharm_1", &b}}, {{"gotCharm_2", nullptr}}, {"gotCharm_1", "gotCharm_2"}, nullptr, 0},
      {"a loop", {{"gotCharm_1", &b}}, {{"gotCharm_2", &a}}, {"gotCharm_1", "gotCharm_2"}, &a, 1},
  };
  PlayerData& pd = PlayerData::instance();
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // The player data is shared by all rows, so a bool left true by an earlier row would select an
    // alternative in this one.
    for (const char* key : {"gotCharm_1", "gotCharm_2"}) pd.SetBool(key, false);
    for (const std::string& key : row.trueBools) pd.SetBool(key, true);
    Alternatives(a, row.ofA);
    Alternatives(b, row.ofB);
    // Cleared per row so that the error count belongs to this resolution alone.
    log.Clear();
    EXPECT_EQ(a.ResolveAlternatives(&pd), row.expected);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), row.errors);
  }
  EXPECT_EQ(a.ResolveAlternatives(nullptr), &a) << "without player data no alternative is taken";
}

// A null passed directly is an error and leaves no current cue. That differs from a real cue whose
// alternative resolves to null, which is a valid request for silence.
TEST_F(AudioManagerTest, EmptyCuesAreRefusedWithAnError) {
  manager->ApplyMusicCue(nullptr, 0, 0, false);
  manager->ApplyAtmosCue(nullptr, 0);
  Frames(2);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unable to apply null MusicCue"));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unable to apply null AtmosCue"));
  EXPECT_EQ(manager->CurrentMusicCue(), nullptr);
  EXPECT_FALSE(manager->currentAtmosCue);
}

TEST_F(AudioManagerTest, TheCurrentCueNeverRestartsAndAnotherRestartsEveryChannel) {
  MusicCue& a = Cue("Cue_A", 2);
  manager->ApplyMusicCue(&a, 0, 0, false);
  Frames(50);
  ASSERT_TRUE(music[0]->IsPlaying());
  const float before = music[0]->Time();
  // 50 frames bring the clip to about 1 s, far enough from 0 for a restart to be unmistakable.
  ASSERT_GT(before, 0.9f);

  manager->ApplyMusicCue(&a, 0, 0, false);
  // This cue has no channels of its own. If it were compared before its alternatives are resolved,
  // it would count as a different cue and silence the music instead of leaving A running.
  MusicCue& toA = Cue("Cue_ToA", 0);
  Alternatives(toA, {{"gotCharm_1", &a}});
  PlayerData::instance().SetBool("gotCharm_1", true);
  manager->ApplyMusicCue(&toA, 0, 0, false);
  Frames(1);
  EXPECT_NEAR(music[0]->Time(), before + 0.02f, 1e-4f) << "the same cue, also through an alternative, plays on";
  EXPECT_EQ(manager->CurrentMusicCue(), &a);

  // Another cue with the same main clip still starts that clip again.
  MusicCue& b = Cue("Cue_B", 1);
  // Sharing the clip shows that the decision to restart depends on the cue, not on whether the
  // clip changes.
  b.channelInfos[0].clip = a.channelInfos[0].clip;
  manager->ApplyMusicCue(&b, 0, 0, false);
  Frames(1);
  EXPECT_EQ(manager->CurrentMusicCue(), &b);
  // The position was about 1.02 s before the call and the clip lasts 10 s, so a value under 0.03 s
  // after one frame can only come from a new start.
  EXPECT_LT(music[0]->Time(), 0.03f) << "started again from the beginning";
  EXPECT_TRUE(music[0]->IsPlaying());
  // Channel 1 was playing for A, and B has no info for it, so it must both stop and lose its clip.
  EXPECT_FALSE(music[1]->IsPlaying());
  EXPECT_FALSE(music[1]->clip);
}

TEST_F(AudioManagerTest, TheCueWaitsItsDelayInRealTime) {
  MusicCue& a = Cue("Cue_A", 1);
  // With the scale at 0 the game clock stands still, so only a delay counted in real time can run
  // out.
  engine::Time::SetTimeScale(0.0f);
  manager->ApplyMusicCue(&a, 0.5f, 0, false);
  EXPECT_EQ(manager->CurrentMusicCue(), &a) << "the cue is current at once";
  // 24 frames are 0.48 s, just short of the 0.5 s delay; the two frames that follow reach 0.52 s.
  Frames(24);
  EXPECT_FALSE(music[0]->IsPlaying());
  Frames(2);
  EXPECT_TRUE(music[0]->IsPlaying()) << "a stopped game clock does not hold the music";
  // The time scale is global state, so the test puts it back to normal.
  engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioManagerTest, AShorterCueSilencesTheOtherChannelsAndClearsTheirSync) {
  MusicCue& full = Cue("Cue_Full", 6);
  manager->ApplyMusicCue(&full, 0, 0, false);
  Frames(1);
  EXPECT_EQ(Playing(music), std::vector<bool>(6, true));
  EXPECT_TRUE(loopMaster->syncMainAlt && loopMaster->syncAction && loopMaster->syncSub && loopMaster->syncTension &&
              loopMaster->syncExtra);

  // The 0.5 s transition is what separates the two silencing steps checked below: one when the cue
  // starts and another when the transition ends.
  MusicCue& shorter = Cue("Cue_Short", 2);
  manager->ApplyMusicCue(&shorter, 0, 0.5f, false);
  Frames(1);
  // Channels without an info stop as soon as the new cue starts, without waiting for the
  // transition.
  EXPECT_EQ(Playing(music), (std::vector<bool>{true, true, false, false, false, false}));
  for (int i = 2; i < 6; ++i) EXPECT_FALSE(music[static_cast<std::size_t>(i)]->clip) << "channel " << i;
  EXPECT_TRUE(loopMaster->syncMainAlt);
  EXPECT_FALSE(loopMaster->syncAction || loopMaster->syncSub || loopMaster->syncTension || loopMaster->syncExtra);

  // A channel started by someone else during the transition is silenced at its end.
  music[4]->clip = full.channelInfos[4].clip;
  music[4]->Play();
  // One frame has already passed, so this reaches 0.42 s, still inside the transition. The next
  // ten frames reach 0.62 s, after the closing step has run.
  Frames(20);
  EXPECT_TRUE(music[4]->IsPlaying());
  Frames(10);
  EXPECT_FALSE(music[4]->IsPlaying());
  EXPECT_FALSE(music[4]->clip);
}

// Four channels cover the cases in one cue: explicit off beats a present clip, explicit on beats a
// missing one, and the untouched setting follows the clip. Channel 4 lies beyond the cue's infos
// and therefore ends up unsynced.
TEST_F(AudioManagerTest, SyncFlagsFollowTheChannelSetting) {
  MusicCue& cue = Cue("Cue_Sync", 4);
  cue.channelInfos[1].sync = MusicChannelSync::ExplicitOff;
  cue.channelInfos[2].clip = engine::Ref<engine::SoundClip>();
  cue.channelInfos[2].sync = MusicChannelSync::ExplicitOn;
  manager->ApplyMusicCue(&cue, 0, 0, false);
  Frames(1);
  EXPECT_FALSE(loopMaster->syncMainAlt) << "explicitly off despite its clip";
  EXPECT_TRUE(loopMaster->syncAction) << "explicitly on without a clip";
  EXPECT_FALSE(music[2]->IsPlaying());
  EXPECT_TRUE(loopMaster->syncSub) << "implicit with a clip";
  EXPECT_FALSE(loopMaster->syncTension) << "no info for the channel";
}

// The cue has a playable channel of its own, so silence here proves that the null alternative was
// taken rather than the cue itself. The music stops and the current cue becomes null, without an
// error.
TEST_F(AudioManagerTest, ResolvingToNoCueSilencesTheMusic) {
  MusicCue& a = Cue("Cue_A", 2);
  manager->ApplyMusicCue(&a, 0, 0, false);
  Frames(1);
  MusicCue& silent = Cue("Cue_Silent", 1);
  Alternatives(silent, {{"gotCharm_3", nullptr}});
  PlayerData::instance().SetBool("gotCharm_3", true);
  log.Clear();
  manager->ApplyMusicCue(&silent, 0, 0, false);
  Frames(1);
  EXPECT_EQ(manager->CurrentMusicCue(), nullptr);
  EXPECT_EQ(Playing(music), std::vector<bool>(6, false));
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

// Enabled channels start inside the call, but the others are stopped only once the transition time
// is over. A second cue must cancel that pending stop, or the first cue's stop would hit channels
// the second one has just started.
TEST_F(AudioManagerTest, ANewAtmosCueReplacesThePendingOne) {
  AtmosCue& first = Atmos({0, 1}, quiet);
  manager->ApplyAtmosCue(&first, 1.0f);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), quiet);
  EXPECT_EQ(Playing(atmos), (std::vector<bool>{true, true, false, false}));
  // Neither cue enables channel 3, so starting it by hand makes it a probe: it plays until a stop
  // step runs.
  atmos[3]->Play();
  Frames(10);

  AtmosCue& second = Atmos({1, 2}, loud);
  manager->ApplyAtmosCue(&second, 1.0f);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), loud);
  // Channel 2 joins at once, while channels 0 and 3 play on until the second cue's own transition
  // is over.
  EXPECT_EQ(Playing(atmos), (std::vector<bool>{true, true, true, true}));
  // Past the first cue's transition: its stop step (which would stop channels 2 and 3) never runs.
  Frames(45);
  // 55 frames, or 1.1 s, have passed since the first cue but only 0.9 s since the second. Silence
  // in channels 2 or 3 would mean the first stop step was still alive.
  EXPECT_EQ(Playing(atmos), (std::vector<bool>{true, true, true, true}));
  Frames(6);
  // At 51 frames, or 1.02 s, after the second cue its stop step has run and ended channels 0 and
  // 3.
  EXPECT_EQ(Playing(atmos), (std::vector<bool>{false, true, true, false}));
  // The count is 10 + 45 + 6 frames since the first cue, or 1.22 s of unbroken playback.
  EXPECT_NEAR(atmos[1]->Time(), 61 * 0.02f, 1e-3f) << "a channel both cues enable never restarts";
  EXPECT_EQ(manager->currentAtmosCue.Get(), &second);
}

TEST_F(AudioManagerTest, SnapshotsBlendAfterTheirDelayAndAnEmptyOneCancels) {
  manager->ApplyMusicSnapshot(quiet, 0.0f, 0.0f);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), quiet) << "a delay of 0 blends inside the call";
  // The fallback of 1.0 differs from the expected value, so a missing parameter fails the check.
  EXPECT_FLOAT_EQ(mixer->GetFloat("Music").value_or(1.0f), -40.0f);

  manager->ApplyMusicSnapshot(loud, 0.5f, 0.0f);
  // At 0.2 s the snapshot must still be the old one; the 16 frames after it bring the total to
  // 0.52 s, past the delay.
  Frames(10);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), quiet);
  Frames(16);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), loud);

  manager->ApplyMusicSnapshot(quiet, 0.5f, 0.0f);
  // The empty snapshot changes nothing in the mixer itself. Its effect is to drop the request made
  // just before, which would otherwise have switched to quiet within the 50 frames below.
  manager->ApplyMusicSnapshot(nullptr, 0.0f, 0.0f);
  Frames(50);
  EXPECT_EQ(mixer->CurrentSnapshot().Get(), loud) << "the empty snapshot cancelled the delayed one";
}

TEST_F(AudioManagerTest, CreationStopsBanksWithoutACue) {
  engine::SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "AudioManager_2", false);
  auto& second = o.AddComponent<AudioManager>();
  SoundSource& playing = Source("Music_Playing", Clip("Song", 5.0));
  playing.Play();
  SoundSource& wind = Source("Atmos_Playing", Clip("Gust", 5.0));
  wind.Play();
  // Empty references stand before the source in one bank and after it in the other, so the pass
  // over a bank has to skip them and still reach the real source.
  second.musicSources = {engine::Ref<SoundSource>(), engine::Ref<SoundSource>(&playing)};
  second.atmosSources = {engine::Ref<SoundSource>(&wind), engine::Ref<SoundSource>()};
  o.SetActive(true);
  EXPECT_FALSE(playing.IsPlaying());
  EXPECT_FALSE(wind.IsPlaying());
}

// Drives the loop master directly, without a cue. Both sources loop the same 4 s clip, so a layer
// that is not synced keeps a constant distance from the master, and any change in that distance
// reveals a sync.
TEST_F(AudioManagerTest, LayersSnapToTheMasterOncePerPass) {
  engine::SoundClip* song = Clip("Loop", 4.0);
  SoundSource& master = *music[0];
  SoundSource& layer = *music[2];
  master.clip = engine::Ref<engine::SoundClip>(song);
  layer.clip = engine::Ref<engine::SoundClip>(song);
  loopMaster->SetSyncAction(true);
  master.Play();
  layer.Play();
  Frames(1);
  ASSERT_TRUE(loopMaster->reset);

  // Moving the layer away after the first frame leaves a gap that a second sync in the same pass
  // would close.
  layer.SetTime(3.0f);
  // 41 frames in total put the master at 0.82 s, while the layer runs on from 3.0 s to 3.8 s.
  Frames(40);
  EXPECT_NEAR(master.Time(), 0.82f, 1e-3f);
  EXPECT_NEAR(layer.Time(), 3.8f, 1e-3f) << "no second sync early in the same pass";

  Frames(200);  // the master wraps at 4 s and is back at 0.82 s of its second pass
  EXPECT_NEAR(master.Time(), 0.82f, 1e-3f);
  // Without a sync the layer would be back at 3.8 s after these 4 s, so agreement with the master
  // shows that it was moved during the wrap.
  EXPECT_NEAR(layer.Time(), master.Time(), 2e-3f) << "synced near the start of the new pass";

  layer.SetTime(2.0f);
  Frames(5);
  EXPECT_NEAR(layer.Time(), 2.1f, 1e-3f) << "one sync at the start of a pass";

  // A layer without its flag is left alone.
  loopMaster->SetSyncAction(false);
  // These 6 s carry the master from 0.92 s across a wrap to 2.92 s, while the free-running layer
  // goes from 2.1 s to 0.1 s. A sync at the wrap would have left them together.
  Frames(300);
  EXPECT_GT(std::abs(layer.Time() - master.Time()), 0.5f);
}

}  // namespace
