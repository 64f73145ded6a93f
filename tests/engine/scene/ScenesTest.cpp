/*
 * Checks when scene loads and unloads take effect, which notices they raise and in what order.
 * Most scenes are registered as builder functions that make one root with a Probe, so the shared
 * Steps() log shows when the old and the new scene run. A request only queues work; the tests call
 * Frames to reach the scene load phase, the last of a frame, and then look at the operation, the
 * list of loaded scenes and the log. The last fixtures write a build list to test loading by
 * index.
 */
#include "engine/scene/Scenes.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace {

using engine::LoadMode;
using engine::Scene;
using engine::SceneObject;
using engine::Scenes;
using scenetest::Probe;
using scenetest::Steps;

// A scene with one root holding a Probe, named after the scene ("Level" -> "LevelRoot").
void RegisterProbeScene(const std::string& name) {
  // The builder runs in a later load phase, after this function has returned, so it holds its own
  // copy of the name. CreateIn puts the root into the scene being built, which is not the active
  // one at that time.
  Scenes::Register(name, [name](Scene& scene) {
    SceneObject& root = SceneObject::CreateIn(scene, name + "Root");
    root.AddComponent<Probe>();
  });
}

// Names in the order Scenes lists them, which is the order of activation. The persistent scene
// does not appear in it.
std::vector<std::string> LoadedNames() {
  std::vector<std::string> out;
  for (int i = 0; i < Scenes::Count(); ++i) out.push_back(Scenes::At(i)->Name());
  return out;
}

class ScenesTest : public scenetest::SceneTest {};

TEST_F(ScenesTest, HeldLoadReportsNinetyUntilAllowedAndStartsFrameAfterActivation) {
  RegisterProbeScene("Level");
  auto op = Scenes::LoadAsync("Level", LoadMode::Additive);
  // Has to be set before the next frame, since an allowed load completes on that one.
  op->allowActivation = false;
  int completions = 0;
  op->completed.Add([&](engine::AsyncOp&) { ++completions; });
  EXPECT_FALSE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 0.0f);

  for (int frame = 0; frame < 4; ++frame) {
    SCOPED_TRACE(frame);
    Frames(1);
    // One frame is enough to fetch here, and a held load then stays at 0.9 however many frames
    // pass.
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_EQ(Scenes::ByName("Level"), nullptr);
  }
  EXPECT_TRUE(Steps().empty());

  op->allowActivation = true;
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FALSE(op->Failed());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  ASSERT_NE(op->Scene(), nullptr);
  EXPECT_EQ(op->Scene()->Name(), "Level");
  EXPECT_EQ(completions, 1);
  // The activation frame brings Create and Enable. Start waits for the top of the next frame,
  // which the second list confirms.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Create:LevelRoot", "Enable:LevelRoot"}));

  Frames(1);
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Create:LevelRoot", "Enable:LevelRoot", "Start:LevelRoot"}));
  EXPECT_EQ(completions, 1);
}

TEST_F(ScenesTest, FetchTakesTheConfiguredNumberOfFrames) {
  struct Case {
    int fetchFrames;
    std::vector<float> progress;  // after each frame, activation held
  };
  // Each fetch frame adds 0.9 / fetchFrames: with 4 frames the steps are 0.225, 0.45, 0.675 and
  // 0.9. The extra entry at the end shows that progress stops there while activation is held.
  const std::vector<Case> cases = {
      {1, {0.9f, 0.9f}},
      {2, {0.45f, 0.9f, 0.9f}},
      {4, {0.225f, 0.45f, 0.675f, 0.9f, 0.9f}},
  };
  RegisterProbeScene("Level");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fetchFrames);
    Scenes::SetFetchFrames(c.fetchFrames);
    auto op = Scenes::LoadAsync("Level", LoadMode::Additive);
    op->allowActivation = false;
    for (float expected : c.progress) {
      Frames(1);
      EXPECT_FLOAT_EQ(op->Progress(), expected);
    }
    op->allowActivation = true;
    Frames(1);
    EXPECT_TRUE(op->IsDone());
    // Frees the name, so the next case loads "Level" afresh with its own number of frames.
    ASSERT_TRUE(Scenes::UnloadNow("Level"));
  }
}

TEST_F(ScenesTest, AllowedLoadCompletesOnTheNextFrameNeverInsideTheRequest) {
  RegisterProbeScene("Level");
  auto op = Scenes::LoadAsync("Level");
  // Still pending although the scene is registered and activation is allowed: the caller gets the
  // operation back before anything changes in the world.
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(Scenes::ByName("Level"), nullptr);
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_NE(Scenes::ByName("Level"), nullptr);
}

