/*
 * Checks the shared asset store end to end against small files that the fixture writes before each
 * test. Text, binary and template files are requested through the static Assets calls, and the
 * tests compare the returned pointers, the logged errors and the loaded and release counts.
 * Releasing is a two-step affair: a request returns an operation, and the objects go when a later
 * frame runs, so those tests step a frame before looking. Ref handles serve as probes there, since
 * they turn false once their object is gone.
 */
#include "engine/scene/Assets.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Destroy.h"
#include "engine/core/World.h"
#include "engine/reflect/Reflect.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace {

// Holds a text asset in a serialised field, as a component of a room would.
class TextHolder : public engine::Component {
 public:
  // The REFLECT_FIELD entry below is what lets a release find this reference and keep the asset; a
  // Ref in a local variable does not hold it.
  engine::Ref<engine::TextData> text;
};

}  // namespace

REFLECT_TYPE_NAMED(TextHolder, engine::Component, "TextHolder") { REFLECT_FIELD(text); }

namespace {

using engine::Assets;
using engine::TextData;

class AssetsTest : public scenetest::SceneTest {
 protected:
  AssetsTest() {
    Write("resources/CV/Intro.txt", "Hello");
    Write("resources/SceneTeleportMap.json", "{}");
    // The explicit length matters: the second byte is zero, so building the string from the bare
    // literal would stop after one byte.
    Write("assets/data.bin", std::string("\x01\x00\x02", 3));
    Write("templates/A.json", R"({"name": "A", "children": [{"template": "B"}]})");
    // C is named by its path here and the other children by bare name, so the cycle is found
    // across both spellings.
    Write("templates/B.json", R"({"name": "B", "children": [{"template": "templates/C.json"}]})");
    Write("templates/C.json", R"({"name": "C", "children": [{"template": "A"}]})");
    Write("templates/Self.json", R"({"name": "Self", "children": [{"template": "Self"}]})");
  }
};

TEST_F(AssetsTest, OneSharedObjectPerPathWithTextAndBytes) {
  TextData* a = Assets::Load<TextData>("assets/data.bin");
  ASSERT_NE(a, nullptr);
  // Pointer equality shows that the typed and the text call share one stored object instead of
  // reading the file twice.
  EXPECT_EQ(Assets::Text("assets/data.bin"), a);
  EXPECT_EQ(a->Bytes(), (std::vector<uint8_t>{1, 0, 2}));
  EXPECT_EQ(a->Text().size(), 3u);
  EXPECT_TRUE(Assets::Exists("assets/data.bin"));
  EXPECT_FALSE(Assets::Exists("assets/none.bin"));
  EXPECT_FALSE(Assets::Exists("../outside"));
}

TEST_F(AssetsTest, ResourcesByNameOrPath) {
  TextData* byName = Assets::Resource<TextData>("CV/Intro");
  ASSERT_NE(byName, nullptr);
  EXPECT_EQ(byName->Text(), "Hello");
  EXPECT_EQ(Assets::Resource<TextData>("resources/CV/Intro.txt"), byName);
  EXPECT_NE(Assets::Resource<TextData>("SceneTeleportMap"), nullptr);
  EXPECT_EQ(Assets::Resource<TextData>("Missing"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);  // optional resources are probed quietly
}

TEST_F(AssetsTest, MissingOrOutsideFilesLogOneErrorAndAnswerNull) {
  struct Row {
    const char* path;
    const char* error;
  };
  const std::vector<Row> rows = {
      {"assets/none.txt", "Asset \"assets/none.txt\" cannot be read: "},
      {"../etc/passwd", "Asset path \"../etc/passwd\" is not a path inside the data folder"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.path);
    log.Clear();
    EXPECT_EQ(Assets::Text(row.path), nullptr);
    ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
    // Searching with rfind from position 0 matches a prefix, which leaves the system's reason
    // after "cannot be read: " unchecked.
    EXPECT_EQ(log.Texts(engine::LogLevel::Error)[0].rfind(row.error, 0), 0u) << log.Texts(engine::LogLevel::Error)[0];
  }
}

TEST_F(AssetsTest, TemplateCyclesAreRefusedWithTheChain) {
  // Loading A pulls in B, then C, then A again while A is still being built, so the whole load
  // yields null.
  EXPECT_EQ(Assets::Template("A"), nullptr);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(log.Texts(engine::LogLevel::Error)[0].find(
                "Template cycle: templates/A.json -> templates/B.json -> templates/C.json -> templates/A.json"),
            std::string::npos)
      << log.Texts(engine::LogLevel::Error)[0];
  // Cleared so that the count of one below belongs to Self alone.
  log.Clear();
  EXPECT_EQ(Assets::Template("Self"), nullptr);
  ASSERT_EQ(log.Count(engine::LogLevel::Error), 1);
  EXPECT_NE(log.Texts(engine::LogLevel::Error)[0].find("Template cycle: templates/Self.json -> templates/Self.json"),
            std::string::npos);
  // Nothing of the refused templates is left anywhere.
  EXPECT_TRUE(engine::World::AllObjects(true).empty());
}

TEST_F(AssetsTest, ReleaseUnusedIsCountedAndCompletesOnALaterFrame) {
  engine::Ref<TextData> text(Assets::Text("assets/data.bin"));
  TextData* kept = Assets::Resource<TextData>("CV/Intro");
  ASSERT_NE(kept, nullptr);
  // This flag keeps the asset through the release although just a raw pointer refers to it; the
  // count therefore falls from 2 to 1, not to 0.
  kept->flags = engine::ObjectFlags::SurviveAssetRelease;
  ASSERT_TRUE(text);
  EXPECT_EQ(Assets::LoadedCount(), 2);

  auto op = Assets::ReleaseUnused();
  EXPECT_FALSE(op->IsDone());
  // Asking for a release changes nothing yet: the handle and the count stay as they were until a
  // frame has run.
  EXPECT_EQ(Assets::ReleaseCount(), 0);
  EXPECT_TRUE(text);
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(Assets::ReleaseCount(), 1);
  EXPECT_FALSE(text);
  EXPECT_EQ(Assets::LoadedCount(), 1);
  EXPECT_EQ(Assets::Resource<TextData>("CV/Intro"), kept);
  // Loading again after a release gives a fresh object.
  EXPECT_NE(Assets::Text("assets/data.bin"), nullptr);
}

TEST_F(AssetsTest, ReleaseKeepsWhatLiveObjectsHold) {
  engine::SceneObject& holderObject = engine::SceneObject::Create("holder");
  auto& holder = holderObject.AddComponent<TextHolder>();
  holder.text = Assets::Text("assets/data.bin");
  engine::Ref<TextData> loose(Assets::Resource<TextData>("CV/Intro"));
  ASSERT_TRUE(holder.text);
  Assets::ReleaseUnused();
  Frames(1);
  EXPECT_TRUE(holder.text);  // held by a stored field
  EXPECT_FALSE(loose);       // held by nothing
  // With the holder destroyed its field no longer counts, so the same asset goes in the next
  // release.
  engine::DestroyNow(holderObject);
  engine::Ref<TextData> wasHeld(Assets::Text("assets/data.bin"));
  Assets::ReleaseUnused();
  Frames(1);
  EXPECT_FALSE(wasHeld);
}

}  // namespace
