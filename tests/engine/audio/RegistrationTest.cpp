#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace {

using engine::SceneObject;
using engine::SoundClip;
using engine::SoundSource;

class AudioRegistrationTest : public scenetest::SceneTest {};

TEST_F(AudioRegistrationTest, SceneFileSetsSourceSettings) {
  Write("scenes/Level.json", R"({"objects": [{"name": "Root", "components": [{"type": "SoundSource", "fields":
      {"volume": 0.25, "pitch": 1.5, "loop": true, "mute": true, "playOnEnable": false, "ignorePause": true,
       "rolloffMode": 1, "minDistance": 2, "maxDistance": 30}}]}]})");
  engine::Scenes::Load("Level", engine::LoadMode::Additive);
  Frames(1);
  SceneObject* root = engine::World::FindByName("Root");
  ASSERT_NE(root, nullptr);
  SoundSource* s = root->Get<SoundSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_FLOAT_EQ(s->volume, 0.25f);
  EXPECT_FLOAT_EQ(s->pitch, 1.5f);
  EXPECT_TRUE(s->loop);
  EXPECT_TRUE(s->mute);
  EXPECT_FALSE(s->playOnEnable);
  EXPECT_TRUE(s->ignorePause);
  EXPECT_EQ(s->rolloffMode, engine::RolloffMode::Linear);
  EXPECT_FLOAT_EQ(s->minDistance, 2.0f);
  EXPECT_FLOAT_EQ(s->maxDistance, 30.0f);
}

TEST_F(AudioRegistrationTest, CopiedSourceHasItsClipAndPlaysAtItsPitch) {
  std::unique_ptr<SoundClip> clip = SoundClip::OfLength("hit", 10.0, 44100);
  SceneObject& tmpl = SceneObject::CreateIn(engine::World::AssetScene(), "Hit", true);
  SoundSource& source = tmpl.AddComponent<SoundSource>();
  source.clip = clip.get();
  source.volume = 0.3f;
  source.pitch = 2.0f;
  source.loop = true;
  source.playOnEnable = true;

  SceneObject& copy = engine::Instantiate(tmpl);
  SoundSource* c = copy.Get<SoundSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip.Get(), clip.get());
  EXPECT_FLOAT_EQ(c->volume, 0.3f);
  EXPECT_TRUE(c->loop);
  EXPECT_TRUE(c->IsPlaying()) << "play on enable, with the copied clip";
  Frames(1);
  const float before = c->Time();
  Frames(10);
  // 10 frames of 0.02 s at pitch 2.
  EXPECT_NEAR(c->Time() - before, 0.4f, 1e-4f);
}

}  // namespace
