/*
 * Checks the boss summary board, the machine action that opens and closes its screen, and the
 * timer that ends a boss scene. The fixture writes a small enciphered language sheet, then offers
 * builders for a screen template, statues and a board. A test fills the player data records first,
 * builds the statues that name those records, and builds the board last, because that step runs a
 * frame in which the lines are made. The lines are then read back as name, sprite and text, and
 * sprites are compared by identity.
 */
#include "bossrush/BossSummaryUI.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bossrush/BossScene.h"
#include "bossrush/BossSceneController.h"
#include "bossrush/BossStatue.h"
#include "bossrush/BossSummaryBoard.h"
#include "bossrush/EndBossSceneTimer.h"
#include "bossrush/ShowBossSummaryUI.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"
#include "persistence/PlayerData.h"
#include "tests/bossrush/BossFightKit.h"
#include "tests/ui/LocalisationFixture.h"
#include "ui/localisation/Localization/Language.h"

namespace {

using engine::LogLevel;
using engine::SceneObject;
using Completion = BossStatue::Completion;
using Tolvane::Localization::Language;
using Tolvane::Localization::LanguageCode;

// Seen follows unlocked, so no record made here is unlocked but unseen. The tiers are independent
// flags: Record(true, false, true) is a tier 2 win without tier 1.
Completion Record(bool unlocked, bool t1 = false, bool t2 = false, bool t3 = false) {
  Completion c;
  c.isUnlocked = unlocked;
  c.hasBeenSeen = unlocked;
  c.completedTier1 = t1;
  c.completedTier2 = t2;
  c.completedTier3 = t3;
  return c;
}

class BossSummaryTest : public bossrushtest::BossFightTest {
 protected:
  void SetUp() override {
    BossFightTest::SetUp();
    // The settings and the sheet must be on disk before SwitchLanguage below reads them.
    WriteData("resources/LocalizationProjectSettings.json", R"({"type": "LocalizationProjectSettings"})");
    WriteData("resources/Languages/LocalizationSettings.json",
              R"({"sheetTitles": ["Bosses"], "useSystemLanguagePerDefault": false, "defaultLangCode": "EN"})");
    // The literal is split after \x9F because a hex escape takes every hex digit that follows, and
    // the "e" of "en" would be swallowed. The two bytes are the UTF-8 sharp s, which the board
    // test expects to come out as "SS" in capitals.
    WriteData("resources/Languages/EN_Bosses.txt",
              localisationtest::Encipher(localisationtest::Document(
                  {{"NAME_B", "Stra\xC3\x9F" "en Wespe"}, {"NAME_B_DREAM", "Dream Wasp"}, {"NAME_C", "Stone Beetle"}})));
    // A fatal failure in SetUp keeps the test body from running, so no test compares names without
    // a loaded language.
    ASSERT_TRUE(Language::SwitchLanguage(LanguageCode::EN));
    MakeCameras();
    // Five sprites of each kind, one per state index from 0 to 4. The tests tell them apart by
    // pointer.
    for (int i = 0; i < 5; ++i) {
      sprites.push_back(engine::Sprite::Create(engine::Texture::Create(64, 16), engine::Rect(0, 0, float(10 + i), 16)));
      noTierSprites.push_back(
          engine::Sprite::Create(engine::Texture::Create(64, 16), engine::Rect(0, 0, float(20 + i), 16)));
    }
    // Messages from the setup are dropped, so the error counts in the tests cover only their own
    // steps.
    log.Clear();
  }

