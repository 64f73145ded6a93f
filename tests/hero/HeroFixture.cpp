/*
 * Builds the small game world that hero tests run in and takes it down again. The base SetUp makes
 * the scene, manager, player data and input handler but no hero. The hero comes either from
 * MakeHero, assembled by hand, or from the sample room's SetUp, copied from a loaded template;
 * both fill the same pointers. Ready uses those pointers, so a hero must exist before it is
 * called.
 */
#include "tests/hero/HeroFixture.h"

#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/platform/Prefs.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Scenes.h"
#include "foundation/CoreLoop.h"
#include "hero/HeroAnimationController.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"

namespace herotest {

void HeroTest::SetUp() {
  EngineTest::SetUp();
  CoreLoop::Init();
  Platform::Init();
  engine::Prefs::SetString("lastSystemVersion_InputHandler", "1.5.12620");
  engine::World::SetActiveScene(engine::World::AddScene("Room_A", 1));
  engine::SceneObject& object = engine::SceneObject::Create("GameManager");
  gm = &object.AddComponent<GameManager>();
  data = std::make_shared<PlayerData>();
  gm->playerData = data;
  // Code that reads the static instance then sees the same data object as the game manager and the
  // test.
  PlayerData::instance(data);
  handler = &object.AddComponent<InputHandler>();
  gm->inputHandler = engine::Ref<InputHandler>(handler);
  Step1();
  // Drops whatever the start-up frame logged, so that a test sees only its own messages.
  log.Clear();
}

void HeroTest::TearDown() {
  // The static instance outlives the fixture, so it is cleared to keep this test's data out of the
  // next one.
  PlayerData::instance(nullptr);
  EngineTest::TearDown();
}

HeroController& HeroTest::MakeHero(const std::string& name,
                                   const std::function<void(engine::SceneObject&)>& before) {
  heroObject = &engine::SceneObject::Create(name);
  body = &heroObject->AddComponent<engine::Body2D>();
  heroObject->AddComponent<HeroAnimationController>();
  // No ground to stand on in these rooms: the hero floats where it is put.
  body->SetGravityScale(0.0f);
  // Runs before the controller is added, so the controller finds the extra components already in
  // place.
  if (before) before(*heroObject);
  hero = &heroObject->AddComponent<HeroController>();
  Step1();
  return *hero;
}

void HeroTest::Ready() {
  body->SetVelocity({0.0f, 0.0f});
  hero->acceptingInput = true;
  hero->controlReqlinquished = false;
  hero->hero_state = ActorStates::idle;
  *hero->cState = HeroControllerStates{};
  // Has to follow the assignment above, which replaces the whole state block.
  hero->cState->onGround = true;
  hero->preventCastByDialogueEndTimer = 0.0f;
  hero->nailChargeTime = 1.0f;
  // Timer and charge time are equal, so the nail counts as fully charged.
  hero->nailChargeTimer = 1.0f;
  hero->ATTACK_RECOVERY_TIME = 0.3f;
  gm->isPaused = false;
  gm->timeSlowedCount = 0;
  data->canBackDash = true;
  data->hasSuperDash = true;
  data->hasDreamNail = true;
  data->hasDreamGate = true;
  data->disablePause = false;
  data->atBench = false;
}

engine::EngineConfig SampleHeroRoomTest::Config() {
  engine::EngineConfig config = HeroTest::Config();
  config.dataFolder = EMBERWAKE_SAMPLE_DATA;
  return config;
}

void SampleHeroRoomTest::SetUp() {
  HeroTest::SetUp();
  engine::Physics2D::SetGravity(SampleRoomGravity);
  engine::Scenes::Load("Hero_Room", engine::LoadMode::Additive);
  Frames(1, Dt);
  engine::SceneObject* original = engine::Assets::Template("Hero");
  ASSERT_NE(original, nullptr) << ::testing::PrintToString(log.Texts());
  heroObject = &engine::Instantiate(*original);
  hero = heroObject->Get<HeroController>();
  body = heroObject->Get<engine::Body2D>();
  ASSERT_NE(hero, nullptr);
}

}  // namespace herotest
