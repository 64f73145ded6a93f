/*
 * Checks prompt markers that state machine actions take from the object pool, and hidden copies
 * prepared in advance and handed to a machine. In the marker tests an NPC's machine gets events
 * that show, move or hide a marker, and its "Marker" variable links one action to the next. The
 * tests compare that variable with the marker's owner, its labels and the pool's count of spawned
 * copies. The second fixture does the same for prepared copies through an "Instance" variable.
 */
#include "world/props/PromptMarker.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/render/SpriteDraw.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "flow/GameManager.h"
#include "foundation/ObjectPool.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "tests/support/SpriteClips.h"
#include "tests/world/PickupsTestKit.h"
#include "ui/hud/FadeGroup.h"
#include "world/props/GetPreInstantiatedObject.h"
#include "world/props/HidePromptMarker.h"
#include "world/props/PreInstantiateObject.h"
#include "world/props/ShowPromptMarker.h"

namespace {

using engine::SceneObject;
using engine::Vec3;

// A pooled marker template with the labels "Inspect", "Talk" and "Rest" under a fade group
// that fades out in 0.2 s, and an NPC whose machine shows it ("SHOW A" at one point with
// "Inspect", "SHOW B" at another with "Talk") and hides it ("HIDE"), keeping it in "Marker".
class PromptMarkerTest : public worldtest::PickupsTest {
 protected:
  void SetUp() override {
    PickupsTest::SetUp();
    // Static state: a pause left on by another test would otherwise still apply here.
    SpriteAnimator::Set_g_Paused(false);
    library = std::make_unique<SpriteAnimation>();
    library->clips.reserve(3);
    collection = &testsupport::MakeSheet(1);
    for (const char* name : {"Blank", "Up", "Down"}) {
      library->clips.push_back(testsupport::MakeClip(name, collection, 1, 10.0f, SpriteAnimationClip::WrapMode::Once));
    }

    prefab = &Template("Prompt Marker");
    prefab->AddComponent<engine::ToolkitSprite>().SetSprite(collection, 0);
    prefab->AddComponent<SpriteAnimator>().library = engine::Ref<SpriteAnimation>(library.get());
    // The labels are children of the template in the asset scene, so each spawned marker brings
    // its own set and switching one marker's label leaves the others alone.
    SceneObject& labels = SceneObject::CreateIn(engine::World::AssetScene(), "Labels", true);
    labels.Transform().SetParent(&prefab->Transform(), false);
    FadeGroup& group = labels.AddComponent<FadeGroup>();
    for (const char* name : {"Inspect", "Talk", "Rest"}) {
      SceneObject& label = SceneObject::CreateIn(engine::World::AssetScene(), name, true);
      label.Transform().SetParent(&labels.Transform(), false);
      group.spriteRenderers.emplace_back(&label.AddComponent<engine::SpriteDraw>());
    }
    group.fadeOutTime = 0.2f;
    prefab->AddComponent<PromptMarker>().labels = engine::Ref<SceneObject>(&labels);

    pointA = &SceneObject::Create("Point A");
    // Both points have z = 5, so a marker found at z = 0 shows that the depth is not taken from
    // the point.
    pointA->Transform().SetPosition(Vec3(3, 2, 5));
    pointB = &SceneObject::Create("Point B");
    pointB->Transform().SetPosition(Vec3(-1, 4, 5));
    // The NPC stays inactive until its machine has its variable, states and transitions; the step
    // at the end lets it start before a test sends the first event.
    npc = &SceneObject::CreateIn(engine::World::ActiveScene(), "NPC", false);
    machine = &npc->AddComponent<engine::Machine>();
    machine->Variables().Add("Marker", engine::VarType::GameObject);
    machine->AddState("Idle");
    Show(machine->AddState("Shown A"), pointA, "Inspect");
    Show(machine->AddState("Shown B"), pointB, "Talk");
    machine->AddState("Hidden").Add<HidePromptMarker>().storedObject = engine::ObjectParam::FromVariable("Marker");
    // Global transitions apply from whichever state is active, so a test can send "SHOW B"
    // straight from "Shown A", or "HIDE" without showing anything first.
    machine->AddGlobalTransition("SHOW A", "Shown A");
    machine->AddGlobalTransition("SHOW B", "Shown B");
    machine->AddGlobalTransition("HIDE", "Hidden");
    machine->AddGlobalTransition("IDLE", "Idle");
    npc->SetActive(true);
    Step1();
  }
  void TearDown() override {
    PickupsTest::TearDown();
    // Released only after the base class has torn down, since the template's animator and its
    // copies refer to this library without owning it.
    library.reset();
  }

