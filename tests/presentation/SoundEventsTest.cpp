/*
 * Checks the ways of playing a sound: single events, events with several clips, weighted clip
 * tables, and the two components that hand a pooled copy back once it is silent. Most tests spawn
 * from one inactive voice template and then inspect the copy the pool handed out, for its volume,
 * pitch, position and recorded one-shots. Scripted unit draws fix the choice of clip and pitch,
 * and the number of draws left over shows whether a random choice was made at all. The tests of
 * returning copies count frames against the length of a clip.
 */
#include "presentation/audio/AudioEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "foundation/ObjectPool.h"
#include "presentation/audio/AudioEventRandom.h"
#include "presentation/audio/PlayAudioAndRecycle.h"
#include "presentation/audio/RandomAudioClipTable.h"
#include "presentation/audio/RandomAudioClipTableExtensions.h"
#include "presentation/audio/SpawnableAudioSource.h"
#include "tests/presentation/AudioTestKit.h"

namespace {

using engine::SoundSource;

class SoundEventsTest : public audiotest::AudioTest {
 protected:
  // The template is built inactive and does not play on enable, so a sound on a copy comes from
  // the call under test.
  void SetUp() override {
    AudioTest::SetUp();
    engine::SceneObject& t = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Voice", false);
    voice = &t.AddComponent<SoundSource>();
    voice->playOnEnable = false;
    t.AddComponent<SpawnableAudioSource>();
  }

  // The one handed-out copy of the template, or null.
  SoundSource* Spawned() const {
    std::vector<engine::SceneObject*> list;
    ObjectPool::GetSpawned(&voice->Object(), list, false);
    // Two or more copies also give null, so a call that spawned twice fails the null checks in the
    // tests.
    return list.size() == 1 ? list[0]->Get<SoundSource>() : nullptr;
  }

  // The template only: the pool is asked for copies by this object, and the tests read the results
  // from the copy.
  SoundSource* voice = nullptr;
};

TEST_F(SoundEventsTest, AnEventPlaysOnceThroughAPooledCopyAtItsVolumeAndPitch) {
  AudioEvent e;
  e.Clip = engine::Ref<engine::SoundClip>(Clip("Chirp", 0.5));
  e.Volume = 0.6f;
  // Only the pitch needs a draw here, since the event has a single clip. Its bounds are left at
  // their defaults.
  engine::Random::Script({0.5f});
  e.SpawnAndPlayOneShot(voice, engine::Vec3(3, 4, 0));
  SoundSource* copy = Spawned();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Object().Transform().Position(), engine::Vec3(3, 4, 0));
  EXPECT_FLOAT_EQ(copy->volume, 0.6f);
  EXPECT_FLOAT_EQ(copy->pitch, 1.0f) << "halfway between 0.75 and 1.25";
  ASSERT_EQ(copy->OneShots().size(), 1u);
  EXPECT_EQ(copy->OneShots()[0].clip.Get(), e.Clip.Get());
}

TEST_F(SoundEventsTest, MissingPartsOrNoVolumePlayNothing) {
  // The last check wants no error at all, so earlier messages must not count.
  log.Clear();
  AudioEvent e;
  e.Clip = engine::Ref<engine::SoundClip>(Clip("Chirp", 0.5));
  struct Row {
    const char* name;
    bool clip;
    float volume;
    bool withTemplate;
  };
  for (const Row& row : {Row{"volume 0", true, 0.0f, true}, Row{"negative volume", true, -1.0f, true},
                         Row{"no clip", false, 1.0f, true}, Row{"no template", true, 1.0f, false}}) {
    SCOPED_TRACE(row.name);
    // Each row changes a copy, so the row without a clip does not take it from the rows after it.
    AudioEvent event = e;
    if (!row.clip) event.Clip = engine::Ref<engine::SoundClip>();
    event.Volume = row.volume;
    event.SpawnAndPlayOneShot(row.withTemplate ? voice : nullptr, engine::Vec3());
    // Counted by the voice even in the row without a template, to show that nothing was spawned
    // from it either.
    EXPECT_EQ(ObjectPool::CountSpawned(&voice->Object()), 0);
  }
  // The other ways of having nothing to play: an event with no clips, a null table and a table
  // with no options. They must return quietly, without spawning a copy or logging an error.
  AudioEventRandom empty;
  empty.SpawnAndPlayOneShot(voice, engine::Vec3());
  RandomAudioClipTableExtensions::SpawnAndPlayOneShot(nullptr, voice, engine::Vec3());
  RandomAudioClipTable noOptions;
  RandomAudioClipTableExtensions::SpawnAndPlayOneShot(&noOptions, voice, engine::Vec3());
  RandomAudioClipTableExtensions::PlayOneShot(nullptr, voice);
  EXPECT_EQ(ObjectPool::CountSpawned(&voice->Object()), 0);
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

TEST_F(SoundEventsTest, PitchRangesOfAllThreeKinds) {
  struct Row {
    float min, max;
    std::vector<float> units;
    float expected;
    int drawsLeft;
  };
  // The draw is a position between the bounds: 0 gives 0.75 and 1 gives 0.75 + 1 * 0.5 = 1.25. In
  // the two rows with drawsLeft 1 the bounds count as equal, and the scripted draw is left unread.
  const std::vector<Row> rows = {
      {1.0f, 1.0f, {0.3f}, 1.0f, 1},      // equal bounds draw nothing
      {0.75f, 1.25f, {0.0f}, 0.75f, 0},   // both ends of the range can come out
      {0.75f, 1.25f, {1.0f}, 1.25f, 0},
      {0.8f, 0.8000001f, {0.0f}, 0.8000001f, 1},  // approximately equal: the maximum
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.min) + ".." + std::to_string(row.max));
    AudioEvent single;
    single.PitchMin = row.min;
    single.PitchMax = row.max;
    AudioEventRandom random;
    random.PitchMin = row.min;
    random.PitchMax = row.max;
    RandomAudioClipTable table;
    table.pitchMin = row.min;
    table.pitchMax = row.max;
    for (int kind = 0; kind < 3; ++kind) {
      SCOPED_TRACE(kind);
      // Loaded anew for each kind, so the three start from the same draws, and cleared afterwards
      // so that an unread one is not carried over.
      engine::Random::Script(row.units);
      const float pitch = kind == 0 ? single.SelectPitch() : kind == 1 ? random.SelectPitch() : table.SelectPitch();
      EXPECT_FLOAT_EQ(pitch, row.expected);
      EXPECT_EQ(engine::Random::ScriptRemaining(), row.drawsLeft);
      engine::Random::ClearScript();
    }
  }
}

