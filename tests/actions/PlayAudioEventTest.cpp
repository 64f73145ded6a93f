/*
 * Checks that PlayAudioEvent spawns a copy of a template sound source, places it, sets its volume
 * and pitch, and plays the clip on it once. The fixture supplies the object pool, the template and
 * the clip; a test arms a machine with the action, steps a frame and inspects the objects the pool
 * lists as spawned from the template.
 */
#include "actions/audio/PlayAudioEvent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "foundation/ObjectPool.h"
#include "presentation/audio/SpawnableAudioSource.h"
#include "tests/actions/ActionsTestKit.h"

namespace {

using engine::SceneObject;
using engine::SoundSource;

class PlayAudioEventTest : public actionstest::ActionsTest {
 protected:
  void SetUp() override {
    ActionsTest::SetUp();
    SceneObject::Create("_GameManager").AddComponent<ObjectPool>();
    SceneObject& t = SceneObject::CreateIn(engine::World::ActiveScene(), "Voice", false);
    voice = &t.AddComponent<SoundSource>();
    // The template must not sound by itself; only the one-shot started by the action should count.
    voice->playOnEnable = false;
    t.AddComponent<SpawnableAudioSource>();
    clip = engine::SoundClip::OfLength("Roar", 1.0);
  }
  void TearDown() override {
    // The random script is shared by the whole program, so it is cleared here to keep leftover
    // values out of later tests.
    engine::Random::ClearScript();
    ActionsTest::TearDown();
    // Released after the base has torn down, because spawned sources may still refer to the clip
    // until then.
    clip.reset();
  }

  // A machine on `owner` whose one state holds the action.
  PlayAudioEvent& Armed(SceneObject& owner) {
    engine::Machine& m = MachineOn(owner);
    engine::State& s = m.AddState("Play");
    // The action is expected not to send FINISHED. With this transition in place, doing so would
    // move the machine to "Done" and be noticed.
    s.AddTransition("FINISHED", "Done");
    m.AddState("Done");
    return s.Add<PlayAudioEvent>();
  }
  std::vector<SceneObject*> Spawned() const {
    std::vector<SceneObject*> list;
    // The pool is asked by template, so objects spawned from anything else are not listed.
    ObjectPool::GetSpawned(&voice->Object(), list, false);
    return list;
  }

  SoundSource* voice = nullptr;
  std::unique_ptr<engine::SoundClip> clip;
};

TEST_F(PlayAudioEventTest, PlaysAtTheSpawnPointPlusTheOffsetAndStaysInItsState) {
  SceneObject& owner = Flier("Enemy_1", false);
  owner.Transform().SetPosition(engine::Vec3(5, 1, 0));
  PlayAudioEvent& play = Armed(owner);
  play.audioClip = engine::AssetParam<engine::Object>(engine::Ref<engine::Object>(clip.get()));
  play.audioPlayerPrefab = engine::AssetParam<engine::Object>(engine::Ref<engine::Object>(voice));
  play.volume = engine::FloatParam(0.5f);
  play.pitchMin = engine::FloatParam(0.5f);
  play.pitchMax = engine::FloatParam(1.5f);
  play.spawnPosition = engine::Vec3Param(engine::Vec3(0, 2, 0));
  // Fixes the one random draw: pitch = 0.5 + 0.25 * (1.5 - 0.5) = 0.75.
  engine::Random::Script({0.25f});
  Frames(1);
  const std::vector<SceneObject*> spawned = Spawned();
  ASSERT_EQ(spawned.size(), 1u);
  // Owner position (5, 1, 0) plus spawn offset (0, 2, 0).
  EXPECT_EQ(spawned[0]->Transform().Position(), engine::Vec3(5, 3, 0));
  const SoundSource* copy = spawned[0]->Get<SoundSource>();
  EXPECT_FLOAT_EQ(copy->volume, 0.5f);
  EXPECT_FLOAT_EQ(copy->pitch, 0.75f);
  ASSERT_EQ(copy->OneShots().size(), 1u);
  EXPECT_EQ(copy->OneShots()[0].clip.Get(), clip.get());
  EXPECT_EQ(owner.Get<engine::Machine>()->ActiveStateName(), "Play") << "the action leaves its state to others";
}

TEST_F(PlayAudioEventTest, WrongOrMissingObjectsPlayNothing) {
  log.Clear();
  struct Row {
    const char* name;
    bool clipIsClip;
    bool prefabSet;
    bool prefabIsSource;
  };
  for (const Row& row : {Row{"no template", true, false, false}, Row{"template not a source", true, true, false},
                         Row{"clip not a clip", false, true, true}}) {
    SCOPED_TRACE(row.name);
    SceneObject& owner = Flier("Enemy_1", false);
    PlayAudioEvent& play = Armed(owner);
    // The machine is a valid engine object of the wrong type, so it stands in for both a bad clip
    // and a bad template.
    engine::Object* notAClip = owner.Get<engine::Machine>();
    play.audioClip = engine::AssetParam<engine::Object>(engine::Ref<engine::Object>(row.clipIsClip ? clip.get() : notAClip));
    if (row.prefabSet) {
      engine::Object* prefab = row.prefabIsSource ? static_cast<engine::Object*>(voice) : notAClip;
      play.audioPlayerPrefab = engine::AssetParam<engine::Object>(engine::Ref<engine::Object>(prefab));
    }
    Frames(1);
    EXPECT_TRUE(Spawned().empty());
    // The extra frame lets the destruction take effect before the next row creates another
    // "Enemy_1".
    engine::Destroy(owner);
    Frames(1);
  }
  // Checked once for all rows together: wrong objects are ignored without an error in the log.
  EXPECT_TRUE(log.Texts(engine::LogLevel::Error).empty());
}

}  // namespace