  // Needs `prefab` to be set already. The marker is stored in the same variable that the hide
  // action reads, and a later show action finds the earlier marker there too.
  void Show(engine::State& state, SceneObject* point, const char* label) {
    ShowPromptMarker& show = state.Add<ShowPromptMarker>();
    show.prefab = engine::ObjectParam(engine::Ref<SceneObject>(prefab));
    show.labelName = engine::StringParam(std::string(label));
    show.spawnPoint = engine::ObjectParam(engine::Ref<SceneObject>(point));
    show.storeObject = engine::ObjectParam::FromVariable("Marker");
  }
  SceneObject* Stored() const { return machine->Variables().GetGameObject("Marker"); }
  // Dereferences without a check, so the object must exist and carry the component; tests assert
  // on the stored pointer where it could be null.
  static PromptMarker& Marker(SceneObject* o) { return *o->Get<PromptMarker>(); }
  static std::string Clip(const SceneObject* o) {
    const SpriteAnimationClip* clip = o->Get<SpriteAnimator>()->CurrentClip();
    return clip != nullptr ? clip->name : std::string();
  }
  // Lists the labels in child order by their own active flag, not by whether the marker above them
  // is active.
  static std::vector<std::string> ActiveLabels(const PromptMarker& marker) {
    std::vector<std::string> names;
    const engine::Transform& labels = marker.labels->Transform();
    for (int i = 0; i < labels.ChildCount(); ++i) {
      if (labels.Child(i)->Object().OwnActive()) names.push_back(labels.Child(i)->Object().name);
    }
    return names;
  }
  static FadeGroup& Group(const PromptMarker& marker) { return *marker.labels->Get<FadeGroup>(); }