TEST_F(SoundEventsTest, ResetGivesTheAuthoringDefaults) {
  // The starting numbers all differ from the defaults, so each value checked below must have been
  // written by Reset().
  AudioEvent e{engine::Ref<engine::SoundClip>(), 0.1f, 0.2f, 0.3f};
  e.Reset();
  EXPECT_FLOAT_EQ(e.Volume, 1.0f);
  EXPECT_FLOAT_EQ(e.PitchMin, 0.75f);
  EXPECT_FLOAT_EQ(e.PitchMax, 1.25f);
}

TEST_F(SoundEventsTest, WeightedTableChoices) {
  engine::SoundClip* a = Clip("A");
  engine::SoundClip* b = Clip("B");
  engine::SoundClip* c = Clip("C");
  struct Row {
    const char* name;
    std::vector<float> weights;
    float unit;
    engine::SoundClip* expected;
    int drawsLeft;
  };
  // The unit draw times the sum of the weights gives r, and the first option whose weight exceeds
  // what is left of r wins. With {1, 3, 0} and 0.25, r is 1: not below 1, so 0 remains, which is
  // below 3, and b wins. With zero weights r is 0, which is not below 0 at any option, so the walk
  // runs off the end and takes the last one. A single option is returned without a draw.
  const std::vector<Row> rows = {
      {"one option, whatever its weight", {0.0f}, 0.5f, a, 1},
      {"all weights zero", {0.0f, 0.0f, 0.0f}, 0.0f, c, 0},
      {"all weights zero, top draw", {0.0f, 0.0f, 0.0f}, 1.0f, c, 0},
      {"inside the first weight", {1.0f, 3.0f, 0.0f}, 0.2f, a, 0},     // r = 0.8
      {"on the first boundary", {1.0f, 3.0f, 0.0f}, 0.25f, b, 0},      // r = 1: not below 1
      {"the last by falling through", {1.0f, 1.0f, 2.0f}, 1.0f, c, 0},  // r = 4
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    RandomAudioClipTable table;
    engine::SoundClip* clips[] = {a, b, c};
    // A row may have up to three weights, one for each entry of clips.
    for (std::size_t i = 0; i < row.weights.size(); ++i) {
      table.options.push_back({engine::Ref<engine::SoundClip>(clips[i]), row.weights[i]});
    }
    engine::Random::Script({row.unit});
    EXPECT_EQ(table.SelectClip(), row.expected);
    EXPECT_EQ(engine::Random::ScriptRemaining(), row.drawsLeft);
    engine::Random::ClearScript();
  }
  // With no options there is nothing to fall back on, so the result is null instead of a read of
  // the last entry.
  EXPECT_EQ(RandomAudioClipTable().SelectClip(), nullptr);
}