TEST_F(ScenesTest, SingleReplacesEveryLoadedSceneAndAdditiveKeepsThem) {
  for (const char* n : {"A", "B", "C"}) RegisterProbeScene(n);
  std::vector<std::string> unloaded;
  // The scene is already marked as not loaded when the notice comes, but the object still exists
  // and its name can be read.
  Scenes::unloaded.Add([&](Scene& s) {
    EXPECT_FALSE(s.IsLoaded());
    unloaded.push_back(s.Name());
  });

  Scenes::LoadAsync("A", LoadMode::Single);
  Frames(1);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A"}));
  EXPECT_EQ(Scenes::Active().Name(), "A");
  // "Untitled" is the scene the engine starts with, and a single load replaces it like any other.
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Untitled"}));

  Scenes::LoadAsync("B", LoadMode::Additive);
  Frames(1);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Scenes::Active().Name(), "A");

  Steps().clear();
  Scenes::LoadAsync("C", LoadMode::Single);
  Frames(1);
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"C"}));
  EXPECT_EQ(Scenes::Active().Name(), "C");
  // B starts at the top of this frame (the one after its activation); at its end the old
  // scenes go in load order, before the new one runs anything.
  EXPECT_EQ(unloaded, (std::vector<std::string>{"Untitled", "A", "B"}));
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Start:BRoot", "Disable:ARoot", "Destroy:ARoot", "Disable:BRoot", "Destroy:BRoot",
                                               "Create:CRoot", "Enable:CRoot"}));
  EXPECT_EQ(engine::World::FindByName("ARoot"), nullptr);
  EXPECT_EQ(engine::World::FindByName("BRoot"), nullptr);
}

TEST_F(ScenesTest, LoadedIsRaisedOncePerLoadWithItsMode) {
  RegisterProbeScene("A");
  RegisterProbeScene("B");
  std::vector<std::pair<std::string, LoadMode>> seen;
  Scenes::loaded.Add([&](Scene& s, LoadMode mode) {
    // Creation and enable are done when the notice comes.
    EXPECT_NE(engine::World::FindByName(s.Name() + "Root"), nullptr);
    seen.emplace_back(s.Name(), mode);
  });
  // Both requests are served in order within one phase. Were B loaded first, the single load of A
  // would remove it again.
  Scenes::LoadAsync("A", LoadMode::Single);
  Scenes::Load("B", LoadMode::Additive);
  // Two frames more than the loads need, to catch a notice that is raised twice.
  Frames(3);
  EXPECT_EQ(seen, (std::vector<std::pair<std::string, LoadMode>>{{"A", LoadMode::Single}, {"B", LoadMode::Additive}}));
}

TEST_F(ScenesTest, WillActivateComesOncePerBuiltLoadBeforeTheOldScenesGo) {
  RegisterProbeScene("A");
  RegisterProbeScene("B");
  // Its builder throws, so there is nothing to activate and no notice may come for it.
  Scenes::Register("Broken", [](Scene&) { throw std::runtime_error("no room"); });
  RegisterProbeScene("C");
  std::vector<std::string> seen;
  // The suffix "(A loaded)" records whether A was still there at the moment of the notice. For "B
  // single" it must be present, although A is gone when that load has finished.
  Scenes::willActivate.Add([&](const std::string& name, LoadMode mode) {
    // Nothing of the new scene runs yet, and the scene it replaces is still loaded.
    EXPECT_EQ(engine::World::FindByName(name + "Root"), nullptr);
    seen.push_back(name + (mode == LoadMode::Single ? " single" : " additive") +
                   (Scenes::ByName("A") != nullptr ? " (A loaded)" : ""));
  });
  Scenes::LoadAsync("A", LoadMode::Single);
  Frames(1);
  Scenes::Load("C", LoadMode::Additive);
  Frames(1);
  Scenes::Load("B", LoadMode::Single);
  Scenes::Load("Broken", LoadMode::Additive);
  Frames(2);
  // "Broken" is missing from the list: the notice follows a successful build, not the request.
  EXPECT_EQ(seen, (std::vector<std::string>{"A single", "C additive (A loaded)", "B single (A loaded)"}));
  EXPECT_EQ(Scenes::Active().Name(), "B");
}

