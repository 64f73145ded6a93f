#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/input/InputKey.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "flow/GameManager.h"
#include "flow/SceneAdditiveLoadConditional.h"
#include "flow/TransitionPoint.h"
#include "hero/HeroBox.h"
#include "hero/HeroController.h"
#include "input/HeroActions.h"
#include "input/InputHandler.h"
#include "persistence/PlayerData.h"
#include "tests/flow/GameManagerFixture.h"
#include "tests/flows/HeroJourneyFixture.h"

namespace {

using engine::InputScript;
using engine::Key;
using GlobalEnums::GameState;
using HeroJourneyFlowTest = flowstest::HeroJourneyTest;
using flowstest::StandHeight;

TEST_F(HeroJourneyFlowTest, HeroCrossesEveryGateSideDiesOnSpikesAndToACrawlerAndComesBack) {
  // Into Room_C through its right gate: placed one unit beyond the entry point, facing left,
  // walked in.
  auto first = std::make_shared<GameManager::SceneLoadInfo>();
  first->SceneName = "Room_C";
  first->EntryGateName = "right1";
  first->IsFirstLevelForPlayer = true;
  manager->BeginSceneTransition(first);
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_C"));
  EXPECT_FALSE(hero->cState->facingRight);
  EXPECT_LT(At().x, 16.0f) << "walked in past the entry point at x 16";
  EXPECT_NEAR(At().y, StandHeight, 0.05f) << "on Room_C's floor";
  EXPECT_EQ(hero->damageMode, DamageMode::FULL_DAMAGE);

  // Right gate of Room_C to Room_D's left gate: enters from the left, walking right.
  WalkUntilTransition(Key::RightArrow);
  EXPECT_EQ(hero->transitionState, HeroTransitionState::EXITING_SCENE);
  EXPECT_FALSE(hero->CanTakeDamage()) << "no damage while leaving";
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_D"));
  EXPECT_EQ(hero->GetEntryGateName(), "left1");
  EXPECT_TRUE(hero->cState->facingRight);
  EXPECT_GT(At().x, -16.0f);
  EXPECT_NEAR(At().y, StandHeight, 0.05f);

  // Back through Room_D's left gate: enters Room_C from the right.
  WalkUntilTransition(Key::LeftArrow);
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_C"));
  EXPECT_EQ(hero->GetEntryGateName(), "right1");
  EXPECT_FALSE(hero->cState->facingRight);

  // Down Room_C's shaft: drops into Room_D from its top gate and lands on the floor.
  Place(-10.0f, -3.5f);
  ASSERT_TRUE(StepUntil([&] { return manager->IsInSceneTransition; }, 50));
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_D"));
  EXPECT_EQ(hero->GetEntryGateName(), "top1");
  ASSERT_TRUE(StepUntil([&] { return hero->cState->onGround; }, 200));
  EXPECT_NEAR(At().x, 0.0f, 0.05f) << "straight down below the gate";
  EXPECT_NEAR(At().y, StandHeight, 0.05f);

  // Up through Room_D's top gate: pushed up out of Room_C's shaft, lands on the floor beside it.
  Place(0.0f, 14.0f);
  ASSERT_TRUE(StepUntil([&] { return manager->IsInSceneTransition; }, 50));
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_C"));
  EXPECT_EQ(hero->GetEntryGateName(), "bot1");
  EXPECT_TRUE(hero->cState->onGround);
  EXPECT_GT(At().x, -9.0f) << "carried clear of the shaft, facing right";
  EXPECT_NEAR(At().y, StandHeight, 0.05f);

  // Through Room_D's door, as a door's machine asks: out onto the floor below it.
  auto door = std::make_shared<GameManager::SceneLoadInfo>();
  door->SceneName = "Room_D";
  door->EntryGateName = "door1";
  manager->BeginSceneTransition(door);
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_D"));
  EXPECT_EQ(hero->GetEntryGateName(), "door1");
  EXPECT_NEAR(At().x, 5.0f, 0.05f);
  EXPECT_NEAR(At().y, StandHeight, 0.05f);
  EXPECT_NEAR(manager->playerData->hazardRespawnLocation.x, 3.0f, 1e-3f) << "the door's hazard marker";

  // Onto the spikes: a mask gone, back at the door's hazard marker, blinking for twice INVUL_TIME.
  InputScript::Press(Key::RightArrow);
  ASSERT_TRUE(StepUntil([&] { return hero->cState->hazardDeath; }, 200));
  InputScript::Release(Key::RightArrow);
  EXPECT_EQ(manager->playerData->health, manager->playerData->maxHealth - 1);
  EXPECT_EQ(heroObject->Layer(), 2);
  ASSERT_TRUE(StepUntil([&] { return !hero->cState->hazardDeath && !hero->doingHazardRespawn; }, 200));
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_D"));
  EXPECT_FALSE(hero->cState->hazardDeath);
  EXPECT_EQ(heroObject->Layer(), 9);
  EXPECT_NEAR(At().x, 3.0f, 0.05f);
  EXPECT_NEAR(At().y, StandHeight, 0.05f);
  EXPECT_TRUE(hero->cState->facingRight);
  EXPECT_TRUE(hero->cState->invulnerable);
  EXPECT_NEAR(hero->invulnerableFreezeDuration + hero->invulnerableDuration,
              hero->DAMAGE_FREEZE_DOWN + 2.0f * hero->INVUL_TIME, 0.2f);
  EXPECT_NEAR(manager->playerData->hazardRespawnLocation.x, 3.0f, 1e-3f) << "the marker stays";

  // On the last mask into the crawler: death, then the bench of Room_C.
  hero->SetBenchRespawn("Bench", "Room_C", 1, true);
  manager->playerData->health = 1;
  ASSERT_TRUE(StepUntil([&] { return !hero->cState->invulnerable; }, 300));
  InputScript::Press(Key::LeftArrow);
  ASSERT_TRUE(StepUntil([&] { return hero->cState->dead; }, 300)) << "x " << At().x;
  InputScript::Release(Key::LeftArrow);
  EXPECT_EQ(manager->playerData->health, 0);
  EXPECT_TRUE(HeroBox::inactive);
  ASSERT_NO_FATAL_FAILURE(ArriveIn("Room_C"));
  EXPECT_FALSE(hero->cState->dead);
  EXPECT_FALSE(HeroBox::inactive) << "the new room arms the hurt box again";
  EXPECT_EQ(heroObject->Layer(), 9);
  EXPECT_EQ(manager->playerData->health, manager->playerData->maxHealth);
  EXPECT_NEAR(At().x, 5.0f, 0.05f) << "at the bench";
  EXPECT_NEAR(At().y, StandHeight, 0.05f);
  engine::SceneObject* bench = engine::World::FindByName("Bench");
  ASSERT_NE(bench, nullptr);
  engine::Machine* control = engine::Machine::Locate(bench, "Bench Control");
  ASSERT_NE(control, nullptr);
  EXPECT_TRUE(control->Variables().GetBool("RespawnResting"));
  EXPECT_EQ(control->ActiveStateName(), "Resting");
  EXPECT_FALSE(manager->playerData->disablePause);
  EXPECT_FALSE(manager->playerData->isInvincible);
  EXPECT_TRUE(hero->CanTakeDamage());
}

}  // namespace