TEST_F(SoundEventsTest, TablePlaysKeepTheSourceVolumeOrSpawnAtFullVolume) {
  RandomAudioClipTable table;
  table.options.push_back({engine::Ref<engine::SoundClip>(Clip("Step", 0.2)), 1.0f});
  table.pitchMin = 0.5f;
  table.pitchMax = 1.5f;
  SoundSource& own = Source("Own");
  own.volume = 0.3f;
  // The table has a single option, which takes no draw, so this one goes to the pitch: 0.5 + 1 * 1
  // = 1.5.
  engine::Random::Script({1.0f});
  RandomAudioClipTableExtensions::PlayOneShot(&table, &own);
  EXPECT_FLOAT_EQ(own.pitch, 1.5f);
  // Playing on an existing source changes its pitch but must leave the volume its owner chose.
  EXPECT_FLOAT_EQ(own.volume, 0.3f);
  EXPECT_EQ(own.OneShots().size(), 1u);

  // Differs from 1 so that the check on the copy shows the volume being set, not inherited from
  // the template.
  voice->volume = 0.2f;
  engine::Random::Script({0.0f});
  RandomAudioClipTableExtensions::SpawnAndPlayOneShot(&table, voice, engine::Vec3(1, 2, 0));
  SoundSource* copy = Spawned();
  ASSERT_NE(copy, nullptr);
  EXPECT_FLOAT_EQ(copy->volume, 1.0f);
  EXPECT_FLOAT_EQ(copy->pitch, 0.5f);
  EXPECT_EQ(copy->OneShots().size(), 1u);
  EXPECT_EQ(copy->Object().Transform().Position(), engine::Vec3(1, 2, 0));
}

TEST_F(SoundEventsTest, RandomEventDrawsOneClipUniformly) {
  AudioEventRandom e;
  e.Clips = {engine::Ref<engine::SoundClip>(Clip("A")), engine::Ref<engine::SoundClip>(Clip("B")),
             engine::Ref<engine::SoundClip>(Clip("C"))};
  // The clip is drawn before the pitch; both draws are 0.5 here, so this test fixes the results
  // but not their order.
  engine::Random::Script({0.5f, 0.5f});  // index floor(0.5 * 3) = 1, then the pitch
  e.SpawnAndPlayOneShot(voice, engine::Vec3());
  SoundSource* copy = Spawned();
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->OneShots().size(), 1u);
  EXPECT_EQ(copy->OneShots()[0].clip.Get(), e.Clips[1].Get());
  EXPECT_FLOAT_EQ(copy->pitch, 1.0f);
}

TEST_F(SoundEventsTest, SpawnableSourceReturnsOnTheSixthFrameWhenSilent) {
  AudioEvent e;
  e.Clip = engine::Ref<engine::SoundClip>(Clip("Chirp", 0.5));
  // A pitch of 1 makes the 0.5 s clip last exactly 0.5 s, which the frame counts below depend on.
  e.PitchMin = e.PitchMax = 1.0f;
  // Spawned, then stopped at once: a sound that never got going.
  e.SpawnAndPlayOneShot(voice, engine::Vec3());
  SoundSource* copy = Spawned();
  ASSERT_NE(copy, nullptr);
  copy->Object().Get<SpawnableAudioSource>()->Stop();
  // The copy is silent from the start, yet it stays out for five frames. This grace period keeps a
  // copy from being taken back before its sound has begun.
  Frames(5);
  EXPECT_EQ(ObjectPool::CountSpawned(&voice->Object()), 1);
  Frames(1);
  EXPECT_EQ(ObjectPool::CountSpawned(&voice->Object()), 0);
  // The copy went back to the pool and was not destroyed, so it can be handed out again.
  EXPECT_EQ(ObjectPool::CountPooled(&voice->Object()), 1);

  // A playing sound keeps its copy until it ends: 0.5 s is 25 frames.
  e.SpawnAndPlayOneShot(voice, engine::Vec3());
  // At 0.02 s a frame this is 0.48 s, just short of the end; two more frames reach 0.52 s, past
  // it.
  Frames(24);
  EXPECT_EQ(ObjectPool::CountSpawned(&voice->Object()), 1);
  Frames(2);
  EXPECT_EQ(ObjectPool::CountSpawned(&voice->Object()), 0);
}

TEST_F(SoundEventsTest, PlayAudioAndRecycleReturnsWhenItsSourceStops) {
  engine::SceneObject& t = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Splash", false);
  SoundSource& source = t.AddComponent<SoundSource>();
  source.playOnEnable = false;
  source.loop = false;
  source.clip = engine::Ref<engine::SoundClip>(Clip("Splash", 0.1));
  // The reference names the template's own source, but the checks look at the copy's source, so
  // the copy has to end up playing its own.
  t.AddComponent<PlayAudioAndRecycle>().audioSource = engine::Ref<SoundSource>(&source);
  engine::SceneObject* copy = ObjectPool::Spawn(&t, engine::Vec3());
  ASSERT_NE(copy, nullptr);
  // The source does not play on enable, so the recycling component must have started it during the
  // spawn.
  EXPECT_TRUE(copy->Get<SoundSource>()->IsPlaying());
  // Five frames of 0.02 s just reach the end of the 0.1 s clip and the copy is still out; it goes
  // back within the next two.
  Frames(5);
  EXPECT_TRUE(ObjectPool::IsSpawned(copy));
  Frames(2);
  EXPECT_FALSE(ObjectPool::IsSpawned(copy));
}

}  // namespace