TEST_F(ScenesTest, ActiveChangedNamesPreviousAndNextAndTheMostRecentlyActivatedTakesOver) {
  for (const char* n : {"A", "B", "C"}) RegisterProbeScene(n);
  std::vector<std::pair<std::string, std::string>> changes;
  // Either pointer may be null, so both are tested before their names are read.
  Scenes::ActiveChanged().Add([&](Scene* previous, Scene* next) {
    changes.emplace_back(previous != nullptr ? previous->Name() : "-", next != nullptr ? next->Name() : "-");
  });

  Scenes::LoadAsync("A", LoadMode::Single);
  Frames(1);
  Scenes::LoadAsync("B", LoadMode::Additive);
  Scenes::LoadAsync("C", LoadMode::Additive);
  Frames(1);
  EXPECT_EQ(Scenes::Active().Name(), "A");  // additive loads leave the active scene
  ASSERT_TRUE(Scenes::SetActive(*Scenes::ByName("B")));
  ASSERT_TRUE(Scenes::SetActive(*Scenes::ByName("C")));
  ASSERT_TRUE(Scenes::SetActive(*Scenes::ByName("A")));
  // Activation order now B, C, A: unloading A hands over to C, then unloading C to B.
  ASSERT_TRUE(Scenes::UnloadNow("A"));
  EXPECT_EQ(Scenes::Active().Name(), "C");
  ASSERT_TRUE(Scenes::UnloadNow("C"));
  EXPECT_EQ(Scenes::Active().Name(), "B");
  EXPECT_EQ(changes, (std::vector<std::pair<std::string, std::string>>{
                         {"Untitled", "A"}, {"A", "B"}, {"B", "C"}, {"C", "A"}, {"A", "C"}, {"C", "B"}}));
  // The persistent scene cannot become the active one, and the call reports this by returning
  // false.
  EXPECT_FALSE(Scenes::SetActive(engine::World::PersistentScene()));
}

TEST_F(ScenesTest, PersistentObjectsSurviveASingleLoad) {
  RegisterProbeScene("A");
  RegisterProbeScene("B");
  Scenes::LoadAsync("A");
  Frames(1);
  SceneObject& keeper = SceneObject::Create("Keeper");
  keeper.AddComponent<Probe>();
  keeper.KeepAcrossLoads();
  // A Ref can be tested after the load to see whether the object is still alive; the plain
  // reference could not.
  engine::Ref<SceneObject> ref(keeper);
  Steps().clear();

  Scenes::Load("B");
  Frames(1);
  ASSERT_TRUE(ref);
  EXPECT_TRUE(ref->ActiveInTree());
  // KeepAcrossLoads has moved the object out of A, which is why the removal of A does not take it
  // along.
  EXPECT_EQ(ref->Scene(), &engine::World::PersistentScene());
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"B"}));
  // A's root and the keeper start at the top of the frame; the load comes in its last phase.
  EXPECT_EQ(Steps(), (std::vector<std::string>{"Start:ARoot", "Start:Keeper", "Disable:ARoot", "Destroy:ARoot", "Create:BRoot",
                                               "Enable:BRoot"}));
}

TEST_F(ScenesTest, UnknownSceneFailsTheOpOnALaterFrameWithAnError) {
  auto op = Scenes::LoadAsync("Nowhere");
  bool completed = false;
  op->completed.Add([&](engine::AsyncOp&) { completed = true; });
  EXPECT_FALSE(op->IsDone());
  // The request itself reports nothing. The error and the completion both come with the load
  // phase.
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_TRUE(op->Failed());
  // The completion notice is raised for a failed load too, so handlers must check the outcome
  // themselves.
  EXPECT_TRUE(completed);
  EXPECT_EQ(op->Scene(), nullptr);
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Cannot load scene \"Nowhere\": no scene of that name is registered or in scenes/"}));
  // A failed load does not unload what was there.
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled"}));
}

TEST_F(ScenesTest, SeveralHeldLoadsActivateIndependently) {
  RegisterProbeScene("A");
  RegisterProbeScene("B");
  auto a = Scenes::LoadAsync("A", LoadMode::Additive);
  auto b = Scenes::LoadAsync("B", LoadMode::Additive);
  a->allowActivation = false;
  b->allowActivation = false;
  // Brings both loads to the held state, so that from here on the flags alone decide which one
  // activates.
  Frames(2);
  b->allowActivation = true;
  Frames(1);
  EXPECT_TRUE(b->IsDone());
  EXPECT_FALSE(a->IsDone());
  EXPECT_FLOAT_EQ(a->Progress(), 0.9f);
  a->allowActivation = true;
  Frames(1);
  EXPECT_TRUE(a->IsDone());
  // B stands before A although A was requested first: the list follows activation.
  EXPECT_EQ(LoadedNames(), (std::vector<std::string>{"Untitled", "B", "A"}));
}

