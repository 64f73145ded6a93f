/*
 * Covers animation clips, their frames and the library that looks clips up by name, position or
 * identity. The first tests build clips in memory with Named; the library tests add a sprite
 * collection called "Hero" to the asset scene. The asset tests go further and write JSON into a
 * temporary data folder, load it through the engine and check that collection names resolve to
 * that same object. Errors are checked through the captured log.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimationClip.h"
#include "tests/support/TestWorld.h"

namespace {

using WrapMode = SpriteAnimationClip::WrapMode;

SpriteAnimationClip Named(const std::string& name, int frames, engine::SpriteCollectionData* collection = nullptr) {
  SpriteAnimationClip clip;
  clip.name = name;
  clip.frames.resize(size_t(frames));
  for (int i = 0; i < frames; ++i) {
    // Ids start at 10, so a copied frame can be told from a default one, whose id is 0.
    clip.frames[size_t(i)].spriteId = 10 + i;
    clip.frames[size_t(i)].spriteCollection = collection;
  }
  return clip;
}

using SpriteAnimationClipTest = testsupport::EngineTest;

TEST_F(SpriteAnimationClipTest, DurationIsFramesOverFps) {
  struct Row {
    int frames;
    float fps;
    float seconds;
  };
  // Three frames at 4 fps last 0.75 s. A rate of zero or below yields 0 rather than an infinite or
  // negative duration.
  for (const Row& row : {Row{12, 24, 0.5f}, Row{5, 10, 0.5f}, Row{0, 30, 0.0f}, Row{3, 4, 0.75f}, Row{3, 0, 0.0f}, Row{3, -5, 0.0f}}) {
    SCOPED_TRACE(::testing::Message() << row.frames << " frames at " << row.fps);
    SpriteAnimationClip clip = Named("C", row.frames);
    clip.fps = row.fps;
    EXPECT_FLOAT_EQ(clip.Duration(), row.seconds);
  }
}

TEST_F(SpriteAnimationClipTest, CopyFromCopiesEverythingAndFixesUpSingleClips) {
  SpriteAnimationClip source = Named("Burst", 3);
  source.fps = 12;
  source.loopStart = 1;
  source.frames[1].triggerEvent = true;
  source.frames[1].eventInfo = "pop";
  SpriteAnimationClip copy;
  copy.CopyFrom(source);
  EXPECT_EQ(copy.name, "Burst");
  ASSERT_EQ(copy.frames.size(), 3u);
  EXPECT_EQ(copy.frames[1].eventInfo, "pop");
  EXPECT_EQ(copy.fps, 12);
  EXPECT_EQ(copy.loopStart, 1);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);

  // The source still has three frames, which contradicts the Single mode. The copy keeps the
  // first, with sprite id 10, and logs the correction.
  source.wrapMode = WrapMode::Single;
  SpriteAnimationClip single;
  single.CopyFrom(source);
  ASSERT_EQ(single.frames.size(), 1u);
  EXPECT_EQ(single.frames[0].spriteId, 10);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            std::vector<std::string>{"Clip: 'Burst' Fixed up frames for WrapMode.Single"});

  // Clear restores the defaults, including 30 fps and looping, rather than zeroing the fields.
  single.Clear();
  EXPECT_EQ(single.name, "");
  EXPECT_TRUE(single.frames.empty());
  EXPECT_EQ(single.fps, 30);
  EXPECT_EQ(single.wrapMode, WrapMode::Loop);
  EXPECT_TRUE(single.Empty());
}

TEST_F(SpriteAnimationClipTest, FrameCopiesSplitSpriteAndTrigger) {
  SpriteAnimationFrame source;
  source.spriteId = 4;
  source.triggerEvent = true;
  source.eventInfo = "step";
  source.eventInt = 2;
  source.eventFloat = 0.5f;
  SpriteAnimationFrame spriteOnly;
  // Passing false leaves the trigger data out of the copy.
  spriteOnly.CopyFrom(source, false);
  EXPECT_EQ(spriteOnly.spriteId, 4);
  EXPECT_FALSE(spriteOnly.triggerEvent);
  SpriteAnimationFrame triggerOnly;
  // The opposite split: the trigger fields are copied and the sprite id keeps its default.
  triggerOnly.CopyTriggerFrom(source);
  EXPECT_EQ(triggerOnly.spriteId, 0);
  EXPECT_EQ(triggerOnly.eventInfo, "step");
  EXPECT_EQ(triggerOnly.eventFloat, 0.5f);
  triggerOnly.ClearTrigger();
  EXPECT_FALSE(triggerOnly.triggerEvent);
  EXPECT_EQ(triggerOnly.eventInfo, "");
  EXPECT_EQ(triggerOnly.eventInt, 0);
}

class SpriteAnimationTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The collection has to exist before an asset is loaded, because clip data refers to it by
    // name.
    engine::SceneObject& sheet = engine::SceneObject::CreateIn(engine::World::AssetScene(), "Sheet", true);
    collection = &sheet.AddComponent<engine::SpriteCollectionData>();
    collection->collectionName = "Hero";
    library = std::make_unique<SpriteAnimation>();
  }
  void TearDown() override {
    // The library goes first, while the engine that owns the collection its clips may refer to is
    // still up.
    library.reset();
    EngineTest::TearDown();
  }
  engine::SpriteCollectionData* collection = nullptr;
  std::unique_ptr<SpriteAnimation> library;
};

TEST_F(SpriteAnimationTest, TheNameIndexKeepsTheFirstOfEqualNamesAndSkipsUnnamedClips) {
  library->clips = {Named("Idle", 2), Named("", 2), Named("Run", 3), Named("Idle", 4)};
  // The index is built by the first name lookup, not when the clips are assigned.
  EXPECT_FALSE(library->IsLookupBuilt());
  EXPECT_EQ(library->GetClipByName("Idle"), &library->clips[0]);
  EXPECT_TRUE(library->IsLookupBuilt());
  EXPECT_EQ(library->GetClipIdByName("Run"), 2);
  EXPECT_EQ(library->GetClipIdByName(""), -1);
  // Names are matched with their case.
  EXPECT_EQ(library->GetClipIdByName("idle"), -1);
  EXPECT_EQ(library->GetClipByName("Walk"), nullptr);
  // Lookup by clip goes by identity: the second "Idle" gives its own position 3, and an
  // equal-named clip outside the library gives -1.
  EXPECT_EQ(library->GetClipIdByClip(&library->clips[3]), 3);
  SpriteAnimationClip stranger = Named("Idle", 2);
  EXPECT_EQ(library->GetClipIdByClip(&stranger), -1);
}

TEST_F(SpriteAnimationTest, LookupByPositionAnswersNoneOutsideTheArrayAndForEmptyClips) {
  library->clips = {Named("Idle", 2), Named("", 2), Named("Frameless", 0)};
  struct Row {
    int id;
    const SpriteAnimationClip* expected;
  };
  // Position 1 has frames but no name and position 2 a name but no frames; both count as empty.
  // Positions -1 and 3 lie just outside the array.
  for (const Row& row : {Row{-1, nullptr}, Row{0, &library->clips[0]}, Row{1, nullptr}, Row{2, nullptr}, Row{3, nullptr}}) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(library->GetClipById(row.id), row.expected);
  }
}

TEST_F(SpriteAnimationTest, FirstValidClipNeedsACollectionAndASpriteId) {
  library->clips = {Named("Empty", 0), Named("NoSheet", 2), Named("NoId", 2, collection), Named("Good", 2, collection)};
  // The second frame keeps its valid id 11, so it is the first frame that decides whether the clip
  // qualifies.
  library->clips[2].frames[0].spriteId = -1;
  EXPECT_EQ(library->FirstValidClip(), &library->clips[3]);
  library->clips.pop_back();
  EXPECT_EQ(library->FirstValidClip(), nullptr);
}

class SpriteAnimationAssetTest : public SpriteAnimationTest {
 protected:
  void SetUp() override {
    std::string pattern = (std::filesystem::temp_directory_path() / "emberwake-clips-XXXXXX").string();
    // mkdtemp replaces the X characters in place, so pattern holds the real folder name
    // afterwards.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dataFolder = pattern;
    // The folder and its build.json must be ready before the base SetUp, which starts the engine
    // with this data folder.
    Write("build.json", R"({"scenes": []})");
    SpriteAnimationTest::SetUp();
  }
  void TearDown() override {
    SpriteAnimationTest::TearDown();
    // Removal runs after the engine is down, and the error code overload keeps a failed cleanup
    // from throwing.
    std::error_code ignored;
    std::filesystem::remove_all(dataFolder, ignored);
  }
  engine::EngineConfig Config() override {
    engine::EngineConfig config = EngineTest::Config();
    config.dataFolder = dataFolder;
    return config;
  }
  void Write(const std::string& relative, const std::string& text) {
    const std::filesystem::path path = std::filesystem::path(dataFolder) / relative;
    std::filesystem::create_directories(path.parent_path());
    // The temporary stream is flushed and closed at the end of the statement, so the file is
    // complete when a load follows.
    std::ofstream(path) << text;
  }
  std::string dataFolder;
};

TEST_F(SpriteAnimationAssetTest, ClipsLoadFromAJsonAssetWithCollectionsByName) {
  Write("assets/Hero.anim.json", R"({"clips": [
      {"name": "Idle", "fps": 12, "wrapMode": 0,
       "frames": [{"spriteCollection": "Hero", "spriteId": 3}, {"spriteCollection": "Hero", "spriteId": 4,
                   "triggerEvent": true, "eventInfo": "blink", "eventInt": 2, "eventFloat": 0.25}]},
      {"name": "Attack", "loopStart": 1, "wrapMode": 2, "frames": [{"spriteCollection": "Nowhere", "spriteId": 1}]}
  ]})");
  SpriteAnimation* loaded = engine::Assets::Load<SpriteAnimation>("assets/Hero.anim.json");
  ASSERT_NE(loaded, nullptr) << ::testing::PrintToString(log.Texts());
  ASSERT_EQ(loaded->clips.size(), 2u);
  const SpriteAnimationClip* idle = loaded->GetClipByName("Idle");
  ASSERT_NE(idle, nullptr);
  EXPECT_EQ(idle->fps, 12);
  EXPECT_EQ(idle->wrapMode, WrapMode::Loop);
  ASSERT_EQ(idle->frames.size(), 2u);
  EXPECT_EQ(idle->frames[0].spriteCollection.Get(), collection);
  EXPECT_EQ(idle->frames[1].spriteId, 4);
  EXPECT_TRUE(idle->frames[1].triggerEvent);
  EXPECT_EQ(idle->frames[1].eventInfo, "blink");
  EXPECT_EQ(idle->frames[1].eventInt, 2);
  EXPECT_EQ(idle->frames[1].eventFloat, 0.25f);

  const SpriteAnimationClip* attack = loaded->GetClipByName("Attack");
  ASSERT_NE(attack, nullptr);
  EXPECT_EQ(attack->fps, 30) << "missing members keep their defaults";
  EXPECT_EQ(attack->loopStart, 1);
  EXPECT_EQ(attack->wrapMode, WrapMode::Once);
  // An unknown collection leaves the reference empty and logs one error, but the clip and the rest
  // of the asset still load.
  EXPECT_FALSE(attack->frames[0].spriteCollection);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(log.Texts(engine::LogLevel::Error)[0].find("Nowhere"), std::string::npos);
  EXPECT_EQ(engine::Assets::Load<SpriteAnimation>("assets/Hero.anim.json"), loaded) << "one shared asset per path";
}

TEST_F(SpriteAnimationAssetTest, MalformedClipDataLoadsNothing) {
  // The text breaks off in the middle of an object, so parsing fails and no partly filled asset
  // may come back.
  Write("assets/Broken.anim.json", R"({"clips": [ {"name": )");
  EXPECT_EQ(engine::Assets::Load<SpriteAnimation>("assets/Broken.anim.json"), nullptr);
  EXPECT_GE(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
