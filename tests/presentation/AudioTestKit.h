/*
 * Provides the shared fixture for audio tests: a scene with the managers audio code needs, a mixer
 * with two opposite snapshots, and helpers that make clips and silent sources. Scene objects hold
 * references to clips that the fixture owns, so a derived fixture must run this set-up before
 * using the helpers, and the clips and mixer are released only after the engine's own teardown.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Mixer.h"
#include "engine/audio/Snapshot.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/TimeScaleIndependentUpdate.h"
#include "presentation/audio/AudioManager.h"
#include "tests/support/TestWorld.h"

namespace audiotest {

// A fresh engine with a game manager (and its player data), the master object pool, one mixer
// with a "Music" parameter and two snapshots, and clips made on demand.
class AudioTest : public testsupport::EngineTest {
 protected:
  // The engine base goes first because everything after it creates scene objects. The snapshots
  // differ only in "Music", 0 against -40, so reading that one parameter tells which of them has
  // been applied.
  void SetUp() override {
    EngineTest::SetUp();
    engine::SceneObject& gmObject = engine::SceneObject::Create("_GameManager");
    gm = &gmObject.AddComponent<GameManager>();
    gm->timeTool = engine::Ref<TimeScaleIndependentUpdate>(&gmObject.AddComponent<TimeScaleIndependentUpdate>());
    engine::SceneObject& poolObject = engine::SceneObject::Create("Pool");
    poolObject.Transform().SetParent(&gmObject.Transform());
    poolObject.AddComponent<ObjectPool>();
    mixer = std::make_unique<engine::Mixer>("Mixer_A");
    mixer->ExposeParameter("Music", 0.0f);
    mixer->ExposeParameter("volActors", 0.0f);
    loud = &mixer->AddSnapshot("Loud", {{"Music", 0.0f}});
    quiet = &mixer->AddSnapshot("Quiet", {{"Music", -40.0f}});
  }
  // Scripted random values are dropped so that they cannot reach the next test. Clips and mixer go
  // last, so they still exist while the base tears its world down.
  void TearDown() override {
    engine::Random::ClearScript();
    EngineTest::TearDown();
    clips_.clear();
    mixer.reset();
  }

  // The fixture keeps ownership; the returned pointer is valid until teardown, even when later
  // clips make the vector grow.
  engine::SoundClip* Clip(const std::string& name, double seconds = 4.0) {
    clips_.push_back(engine::SoundClip::OfLength(name, seconds, 1000));
    return clips_.back().get();
  }

  // An object with a source that plays nothing until asked.
  static engine::SoundSource& Source(const std::string& name, engine::SoundClip* clip = nullptr, bool loop = true) {
    // The source is added without a clip, and play-on-enable is switched off before one is
    // assigned, so a test decides when sound starts.
    auto& source = engine::SceneObject::Create(name).AddComponent<engine::SoundSource>();
    source.playOnEnable = false;
    source.loop = loop;
    source.clip = engine::Ref<engine::SoundClip>(clip);
    return source;
  }

  GameManager* gm = nullptr;
  std::unique_ptr<engine::Mixer> mixer;
  engine::Snapshot* loud = nullptr;
  engine::Snapshot* quiet = nullptr;

 private:
  std::vector<std::unique_ptr<engine::SoundClip>> clips_;
};

}  // namespace audiotest