  // The screen template: a list with its line template, a "Close" clip of 0.5 s and a group.
  SceneObject& ScreenTemplate(int noTierSpriteCount = 4) {
    SceneObject& root = SceneObject::CreateIn(engine::World::AssetScene(), "Summary", true);
    root.AddComponent<engine::UiCanvasGroup>();
    Animate(root, Graph({"Idle", "Close"}, 0.5f));
    BossSummaryUI& ui = root.AddComponent<BossSummaryUI>();
    SceneObject& list = Child(&root, "List");
    SceneObject& item = Child(&list, "Item", false);
    Child(&item, "Icon").AddComponent<engine::UiRect>();
    // Child 0 is the "Icon" made on the line before, so the rect and the image share one object.
    item.Transform().Child(0)->Object().AddComponent<engine::UiImage>();
    Child(&item, "Name").AddComponent<engine::UiText>();
    ui.listItemTemplate = engine::Ref<SceneObject>(&item);
    for (const auto& s : sprites) ui.stateSprites.emplace_back(s);
    // The count may not exceed the five sprites of the fixture. A smaller one leaves the list
    // short on purpose: 3 fills indexes 0 to 2.
    for (int i = 0; i < noTierSpriteCount; ++i) ui.noTierStateSprites.emplace_back(noTierSprites[static_cast<size_t>(i)]);
    return root;
  }
  // The object is created inactive and switched on last, so the record name and everything
  // `configure` sets are in place when the statue wakes. The boss scene is a locked one, so a
  // statue listed as unlocked owes that to its record.
  template <class Configure>
  BossStatue& Statue(const std::string& name, const std::string& field, Configure configure) {
    SceneObject& o = Child(nullptr, name, false);
    BossStatue& statue = o.AddComponent<BossStatue>();
    statue.bossScene = engine::Ref<BossScene>(&LockedScene(name));
    statue.statueStatePD = field;
    configure(statue);
    o.SetActive(true);
    return statue;
  }
  // The statues and the screen are assigned before the board becomes active. The single step
  // afterwards lets the board make its lines, so Lines can be called on the result straight away.
  BossSummaryBoard& Board(const std::vector<BossStatue*>& statues, SceneObject& screen) {
    SceneObject& o = Child(nullptr, "Board", false);
    BossSummaryBoard& board = o.AddComponent<BossSummaryBoard>();
    for (BossStatue* s : statues) board.bossStatues.emplace_back(s);
    board.bossSummaryUI = engine::Ref<SceneObject>(&screen);
    o.SetActive(true);
    Step1();
    return board;
  }
  struct Line {
    std::string name;
    // Not owned; null when the line has no sprite.
    const engine::Sprite* sprite;
    std::string text;
  };
  // Finds the list through the template's parent and walks it in child order, so the result has
  // the order in which the lines stand. The template is a child of the same list and is skipped.
  static std::vector<Line> Lines(const BossSummaryBoard& board) {
    std::vector<Line> lines;
    const engine::Transform* list = board.ui->listItemTemplate->Transform().Parent();
    for (int i = 0; i < list->ChildCount(); ++i) {
      const SceneObject& line = list->Child(i)->Object();
      if (&line == board.ui->listItemTemplate.Get()) continue;
      lines.push_back({line.name, line.GetInChildren<engine::UiImage>(true)->sprite.Get(),
                       line.GetInChildren<engine::UiText>(true)->text});
    }
    return lines;
  }

  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  std::vector<std::shared_ptr<engine::Sprite>> noTierSprites;
};

// The sprite index is 0 for locked, 1 for unlocked, and 2, 3 or 4 for the highest tier won. Six
// statues give five lines: the unbeaten hidden one and the inactive one give none, and the one
// with a dream version gives two.
TEST_F(BossSummaryTest, TheBoardListsEachShownVersionWithItsStateAndName) {
  data->statueStateGruzMother = Record(true);
  data->statueStateMantisLords = Record(true, true, true, true);
  data->statueStateMantisLordsExtra = Record(true);
  data->statueStateSly = Record(true, true);
  data->statueStateGorb = Record(true, false, true);
  BossStatue& hiddenUnbeaten = Statue("Statue_A", "statueStateGruzMother", [](BossStatue& s) { s.isHidden = true; });
  // Its record is never written, so it stays locked: the text is dots although a name key is set.
  BossStatue& locked = Statue("Statue_L", "statueStateVengefly", [](BossStatue& s) {
    s.bossDetails.nameKey = "NAME_C";
    s.bossDetails.nameSheet = "Bosses";
  });
  BossStatue& noTiers = Statue("Statue_N", "statueStateSly", [](BossStatue& s) {
    s.hasNoTiers = true;
    s.bossDetails = {"NAME_C", "Bosses", "", ""};
  });
  BossStatue& twoVersions = Statue("Statue_B", "statueStateMantisLords", [&](BossStatue& s) {
    s.dreamBossScene = engine::Ref<BossScene>(&LockedScene("B_Dream"));
    s.dreamStatueStatePD = "statueStateMantisLordsExtra";
    s.bossDetails = {"NAME_B", "Bosses", "", ""};
    s.dreamBossDetails = {"NAME_B_DREAM", "Bosses", "", ""};
  });
  // Hidden, but its tier 2 win is enough to list it, with sprite 3 although tier 1 is not set.
  BossStatue& hiddenBeaten = Statue("Statue_H", "statueStateGorb", [](BossStatue& s) {
    s.isHidden = true;
    s.bossDetails = {"NAME_C", "Bosses", "", ""};
  });
  BossStatue& away = Statue("Statue_X", "statueStateXero", [](BossStatue&) {});
  // Switched off before the board is built, so the board meets an inactive statue.
  away.Object().SetActive(false);
  BossSummaryBoard& board =
      Board({&hiddenUnbeaten, &locked, &noTiers, &twoVersions, &hiddenBeaten, &away}, ScreenTemplate());

  const std::vector<Line> lines = Lines(board);
  // Fatal, because the loop below indexes `expected`, which has exactly five entries.
  ASSERT_EQ(lines.size(), 5u);
  const Line expected[] = {
      {"Item (Statue_L)", sprites[0].get(), "....."},
      {"Item (Statue_N)", noTierSprites[2].get(), "STONE BEETLE"},
      {"Item (Statue_B)", sprites[4].get(), "STRASSEN WESPE"},
      {"Item (Statue_B)", sprites[1].get(), "DREAM WASP"},
      {"Item (Statue_H)", sprites[3].get(), "STONE BEETLE"},
  };
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].name, expected[i].name);
    EXPECT_EQ(lines[i].sprite, expected[i].sprite);
    EXPECT_EQ(lines[i].text, expected[i].text);
  }
  EXPECT_FALSE(board.ui->listItemTemplate->OwnActive()) << "the template is hidden after the lines are made";
  EXPECT_FALSE(board.ui->Object().OwnActive()) << "the screen waits for Show";
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// With three sprites the last index is 2, and a record with all tiers won points past it. The line
// must still be made, with a null sprite.
TEST_F(BossSummaryTest, ANoTierStatuePastItsSpritesIsOneErrorAndNoSprite) {
  data->statueStateSly = Record(true, true, true, true);
  BossStatue& noTiers = Statue("Statue_N", "statueStateSly", [](BossStatue& s) { s.hasNoTiers = true; });
  BossSummaryBoard& board = Board({&noTiers}, ScreenTemplate(3));
  const std::vector<Line> lines = Lines(board);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].sprite, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

