/*
 * Checks which layer game objects end up on when the companion moves the HUD, prompts, effects and
 * dialogue to a second display, and how they come back. A typical test builds displays, cameras
 * and manager, starts the companion, changes the game state, advances frames and then reads
 * layers, positions or log lines. Routed objects go to the prompt layer, 7, and their old layers
 * are recorded; the HUD and the name card have their own way back. Frame counts matter, because
 * some searches do not run on every frame. The later tests cover camera framing, the order of
 * steps within a tick and the debug reports.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "combat/EnemyDeathEffects.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/platform/Displays.h"
#include "engine/render/Camera.h"
#include "port/companion/VODualScreen.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::CompanionTest;
using engine::LogLevel;

// Adds a standard start-up, the clearing of static state and helpers that count log lines. Objects
// that the first scan should see have to be made before Up is called.
class VODualScreenLayeringTest : public CompanionTest {
 protected:
  // The popup reference and the display set are static and would reach into the next test, so they
  // are cleared here.
  void TearDown() override {
    EnemyDeathEffects::journalUpdateMessageSpawned.Reset();
    engine::Displays::ResetForTests();
    CompanionTest::TearDown();
  }

  // A desktop with a second display, the camera hub and the game manager, then the companion.
  VODualScreen& Up(bool dialogue = false) {
    TwoDisplays();
    MakeCameras();
    MakeManager();
    if (dialogue) MakeDialogue();
    // Starting comes last, so the companion finds the displays, cameras, manager and dialogue
    // already in place.
    return Start();
  }

  // Opens the box and runs until the dialogue manager's search (every 30th frame) has found it.
  void OpenBox() {
    dlg.boxFsm->SendEvent("OPEN");
    Frames(30);
  }

  // Counts lines that equal the text in full. Tests use the number and not mere presence, because
  // several messages must be logged exactly once.
  int CountLine(const std::string& text) const {
    const auto lines = log.Texts(LogLevel::Info);
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }
  int CountPrefix(const std::string& prefix) const {
    const auto lines = log.Texts(LogLevel::Info);
    // A search from the back that starts at position 0 can match only at the beginning of the
    // line, which makes it a prefix test.
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                           [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }
  static void ExpectVec(engine::Vec3 got, engine::Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-4f);
    EXPECT_NEAR(got.y, want.y, 1e-4f);
    EXPECT_NEAR(got.z, want.z, 1e-4f);
  }
};

// ---- HUD ----

TEST_F(VODualScreenLayeringTest, TheHudComesBackToTheMainScreenInTheTickThatHidesItAndLeavesAgainAfter) {
  VODualScreen& ds = Up();
  // Placed under the root but next to the canvas, so a step that moved the canvas alone would
  // leave it behind.
  engine::SceneObject& beside = Make("Hud Geo", cams.hudRoot, VODualScreen::UI_LAYER);
  Frames(10);
  ASSERT_EQ(cams.hudRoot->Layer(), VODualScreen::HUD_LAYER);
  EXPECT_EQ(cams.hudCanvas->Layer(), VODualScreen::HUD_LAYER);
  EXPECT_EQ(beside.Layer(), VODualScreen::HUD_LAYER) << "what sits beside the canvas moves with it";

  // Each row is a pair of changes, and show undoes hide, so the next row again starts with the HUD
  // on the second display. One frame has to be enough in both directions; a slower return would
  // leave the main screen without its HUD for a while.
  struct Case {
    const char* what;
    std::function<void()> hide;
    std::function<void()> show;
  };
  const std::vector<Case> cases = {
      {"paused", [&] { manager->gameState = GlobalEnums::GameState::PAUSED; },
       [&] { manager->gameState = GlobalEnums::GameState::PLAYING; }},
      {"inventory open", [&] { inventoryFsm->SendEvent("BUTTON PRESSED"); }, [&] { inventoryFsm->SendEvent("CLOSE"); }},
      {"dual screen off", [&] { ds.cfg.dualScreen = 0; }, [&] { ds.cfg.dualScreen = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.hide();
    Frames(1);
    EXPECT_EQ(cams.hudRoot->Layer(), VODualScreen::UI_LAYER);
    EXPECT_EQ(cams.hudCanvas->Layer(), VODualScreen::UI_LAYER);
    c.show();
    Frames(1);
    EXPECT_EQ(cams.hudRoot->Layer(), VODualScreen::HUD_LAYER);
    EXPECT_EQ(cams.hudCanvas->Layer(), VODualScreen::HUD_LAYER);
  }

  // A child the game adds on its own layer is caught by the whole-tree pass every 10th frame.
  engine::SceneObject& late = Make("Hud Late", cams.hudCanvas, VODualScreen::UI_LAYER);
  Frames(10);
  EXPECT_EQ(late.Layer(), VODualScreen::HUD_LAYER);
  EXPECT_FALSE(ds.routedLayers.contains(engine::Ref<engine::Transform>(&cams.hudRoot->Transform())))
      << "the HUD returns by its own step, not by the restore";
}

// ---- Tutorials and credits ----

TEST_F(VODualScreenLayeringTest, TheSceneScanRoutesTutorialsAndCreditsByLayerAndName) {
  // The first number is the starting layer and the second is where the first scan leaves the
  // object. Name and layer both count: Tutorial_Other on 0 and Tutorial_Panes on 3 stay, while
  // Credit_Line_1 on 3 goes to 7. Room_A stays because its name does not match, although it is on
  // layer 5.
  struct Row {
    const char* name;
    int layer;
    int after;
    bool keptAcrossLoads = false;
  };
  const std::vector<Row> rows = {
      {"Tutorial_Wall", 5, 7},
      {"Show TUTORIAL Msg", 5, 7},
      {"Focus_Prompt_A", 5, 7},
      {"Tutorial_Other", 0, 0},      // a tutorial off the UI layer stays
      {"Tutorial_Panes", 3, 3},
      {"Credit_Line_1", 3, 7},       // credits on layer 3 move too
      {"Credits Blank", 5, 7},       // a filler is routed but never the credit shown
      {"Room_A", 5, 5},
      {"Tutorial_Kept", 5, 5, true},  // not in a loaded scene
  };
  std::vector<engine::SceneObject*> made;
  for (const Row& row : rows) {
    engine::SceneObject& o = Make(row.name, nullptr, row.layer);
    if (row.keptAcrossLoads) o.KeepAcrossLoads();
    made.push_back(&o);
  }
  // Label starts on layer 0 and must follow its parent all the same. The next object hangs under
  // made[7], which is Room_A, so it is found only if the scan goes into objects that do not match
  // themselves.
  engine::SceneObject& label = Make("Label", made[0], 0);
  engine::SceneObject& nested = Make("Tutorial_Nested", made[7], 5);
  VODualScreen& ds = Up();

  for (size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(made[i]->Layer(), rows[i].after);
  }
  EXPECT_EQ(label.Layer(), 7) << "children move with their tutorial";
  EXPECT_EQ(nested.Layer(), 7) << "a plain object's children are scanned";
  // The order is part of the check: the three matching roots come first and the nested one last,
  // as the scan meets them.
  const std::vector<engine::Ref<engine::Transform>> listed = {
      engine::Ref<engine::Transform>(&made[0]->Transform()), engine::Ref<engine::Transform>(&made[1]->Transform()),
      engine::Ref<engine::Transform>(&made[2]->Transform()), engine::Ref<engine::Transform>(&nested.Transform())};
  EXPECT_EQ(ds.tutRoots, listed);
  EXPECT_EQ(ds.creditT.Get(), &made[5]->Transform());

  // Later scans: routed tutorials stay listed once; a routed credit still matches, so the
  // credit found last in scan order is the one shown.
  engine::SceneObject& later = Make("Credit_Line_2", nullptr, 5);
  // One scan interval is enough for the new credit to be found. Credit_Line_1 matches again
  // although it is on 7 by now, so which one is shown depends on scan order alone.
  Frames(VODualScreen::ScanEveryHooks);
  EXPECT_EQ(ds.tutRoots, listed);
  EXPECT_EQ(later.Layer(), 7);
  EXPECT_EQ(ds.creditT.Get(), &later.Transform());
}

// ---- Heal effect and dream dialogue ----

TEST_F(VODualScreenLayeringTest, HealEffectsArePinnedAtTheirOffsetOnThePromptLayerAndADestroyedOneIsDropped) {
  WriteLayout(R"({"healOffX": 2.0, "healOffY": 1.0, "healScale": 2.0, "debug": 1})");
  VODualScreen& ds = Up();
  engine::SceneObject& a = MakeHealFx({1.0f, 2.0f, 3.0f});
  Frames(6);  // the search runs on every 6th call
  EXPECT_EQ(a.name, "HP Up Particles(VODS)");
  EXPECT_EQ(a.Layer(), 7);
  EXPECT_EQ(a.Transform().Child(0)->Object().Layer(), 7);
  // The pinned place is the captured position plus the configured offset: (1, 2, 3) and (2, 1)
  // give (3, 3, 3). Depth is left as it was.
  ExpectVec(a.Transform().Position(), {3.0f, 3.0f, 3.0f});
  ExpectVec(a.Transform().LocalScale(), {2.0f, 2.0f, 2.0f});
  const auto* ps = a.Transform().Child(0)->Object().Get<engine::ParticleEmitter>();
  ASSERT_NE(ps, nullptr);
  // In local space the particles move along with the effect when it is pinned, instead of staying
  // where they were emitted.
  EXPECT_EQ(ps->main.simulationSpace, engine::ParticleSpace::Local);
  EXPECT_EQ(CountLine("VODS heal-fx base=(1.0,2.0)"), 1);

  // The game moves it; the next tick pins it again.
  a.Transform().SetPosition({10.0f, 10.0f, 10.0f});
  Frames(1);
  ExpectVec(a.Transform().Position(), {3.0f, 3.0f, 3.0f});

  engine::SceneObject& b = MakeHealFx({-1.0f, 0.0f, 0.0f});
  Frames(6);
  EXPECT_EQ(ds.healBase.size(), 2u);
  // The second effect has its own base, so (-1, 0, 0) leads to (1, 1, 0), and the first effect
  // keeps its place.
  ExpectVec(b.Transform().Position(), {1.0f, 1.0f, 0.0f});
  ExpectVec(a.Transform().Position(), {3.0f, 3.0f, 3.0f});

  engine::DestroyNow(a);
  Frames(1);
  ASSERT_EQ(ds.healBase.size(), 1u);
  EXPECT_TRUE(ds.healBase.contains(engine::Ref<engine::Transform>(&b.Transform())));
  EXPECT_EQ(CountPrefix("VODS heal-fx base="), 2) << "each effect is captured once";
}

// Two independent switches are tried: routeHudFx governs the heal effect and the dream dialogue,
// and compHudSync governs the box with its name card. With neither set, all of them are routed. A
// compHudSync of 0 and one of 2 both leave the box where it was.
TEST_F(VODualScreenLayeringTest, TheFxSwitchAndTheHudSyncDecideWhatIsRouted) {
  struct Case {
    const char* layout;
    bool fxRouted;
    bool boxRouted;
  };
  const std::vector<Case> cases = {
      {"{}", true, true},
      {R"({"routeHudFx": 0})", false, true},
      {R"({"compHudSync": 0})", true, false},
      {R"({"compHudSync": 2})", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.layout);
    WriteLayout(c.layout);
    VODualScreen& ds = Up(true);
    engine::SceneObject& fx = MakeHealFx({0.0f, 0.0f, 0.0f});
    OpenBox();
    // Comparing the layer test with a flag checks both directions: the object is on 7 when it
    // should be and is not there when it should not.
    EXPECT_EQ(fx.Layer() == 7, c.fxRouted);
    EXPECT_EQ(cams.dreamDialogue->Layer() == 7, c.fxRouted);
    EXPECT_EQ(dlg.box->Layer() == 7, c.boxRouted);
    EXPECT_EQ(dlg.card->Layer() == 7, c.boxRouted);
    EXPECT_EQ(ds.loreDialogueOpen, c.boxRouted);
    Restart();
  }
}

// ---- Dialogue box and name card ----

TEST_F(VODualScreenLayeringTest, TheNameCardGoesWithTheBoxAndReturnsWhenItFadesOrAfterThreeSeconds) {
  struct Case {
    const char* what;
    bool cardStaysVisible;
    int ticksOnBottom;  // ticks after the close that still find the card on the prompt layer
  };
  const std::vector<Case> cases = {
      {"faded card", false, 0},
      {"card left visible", true, 4},  // the hold starts, then 1, 2 and 3 s: not more than 3 s
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Up(false);
    // Built after Up and not by it, because this test needs its own texts. The empty middle part
    // must not leave a second blank in the joined name.
    MakeDialogue({"Speaker_A", "", "Title_B"});
    VODualScreen& ds = *Companion();
    OpenBox();
    ASSERT_EQ(dlg.box->Layer(), 7);
    ASSERT_TRUE(ds.loreDialogueOpen);
    EXPECT_TRUE(ds.dlgNameRouted);
    EXPECT_EQ(dlg.card->Layer(), 7);
    for (engine::TextLabel* part : dlg.parts) {
      EXPECT_EQ(part->Object().Layer(), 7);
      EXPECT_FLOAT_EQ(part->color.a, 0.0f) << "the game's card is made transparent";
    }
    EXPECT_EQ(ds.dlgNameSeen, "Speaker_A Title_B");
    EXPECT_EQ(ds.dlgNameOrigLayer, 5);
    EXPECT_TRUE(ds.routedLayers.contains(engine::Ref<engine::Transform>(&dlg.box->Transform())));
    // The card is kept out of the common record and uses dlgNameOrigLayer instead, so it can
    // return on its own while the box stays routed.
    EXPECT_FALSE(ds.routedLayers.contains(engine::Ref<engine::Transform>(&dlg.card->Transform())));

    if (c.cardStaysVisible) {
      // Routing has set these alphas to 0. Raising them gives a card that has not faded, which
      // starts the timed hold when the box closes.
      for (engine::TextLabel* part : dlg.parts) part->color.a = 1.0f;
    }
    // Moved away so that the return has to restore the position and not just the layer.
    dlg.card->Transform().SetLocalPosition({7.0f, 7.0f, 0.0f});
    dlg.boxFsm->SendEvent("CLOSE");
    for (int i = 0; i < c.ticksOnBottom; ++i) {
      Frames(1, 1.0);
      EXPECT_EQ(dlg.card->Layer(), 7) << "tick " << i;
    }
    // For the visible card this further tick takes the hold to 4 s, past the limit, and the card
    // goes back. For the faded card it is the first tick after the close.
    Frames(1, 1.0);
    EXPECT_FALSE(ds.loreDialogueOpen);
    EXPECT_FALSE(ds.dlgNameRouted);
    EXPECT_EQ(dlg.card->Layer(), 5);
    EXPECT_EQ(dlg.parts[0]->Object().Layer(), 5);
    ExpectVec(dlg.card->Transform().LocalPosition(), {0.0f, 3.0f, 0.0f});
    EXPECT_EQ(dlg.box->Layer(), 7) << "the box stays off the main screen until the dual screen is off";
    Restart();
  }
}

TEST_F(VODualScreenLayeringTest, AShortPauseBetweenTwoBoxesKeepsTheCapturedNameAndALongerOneClearsIt) {
  // Two frames of 0.7 s make a pause of 1.4 s, which the captured name survives; four such frames,
  // 2.8 s, clear it. A talk that goes from one box to the next therefore keeps its speaker.
  VODualScreen& ds = Up(true);
  OpenBox();
  ds.dlgNameStr = "Speaker_A";  // as the dialogue fitting captures it
  dlg.boxFsm->SendEvent("CLOSE");
  Frames(2, 0.7);
  dlg.boxFsm->SendEvent("OPEN");
  Frames(1);
  EXPECT_EQ(ds.dlgNameStr, "Speaker_A");
  dlg.boxFsm->SendEvent("CLOSE");
  Frames(4, 0.7);
  EXPECT_EQ(ds.dlgNameStr, "");
}

// The objects start on the different layers 0, 2, 3, 4 and 5, so a restore that put everything on
// one layer would fail. Label and Arrow differ from their parent and must get their own layers
// back, not the parent's.
TEST_F(VODualScreenLayeringTest, SwitchingTheDualScreenOffMidDialogueReturnsEveryObjectToItsOwnLayer) {
  WriteLayout(R"({"debug": 1})");
  TwoDisplays();
  MakeCameras();
  MakeManager();
  MakeDialogue();
  engine::SceneObject& tutorial = Make("Tutorial_Wall", nullptr, 5);
  engine::SceneObject& label = Make("Label", &tutorial, 0);
  engine::SceneObject& arrow = Make("Arrow", &tutorial, 2);
  engine::SceneObject& credit = Make("Credit_Line", nullptr, 3);
  engine::SceneObject& fx = MakeHealFx({0.0f, 0.0f, 0.0f});
  fx.SetLayer(4);
  VODualScreen& ds = Start();
  OpenBox();
  // Confirms that all of these were moved. Without it, an object that was never routed would pass
  // the restore check below.
  for (engine::SceneObject* o : {&tutorial, &label, &arrow, &credit, &fx, cams.dreamDialogue, dlg.box, dlg.card}) {
    ASSERT_EQ(o->Layer(), 7) << o->name;
  }
  ds.dlgNameStr = "Speaker_A";
  dlg.card->Transform().SetLocalPosition({7.0f, 7.0f, 0.0f});

  // A single tick with the switch off has to undo everything: the layers, the card's position, the
  // captured name and the records themselves.
  ds.cfg.dualScreen = 0;
  Frames(1);
  const std::vector<std::pair<engine::SceneObject*, int>> want = {
      {&tutorial, 5}, {&label, 0}, {&arrow, 2}, {&credit, 3}, {&fx, 4}, {cams.dreamDialogue, 0},
      {dlg.box, 5}, {&dlg.box->Transform().Child(0)->Object(), 5}, {dlg.card, 5}, {cams.hudRoot, 5}};
  for (const auto& [o, layer] : want) EXPECT_EQ(o->Layer(), layer) << o->name;
  ExpectVec(dlg.card->Transform().LocalPosition(), {0.0f, 3.0f, 0.0f});
  EXPECT_TRUE(ds.routedLayers.empty());
  EXPECT_FALSE(ds.dlgNameRouted);
  EXPECT_FALSE(ds.loreDialogueOpen);
  EXPECT_EQ(ds.dlgNameStr, "");
  EXPECT_EQ(CountLine("VODS dual-screen OFF -> routed objects returned to the main screen"), 1);
  Frames(2);
  EXPECT_EQ(CountLine("VODS dual-screen OFF -> routed objects returned to the main screen"), 1) << "once";

  // On again: everything is routed again when next found.
  ds.cfg.dualScreen = 1;
  // Tutorials and credits are found by the periodic scan, so a whole interval is allowed before
  // they are expected on the prompt layer again.
  Frames(VODualScreen::ScanEveryHooks);
  for (engine::SceneObject* o : {&tutorial, &label, &credit, cams.dreamDialogue, dlg.box}) {
    EXPECT_EQ(o->Layer(), 7) << o->name;
  }
}

// -1 means that no layer is recorded, and the card then goes to the UI layer, 5. Layer 0 is a real
// layer and must not be taken for a missing record, which is why it has a row of its own. The
// restore also sets the record back to -1.
TEST_F(VODualScreenLayeringTest, TheRestoredCardGoesToItsRecordedLayerOrTheUiLayer) {
  struct Case {
    int recorded;
    int want;
  };
  for (const Case& c : std::vector<Case>{{0, 0}, {5, 5}, {-1, 5}}) {
    SCOPED_TRACE(c.recorded);
    VODualScreen& ds = Up(true);
    OpenBox();
    ASSERT_TRUE(ds.dlgNameRouted);
    ds.dlgNameOrigLayer = c.recorded;
    ds.RestoreNameCard();
    EXPECT_EQ(dlg.card->Layer(), c.want);
    EXPECT_EQ(dlg.parts[2]->Object().Layer(), c.want);
    EXPECT_EQ(ds.dlgNameOrigLayer, -1);
    Restart();
  }
}

// Writes the three texts directly and reads the joined name. An empty part is skipped together
// with its blank, so Main, nothing and Super give Main Super, and three empty parts give an empty
// name.
TEST_F(VODualScreenLayeringTest, TheNameIsThePartsInOrderJoinedByOneBlank) {
  VODualScreen& ds = Up(true);
  ds.dlgNameT = engine::Ref<engine::Transform>(&dlg.card->Transform());
  struct Case {
    std::array<std::string, 3> parts;
    const char* want;
  };
  const std::vector<Case> cases = {
      {{"Main", "Sub", "Super"}, "Main Sub Super"},
      {{"Main", "", "Super"}, "Main Super"},
      {{"", "", "Super"}, "Super"},
      {{"", "", ""}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.want);
    for (size_t i = 0; i < 3; ++i) dlg.parts[i]->text = c.parts[i];
    // The card's labels are cached after the first lookup. Resetting the cache makes each case
    // look them up afresh, which matters most after the middle object is destroyed.
    ds.dlgNameSrcTmps.reset();
    EXPECT_EQ(ds.NameCardText(), c.want);
  }
  // Without its Sub object the card still joins the others.
  engine::DestroyNow(dlg.parts[1]->Object());
  ds.dlgNameSrcTmps.reset();
  dlg.parts[0]->text = "Main";
  dlg.parts[2]->text = "Super";
  EXPECT_EQ(ds.NameCardText(), "Main Super");
}

// The answer is false only when the machine named Area Title Control has the NPC Title variable
// and that variable is false. If the variable or the machine is absent, the title counts as a
// speaker's name.
TEST_F(VODualScreenLayeringTest, OnlyAnNpcTitleCountsAsASpeakersName) {
  VODualScreen& ds = Up(true);
  ds.dlgNameT = engine::Ref<engine::Transform>(&dlg.card->Transform());
  // The rows build on each other and must keep their order: the third renames the original machine
  // and adds one on Bare, and the fourth renames the machine on Bare so that no match is left.
  struct Case {
    const char* what;
    std::function<void()> set;
    bool want;
  };
  const std::vector<Case> cases = {
      {"NPC title", [&] { dlg.titleFsm->Variables().SetBool("NPC Title", true); }, true},
      {"area title", [&] { dlg.titleFsm->Variables().SetBool("NPC Title", false); }, false},
      {"machine without the variable",
       [&] {
         dlg.titleFsm->SetName("Area Title Old");
         engine::Machine& bare = Make("Bare", dlg.areaTitle).AddComponent<engine::Machine>();
         bare.SetName("Area Title Control");
         bare.AddState("Idle");
         bare.SetStartState("Idle");
       },
       true},
      {"no such machine", [&] { engine::World::FindByName("Bare")->Get<engine::Machine>()->SetName("Other"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set();
    // The machine found and the fact that a search was made are both cached. They are cleared
    // together so that each row searches again.
    ds.dlgTitleFsmSearched = false;
    ds.dlgTitleFsm.Reset();
    EXPECT_EQ(ds.NpcTitleActive(), c.want);
  }
}

TEST_F(VODualScreenLayeringTest, TheNameCloneIsACopyUnderTheBoxAtTheCardsSizeTimesTheClampedScale) {
  VODualScreen& ds = Up(true);
  // Box and title get different scales, so the copy cannot simply inherit the right size. The card
  // appears at 1.5; under a box scaled by 2 the copy needs a local scale of 0.75 x k to appear at
  // 1.5 x k.
  dlg.box->Transform().SetLocalScale({2.0f, 2.0f, 1.0f});
  dlg.areaTitle->Transform().SetLocalScale({1.5f, 1.5f, 1.0f});
  // Gives the card a machine, so that the copy has one that must be switched off.
  engine::Machine& own = dlg.card->AddComponent<engine::Machine>();
  own.SetName("Card Logic");
  own.AddState("Idle");
  own.SetStartState("Idle");
  OpenBox();  // routes the card and makes its texts transparent
  ds.EnsureNameClone();
  engine::Transform* clone = ds.dlgNameClone.Get();
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->Object().name, "F_DlgName");
  EXPECT_EQ(clone->Parent(), &dlg.box->Transform());
  EXPECT_EQ(clone->Object().Layer(), 7);
  EXPECT_FALSE(clone->Object().Get<engine::Machine>()->Enabled()) << "none of the card's logic runs in the copy";
  ASSERT_TRUE(ds.dlgNameCloneTmps.has_value());
  for (size_t i = 0; i < 3; ++i) {
    ASSERT_NE((*ds.dlgNameCloneTmps)[i].Get(), nullptr);
    EXPECT_EQ((*ds.dlgNameCloneTmps)[i]->Object().Layer(), 7);
    EXPECT_FALSE(ds.dlgNameCloneRs[i]->Enabled()) << "built empty";
  }

  // k is the scale times the fit, held between 0.3 and 2. So 5 x 1 becomes 2, 1 x 0.5 stays 0.5,
  // and 1 x 0.1 becomes 0.3. The last row shows that the limit applies to the product and not to
  // the setting alone.
  struct Case {
    float scale;
    float fit;
    float k;
  };
  for (const Case& c : std::vector<Case>{{5.0f, 1.0f, 2.0f}, {0.1f, 1.0f, 0.3f}, {0.72f, 1.0f, 0.72f},
                                         {1.0f, 0.5f, 0.5f}, {1.0f, 0.1f, 0.3f}}) {
    SCOPED_TRACE(c.scale);
    ds.cfg.compDlgNameScale = c.scale;
    ds.dlgNameFit = c.fit;
    ds.ApplyNameCloneScale();
    ExpectVec(clone->WorldScale(), {1.5f * c.k, 1.5f * c.k, c.k});
  }

  // Shown: each part's text raised to full alpha, an empty part's renderer off.
  ds.dlgNameParts = {"Speaker_A", "", "Title_B"};
  // The copy was made from texts at alpha 0, so showing it has to raise the alpha as well as set
  // the text; otherwise the name would be there but not visible.
  ds.SetNameClone(true);
  const std::array<std::string, 3> shown{"Speaker_A", "", "Title_B"};
  for (size_t i = 0; i < 3; ++i) {
    auto* text = dynamic_cast<engine::TextLabel*>((*ds.dlgNameCloneTmps)[i].Get());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text, shown[i]);
    EXPECT_FLOAT_EQ(text->color.a, 1.0f);
    EXPECT_EQ(ds.dlgNameCloneRs[i]->Enabled(), !shown[i].empty());
  }
  // The box closing empties it.
  dlg.boxFsm->SendEvent("CLOSE");
  Frames(1);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(dynamic_cast<engine::TextLabel*>((*ds.dlgNameCloneTmps)[i].Get())->text, "");
    EXPECT_FALSE(ds.dlgNameCloneRs[i]->Enabled());
  }
}

// ---- Camera framing ----

TEST_F(VODualScreenLayeringTest, TheSecondDisplaysCamerasStartEachTickFromTheHudCamerasFraming) {
  VODualScreen& ds = Up();
  cams.hud->SetAspect(16.0f / 9.0f);
  cams.hud->Transform().SetPosition({1.0f, 2.0f, -10.0f});
  struct Case {
    bool popupBlack;
    bool credit;
    float creditScale;
    int mask;
    float prompt;
  };
  const std::vector<Case> cases = {
      {false, false, 2.0f, 1 << 6, 8.0f},
      {true, false, 2.0f, 0, 8.0f},
      {false, true, 2.0f, 1 << 6, 4.0f},
      {false, true, 0.05f, 1 << 6, 80.0f},  // the credit scale is at least 0.1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.popupBlack << c.credit << c.creditScale);
    ds.cfg.creditScale = c.creditScale;
    // A leftover height must not carry over into the next tick. The framing starts again from the
    // HUD camera's 8 and divides by the credit scale while a credit is shown: 8 / 2 = 4, and with
    // 0.05 raised to 0.1 it is 8 / 0.1 = 80.
    ds.promptCam->orthoHalfHeight = 3.0f;  // the previous tick's fitting
    ds.FrameHudCams(cams.hud, c.popupBlack, c.credit);
    // An empty mask makes the camera draw no layer. Its size and position are still set as usual,
    // so it is framed correctly once the mask returns.
    EXPECT_EQ(ds.hudCam2->layerMask, c.mask);
    // The height is scaled by the ratio of two aspects: 16 / 9 over 1.1481482 is about 1.548, so
    // the result is about 8 x 1.548 x 0.667 = 8.26.
    EXPECT_NEAR(ds.hudCam2->orthoHalfHeight, 8.0f * (16.0f / 9.0f / 1.1481482f) * 0.667f, 1e-4f);
    // This camera is shifted by (-4, -0.5) from the HUD camera at (1, 2), whereas the prompt
    // camera takes that position unchanged.
    ExpectVec(ds.hudCam2->Transform().Position(), {-3.0f, 1.5f, -10.0f});
    EXPECT_NEAR(ds.promptCam->orthoHalfHeight, c.prompt, 1e-4f);
    ExpectVec(ds.promptCam->Transform().Position(), {1.0f, 2.0f, -10.0f});
  }
}

// What the routing finds in a tick reaches the later steps of the same tick: the box opened
// (19.2) blacks the HUD camera out (19.5, 19.11) before the tick ends.
TEST_F(VODualScreenLayeringTest, ABoxThatOpensBlacksTheHudCameraOutInTheSameTick) {
  VODualScreen& ds = Up(true);
  Frames(30);  // the box's machine is found and cached
  ASSERT_EQ(ds.hudCam2->layerMask, 1 << 6);
  dlg.boxFsm->SendEvent("OPEN");
  // Neither start value matches what is expected, so the test also fails if step 21 is never
  // reached.
  int maskAt21 = -1;
  bool openAt21 = false;
  // The hook reads the state in the middle of the tick. Reading after the frame alone could not
  // tell whether the mask was already empty when step 21 ran.
  VODualScreen::stepHook = [&](int step) {
    if (step == 21) {
      maskAt21 = ds.hudCam2->layerMask;
      openAt21 = ds.loreDialogueOpen;
    }
  };
  Frames(1);
  EXPECT_TRUE(openAt21);
  EXPECT_TRUE(ds.popupBlack);
  EXPECT_EQ(maskAt21, 0);
}

// ---- Diagnostics ----

class VODualScreenDiagTest : public VODualScreenLayeringTest {
 protected:
  // The inventory pane's machines: "UI Inventory" with the heart-piece title key (its
  // description key missing), and on "Equipment" the list builder beside another machine.
  void MakeInventoryMachines() {
    // Inv must exist by now, so this is called after MakeManager and before the companion starts.
    engine::SceneObject* inv = engine::World::FindByName("Inv");
    ui = &inv->AddComponent<engine::Machine>();
    ui->SetName("UI Inventory");
    ui->Variables().Add("H Piece Title Convo", engine::VarType::String);
    ui->Variables().SetString("H Piece Title Convo", "INV_NAME_HEARTPIECE_1");
    ui->AddState("Idle").AddTransition("MOVE", "Heart Pieces");
    ui->AddState("Heart Pieces");
    ui->SetStartState("Idle");
    engine::SceneObject& equipment = Make("Equipment", inv);
    build = &equipment.AddComponent<engine::Machine>();
    build->SetName("Build Equipment List");
    build->AddState("Init");
    build->SetStartState("Init");
    // A second machine on the same object must not turn up in the report, since the builder is
    // picked by its name.
    engine::Machine& other = equipment.AddComponent<engine::Machine>();
    other.SetName("Other Machine");
    other.AddState("Idle");
    other.SetStartState("Idle");
  }
  // Both are null until MakeInventoryMachines has run. The report test uses them to change a state
  // or switch a machine off between two reports.
  engine::Machine* ui = nullptr;
  engine::Machine* build = nullptr;
};

TEST_F(VODualScreenDiagTest, TheInventoryReportIsLoggedOncePerChangeAndOnlyWithDebug) {
  TwoDisplays();
  MakeCameras();
  MakeManager();
  MakeInventoryMachines();
  VODualScreen& ds = Start();
  Frames(3);
  EXPECT_EQ(CountPrefix("VODS invstate "), 0) << "debug off";

  ds.cfg.debug = 1;
  Frames(3);
  const std::string first =
      "VODS invstate root='Closed'  UI Inventory='Idle'  Build Equipment List='Init'  hp='INV_NAME_HEARTPIECE_1'/'?'";
  // Three debug ticks give one line, because a report equal to the last one is not logged again.
  EXPECT_EQ(CountLine(first), 1);
  EXPECT_EQ(CountPrefix("VODS invstate "), 1);

  inventoryFsm->SendEvent("BUTTON PRESSED");
  Frames(2);
  ui->SendEvent("MOVE");
  Frames(2);
  // Switching a machine off leaves its state name as it was, so the line has to mark it with OFF:
  // to count as changed. With the first report, the opened inventory and the move to Heart Pieces,
  // this makes four lines.
  build->SetEnabled(false);
  Frames(2);
  EXPECT_EQ(CountPrefix("VODS invstate "), 4);
  EXPECT_EQ(CountLine("VODS invstate root='Opened'  UI Inventory='Heart Pieces'  Build Equipment List=OFF:'Init'"
                      "  hp='INV_NAME_HEARTPIECE_1'/'?'"),
            1);
}

TEST_F(VODualScreenDiagTest, AnInventoryWithoutItsPaneOrMachinesReportsNothing) {
  struct Case {
    const char* what;
    std::function<void()> make;
  };
  // Renaming the pane hides it from a search by name, while the second row keeps the pane but
  // gives it no machines. Both must end without a report and without an error line.
  const std::vector<Case> cases = {
      {"no pane", [] { engine::World::FindByName("Inv")->name = "Inv_Old"; }},
      {"pane without machines", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WriteLayout(R"({"debug": 1})");
    TwoDisplays();
    MakeCameras();
    MakeManager();
    c.make();
    Start();
    Frames(3);
    EXPECT_EQ(CountPrefix("VODS invstate"), 0);
    EXPECT_EQ(CountPrefix("VODS invstate diag err"), 0);
    Restart();
  }
}

// A new number is the trigger, and it is used up only when a debug tick fires it. The 3 set while
// debug is off therefore fires on the first debug tick, and not again as long as it stays 3.
TEST_F(VODualScreenDiagTest, APopupNumberChangedWhileDebugWasOffFiresOnTheFirstDebugTick) {
  engine::SceneObject& popup = Make("Journal Update Msg");
  popup.Transform().SetPosition({1.5f, 2.0f, 0.0f});
  engine::Machine& msg = popup.AddComponent<engine::Machine>();
  msg.SetName("Journal Msg");
  msg.Variables().Add("Full", engine::VarType::Bool);
  msg.Variables().Add("Should Recycle", engine::VarType::Bool);
  msg.AddState("Idle");
  msg.SetStartState("Idle");
  Make("Icon", &popup, 5).AddComponent<engine::SpriteDraw>();
  Make("Caption", &popup, 5).AddComponent<engine::TextLabel>().text = "Journal_Entry_Text_That_Runs_On_And_On";
  // Inactive at the start, so that finding it active later proves that it was fired.
  popup.SetActive(false);
  EnemyDeathEffects::journalUpdateMessageSpawned = engine::Ref<engine::SceneObject>(&popup);

  VODualScreen& ds = Up();
  ds.cfg.compDbgMsgN = 3;
  Frames(3);
  EXPECT_FALSE(popup.OwnActive()) << "debug off";
  EXPECT_EQ(CountPrefix("VODS dbgmsg"), 0);

  ds.cfg.debug = 1;
  Frames(1);
  EXPECT_TRUE(popup.OwnActive());
  EXPECT_TRUE(msg.Variables().GetBool("Full"));
  EXPECT_TRUE(msg.Variables().GetBool("Should Recycle"));
  Frames(2);
  EXPECT_EQ(CountLine("VODS dbgmsg journal popup fired full=True"), 1);

  ds.cfg.compDbgMsgKind = 0;
  // Set before the same tick as the kind: the change from 3 to 4 fires the popup again, and kind 0
  // makes it go out with Full false.
  ds.cfg.compDbgMsgN = 4;
  Frames(1);
  EXPECT_FALSE(msg.Variables().GetBool("Full"));
  EXPECT_EQ(CountLine("VODS dbgmsg journal popup fired full=False"), 1);

  // Every 45th frame the active popup and what it draws are reported.
  log.Clear();
  // Any 45 frames in a row contain exactly one multiple of 45, so exactly one report is due
  // wherever the frame count stands.
  Frames(45);
  // The position is formatted here by the engine's own formatter, so the test does not depend on
  // how a vector is written out.
  const std::string head = engine::Format("VODS popupdiag 'Journal Update Msg' L0 pos={0}\n", engine::Vec3(1.5f, 2.0f, 0.0f));
  const auto lines = log.Texts(LogLevel::Info);
  const auto dump = std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(head, 0) == 0; });
  ASSERT_NE(dump, lines.end());
  // The match ends before the value of vis, which this test leaves open.
  EXPECT_NE(dump->find("\n  Icon L5 act=True en=True vis="), std::string::npos) << *dump;
  // The closing quote directly after Runs proves the cut, since the s of Runs is the 28th
  // character of the caption.
  EXPECT_NE(dump->find(" txt='Journal_Entry_Text_That_Runs'\n"), std::string::npos) << "the first 28 characters";
  EXPECT_EQ(CountPrefix("VODS popupdiag"), 1);
}

}  // namespace
