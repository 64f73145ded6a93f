/*
 * Tests small scene components that hook into larger systems: debris, achievement panels, gates,
 * animation events, skippable cutscenes, opening credits, unlocks, the title logo, the tutorial
 * entry and the nail binding. The usual path is to build an object asleep, set its fields,
 * activate it, step the world, and read the effect in the player data, game manager, hero, log or
 * a machine. Methods that animation events call by name are reached through engine messages. The
 * fixtures derived from SceneHooksTest add the state one component needs, and NailDamageTest also
 * clears static state when a test ends.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossSequence.h"
#include "bossrush/BossSequenceController.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Calls.h"
#include "engine/core/Random.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/fsm/State.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/BoxShape.h"
#include "engine/core/Destroy.h"
#include "engine/reflect/Messages.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/SpriteDraw.h"
#include "engine/scene/SceneLoadOp.h"
#include "engine/sprites/SpriteCollectionData.h"
#include "engine/sprites/ToolkitSprite.h"
#include "engine/text/TextLabel.h"
#include "flow/GameManager.h"
#include "flow/StartManager.h"
#include "flow/TransitionPoint.h"
#include "hero/HeroController.h"
#include "hero/HeroControllerStates.h"
#include "input/InputHandler.h"
#include "persistence/Achievement.h"
#include "persistence/AchievementsList.h"
#include "persistence/PlayerData.h"
#include "presentation/CinematicPlayer.h"
#include "presentation/CutsceneHelper.h"
#include "services/AchievementHandler.h"
#include "tests/ui/LocalisationFixture.h"
#include "tests/world/RoomPropsTestKit.h"
#include "ui/localisation/Localization/Language.h"
#include "ui/localisation/Localization/LanguageCode.h"
#include "world/PermadeathUnlock.h"
#include "world/props/AchievementListener.h"
#include "world/props/BetaGateChanger.h"
#include "world/props/CaptureAnimationEvent.h"
#include "world/props/DebrisParticle.h"
#include "world/props/GetNailDamage.h"
#include "world/props/MakeSkippable.h"
#include "world/props/OpeningGameplayCredits.h"
#include "world/props/TitleLogo.h"
#include "world/props/TutorialEntryPauser.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;
using GlobalEnums::SkipPromptMode;

class SceneHooksTest : public worldtest::RoomPropsTest {
 protected:
  // An inactive object lets a test add components and fill in their fields before SetActive(true)
  // wakes them.
  static SceneObject& Asleep(const std::string& name) {
    return SceneObject::CreateIn(engine::World::ActiveScene(), name, false);
  }
  // The message must reach exactly one receiver, so a misspelled or missing method fails here and
  // not as a puzzling value later on.
  static void Send(SceneObject& o, std::string_view method, const engine::Variant& arg) {
    EXPECT_EQ(engine::Message(o, method, &arg), 1) << method;
  }
};

TEST_F(SceneHooksTest, DebrisPicksItsLookDepthAndSizeOnEachEnableAndSpinsOnce) {
  SceneObject& sheet = SceneObject::CreateIn(engine::World::AssetScene(), "Chips", true);
  auto& chips = sheet.AddComponent<engine::SpriteCollectionData>();
  for (const char* name : {"chip_a", "chip_b", "chip_c"}) {
    engine::SpriteDefinition definition;
    definition.name = name;
    chips.AddDefinition(definition);
  }
  SceneObject& o = Asleep("Debris");
  o.Transform().SetLocalScale(Vec3(1, 1, 0.5f));
  auto& body = o.AddComponent<engine::Body2D>();
  body.SetGravityScale(0.0f);
  o.AddComponent<engine::BoxShape>().SetSize(Vec2(0.2f, 0.2f));
  auto& look = o.AddComponent<engine::ToolkitSprite>();
  look.SetSprite(&chips, 0);
  auto& debris = o.AddComponent<DebrisParticle>();
  debris.randomSpriteIds = {"chip_a", "chip_b", "chip_c"};
  // The first four fields are the random values in the order the debris draws them; the rest is
  // the look they must lead to.
  struct Case {
    float pick, depth, size, dark;
    int sprite;
    float z, scale;
    bool black;
  };
  // With three sprites a pick of 0.5 gives 1.5 and so index 1, and 0.99 gives 2.97 and so index 2.
  // Size 0 and 1 are the ends of the scale range, 1.25 and 2. A dark value of 0 makes the chip
  // black, with a depth of -0.031; 0.5 leaves it white, at 0.028.
  const Case cases[] = {
      {0.5f, 0.0f, 0.0f, 0.0f, 1, 0.019f - 0.05f, 1.25f, true},
      {0.99f, 1.0f, 1.0f, 0.5f, 2, 0.028f, 2.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sprite);
    // The script covers the enable alone: it is set just before and cleared just after, so draws
    // made in later steps do not use it. A change in the order of the draws would mix up the
    // expected values.
    engine::Random::Script({c.pick, c.depth, c.size, c.dark});
    o.SetActive(true);
    engine::Random::ClearScript();
    EXPECT_EQ(look.spriteId, c.sprite);
    EXPECT_NEAR(o.Transform().Position().z, c.z, 1e-5f);
    // Only x and y are scaled; z keeps the 0.5 it was given above.
    EXPECT_EQ(o.Transform().LocalScale(), Vec3(c.scale, c.scale, 0.5f));
    EXPECT_EQ(look.GetColor(), c.black ? engine::Color(0, 0, 0, 1) : engine::Color::White());
    // In the second case this also shows that enabling resets the flag, which the first case left
    // true.
    EXPECT_FALSE(debris.didSpin);

    // The direction of the spin follows the flight, so the body needs its velocity before the step
    // that spins it.
    body.SetVelocity(Vec2(4, 0));
    body.SetAngularVelocity(0.0f);
    Step1();
    EXPECT_TRUE(debris.didSpin);
    Step1();
    EXPECT_LT(body.AngularVelocity(), 0.0f) << "flying right spins it clockwise";
    // Compared again three steps later: a second spin would change the value.
    const float spin = body.AngularVelocity();
    Step1(3);
    EXPECT_FLOAT_EQ(body.AngularVelocity(), spin) << "only once per enable";
    // Switched off so that SetActive(true) in the next case is a real enable with a new draw.
    o.SetActive(false);
  }
}

// With the English "Achievements" sheet in the test's own data folder.
class AchievementListenerTest : public SceneHooksTest {
 protected:
  engine::EngineConfig Config() override {
    // Here dataFolder gets its value, so Config has to run before Write. SetUp therefore calls the
    // base SetUp first and writes the files afterwards.
    engine::EngineConfig config = SceneHooksTest::Config();
    dataFolder = PersistentFolder() + "/data";
    config.dataFolder = dataFolder;
    return config;
  }
  void Write(const std::string& relative, std::string_view text) const {
    const std::string path = dataFolder + "/resources/" + relative;
    // Opening an output stream does not create missing folders, so they are made first.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
  }
  void SetUp() override {
    SceneHooksTest::SetUp();
    // The settings and the sheet have to be on disk before SwitchLanguage is called, since the
    // titles the tests expect come from them.
    Write("LocalizationProjectSettings.json", R"({"type": "LocalizationProjectSettings"})");
    Write("Languages/LocalizationSettings.json",
          R"({"sheetTitles": ["Achievements"], "useSystemLanguagePerDefault": false, "defaultLangCode": "EN"})");
    // The sheet is written in its enciphered form, not as plain text.
    Write("Languages/EN_Achievements.txt",
          localisationtest::Encipher(localisationtest::Document(
              {{"COLOSSEUM_1_TITLE", "Warrior of the Pit"}, {"COLOSSEUM_1_TEXT", "Win the first trial."}})));
    ASSERT_TRUE(Tolvane::Localization::Language::SwitchLanguage(Tolvane::Localization::LanguageCode::EN));
    Achievement entry;
    entry.key = "COLOSSEUM_1";
    entry.earnedIcon = engine::Ref<engine::Sprite>(&earned);
    entry.localizedTitle = "COLOSSEUM_1_TITLE";
    entry.localizedText = "COLOSSEUM_1_TEXT";
    std::vector<Achievement> entries{entry};
    // The entries go in through the reflected field "achievements", looked up by name; the ASSERT
    // stops the setup if they cannot be written.
    const engine::Field* field = engine::TypeRegistry::Instance().Find("AchievementsList")->FindField("achievements");
    ASSERT_TRUE(field->WriteFrom(&list, &entries));
    handler = &gm->Object().AddComponent<AchievementHandler>();
    // The handler gets its list before the game manager gets the handler, so whoever finds it
    // there finds it complete.
    handler->achievementsList = engine::Ref<AchievementsList>(&list);
    gm->achievementHandler = engine::Ref<AchievementHandler>(handler);
  }

  std::string dataFolder;
  // The list and the icon are fixture members because refs point to them from the handler and the
  // entry; they stay alive until after TearDown.
  AchievementsList list;
  engine::Sprite earned{engine::Asset<engine::Texture>(), engine::Rect(), engine::Vec2(), 100.0f};
  AchievementHandler* handler = nullptr;
};

TEST_F(AchievementListenerTest, AnAwardWhileEnabledFillsThePanelAndTellsTheMachine) {
  // Kept asleep until all refs are set, as the panel subscribes when it is enabled.
  SceneObject& panel = Asleep("Achievement Panel");
  auto& icon = SceneObject::Create("Icon").AddComponent<engine::SpriteDraw>();
  auto& title = SceneObject::Create("Title").AddComponent<engine::TextLabel>();
  auto& text = SceneObject::Create("Text").AddComponent<engine::TextLabel>();
  engine::Machine& told = Counting(SceneObject::Create("Sequence"), "ACHIEVED");
  auto& listener = panel.AddComponent<AchievementListener>();
  listener.icon = engine::Ref<engine::SpriteDraw>(&icon);
  listener.title = engine::Ref<engine::TextLabel>(&title);
  listener.text = engine::Ref<engine::TextLabel>(&text);
  listener.fsmToSendEvent = engine::Ref<engine::Machine>(&told);
  listener.eventName = "ACHIEVED";
  panel.SetActive(true);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Achievement Panel enabled, subscribing to AwardAchievement."));
  Step1();

  // Raises the event itself, so the test covers the listener and not the rules for granting an
  // achievement.
  handler->AwardAchievementEvent.Raise("COLOSSEUM_1");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "*** Achievement Awarded! *** COLOSSEUM_1"));
  EXPECT_EQ(icon.sprite.Get(), &earned);
  EXPECT_EQ(title.text, "Warrior of the Pit");
  EXPECT_EQ(text.text, "Win the first trial.");
  EXPECT_EQ(Heard(told), 1);

  // The count tells the cases apart: the award while disabled leaves it at 1, and the next one
  // brings it to 2. A subscription doubled by the repeated SetActive(true) would bring it to 3.
  panel.SetActive(false);
  handler->AwardAchievementEvent.Raise("COLOSSEUM_1");
  EXPECT_EQ(Heard(told), 1) << "unsubscribed while disabled";
  panel.SetActive(true);
  panel.SetActive(true);
  handler->AwardAchievementEvent.Raise("COLOSSEUM_1");
  EXPECT_EQ(Heard(told), 2) << "subscribed once again, not twice";
}

TEST_F(SceneHooksTest, TheBetaSwitchSendsEveryGateToTheBetaEnd) {
  std::vector<TransitionPoint*> points;
  auto& changer = SceneObject::Create("Beta Switch").AddComponent<BetaGateChanger>();
  for (const char* name : {"left1", "right1"}) {
    TransitionPoint& point = Asleep(name).AddComponent<TransitionPoint>();
    point.targetScene = "Town";
    points.push_back(&point);
    changer.gates.emplace_back(&point);
  }
  // An empty entry in the list, which the switch has to step over without failing.
  changer.gates.emplace_back();
  ASSERT_EQ(engine::Message(changer.Object(), "SwitchToBetaExit"), 1);
  for (TransitionPoint* point : points) EXPECT_EQ(point->targetScene, "BetaEnd");
}

TEST_F(SceneHooksTest, AnimationEventsReachThePlayerDataByName) {
  SceneObject& o = SceneObject::Create("Cutscene Puppet");
  o.AddComponent<CaptureAnimationEvent>();
  Step1();
  Send(o, "SetPlayerDataBoolTrue", engine::Variant(std::string("hasLantern")));
  EXPECT_TRUE(data->hasLantern);
  Send(o, "SetPlayerDataBoolFalse", engine::Variant(std::string("hasLantern")));
  EXPECT_FALSE(data->hasLantern);
  // Two increments and one decrement leave one more than before; comparing with the starting value
  // keeps the test free of what the fixture put there.
  const int geo = data->geo;
  Send(o, "IncrementPlayerDataInt", engine::Variant(std::string("geo")));
  Send(o, "IncrementPlayerDataInt", engine::Variant(std::string("geo")));
  Send(o, "DecrementPlayerDataInt", engine::Variant(std::string("geo")));
  EXPECT_EQ(data->geo, geo + 1);

  CaptureAnimationEvent& capture = *o.Get<CaptureAnimationEvent>();
  data->nailDamage = 13;
  EXPECT_EQ(capture.GetPlayerDataInt("nailDamage"), 13);
  // Not set in this test: it relies on the value the player data already has.
  EXPECT_TRUE(capture.GetPlayerDataBool("openedTown"));
  // Charms go in as asked, twice if asked twice.
  const std::size_t worn = data->equippedCharms.size();
  Send(o, "EquipCharm", engine::Variant(6));
  Send(o, "EquipCharm", engine::Variant(6));
  EXPECT_EQ(data->equippedCharms.size(), worn + 2);
  // Takes out one of the two copies, so the count goes from worn + 2 to worn + 1.
  Send(o, "UnequipCharm", engine::Variant(6));
  EXPECT_EQ(data->equippedCharms.size(), worn + 1);
}

class MakeSkippableTest : public SceneHooksTest {
 protected:
  // Reads the instance on each call and dereferences it, so it may be used only once the world is
  // set up.
  InputHandler& Input() { return *InputHandler::Instance; }
};

TEST_F(MakeSkippableTest, ACutsceneBecomesSkippableAfterItsDelay) {
  SceneObject& o = Asleep("Cutscene");
  auto& helper = o.AddComponent<CutsceneHelper>();
  helper.skipMode = SkipPromptMode::SKIP_INSTANT;
  // The helper starts locked, so the input handler has to show NOT_SKIPPABLE first, and
  // SKIP_INSTANT, the helper's own mode, when the delay is over.
  helper.startSkipLocked = true;
  auto& skippable = o.AddComponent<MakeSkippable>();
  skippable.unlockAfterSec = 2.0f;
  o.SetActive(true);
  EXPECT_EQ(skippable.skipType, MakeSkippable::SkipType::Cutscene);
  Step1();
  EXPECT_EQ(Input().skipMode, SkipPromptMode::NOT_SKIPPABLE);
  // 1.9 and then 0.2 more seconds put the two checks on either side of the 2 second delay.
  Run(1.9);
  EXPECT_EQ(Input().skipMode, SkipPromptMode::NOT_SKIPPABLE);
  Run(0.2);
  EXPECT_EQ(Input().skipMode, SkipPromptMode::SKIP_INSTANT);
}

TEST_F(MakeSkippableTest, ACinematicPlayerWinsAndAMissingPartIsReported) {
  SceneObject& both = Asleep("Cinematic");
  both.AddComponent<CutsceneHelper>();
  both.AddComponent<CinematicPlayer>();
  auto& cinematic = both.AddComponent<MakeSkippable>();
  // The long delay keeps the timed unlock out of the way, so the UnlockSkip below is the test's
  // own call.
  cinematic.unlockAfterSec = 5.0f;
  both.SetActive(true);
  EXPECT_EQ(cinematic.skipType, MakeSkippable::SkipType::Cinematic);
  // The type was chosen on activation and stays Cinematic, so UnlockSkip goes looking for a player
  // that is gone and has to report it.
  engine::DestroyNow(*both.Get<CinematicPlayer>());
  cinematic.UnlockSkip();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "MakeSkippable - Cinematic Player is null"));

  SceneObject& bare = Asleep("Bare");
  auto& none = bare.AddComponent<MakeSkippable>();
  bare.SetActive(true);
  EXPECT_EQ(none.skipType, MakeSkippable::SkipType::Inactive);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                           "MakeSkippable requires a Cinematic Player or Cutscene Helper component."));
  Step1();
  // With nothing to unlock, no delayed call may be left waiting.
  EXPECT_FALSE(engine::HasPendingCall(none));
}

TEST_F(SceneHooksTest, TheOpeningCreditsPlayOnlyOncePerSave) {
  engine::AnimatorGraph graph;
  // The graph has to declare the parameter that the credits set and the test reads back.
  graph.AddParameter(engine::AnimParameter{"playCredits", engine::AnimParamType::Bool});
  // Each call builds a new object and animator, as entering the scene again would. Only the player
  // data carries over, so the second result depends on the flag the first run saved.
  auto run = [&] {
    SceneObject& o = Asleep("Opening");
    auto& animator = o.AddComponent<engine::StateAnimator>();
    animator.SetGraph(engine::Ref<engine::AnimatorGraph>(&graph));
    o.AddComponent<OpeningGameplayCredits>().animator = engine::Ref<engine::StateAnimator>(&animator);
    o.SetActive(true);
    Step1();
    return animator.GetBool("playCredits");
  };
  data->openingCreditsPlayed = false;
  EXPECT_TRUE(run());
  EXPECT_TRUE(data->openingCreditsPlayed);
  EXPECT_FALSE(run()) << "a continued game does not play them again";
}

TEST_F(SceneHooksTest, ThePermadeathModeIsUnlockedAtStartAndSaved) {
  // The record has to be 0 beforehand, or the 1 at the end would prove nothing.
  EXPECT_EQ(gm->GetStatusRecordInt("RecPermadeathMode"), 0);
  SceneObject& o = Asleep("Unlock");
  o.AddComponent<PermadeathUnlock>();
  o.SetActive(true);
  EXPECT_EQ(gm->GetStatusRecordInt("RecPermadeathMode"), 0) << "at start, not on creation";
  Step1();
  EXPECT_EQ(gm->GetStatusRecordInt("RecPermadeathMode"), 1);
}

TEST_F(SceneHooksTest, TheTitleLogoLetsTheHeldMenuLoadGoWhenItsAnimationEnds) {
  // Never activated: the test supplies the load operation itself and needs the StartManager just
  // as its holder.
  SceneObject& starter = Asleep("_StartManager");
  auto& start = starter.AddComponent<StartManager>();
  start.loadop = std::make_shared<engine::SceneLoadOp>("Menu_Title", 1, engine::LoadMode::Single, 1);
  // Holds the finished load back, which is the state the logo's animation has to release.
  start.loadop->allowActivation = false;
  SceneObject& logo = SceneObject::Create("Logo");
  logo.AddComponent<TitleLogo>().startManager = engine::Ref<StartManager>(&start);
  ASSERT_EQ(engine::Message(logo, "AnimationFinished"), 1);
  EXPECT_TRUE(start.loadop->allowActivation);
}

class TutorialEntryTest : public SceneHooksTest {
 protected:
  HeroController& Arriving(const std::string& gateName) {
    HeroController& h = MakeHero(Vec3(0, 0, 0));
    // Input on and facing left are the opposite of what the pauser must bring about, so each
    // change can be put down to it.
    h.AcceptInput();
    h.FaceLeft();
    // The gate stays inactive; the hero only refers to it, and its object's name tells the entries
    // apart.
    TransitionPoint& gate = Asleep(gateName).AddComponent<TransitionPoint>();
    h.sceneEntryGate = engine::Ref<TransitionPoint>(&gate);
    return h;
  }
  void Pauser() {
    SceneObject& o = Asleep("Entry Pauser");
    o.AddComponent<TutorialEntryPauser>();
    o.SetActive(true);
    Step1();
  }
};

TEST_F(TutorialEntryTest, TheVeryFirstEntryHoldsTheHeroForTheRoomsOwnSequence) {
  // Neither the credits flag nor the visited flag is set here, so the test relies on new player
  // data for a first entry.
  HeroController& h = Arriving("top1");
  Pauser();
  EXPECT_TRUE(h.enterWithoutInput);
  EXPECT_FALSE(h.CanInput());
  EXPECT_TRUE(h.cState->facingRight);
  EXPECT_TRUE(data->disablePause);
  // Longer than the three seconds after which a later visit gives control back.
  Run(5.0);
  EXPECT_FALSE(h.CanInput()) << "only the room's sequence gives control back";
}

TEST_F(TutorialEntryTest, ComingBackThroughTopOneGivesControlBackAfterThreeSeconds) {
  struct Case {
    bool credits, visited;
  };
  // Either flag alone is enough to make this a later visit.
  for (const Case c : {Case{true, false}, Case{false, true}}) {
    SCOPED_TRACE(c.credits ? "credits played" : "visited");
    data->openingCreditsPlayed = c.credits;
    data->visitedRidozevir = c.visited;
    // Cleared for each case, so the check below shows that a later visit does not disable pausing.
    data->disablePause = false;
    HeroController& h = Arriving("top1");
    Pauser();
    EXPECT_TRUE(h.enterWithoutInput);
    EXPECT_FALSE(h.CanInput());
    EXPECT_TRUE(h.cState->facingRight);
    EXPECT_FALSE(data->disablePause);
    // 2.9 and then 3.1 seconds put the checks on either side of the three second wait.
    Run(2.9);
    EXPECT_FALSE(h.CanInput());
    Run(0.2);
    EXPECT_TRUE(h.CanInput());
    EXPECT_FALSE(h.enterWithoutInput);
    // Removes the hero at once, so that the next case does not run with two of them.
    engine::DestroyNow(h.Object());
  }
}

TEST_F(TutorialEntryTest, AnotherGateOfALaterVisitIsLeftAloneAndNoHeroIsReported) {
  data->openingCreditsPlayed = true;
  HeroController& h = Arriving("right1");
  Pauser();
  EXPECT_FALSE(h.enterWithoutInput);
  EXPECT_TRUE(h.CanInput());
  EXPECT_FALSE(h.cState->facingRight);
  // With the hero gone, the second pauser has none to find and must log the error.
  engine::DestroyNow(h.Object());

  Pauser();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Entry Pauser could not find hero"));
}

class NailDamageTest : public SceneHooksTest {
 protected:
  void TearDown() override {
    // Both are static and would reach into the next test. The sequence ref also points to a member
    // of this fixture, so it is let go before the fixture is destroyed.
    BossSequenceController::currentData.reset();
    BossSequenceController::currentSequence.Reset();
    SceneHooksTest::TearDown();
  }
  void Bind(bool nail, int cap, float lower) {
    sequence.nailDamage = cap;
    sequence.lowerNailDamagePercentage = lower;
    BossSequenceController::currentSequence = engine::Ref<BossSequence>(&sequence);
    auto record = std::make_shared<BossSequenceController::BossSequenceData>();
    // Without the nail binding the record still holds another one, so that case runs within a
    // sequence and shows that it is the nail binding that counts.
    record->bindings = nail ? BossSequenceController::ChallengeBindings::Nail
                            : BossSequenceController::ChallengeBindings::Shell;
    BossSequenceController::currentData = record;
  }
  // Runs GetNailDamage in a machine whose "Damage" int variable receives the result.
  int Stored(bool bound = true) {
    SceneObject& o = Asleep("Nail Reader");
    engine::Machine& m = o.AddComponent<engine::Machine>();
    m.Variables().Add("Damage", engine::VarType::Int);
    // -1 is not a damage the cases expect, so finding it afterwards means that nothing was stored.
    m.Variables().SetInt("Damage", -1);
    auto& action = m.AddState("Read").Add<GetNailDamage>();
    // Reset comes before the binding, so an unbound run keeps the store as Reset leaves it.
    action.Reset();
    if (bound) action.storeValue = engine::IntParam::FromVariable("Damage");
    o.SetActive(true);
    Step1();
    return m.Variables().GetInt("Damage");
  }
  BossSequence sequence;
};

TEST_F(NailDamageTest, TheNailBindingCapsTheStoredDamage) {
  struct Case {
    const char* name;
    bool nail;
    int player, cap;
    float lower;
    int stored;
  };
  // Above the cap the cap itself is stored: 21 becomes 5. At or below it the damage is multiplied
  // and rounded half to even: 5 * 0.8 gives 4, 3 * 0.5 = 1.5 gives 2, 5 * 0.5 = 2.5 gives 2 and 7
  // * 0.5 = 3.5 gives 4.
  const Case cases[] = {
      {"no binding", false, 21, 5, 0.8f, 21},   {"above the cap", true, 21, 5, 0.8f, 5},
      {"at the cap", true, 5, 5, 0.8f, 4},      {"half of three", true, 3, 5, 0.5f, 2},
      {"half of five", true, 5, 5, 0.5f, 2},    {"half of seven", true, 7, 9, 0.5f, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    data->nailDamage = c.player;
    Bind(c.nail, c.cap, c.lower);
    EXPECT_EQ(Stored(), c.stored);
  }
  // Dropping the data alone must end the binding; currentSequence still points to the sequence of
  // the last case.
  BossSequenceController::currentData.reset();
  data->nailDamage = 9;
  EXPECT_EQ(Stored(), 9) << "without a sequence";
  EXPECT_EQ(Stored(false), -1) << "an unset store is left alone";
}

}  // namespace