TEST_F(ScenesTest, PlainLoadHappensInTheSceneLoadPhaseOfTheSameFrame) {
  RegisterProbeScene("A");
  struct Requester : engine::Component {
    // Starts as true, so the check below also fails if OnFrame never made the request.
    bool seenAtCall = true;
    void OnFrame() override {
      // Frames are counted from 1, so the request is made in the second frame and exactly once.
      if (engine::Time::FrameCount() != 2) return;
      Scenes::Load("A", LoadMode::Additive);
      seenAtCall = Scenes::ByName("A") != nullptr;
    }
  };
  Requester& r = SceneObject::Create("Requester").AddComponent<Requester>();
  Frames(1);
  EXPECT_EQ(Scenes::ByName("A"), nullptr);
  Frames(1);  // frame 2: the request and its load
  EXPECT_FALSE(r.seenAtCall);
  EXPECT_NE(Scenes::ByName("A"), nullptr);
}

TEST_F(ScenesTest, LevelTimeRestartsWhenALoadActivates) {
  RegisterProbeScene("A");
  Frames(10);
  // Each test frame advances time by 0.02 s, so ten frames make 0.2.
  EXPECT_NEAR(engine::Time::LevelTime(), 0.2f, 1e-5f);
  Scenes::Load("A");
  Frames(1);
  // The load activates at the end of its frame, so none of that frame's time counts for the new
  // level. Two more frames give 0.04.
  EXPECT_FLOAT_EQ(engine::Time::LevelTime(), 0.0f);
  Frames(2);
  EXPECT_NEAR(engine::Time::LevelTime(), 0.04f, 1e-5f);
}

TEST_F(ScenesTest, UnloadAsyncCompletesInTheNextSceneLoadPhase) {
  RegisterProbeScene("A");
  Scenes::LoadAsync("A", LoadMode::Additive);
  Frames(1);
  auto op = Scenes::UnloadAsync("A");
  EXPECT_FALSE(op->IsDone());
  // The scene stays usable until the load phase; the request alone removes nothing.
  EXPECT_NE(Scenes::ByName("A"), nullptr);
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_EQ(Scenes::ByName("A"), nullptr);
  auto missing = Scenes::UnloadAsync("A");
  Frames(1);
  // Unloading a scene that is not there still finishes the operation, so code waiting on it does
  // not hang. The error goes to the log.
  EXPECT_TRUE(missing->IsDone());
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Cannot unload scene \"A\": no loaded scene of that name"));
}

// The list is written in the constructor because the engine reads it on start. "Boot" is listed
// without a scene file on purpose.
class BuildListTest : public scenetest::SceneTest {
 protected:
  BuildListTest() {
    Write("build.json", R"({"scenes": ["Boot", "Level"]})");
    Write("scenes/Level.json", R"({"objects": [{"name": "Ground"}]})");
  }
};

TEST_F(BuildListTest, ScenesLoadByBuildIndexAndRegisteredOnesFollowTheList) {
  RegisterProbeScene("Extra");
  // Two listed scenes and one registered: Boot is 0, Level is 1 and Extra follows at 2.
  EXPECT_EQ(Scenes::BuildCount(), 3);
  EXPECT_EQ(Scenes::NameAt(0), "Boot");
  EXPECT_EQ(Scenes::NameAt(2), "Extra");
  EXPECT_TRUE(Scenes::CanLoad("Level"));
  EXPECT_FALSE(Scenes::CanLoad("Boot"));  // listed, but it has no file
  auto op = Scenes::LoadAsync(1);
  Frames(1);
  ASSERT_NE(op->Scene(), nullptr);
  EXPECT_EQ(op->Scene()->Name(), "Level");
  // The index is stored on the loaded scene, for one read from a file as for one that was
  // registered.
  EXPECT_EQ(op->Scene()->BuildIndex(), 1);
  EXPECT_NE(engine::World::FindByName("Ground"), nullptr);
  Scenes::Load(2, LoadMode::Additive);
  Frames(1);
  ASSERT_NE(Scenes::ByName("Extra"), nullptr);
  EXPECT_EQ(Scenes::ByName("Extra")->BuildIndex(), 2);
}

class UnreadableBuildListTest : public scenetest::SceneTest {
 protected:
  // The list of scenes is well formed; the number after it is what makes the file unreadable.
  UnreadableBuildListTest() { Write("build.json", "{\"scenes\": [\"Boot\"],\n \"weight\": 1e400}"); }
};

TEST_F(UnreadableBuildListTest, ANumberBeyondDoubleRangeRefusesTheListWithTheReason) {
  // "Boot" comes before the bad number and is dropped all the same: the list is taken whole or not
  // at all.
  EXPECT_EQ(Scenes::BuildCount(), 0);
  // The part in square brackets and what follows is the JSON library's own wording, so a release
  // that rephrases it would make this check fail.
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Build list \"build.json\" is not JSON: "
                                                    "[json.exception.out_of_range.406] number overflow parsing '1e400'"))
      << testing::PrintToString(log.Texts());
}

}  // namespace
