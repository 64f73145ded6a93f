/*
 * Checks the switches that change how the game runs: command line arguments, the developer cheat
 * settings and the button code on the menu. The command line tests restart the engine fixture by
 * hand, since the arguments are parsed once per run. The regeneration and listener fixtures build
 * a small game by hand, with components sharing one PlayerData or GameManager, and then step
 * frames with a chosen time step or scripted key presses. Outcomes are read back from the player
 * data, the status records and the log.
 */
#include "foundation/CheatCodeListener.h"
#include "foundation/CheatManager.h"
#include "foundation/CommandLineArguments.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/input/InputScript.h"
#include "engine/input/Key.h"
#include "engine/platform/App.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Screen.h"
#include "flow/GameManager.h"
#include "foundation/CoreLoop.h"
#include "foundation/GUIDrawer.h"
#include "hero/HeroController.h"
#include "input/InputHandler.h"
#include "persistence/Platform.h"
#include "persistence/PlayerData.h"
#include "tests/support/TestWorld.h"

namespace {

using engine::Key;

class CommandLineArgumentsTest : public testsupport::EngineTest {};

// A switch counts when the whole argument matches it, whatever its case. The directory is the text
// after the equals sign, taken as it stands with its case, dots and spaces, and the last one given
// wins.
TEST_F(CommandLineArgumentsTest, SwitchesAreParsedIgnoringCase) {
  struct Case {
    std::vector<std::string> args;
    bool hud;
    bool cheats;
    std::string remote;
  };
  const Case cases[] = {
      {{"game"}, false, false, ""},
      {{"game", "--SHOW-PERFORMANCE-HUD"}, true, false, ""},
      {{"game", "--enable-developer-cheats", "--show-performance-hud"}, true, true, ""},
      {{"game", "--Enable-Developer-Cheats"}, false, true, ""},
      {{"game", "--remote-save-directory=/tmp/../etc/saves dir"}, false, false, "/tmp/../etc/saves dir"},
      {{"game", "--REMOTE-SAVE-DIRECTORY=first", "--remote-save-directory=second"}, false, false, "second"},
      {{"game", "--remote-save-directory="}, false, false, ""},
      // Near misses: a prefix of a switch, a switch with something after it, a single dash.
      {{"game", "--show-performance", "--enable-developer-cheats=1", "-show-performance-hud"}, false, false, ""},
      {{"game", "--remote-save-directory"}, false, false, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.back());
    // Each engine run reads its command line once, on first use.
    TearDown();
    // The pair stays balanced with the framework's own calls: its SetUp came before the first
    // TearDown here, and its TearDown follows the last SetUp.
    SetUp();
    // Must come before the first getter, because that call parses the arguments and keeps the
    // result.
    engine::App::SetCommandLine(c.args);
    EXPECT_EQ(CommandLineArguments::ShowPerformanceHUD(), c.hud);
    EXPECT_EQ(CommandLineArguments::EnableDeveloperCheats(), c.cheats);
    EXPECT_EQ(CommandLineArguments::RemoteSaveDirectory(), c.remote);
  }
}

TEST_F(CommandLineArgumentsTest, ParsedOncePerRun) {
  engine::App::SetCommandLine({"game"});
  EXPECT_FALSE(CommandLineArguments::ShowPerformanceHUD());
  engine::App::SetCommandLine({"game", "--show-performance-hud"});
  EXPECT_FALSE(CommandLineArguments::ShowPerformanceHUD()) << "a later change of the command line is not read";
}

class CheatManagerTest : public testsupport::EngineTest {};

// Heights up to 1080 in the table give a scale of 1, and the larger rows fit height / 1080 * 1.25,
// so 1440 gives 1.6667. MultiplierChange is added on top, and the font size is 12 times the sum:
// 12 * 1.125 = 13.5 becomes 14. The changes are exact binary fractions, so the halves are true
// ties.
TEST_F(CheatManagerTest, OverlayMetricsFollowTheScreenHeight) {
  struct Case {
    int height;
    float change;
    float multiplier;
    int fontSize;
  };
  const Case cases[] = {
      {1080, 0.0f, 1.0f, 12},   {720, 0.0f, 1.0f, 12},    {2160, 0.0f, 2.5f, 30},
      {1440, 0.0f, 1.6666666f, 20}, {1080, 0.125f, 1.125f, 14},  // 13.5 rounds to even
      {1080, 0.375f, 1.375f, 16},                                  // 16.5 rounds to even
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.height);
    engine::Screen::SetSize(1920, c.height);
    CheatManager::MultiplierChange = c.change;
    EXPECT_NEAR(CheatManager::Multiplier(), c.multiplier, 1e-5);
    EXPECT_EQ(CheatManager::FontSize(), c.fontSize);
    EXPECT_NEAR(CheatManager::ButtonHeight(), c.multiplier * 20.0f, 1e-4);
    EXPECT_NEAR(CheatManager::XIndent(), c.multiplier * 15.0f, 1e-4);
    EXPECT_EQ(CheatManager::LabelStyle().fontSize, static_cast<float>(c.fontSize)) << "each read takes the current size";
  }
  // The last row left 0.375 in this static. Back at a scale of 1, the button width is the last
  // maximum width but not less than 350.
  CheatManager::MultiplierChange = 0.0f;
  engine::Screen::SetSize(1920, 1080);
  CheatManager::lastMaxWidth = 500.0f;
  EXPECT_FLOAT_EQ(CheatManager::ButtonWidth(), 500.0f);
  CheatManager::lastMaxWidth = 100.0f;
  EXPECT_FLOAT_EQ(CheatManager::ButtonWidth(), 350.0f);
}