  std::unique_ptr<SpriteAnimation> library;
  engine::SpriteCollectionData* collection = nullptr;
  SceneObject* prefab = nullptr;
  SceneObject* pointA = nullptr;
  SceneObject* pointB = nullptr;
  SceneObject* npc = nullptr;
  engine::Machine* machine = nullptr;
};

TEST_F(PromptMarkerTest, ShowingAgainReusesTheStoredMarkerMovesItAndSwitchesTheLabel) {
  machine->SendEvent("SHOW A");
  SceneObject* marker = Stored();
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(ObjectPool::CountSpawned(prefab), 1);
  EXPECT_EQ(marker->Transform().Position(), Vec3(3, 2, 0)) << "at the spawn point, on the play plane";
  EXPECT_EQ(ActiveLabels(Marker(marker)), std::vector<std::string>{"Inspect"});
  EXPECT_EQ(Marker(marker).owner.Get(), npc);
  EXPECT_TRUE(Marker(marker).isVisible);
  EXPECT_EQ(Clip(marker), "Up");
  EXPECT_EQ(Group(Marker(marker)).state, 1);

  // Sent without hiding first. The same pointer and a count of 1 show that the marker was moved
  // and not replaced by a second copy.
  machine->SendEvent("SHOW B");
  EXPECT_EQ(Stored(), marker);
  EXPECT_EQ(ObjectPool::CountSpawned(prefab), 1);
  EXPECT_EQ(marker->Transform().Position(), Vec3(-1, 4, 0));
  EXPECT_EQ(ActiveLabels(Marker(marker)), std::vector<std::string>{"Talk"});
  EXPECT_TRUE(Marker(marker).isVisible);
}

TEST_F(PromptMarkerTest, HidingFadesTheMarkerOutAndReturnsItToThePoolAfterTheFadeOutTime) {
  machine->SendEvent("SHOW A");
  SceneObject* marker = Stored();
  Step1();
  machine->SendEvent("HIDE");
  EXPECT_EQ(Stored(), nullptr) << "the machine lets go of it";
  EXPECT_FALSE(Marker(marker).isVisible);
  EXPECT_EQ(Marker(marker).owner.Get(), nullptr);
  EXPECT_EQ(Clip(marker), "Down");
  EXPECT_EQ(Group(Marker(marker)).state, 2);
  // The fade takes 0.2 s: at 0.16 s the marker must still be out, and 0.06 s later, at 0.22 s, it
  // must be back in the pool.
  Run(0.16);
  EXPECT_TRUE(ObjectPool::IsSpawned(marker));
  Run(0.06);
  EXPECT_FALSE(ObjectPool::IsSpawned(marker));
  EXPECT_FALSE(marker->OwnActive());
}

TEST_F(PromptMarkerTest, AMarkerWhoseOwnerLeavesHidesItselfOnTheNextFrame) {
  machine->SendEvent("SHOW A");
  SceneObject* marker = Stored();
  Step1();
  npc->SetActive(false);
  // Switching the NPC off does not hide the marker by itself; that happens in the next frame,
  // hence the step between the two checks.
  EXPECT_TRUE(Marker(marker).isVisible);
  Step1();
  EXPECT_FALSE(Marker(marker).isVisible);
  EXPECT_EQ(Clip(marker), "Down");
  EXPECT_TRUE(Marker(marker).RecyclePending());
  EXPECT_EQ(Stored(), marker) << "the machine still holds it";
  Run(0.22);
  EXPECT_FALSE(ObjectPool::IsSpawned(marker));

  // Back again after the marker went to the pool: the machine is given a marker that is out.
  npc->SetActive(true);
  // The variable still holds the marker that went back to the pool, so the show action must not
  // simply reuse it as if it were out. Afterwards exactly one copy is spawned.
  machine->SendEvent("SHOW B");
  ASSERT_NE(Stored(), nullptr);
  EXPECT_TRUE(ObjectPool::IsSpawned(Stored()));
  EXPECT_TRUE(Stored()->OwnActive());
  EXPECT_TRUE(Marker(Stored()).isVisible);
  EXPECT_EQ(ObjectPool::CountSpawned(prefab), 1);
}

TEST_F(PromptMarkerTest, AMarkerThePoolHandedToAnotherOwnerIsNotTakenBack) {
  machine->SendEvent("SHOW A");
  SceneObject* marker = Stored();
  Step1();
  npc->SetActive(false);
  Step1();
  Run(0.22);
  ASSERT_FALSE(ObjectPool::IsSpawned(marker));

  // A second NPC with its own machine and its own "Marker" variable, so two machines can end up
  // holding the same pointer.
  SceneObject& other = SceneObject::CreateIn(engine::World::ActiveScene(), "Other NPC", false);
  engine::Machine& otherMachine = other.AddComponent<engine::Machine>();
  otherMachine.Variables().Add("Marker", engine::VarType::GameObject);
  otherMachine.AddState("Idle").AddTransition("SHOW A", "Shown A");
  Show(otherMachine.AddState("Shown A"), pointA, "Rest");
  other.SetActive(true);
  Step1();
  otherMachine.SendEvent("SHOW A");
  ASSERT_EQ(otherMachine.Variables().GetGameObject("Marker"), marker) << "the pool hands out the free one";

  npc->SetActive(true);
  machine->SendEvent("SHOW B");
  // The stored marker is spawned again by now, so being out of the pool does not prove that it
  // still belongs to this NPC. Its owner is the other one, so the action has to take a second copy
  // and leave the first with its label, place and owner.
  ASSERT_NE(Stored(), marker);
  EXPECT_EQ(Marker(Stored()).owner.Get(), npc);
  EXPECT_EQ(Marker(marker).owner.Get(), &other);
  EXPECT_EQ(ActiveLabels(Marker(marker)), std::vector<std::string>{"Rest"});
  EXPECT_EQ(marker->Transform().Position(), Vec3(3, 2, 0));
  EXPECT_EQ(ObjectPool::CountSpawned(prefab), 2);
}

TEST_F(PromptMarkerTest, AMarkerShownAgainBeforeItFadedOutStaysOutOfThePool) {
  machine->SendEvent("SHOW A");
  SceneObject* marker = Stored();
  Step1();
  npc->SetActive(false);
  Step1();
  ASSERT_TRUE(Marker(marker).RecyclePending());
  // Half of the 0.2 s fade, so the marker is on its way out but not yet in the pool.
  Run(0.1);
  npc->SetActive(true);
  machine->SendEvent("SHOW B");
  EXPECT_EQ(Stored(), marker);
  EXPECT_FALSE(Marker(marker).RecyclePending()) << "showing it again cancels the return";
  // Far longer than the 0.1 s that remained, so a return that was still pending would have
  // happened by the end of this run.
  Run(0.5);
  EXPECT_TRUE(ObjectPool::IsSpawned(marker));
  EXPECT_TRUE(marker->OwnActive());
  EXPECT_TRUE(Marker(marker).isVisible);
  EXPECT_EQ(ActiveLabels(Marker(marker)), std::vector<std::string>{"Talk"});
}

TEST_F(PromptMarkerTest, AShownMarkerGoesStraightBackToThePoolWhenTheLevelUnloads) {
  machine->SendEvent("SHOW A");
  SceneObject* marker = Stored();
  Step1();
  // No time passes between this and the checks, so the marker has to skip the fade that hiding it
  // normally goes through.
  gm->UnloadingLevel.Raise();
  EXPECT_FALSE(ObjectPool::IsSpawned(marker));
  EXPECT_FALSE(marker->OwnActive());
}

TEST_F(PromptMarkerTest, HidingNothingOrAnObjectWithoutAMarkerJustFinishes) {
  SceneObject& plain = SceneObject::Create("Plain");
  // The cast gives both list entries the same type; a bare nullptr next to &plain would leave the
  // element type undeduced.
  for (SceneObject* held : {static_cast<SceneObject*>(nullptr), &plain}) {
    SCOPED_TRACE(held != nullptr ? "plain object" : "nothing");
    // Leaves "Hidden" between the passes, so that "HIDE" enters the state anew and its action runs
    // again on the second value.
    machine->SendEvent("IDLE");
    machine->Variables().SetGameObject("Marker", held);
    machine->SendEvent("HIDE");
    EXPECT_TRUE(machine->FindState("Hidden")->Actions()[0]->finished);
    // Unlike hiding a real marker, which empties the variable.
    EXPECT_EQ(Stored(), held) << "the stored value stays";
  }
}

TEST_F(PromptMarkerTest, ALabelNameMatchingNoChildLeavesEveryLabelOff) {
  machine->SendEvent("SHOW A");
  PromptMarker& marker = Marker(Stored());
  // An unknown name still switches off the label that was showing. The labels are only turned off,
  // so a valid name afterwards brings one back.
  marker.SetLabel("Nothing Here");
  EXPECT_TRUE(ActiveLabels(marker).empty());
  marker.SetLabel("Rest");
  EXPECT_EQ(ActiveLabels(marker), std::vector<std::string>{"Rest"});
}

// Prepared copies

class PreInstantiateObjectTest : public worldtest::PickupsTest {
 protected:
  // Makes a running machine that waits in "Idle" and, on "TAKE", asks `target` for its prepared
  // copy and stores it in "Instance". The target is set before the object is switched on and must
  // still exist when the event is sent.
  engine::Machine& Taker(SceneObject& target) {
    SceneObject& o = SceneObject::CreateIn(engine::World::ActiveScene(), "Taker", false);
    engine::Machine& m = o.AddComponent<engine::Machine>();
    m.Variables().Add("Instance", engine::VarType::GameObject);
    m.AddState("Idle").AddTransition("TAKE", "Take");
    GetPreInstantiatedObject& get = m.AddState("Take").Add<GetPreInstantiatedObject>();
    get.target = engine::OwnerObject::Given(&target);
    get.storeInstance = engine::ObjectParam::FromVariable("Instance");
    o.SetActive(true);
    Step1();
    return m;
  }
};

TEST_F(PreInstantiateObjectTest, TheHiddenCopyIsHandedToTheMachineSwitchedOn) {
  SceneObject& heavy = Template("Heavy Effect");
  // Inactive until the template is assigned, because the copy is expected as soon as the holder is
  // switched on, with no frame in between.
  SceneObject& holder = SceneObject::CreateIn(engine::World::ActiveScene(), "Holder", false);
  holder.AddComponent<PreInstantiateObject>().prefab = engine::Ref<SceneObject>(&heavy);
  holder.SetActive(true);
  SceneObject* copy = holder.Get<PreInstantiateObject>()->InstantiatedObject();
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &heavy);
  EXPECT_FALSE(copy->OwnActive());
  EXPECT_FALSE(ObjectPool::IsSpawned(copy)) << "not a pooled copy";

