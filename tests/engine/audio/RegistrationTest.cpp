/*
 * Checks that audio types work through the asset and scene layers: source settings read from scene
 * JSON, instantiated copies, clips and mixers loaded by path, and malformed data refused. Except
 * for the copy test, which builds its template in code, the tests write their files first, load
 * them through Scenes::Load or Assets::Load and inspect the result. After a scene load one frame
 * runs before objects are looked up by name.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/audio/Mixer.h"
#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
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
  // The scene file gives the mode as the number 1, which has to arrive as the Linear enumerator.
  EXPECT_EQ(s->rolloffMode, engine::RolloffMode::Linear);
  EXPECT_FLOAT_EQ(s->minDistance, 2.0f);
  EXPECT_FLOAT_EQ(s->maxDistance, 30.0f);
}

TEST_F(AudioRegistrationTest, CopiedSourceHasItsClipAndPlaysAtItsPitch) {
  // The test keeps ownership of the clip and hands the source a plain pointer, so the clip must
  // outlive its use by both the template and the copy.
  std::unique_ptr<SoundClip> clip = SoundClip::OfLength("hit", 10.0, 44100);
  SceneObject& tmpl = SceneObject::CreateIn(engine::World::AssetScene(), "Hit", true);
  SoundSource& source = tmpl.AddComponent<SoundSource>();
  source.clip = clip.get();
  source.volume = 0.3f;
  source.pitch = 2.0f;
  source.loop = true;
  source.playOnEnable = true;

  // There is no Play call after this. The copy starts by itself, which requires the clip and
  // playOnEnable to be in place before the copy is enabled.
  SceneObject& copy = engine::Instantiate(tmpl);
  SoundSource* c = copy.Get<SoundSource>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->clip.Get(), clip.get());
  EXPECT_FLOAT_EQ(c->volume, 0.3f);
  EXPECT_TRUE(c->loop);
  EXPECT_TRUE(c->IsPlaying()) << "play on enable, with the copied clip";
  Frames(1);
  // Measuring a difference leaves out whatever had played up to this point, so the check depends
  // only on the next ten frames.
  const float before = c->Time();
  Frames(10);
  // 10 frames of 0.02 s at pitch 2.
  EXPECT_NEAR(c->Time() - before, 0.4f, 1e-4f);
}

TEST_F(AudioRegistrationTest, SceneFileSourceLoadsItsClipFromData) {
  Write("assets/sounds/hit.json", R"({"length": 0.5, "frequency": 22050, "channels": 2})");
  // A uses the short form without the assets folder and the .json ending, B the full path. Both
  // have to lead to the same clip object, which the pointer comparison below tests.
  Write("scenes/Level.json", R"({"objects": [
      {"name": "A", "components": [{"type": "SoundSource", "fields": {"clip": {"asset": "sounds/hit"}}}]},
      {"name": "B", "components": [{"type": "SoundSource", "fields": {"clip": {"asset": "assets/sounds/hit.json"}}}]}]})");
  engine::Scenes::Load("Level", engine::LoadMode::Additive);
  Frames(1);
  SoundSource* a = engine::World::FindByName("A")->Get<SoundSource>();
  SoundSource* b = engine::World::FindByName("B")->Get<SoundSource>();
  // This has to be an ASSERT, since the checks after it dereference the clip.
  ASSERT_NE(a->clip.Get(), nullptr);
  // 0.5 s at 22050 Hz: 11025 samples per channel.
  EXPECT_EQ(a->clip->Samples(), 11025);
  EXPECT_EQ(a->clip->Frequency(), 22050);
  EXPECT_EQ(a->clip->Channels(), 2);
  EXPECT_FLOAT_EQ(a->clip->Length(), 0.5f);
  EXPECT_EQ(a->clip.Get(), b->clip.Get()) << "one clip per path, however the path is written";
  // Loading from code returns the pointer the scene already uses, so scene references and direct
  // loads share one object per path.
  EXPECT_EQ(engine::Assets::Load<SoundClip>("sounds/hit"), a->clip.Get());
}

TEST_F(AudioRegistrationTest, BadClipAndMixerDataAreRefusedWithAnError) {
  struct Row {
    const char* file;
    const char* text;
  };
  // The rows cover a negative sample count, samples and length given together, an array in place
  // of an object, and text where a number belongs.
  const Row rows[] = {
      {"assets/sounds/a.json", R"({"samples": -1})"},
      {"assets/sounds/b.json", R"({"samples": 10, "length": 1})"},
      {"assets/sounds/c.json", R"([1, 2])"},
      {"assets/sounds/d.json", R"({"length": "long"})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    Write(row.file, row.text);
    // Errors pile up in the log across rows, so the count is taken afresh each time. Requiring
    // before + 1 demands exactly one error per bad file, neither silence nor a cascade.
    const int before = log.Count(engine::LogLevel::Error);
    EXPECT_EQ(engine::Assets::Load<SoundClip>(row.file), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), before + 1);
  }
  // One group entry of the wrong type refuses the whole mixer; the entry is not merely skipped.
  Write("assets/mixers/bad.json", R"({"groups": [3]})");
  EXPECT_EQ(engine::Assets::Load<engine::Mixer>("mixers/bad"), nullptr);
}

TEST_F(AudioRegistrationTest, MixerLoadsGroupsParametersAndSnapshots) {
  Write("assets/mixers/Main.json", R"({"groups": ["Music", "Effects"], "parameters": {"MusicVolume": -3},
      "snapshots": [{"name": "Quiet", "values": {"MusicVolume": -20}}]})");
  engine::Mixer* mixer = engine::Assets::Load<engine::Mixer>("mixers/Main");
  ASSERT_NE(mixer, nullptr);
  ASSERT_EQ(mixer->Groups().size(), 2u);
  EXPECT_NE(mixer->FindGroup("Effects"), nullptr);
  // Reading -3 here also shows that loading the Quiet snapshot does not apply its -20.
  EXPECT_EQ(mixer->GetFloat("MusicVolume"), -3.0f);
  EXPECT_NE(mixer->FindSnapshot("Quiet"), nullptr);
}

}  // namespace
