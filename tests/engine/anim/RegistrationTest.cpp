/*
 * Loads a StateAnimator and its graph from JSON files, the way a level does, and checks that the
 * component's fields, the graph's states and the parameter defaults arrive. LoadAnimator writes
 * both files, loads the scene and returns the component found on Hero; the tests then set
 * parameters and run frames to see the states change. A copied object and a broken graph file are
 * covered too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/AnimatorGraph.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "tests/engine/scene/SceneTestWorld.h"

namespace {

using engine::SceneObject;
using engine::StateAnimator;

// Two states of 1 s each; "go" (a bool) leads from Idle to Run.
constexpr const char* GraphText = R"({"layers": [{"name": "Base", "defaultState": 0,
    "states": [{"name": "Idle", "length": 1, "loop": true}, {"name": "Run", "length": 1, "loop": true}],
    "transitions": [{"from": "Idle", "to": "Run", "conditions": [{"parameter": "go", "mode": 1}]}]}],
  "parameters": [{"name": "go", "type": 4, "defaultBool": false}, {"name": "pace", "type": 1, "defaultFloat": 2.5}]})";

class AnimRegistrationTest : public scenetest::SceneTest {
 protected:
  StateAnimator* LoadAnimator() {
    Write("assets/anim/Hero.json", GraphText);
    Write("scenes/Level.json", R"({"objects": [{"name": "Hero", "components": [{"type": "StateAnimator",
        "fields": {"speed": 2, "updateMode": 1, "graph": {"asset": "anim/Hero"}}}]}]})");
    // The graph file has to be written before this, because the scene refers to it by asset name.
    // The lookup by object name follows after one frame, and a null result is left for the test to
    // assert on.
    engine::Scenes::Load("Level", engine::LoadMode::Additive);
    Frames(1);
    SceneObject* hero = engine::World::FindByName("Hero");
    return hero != nullptr ? hero->Get<StateAnimator>() : nullptr;
  }
};

TEST_F(AnimRegistrationTest, SceneFileAnimatorPlaysItsGraphAsset) {
  StateAnimator* animator = LoadAnimator();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->Graph().Get(), nullptr);
  EXPECT_FLOAT_EQ(animator->speed, 2.0f);
  EXPECT_EQ(animator->updateMode, engine::AnimUpdateMode::Unscaled);
  EXPECT_EQ(animator->LayerCount(), 1);
  EXPECT_EQ(animator->CurrentState(0).shortNameHash, StateAnimator::NameHash("Idle"));
  EXPECT_FLOAT_EQ(animator->GetFloat("pace"), 2.5f);
  animator->SetBool("go", true);
  Frames(2);
  EXPECT_EQ(animator->CurrentState(0).shortNameHash, StateAnimator::NameHash("Run"));
  // Read by name too: the states of a graph from data answer plays by name.
  animator->Play("Idle", 0, 0.0f);
  // Cleared before the next frame, since with go still true the transition could lead from Idle
  // back to Run.
  animator->SetBool("go", false);
  Frames(1);
  EXPECT_EQ(animator->CurrentState(0).shortNameHash, StateAnimator::NameHash("Idle"));
  // Loading by name gives the very object the animator uses, not a second one.
  EXPECT_EQ(engine::Assets::Load<engine::AnimatorGraph>("anim/Hero"), animator->Graph().Get());
}

TEST_F(AnimRegistrationTest, CopiedAnimatorSharesTheGraphAndStartsAtItsDefaults) {
  StateAnimator* animator = LoadAnimator();
  ASSERT_NE(animator, nullptr);
  // Moves the original to Run with go set, so that a copy that took over its running state would
  // be told apart from one that starts at Idle with go false.
  animator->SetBool("go", true);
  Frames(2);
  SceneObject& copy = engine::Instantiate(animator->Object());
  StateAnimator* c = copy.Get<StateAnimator>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->Graph().Get(), animator->Graph().Get());
  EXPECT_FLOAT_EQ(c->speed, 2.0f);
  EXPECT_EQ(c->CurrentState(0).shortNameHash, StateAnimator::NameHash("Idle"));
  EXPECT_FALSE(c->GetBool("go"));
}

TEST_F(AnimRegistrationTest, GraphThatIsNotARecordIsRefused) {
  // The array is never closed, so the text does not parse. The load gives null and logs one error.
  Write("assets/anim/Broken.json", "[1, 2");
  EXPECT_EQ(engine::Assets::Load<engine::AnimatorGraph>("anim/Broken"), nullptr);
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

}  // namespace