TEST_F(CheatManagerTest, InitRestoresTheDefaultsAndCheatsStayOff) {
  // Each value is moved off its default first, so a setting that ReInit failed to restore would
  // show.
  CheatManager::IsInstaKillEnabled = true;
  CheatManager::ReadyWaitFrames = 7;
  CheatManager::EnterSceneWait = 3.0f;
  CheatManager::SkipVideoFrameOnDrop = false;
  CheatManager::SetCheatsEnabledForTests(true);
  CheatManager::ReInit();
  EXPECT_FALSE(CheatManager::IsCheatsEnabled());
  EXPECT_FALSE(CheatManager::IsInstaKillEnabled);
  EXPECT_EQ(CheatManager::ReadyWaitFrames, 1);
  EXPECT_FLOAT_EQ(CheatManager::EnterSceneWait, -1.0f);
  EXPECT_TRUE(CheatManager::SkipVideoFrameOnDrop);
}

TEST_F(CheatManagerTest, ReInitDestroysTheInstance) {
  engine::SceneObject& object = engine::SceneObject::Create("Cheats");
  object.AddComponent<CheatManager>();
  // The instance is looked at after one frame has run, so the component has had its chance to
  // start. The frame after ReInit likewise leaves time for the destruction to take effect.
  Frames(1);
  ASSERT_TRUE(CheatManager::_instance.IsAlive());
  CheatManager::ReInit();
  Frames(1);
  EXPECT_FALSE(CheatManager::_instance.IsAlive());
  EXPECT_EQ(engine::World::FindByName("Cheats"), nullptr);
}

// A game manager with its hero one health below the maximum and no soul, and a started cheat
// manager, stepped at 0.25 s a frame.
class CheatRegenerationTest : public testsupport::EngineTest, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoreLoop::Init();
    Platform::Init();
    engine::Prefs::SetString("lastSystemVersion_InputHandler", "1.5.12620");
    engine::SceneObject& object = engine::SceneObject::Create("GameManager");
    gm = &object.AddComponent<GameManager>();
    // One shared record goes to the game manager, the hero and the test, so whatever the cheat
    // gives the hero can be read here directly.
    data = std::make_shared<PlayerData>();
    gm->playerData = data;
    gm->inputHandler = engine::Ref<InputHandler>(&object.AddComponent<InputHandler>());
    engine::SceneObject& heroObject = engine::SceneObject::Create("Hero_1");
    heroObject.tag = "Player";
    // The scene has no ground, so without this the hero would fall while the frames are stepped.
    heroObject.AddComponent<engine::Body2D>().SetGravityScale(0.0f);
    HeroController& hero = heroObject.AddComponent<HeroController>();
    hero.playerData = data;
    Frames(1);
    gm->hero_ctrl = engine::Ref<HeroController>(&hero);
    // Written after the frame above, so that nothing the components do as they start can overwrite
    // these values.
    data->maxHealth = 5;
    data->health = 4;
    data->MPCharge = 0;
    data->MPReserve = 0;
    data->MPReserveMax = 99;
    // Created last, so that its first frame is the one below and the four-second count in the test
    // starts from there.
    engine::SceneObject::Create("Cheats").AddComponent<CheatManager>();
    Frames(1, 0.25);
  }

  // A gift that overfills the main charge runs on into the reserve, so neither field alone shows
  // how much was given.
  int Soul() const { return data->MPCharge + data->MPReserve; }

  GameManager* gm = nullptr;
  std::shared_ptr<PlayerData> data;
};