TEST_F(BossSummaryTest, ALineNeedsATemplate) {
  BossSummaryUI& ui = Child(nullptr, "Summary").AddComponent<BossSummaryUI>();
  // The statue is null too, so the missing template has to be reported before the statue is
  // needed.
  ui.CreateListItem(nullptr, false);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No List Item template assigned!"));
}

TEST_F(BossSummaryTest, TheActionOpensAndClosesTheScreenAndTheHudMakesWay) {
  // No statues are needed, as only opening and closing the screen matters here.
  BossSummaryBoard& board = Board({}, ScreenTemplate());
  SceneObject& screen = board.ui->Object();
  ShowBossSummaryUI action;
  action.Reset();
  action.target = engine::OwnerObject::Given(&board.Object());
  action.OnEnter();
  EXPECT_TRUE(screen.OwnActive());
  Step1();
  EXPECT_EQ(hud->ActiveStateName(), "OUT");
  EXPECT_FLOAT_EQ(screen.Get<engine::UiCanvasGroup>()->alpha, 0.0f) << "set on the screen's first frame";

  action.activate = engine::BoolParam(false);
  action.OnEnter();
  // The close clip lasts 0.5 s: at 0.4 s the screen is still active, and at 0.6 s it has gone.
  Run(0.4);
  EXPECT_TRUE(screen.OwnActive()) << "the close clip is still running";
  Run(0.2);
  EXPECT_FALSE(screen.OwnActive());
  Step1();
  EXPECT_EQ(hud->ActiveStateName(), "IN");
}

// End-of-scene timer

TEST_F(BossSummaryTest, TheTimerEndsTheBossSceneAfterItsDelayUnlessDisabledFirst) {
  BossSceneController& controller = QuickFight();
  Step1();
  // The object stays inactive until the delay is set, so the timer starts with 1 s and not with
  // its default.
  const auto timer = [this](const std::string& name) -> EndBossSceneTimer& {
    EndBossSceneTimer& t = Child(nullptr, name, false).AddComponent<EndBossSceneTimer>();
    t.delay = 1.0f;
    t.Object().SetActive(true);
    return t;
  };
  EndBossSceneTimer& early = timer("Timer_1");
  Run(0.5);
  // Disabled at 0.5 s. By 1.2 s the delay would have run out, so an unended scene shows that the
  // count was stopped.
  early.SetEnabled(false);
  Run(0.7);
  EXPECT_FALSE(controller.endedScene) << "disabled before its delay";

  // A fresh timer on the same controller: nothing at 0.9 s, ended by 1.1 s.
  timer("Timer_2");
  Run(0.9);
  EXPECT_FALSE(controller.endedScene);
  Run(0.2);
  EXPECT_TRUE(controller.endedScene);
}

}  // namespace