  engine::Machine& taker = Taker(holder);
  // The copy has to be stored and switched on while the event is handled, since the checks follow
  // without a step.
  taker.SendEvent("TAKE");
  EXPECT_EQ(taker.Variables().GetGameObject("Instance"), copy);
  EXPECT_TRUE(copy->OwnActive());
  EXPECT_TRUE(taker.FindState("Take")->Actions()[0]->finished);
}

TEST_F(PreInstantiateObjectTest, WithoutAPreparedCopyTheStoreIsLeftAsItWas) {
  SceneObject& before = SceneObject::Create("Before");
  SceneObject& empty = SceneObject::Create("No Template");
  empty.AddComponent<PreInstantiateObject>();
  SceneObject& bare = SceneObject::Create("No Component");
  // Two ways to have nothing prepared: a component without a template, and an object without the
  // component.
  for (SceneObject* target : {&empty, &bare}) {
    SCOPED_TRACE(target->name);
    engine::Machine& taker = Taker(*target);
    // Filled with another object first, so that an action that wrote null would be noticed.
    taker.Variables().SetGameObject("Instance", &before);
    taker.SendEvent("TAKE");
    EXPECT_EQ(taker.Variables().GetGameObject("Instance"), &before);
    // The action has to finish even with nothing to hand over, so a machine waiting for it is not
    // held up.
    EXPECT_TRUE(taker.FindState("Take")->Actions()[0]->finished);
  }
}

}  // namespace