// Runs once with the switch on and once with it off, and the second run shows that the same steps
// change nothing by themselves. Steps of 0.25 s add up exactly in binary, so the 16th frame lands
// on 4 s without rounding error.
TEST_P(CheatRegenerationTest, EveryFourSecondsTheSwitchGivesOneHealthAndAHundredSoul) {
  const bool regenerating = GetParam();
  CheatManager::IsRegenerating = regenerating;
  EXPECT_TRUE(CheatManager::_instance.IsAlive());
  ASSERT_TRUE(GUIDrawer::hasInstance());
  EXPECT_TRUE(GUIDrawer::instance()->Enabled()) << "the manager is a registered drawer";
  Frames(15, 0.25);  // 3.75 s since the start
  EXPECT_EQ(data->health, 4);
  EXPECT_EQ(Soul(), 0);
  Frames(1, 0.25);  // 4 s
  EXPECT_EQ(data->health, regenerating ? 5 : 4);
  EXPECT_EQ(Soul(), regenerating ? 100 : 0);
  Frames(14, 0.25);
  EXPECT_EQ(Soul(), regenerating ? 100 : 0) << "once per 4 s";
  EXPECT_EQ(data->health, regenerating ? 5 : 4);
  // Health is already at its maximum of 5, where another point could not be seen, so it is lowered
  // before the second gift is due.
  data->health = 3;
  Frames(2, 0.25);  // 8 s
  EXPECT_EQ(data->health, regenerating ? 4 : 3) << "and again 4 s later";
  // 100 + 100 stops at 198, which is the reserve limit of 99 set in SetUp plus 99 in the main
  // charge.
  EXPECT_EQ(Soul(), regenerating ? 198 : 0) << "up to the soul vessel's limit";
}

// A TEST_P body runs only through an instantiation such as this one. The lambda turns the bool
// into a readable suffix for the test name.
INSTANTIATE_TEST_SUITE_P(Switch, CheatRegenerationTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Regenerating" : "Off"; });

// A menu screen with the game manager, its input handler and the listener.
class CheatCodeListenerTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CoreLoop::Init();
    Platform::Init();
    // A fatal failure in SetUp keeps the test body from running, so no test goes on without a
    // platform.
    ASSERT_NE(Platform::Current(), nullptr);
    engine::Prefs::SetString("lastSystemVersion_InputHandler", "1.5.12620");
    engine::SceneObject& object = engine::SceneObject::Create("GameManager");
    gm = &object.AddComponent<GameManager>();
    gm->playerData = std::make_shared<PlayerData>();
    gm->inputHandler = engine::Ref<InputHandler>(&object.AddComponent<InputHandler>());
    Frames(1);

    effect = &engine::SceneObject::Create("Unlock Effect");
    // The effect serves as an inactive template. Unlocking makes a copy of it, and EffectCopies
    // counts those.
    effect->SetActive(false);
    engine::SceneObject& menu = engine::SceneObject::Create("Menu");
    listener = &menu.AddComponent<CheatCodeListener>();
    listener->permadeathUnlockEffect = engine::Ref<engine::SceneObject>(effect);
    Frames(1);
    // The tests compare the whole log, so messages from building the scene have to go first.
    log.Clear();
  }

  // The frame after the release lets the same key count as a new press, which the code needs at
  // once because it begins with two lefts.
  void Tap(Key key) {
    engine::InputScript::Press(key);
    Frames(1);
    engine::InputScript::Release(key);
    Frames(1);
  }
  void Enter(std::string_view steps) {
    for (char step : steps) {
      switch (step) {
        case 'U': Tap(Key::UpArrow); break;
        case 'D': Tap(Key::DownArrow); break;
        case 'L': Tap(Key::LeftArrow); break;
        case 'R': Tap(Key::RightArrow); break;
        // FAIL returns from Enter alone, so the calling test is marked as failed but carries on
        // with its next statement.
        default: FAIL() << step;
      }
    }
  }
  int Permadeath() { return gm->GetStatusRecordInt(GameManager::RecordPermadeathMode); }
  size_t EffectCopies() {
    size_t copies = 0;
    // Copies carry the "(Clone)" suffix, so the template itself is not counted.
    for (engine::SceneObject* object : engine::World::AllObjects()) copies += object->name == "Unlock Effect(Clone)" ? 1 : 0;
    return copies;
  }

  GameManager* gm = nullptr;
  CheatCodeListener* listener = nullptr;
  engine::SceneObject* effect = nullptr;
};

