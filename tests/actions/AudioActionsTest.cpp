/*
 * Runs the audio and music actions inside real machines, frame by frame, and checks the voices
 * they spawn, the source they change, the errors they log and the state the machine ends in. The
 * fixture supplies the pool, a voice template and two clips; Armed puts an action in a fresh
 * machine, and Player adds the spawn parameters on top. A test fills in the remaining parameters
 * and scripts its random draws before it runs the first frame, because that is when the machine
 * enters the action. The music tests add a game manager with an audio manager and a cue to the
 * same setup.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "actions/presentation/AudioPlayerOneShot.h"
#include "actions/presentation/AudioSourceActions.h"
#include "actions/presentation/MusicCueActions.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "foundation/CoreLoop.h"
#include "foundation/ObjectPool.h"
#include "flow/GameManager.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/MusicCue.h"
#include "tests/actions/ActionsTestKit.h"

namespace actionstest {
namespace {

using engine::SceneObject;
using engine::SoundSource;

// Parameters bind as the action joins its machine: set them up before.
template <class A, class F>
A& Join(engine::State& s, F&& setUp) {
  // The action is owned here while setUp fills it in, and ownership passes to the state on the
  // last line. The returned reference stays good because the object itself does not move. Reset
  // runs before setUp; the other way round it would wipe the bindings.
  auto a = std::make_unique<A>();
  a->Reset();
  setUp(*a);
  return static_cast<A&>(s.AddAction(std::move(a)));
}

// A pooled voice template, a spawn point and clips; each action sits in "Act", which goes to
// "Done" on "FINISHED" or "DONE".
class AudioActionsTest : public ActionsTest {
 protected:
  void SetUp() override {
    ActionsTest::SetUp();
    SceneObject::Create("_Pool").AddComponent<ObjectPool>();
    SceneObject& t = SceneObject::CreateIn(engine::World::ActiveScene(), "Voice", false);
    voiceTemplate = &t;
    // A spawned copy must not start a clip by itself, or the tests could not tell its sound from
    // what the action plays.
    t.AddComponent<SoundSource>().playOnEnable = false;
    point = &SceneObject::Create("Spawn_1");
    point->Transform().SetPosition(engine::Vec3(3, 4, 0));
    roar = engine::SoundClip::OfLength("Roar", 1.0);
    // At the 0.02 s frame used in these tests this clip lasts 5 frames, short enough to see it end
    // within a test.
    hiss = engine::SoundClip::OfLength("Hiss", 0.1);
  }
  // Scripted draws are dropped so that unused ones do not reach the next test. The clips go after
  // the base teardown, since sources and actions refer to them without owning them.
  void TearDown() override {
    engine::Random::ClearScript();
    ActionsTest::TearDown();
    roar.reset();
    hiss.reset();
  }

  template <class A>
  A& Armed(SceneObject& owner) {
    engine::Machine& m = MachineOn(owner);
    engine::State& s = m.AddState("Act");
    s.AddTransition("FINISHED", "Done");
    s.AddTransition("DONE", "Done");
    m.AddState("Done");
    // Overwritten by each call: StateName and machine->SendEvent reach the machine armed last, so
    // a test with two armed actions must check the first before it arms the second.
    machine = &m;
    A& a = s.Add<A>();
    // Puts the parameters at their defaults, so callers set theirs on the returned reference and
    // not earlier.
    a.Reset();
    return a;
  }
  // Fills in what the spawning actions share and leaves clip, volume and pitch to the test. The
  // zero delay lets an action play in the frame it is entered; tests about the delay replace it.
  template <class A>
  A& Player() {
    A& a = Armed<A>(Flier("Enemy_1", false));
    a.audioPlayer = engine::ObjectParam(engine::Ref<SceneObject>(voiceTemplate));
    a.spawnPoint = engine::ObjectParam(engine::Ref<SceneObject>(point));
    a.delay = engine::FloatParam(0.0f);
    return a;
  }
  // Collects the pool's spawned copies of the template. The list is built anew on each call, so
  // call it again after running frames.
  std::vector<SceneObject*> Spawned() const {
    std::vector<SceneObject*> list;
    ObjectPool::GetSpawned(voiceTemplate, list, false);
    return list;
  }
  std::string StateName() const { return std::string(machine->ActiveStateName()); }

  SceneObject* voiceTemplate = nullptr;
  SceneObject* point = nullptr;
  // Null until Armed has run, so StateName must not be called before that.
  engine::Machine* machine = nullptr;
  // The fixture owns the clips; sources and actions only hold references to them.
  std::unique_ptr<engine::SoundClip> roar;
  std::unique_ptr<engine::SoundClip> hiss;
};

TEST_F(AudioActionsTest, OneShotDrawsAClipAndSetsPitchAndVolume) {
  auto& play = Player<AudioPlayerOneShot>();
  // Three entries, the last one empty. The first scripted draw gives 0.5 * 3 = 1.5, which is entry
  // 1, hiss.
  play.audioClips = {engine::Ref<engine::SoundClip>(roar.get()), engine::Ref<engine::SoundClip>(hiss.get()),
                     engine::Ref<engine::SoundClip>()};
  play.volume = engine::FloatParam(0.5f);
  play.pitchMax = engine::FloatParam(1.5f);
  engine::Random::Script({0.5f, 0.5f});  // the draw lands in the second third; pitch in the middle
  Frames(1);
  const std::vector<SceneObject*> spawned = Spawned();
  ASSERT_EQ(spawned.size(), 1u);
  EXPECT_EQ(spawned[0]->Transform().Position(), engine::Vec3(3, 4, 0));
  const SoundSource* copy = spawned[0]->Get<SoundSource>();
  ASSERT_EQ(copy->OneShots().size(), 1u);
  EXPECT_EQ(copy->OneShots()[0].clip.Get(), hiss.get());
  // Halfway between 1 and pitchMax 1.5. The lower bound of 1 is the action's default, as the test
  // does not set it.
  EXPECT_FLOAT_EQ(copy->pitch, 1.25f);
  EXPECT_FLOAT_EQ(copy->volume, 0.5f);
  EXPECT_EQ(StateName(), "Done");
}

// Every weight 0 and a draw past a shorter clip list both still spawn the player and set its
// volume, and play nothing; the draw past the clips is one error.
TEST_F(AudioActionsTest, OneShotWithoutAPlayableDrawStillSpawnsAndSetsTheVolume) {
  struct Row {
    const char* name;
    std::vector<float> weights;
    int clips;
    std::vector<std::string> errors;
  };
  for (const Row& row :
       {Row{"all weights 0", {0, 0, 0}, 3, {}},
        Row{"more weights than clips",
            {1, 1, 1},
            2,
            {"AudioPlayerOneShot: drew entry 2 of 3 weights, but there are only 2 clips"}}}) {
    SCOPED_TRACE(row.name);
    log.Clear();
    auto& play = Player<AudioPlayerOneShot>();
    // All entries are the same clip: here it matters how many there are, not which one is drawn.
    play.audioClips.assign(static_cast<std::size_t>(row.clips), engine::Ref<engine::SoundClip>(roar.get()));
    play.weights.items.clear();
    for (float w : row.weights) play.weights.items.push_back(engine::FloatParam(w));
    play.volume = engine::FloatParam(0.25f);
    // With weights 1, 1, 1 the draw is 0.9 * 3 = 2.7, which is entry 2. With two clips the last
    // entry is 1, so nothing can play.
    engine::Random::Script({0.9f});  // the last of three equal weights
    Frames(1);
    std::vector<SceneObject*> spawned = Spawned();
    ASSERT_EQ(spawned.size(), 1u);
    const SoundSource* copy = spawned[0]->Get<SoundSource>();
    EXPECT_TRUE(copy->OneShots().empty());
    EXPECT_FLOAT_EQ(copy->volume, 0.25f);
    EXPECT_EQ(log.Texts(engine::LogLevel::Error), row.errors);
    // Without this the next row would count this row's copy too and find two. The script is
    // cleared as well, in case the row left its draw unused.
    ObjectPool::RecycleAll(voiceTemplate);
    engine::Random::ClearScript();
  }
}

TEST_F(AudioActionsTest, PlayRandomPastItsClipsLogsOneErrorAndPlaysNothing) {
  SceneObject& speaker = Flier("Speaker_1", false);
  SoundSource& source = speaker.AddComponent<SoundSource>();
  source.playOnEnable = false;
  auto& play = Armed<AudioPlayRandom>(speaker);
  play.gameObject = engine::ObjectParam(engine::Ref<SceneObject>(&speaker));
  play.audioClips = {engine::Ref<engine::SoundClip>(roar.get()), engine::Ref<engine::SoundClip>(hiss.get())};
  // All the weight is on entry 2, so it is drawn whatever the random number is and no script is
  // needed.
  play.weights.items = {engine::FloatParam(0.0f), engine::FloatParam(0.0f), engine::FloatParam(1.0f)};
  Frames(1);
  EXPECT_EQ(StateName(), "Done");
  EXPECT_TRUE(source.OneShots().empty());
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>({"AudioPlayRandom: drew entry 2 of 3 weights, but there are only 2 clips"}));
}

TEST_F(AudioActionsTest, SingleWaitsForItsDelayOnTheScaledClock) {
  auto& play = Player<AudioPlayerOneShotSingle>();
  play.audioClip = engine::AssetParam<engine::Object>(engine::Ref<engine::Object>(roar.get()));
  play.delay = engine::FloatParam(0.5f);
  // The frame at which the accumulated frame times first reach the delay.
  int expected = 0;
  // Adds up in float just as a running timer would. Dividing 0.5 by 0.02 gives 25, but rounding in
  // the sum can move the crossing by a frame.
  for (float t = 0.0f; t < 0.5f; t += 0.02f) ++expected;
  int frames = 0;
  // The limit of 100 ends the loop if nothing is ever spawned; the comparison below then fails
  // instead of the test hanging.
  while (Spawned().empty() && frames < 100) {
    Frames(1);
    ++frames;
  }
  EXPECT_EQ(frames, expected) << "the entry frame adds its own frame time";
  ASSERT_EQ(Spawned().size(), 1u);
  EXPECT_EQ(Spawned()[0]->Get<SoundSource>()->OneShots().size(), 1u);
  EXPECT_EQ(StateName(), "Done");
}

TEST_F(AudioActionsTest, SingleWithoutATemplateLogsAndANegativeDelayNeverPlays) {
  auto& play = Player<AudioPlayerOneShotSingle>();
  // Replaces the template that Player has set with an empty reference.
  play.audioPlayer = engine::ObjectParam(engine::Ref<SceneObject>());
  Frames(1);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error), std::vector<std::string>({"AudioPlayer object not set!"}));
  EXPECT_TRUE(Spawned().empty());

  auto& never = Player<AudioPlayerOneShotSingleV2>();
  never.audioClip = engine::AssetParam<engine::Object>(engine::Ref<engine::Object>(roar.get()));
  never.delay = engine::FloatParam(-1.0f);
  // 30 frames are 0.6 s. The machine is still in "Act" afterwards, so a negative delay neither
  // plays nor finishes.
  Frames(30);
  EXPECT_TRUE(Spawned().empty());
  EXPECT_EQ(StateName(), "Act");
}

TEST_F(AudioActionsTest, FadeAudioMovesLinearlyAndEndsOnTheEndVolume) {
  struct Row {
    const char* name;
    float start, end, time;
    int frames;  // to finish
  };
  for (const Row& row : {Row{"down over 1 s", 1.0f, 0.0f, 1.0f, 50}, Row{"equal volumes", 0.5f, 0.5f, 1.0f, 1},
                         Row{"time 0", 1.0f, 0.0f, 0.0f, 1}}) {
    SCOPED_TRACE(row.name);
    SceneObject& speaker = Flier("Speaker_1", false);
    SoundSource& source = speaker.AddComponent<SoundSource>();
    auto& fade = Armed<FadeAudio>(speaker);
    fade.startVolume = engine::FloatParam(row.start);
    fade.endVolume = engine::FloatParam(row.end);
    fade.time = engine::FloatParam(row.time);
    // The machine enters in the first frame and fades in that frame too.
    int frames = 0;
    float previous = row.start;
    while (frames < 100) {
      Frames(1);
      ++frames;
      // Leaves before the step check, because the last step ends on the end volume and may be
      // shorter than 0.02. The rows that finish in their first frame skip the check altogether.
      if (StateName() != "Act") break;
      EXPECT_NEAR(previous - source.volume, 0.02f, 1e-4f) << "the frame time, each frame";
      previous = source.volume;
    }
    // One frame of slack, as 50 float steps of 0.02 may reach 1 s a frame early or late.
    EXPECT_LE(std::abs(frames - row.frames), 1);
    EXPECT_EQ(source.volume, row.end) << "exactly";
    // The next row makes a new "Speaker_1". Until Armed runs again, machine points to a destroyed
    // component.
    engine::DestroyNow(speaker);
  }
}

TEST_F(AudioActionsTest, FadeAudioCutShortLeavesTheEndVolume) {
  SceneObject& speaker = Flier("Speaker_1", false);
  SoundSource& source = speaker.AddComponent<SoundSource>();
  // No parameter is set, so the fade runs on its defaults, which end at volume 0.
  Armed<FadeAudio>(speaker);
  Frames(5);
  EXPECT_GT(source.volume, 0.5f);
  machine->SendEvent("DONE");
  // No frame runs between the event and this check: the end volume is written as the state is
  // left.
  EXPECT_EQ(source.volume, 0.0f);
}

TEST_F(AudioActionsTest, PlayV2FinishesWhenItsClipEnds) {
  SceneObject& speaker = Flier("Speaker_1", false);
  SoundSource& source = speaker.AddComponent<SoundSource>();
  source.playOnEnable = false;
  source.clip = engine::Ref<engine::SoundClip>(hiss.get());
  auto& play = Armed<AudioPlayV2>(speaker);
  play.volume = engine::FloatParam(0.3f);
  play.finishedEvent = engine::EventRef("DONE");
  // 2 frames are 0.04 s of a 0.1 s clip, so it is still playing. The 10 frames that follow take it
  // past its end.
  Frames(2);
  EXPECT_TRUE(source.IsPlaying());
  EXPECT_FLOAT_EQ(source.volume, 0.3f);
  EXPECT_EQ(StateName(), "Act");
  Frames(10);
  EXPECT_FALSE(source.IsPlaying());
  EXPECT_EQ(StateName(), "Done");
}

TEST_F(AudioActionsTest, SourceSettersAndGetters) {
  SceneObject& speaker = Flier("Speaker_1", false);
  SoundSource& source = speaker.AddComponent<SoundSource>();
  source.volume = 0.7f;
  engine::Machine& m = MachineOn(speaker);
  // The variable has to exist before Join, which binds the parameter to it by name.
  m.Variables().Add("Vol", engine::VarType::Float);
  engine::State& s = m.AddState("Act");
  Join<GetAudioVolume>(s, [](GetAudioVolume& get) {
    get.storeVolume = engine::FloatParam::FromVariable("Vol");
    get.everyFrame = true;
  });
  // A constant needs no binding, so this action can be set up after it has joined the state.
  s.Add<SetAudioSource>().active = engine::BoolParam(false);
  Frames(1);
  EXPECT_FLOAT_EQ(m.Variables().GetFloat("Vol"), 0.7f);
  EXPECT_FALSE(source.Enabled());
  // The source is disabled by now, yet the getter goes on reading its volume each frame.
  source.volume = 0.2f;
  Frames(1);
  EXPECT_FLOAT_EQ(m.Variables().GetFloat("Vol"), 0.2f);
}

// The music actions through the game manager's audio manager.
class MusicActionsTest : public AudioActionsTest {
 protected:
  // The manager gets its player data and audio manager before the first frame runs. The log is
  // cleared last, so tests see none of the messages from startup.
  void SetUp() override {
    AudioActionsTest::SetUp();
    CoreLoop::Init();
    Platform::Init();
    SceneObject& object = SceneObject::Create("GameManager");
    gm = &object.AddComponent<GameManager>();
    gm->playerData = std::make_shared<PlayerData>();
    gm->audioManager = engine::Ref<AudioManager>(&SceneObject::Create("AudioManager").AddComponent<AudioManager>());
    cue = std::make_unique<MusicCue>();
    cue->name = "Cue_A";
    Frames(1);
    log.Clear();
  }
  void TearDown() override {
    AudioActionsTest::TearDown();
    // Released after the base teardown, because the audio manager may still have it as the current
    // cue.
    cue.reset();
  }
  // Owned by its scene object, so it dangles once a test destroys that object.
  GameManager* gm = nullptr;
  std::unique_ptr<MusicCue> cue;
};

TEST_F(MusicActionsTest, CueNameIsEmptyWithoutACueAndTheCueOnceApplied) {
  SceneObject& owner = Flier("Stage_1", false);
  engine::Machine& m = MachineOn(owner);
  // The variable starts as "stale", so finding it empty proves that the action wrote to it.
  m.Variables().Add("Name", engine::VarType::String);
  (void)m.Variables().SetString("Name", "stale");
  Join<GetCurrentMusicCueName>(m.AddState("Read"), [](GetCurrentMusicCueName& get) {
    get.musicCueName = engine::StringParam::FromVariable("Name");
  });
  Frames(1);
  EXPECT_EQ(m.Variables().GetString("Name"), "");

  auto& apply = Armed<ApplyMusicCue>(Flier("Stage_2", false));
  apply.musicCue = engine::AssetParam<engine::Object>(engine::Ref<engine::Object>(cue.get()));
  Frames(3);
  EXPECT_EQ(StateName(), "Done");
  ASSERT_EQ(gm->audioManager->CurrentMusicCue(), cue.get());
  SceneObject& reader = Flier("Stage_3", false);
  engine::Machine& r = MachineOn(reader);
  r.Variables().Add("Name", engine::VarType::String);
  // The object variable is given its type before the action that stores a cue binds to it.
  r.Variables().Add("Cue", engine::VarType::Object)->SetObjectType("MusicCue");
  engine::State& s = r.AddState("Read");
  Join<GetCurrentMusicCueName>(s, [](GetCurrentMusicCueName& get) {
    get.musicCueName = engine::StringParam::FromVariable("Name");
  });
  Join<GetCurrentMusicCue>(s, [](GetCurrentMusicCue& get) {
    get.musicCue = engine::AssetParam<engine::Object>::FromVariable("Cue");
  });
  Frames(1);
  EXPECT_EQ(r.Variables().GetString("Name"), "Cue_A");
  EXPECT_EQ(r.Variables().GetObject("Cue"), cue.get());
}

TEST_F(MusicActionsTest, ApplyWithoutAGameManagerLogs) {
  // Takes the manager away after the normal setup. Clearing the log next drops whatever the
  // destruction itself logged.
  engine::DestroyNow(gm->Object());
  log.Clear();
  auto& apply = Armed<ApplyMusicCue>(Flier("Stage_1", false));
  apply.musicCue = engine::AssetParam<engine::Object>(engine::Ref<engine::Object>(cue.get()));
  Frames(1);
  const std::vector<std::string> errors = log.Texts(engine::LogLevel::Error);
  // Searches for the message instead of comparing the whole list, so other errors may stand beside
  // it. The action must still finish, or the machine would hang in "Act".
  EXPECT_NE(std::find(errors.begin(), errors.end(), "Failed to play music cue, because the game manager is not ready"),
            errors.end());
  EXPECT_EQ(StateName(), "Done");
}

}  // namespace
}  // namespace actionstest