TEST_F(CheatCodeListenerTest, TheCodeUnlocksPermadeathOnce) {
  ASSERT_EQ(Permadeath(), 0);
  Enter("LLURDDRU");
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Cheat code succeeded"});
  EXPECT_EQ(Permadeath(), 1);
  EXPECT_EQ(EffectCopies(), 1u);
  // A finished code empties the sequence, which is why the second entry below can start from its
  // first step.
  EXPECT_TRUE(listener->currentSequence.empty());

  log.Clear();
  Enter("LLURDDRU");
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Cheat code succeeded"}) << "already unlocked: logged, nothing else";
  EXPECT_EQ(Permadeath(), 1);
  EXPECT_EQ(EffectCopies(), 1u);
}

TEST_F(CheatCodeListenerTest, AWrongLastStepDiscardsTheWholeSequence) {
  Enter("LLURDDR");
  EXPECT_TRUE(log.Texts().empty());
  // Seven correct steps are held without any message. The verdict comes with the step that
  // completes or breaks the code.
  EXPECT_EQ(listener->currentSequence.size(), 7u);
  Enter("L");
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"All cheat codes failed"});
  EXPECT_TRUE(listener->currentSequence.empty()) << "the wrong press goes too";

  log.Clear();
  // An up press cannot begin the code, so this single step fails at once instead of waiting for
  // eight.
  Enter("U");
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"All cheat codes failed"}) << "the code starts again from its first step";
  Enter("LLURDDRU");
  EXPECT_EQ(Permadeath(), 1);
}

TEST_F(CheatCodeListenerTest, PressesOfOneFrameGoUpDownLeftRight) {
  using enum CheatCodeListener::InputAction;
  // Both keys go down before the same frame, so the listener sees them together. They are then
  // released for a frame, so that later presses count as new.
  const auto together = [this](Key first, Key second) {
    engine::InputScript::Press(first);
    engine::InputScript::Press(second);
    Frames(1);
    engine::InputScript::ReleaseAll();
    Frames(1);
  };
  Enter("LL");
  // The keys are pressed in the opposite order to the one expected, which shows that the
  // listener's fixed order decides and not the order of pressing.
  together(Key::RightArrow, Key::UpArrow);  // read as U then R: the code goes on
  EXPECT_EQ(listener->currentSequence, (std::vector<CheatCodeListener::InputAction>{Left, Left, Up, Right}));
  Enter("D");
  together(Key::RightArrow, Key::DownArrow);  // read as D then R
  EXPECT_EQ(listener->currentSequence.size(), 7u);
  Enter("U");
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Cheat code succeeded"});

  log.Clear();
  // Left is a correct first step, but right cannot follow it, so one frame both starts and breaks
  // an attempt and logs a single failure.
  together(Key::RightArrow, Key::LeftArrow);  // read as L then R: fails on the second step
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"All cheat codes failed"});
  EXPECT_TRUE(listener->currentSequence.empty());
}

TEST_F(CheatCodeListenerTest, ReEnablingStartsWithAnEmptySequence) {
  Enter("LLU");
  // No frame runs between the two calls, so the clearing must come from the switch itself and not
  // from an update.
  listener->SetEnabled(false);
  listener->SetEnabled(true);
  EXPECT_TRUE(listener->currentSequence.empty());
  // Without the reset the three earlier steps would spoil the code.
  Enter("LLURDDRU");
  EXPECT_EQ(log.Texts(), std::vector<std::string>{"Cheat code succeeded"});
  EXPECT_EQ(Permadeath(), 1);
}

}  // namespace
