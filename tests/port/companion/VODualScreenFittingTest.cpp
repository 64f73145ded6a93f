/*
 * Checks where the prompt camera ends up and how the dialogue box, the speaker's name, tutorials
 * and credits are sized and placed, against numbers worked out from a view of half-height 8. The
 * dialogue fixture builds and dresses a box, starts the companion, lets it find the box's machine
 * and opens the box by an event; the tutorial fixture starts with pieces already in place. Since
 * the camera begins each tick from the HUD camera's framing, many tests run extra frames to show
 * that a fit neither adds up nor drifts. Changes the companion must see from its first tick go
 * into the `before` callback.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Destroy.h"
#include "engine/core/Format.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/MeshSource.h"
#include "engine/text/TextBox.h"
#include "port/companion/VODualScreen.h"
#include "tests/port/companion/CompanionKit.h"

namespace {

using companiontest::CompanionTest;
using companiontest::DialogueArt;
using companiontest::MakePiece;
using engine::LogLevel;
using engine::Vec2;
using engine::Vec3;

// Width over height of the prompt camera's view: a half-height h has the half-width h * A, so 8
// gives about 9.185.
constexpr float A = 1.1481482f;
constexpr float Inf = std::numeric_limits<float>::infinity();

// A piece under `parent` whose mesh reaches `corner`: with a non-finite corner its box is not
// finite (the engine refuses non-finite placements of objects themselves).
engine::SceneObject& BrokenPiece(const std::string& name, engine::SceneObject& parent, Vec3 corner) {
  engine::SceneObject& object = engine::SceneObject::Create(name);
  object.Transform().SetParent(&parent.Transform(), false);
  // The piece takes its parent's layer, so it is looked at like its siblings and can be left out
  // only for its box.
  object.SetLayer(parent.Layer());
  auto mesh = engine::Mesh::Create(name);
  // One bad corner is enough: the other two are finite, yet the bounds around all three are not.
  mesh->SetVertices({corner, {1.0f, 1.0f, 0.0f}, {0.0f, 1.0f, 0.0f}});
  object.AddComponent<engine::MeshSource>().mesh = mesh;
  object.AddComponent<engine::MeshDraw>();
  return object;
}

class VODualScreenFittingTest : public CompanionTest {
 protected:
  // A desktop with a second display, the game's cameras with the HUD camera 10 units before the
  // HUD (the prompt camera starts every tick from its framing: half-height 8 around (0, 0)),
  // the game manager, the dressed box at (0, -4) with the name card showing `names`, and the
  // companion once the box's machine is found. `before` runs just before the start.
  VODualScreen& Up(const std::string& json = "{}", const std::array<std::string, 3>& names = {"", "", ""},
                   const std::function<void()>& before = {}) {
    TwoDisplays();
    WriteLayout(json);
    MakeCameras();
    cams.hud->Transform().SetPosition({0.0f, 0.0f, -10.0f});
    MakeManager();
    MakeDialogue(names);
    art = companiontest::DressDialogue(dlg, {0.0f, -4.0f, 0.0f});
    // The box is complete by now and the companion does not exist yet, so a change made here is
    // part of what it first finds.
    if (before) before();
    VODualScreen& ds = Start();
    Frames(30);
    return ds;
  }
  void Open() {
    // One frame after the event is enough for the box to be seen as open, reshaped and framed; the
    // tests check right after it.
    dlg.boxFsm->SendEvent("OPEN");
    Frames(1);
  }

  static void ExpectVec(Vec3 got, Vec3 want, float tolerance = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
    EXPECT_NEAR(got.z, want.z, tolerance);
  }
  int CountLine(const std::string& text) const {
    // The whole line has to match, so a change in the log's wording or number format makes the
    // count 0.
    const auto lines = log.Texts(LogLevel::Info);
    return static_cast<int>(std::count(lines.begin(), lines.end(), text));
  }
  // The box-local heights of the ornaments.
  std::array<float, 3> BitYs() const {
    // Index 0 is "Fleur Bot", the higher ornament, which sets the lower edge of the framed box.
    // The other two sit 0.3 below it.
    return {art.bits[0]->Transform().LocalPosition().y, art.bits[1]->Transform().LocalPosition().y,
            art.bits[2]->Transform().LocalPosition().y};
  }
  void ExpectBoxAsBuilt(const VODualScreen& ds) {
    EXPECT_NEAR(art.area->size.x, 8.0f, 1e-5f);
    EXPECT_NEAR(art.area->size.y, 2.0f, 1e-5f);
    ExpectVec(art.text->Transform().LocalPosition(), {0.0f, 0.0f, 0.0f});
    const std::array<float, 3> ys = BitYs();
    EXPECT_NEAR(ys[0], -1.2f, 1e-5f);
    EXPECT_NEAR(ys[1], -1.5f, 1e-5f);
    EXPECT_NEAR(ys[2], -1.5f, 1e-5f);
    ExpectVec(art.backboard->Transform().LocalScale(), {9.0f, 2.4f, 1.0f});
    ExpectVec(art.backboard->Transform().LocalPosition(), {0.0f, 0.0f, 0.0f});
    // The flag has to fall together with the geometry; left set, it would claim a shape that the
    // box no longer has.
    EXPECT_FALSE(ds.dlgShaped);
  }

  DialogueArt art;
};

// ---- Zoom and centre ----

// The shaped box (defaults 0.75 x 1.3) spans y -6.0 to -2.6 from its top art down to the
// moved "Fleur Bot" (the lower "Arrow" and "Stop" do not count): centre -4.3.
TEST_F(VODualScreenFittingTest, TheCameraZoomsByTheScaleOrAsFarAsTheBoxStillFitsButNeverBelowOne) {
  struct Case {
    const char* what;
    float topWidth;
    float zoom;
  };
  // The wanted zoom is 1.28. Art 16 wide allows only 9.185 / (8 * 1.03) = 1.115, so that is used.
  // Art 20 wide would need 9.185 / (10 * 1.03) = 0.89, which would shrink the picture, so the zoom
  // stays at 1.
  const std::vector<Case> cases = {
      {"a short line", 8.0f, 1.28f},
      {"a box too wide for the zoom", 16.0f, 8.0f * A / (8.0f * 1.03f)},
      {"a box wider than the view", 20.0f, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VODualScreen& ds = Up();
    art.top->Transform().SetLocalScale({c.topWidth, 0.4f, 1.0f});
    Open();
    ASSERT_TRUE(ds.loreDialogueOpen);
    EXPECT_NEAR(ds.promptCam->orthoHalfHeight, 8.0f / c.zoom, 1e-3f);
    ExpectVec(ds.promptCam->Transform().Position(), {0.0f, -4.3f, -10.0f}, 1e-3f);
    // A zoom applied to the previous tick's result instead of the HUD framing would go on
    // shrinking the half-height here.
    Frames(3);
    EXPECT_NEAR(ds.promptCam->orthoHalfHeight, 8.0f / c.zoom, 1e-3f) << "the same fit every tick";
    Restart();
  }
}

TEST_F(VODualScreenFittingTest, APieceFarLargerThanTheTextAreaIsLeftOutOfTheFrame) {
  struct Case {
    const char* what;
    bool textArea;
    float ortho;
    float y;
  };
  // The text area is the measure for what is out of scale. Without it the 100 x 40 backdrop
  // counts: it is too wide for any zoom, and being centred on the box it pulls the centre to the
  // box's own -4.
  const std::vector<Case> cases = {
      {"with the text area", true, 8.0f / 1.28f, -4.3f},
      {"without a text area nothing is out of scale", false, 8.0f, -4.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VODualScreen& ds = Up(R"({"debug": 1})", {"", "", ""}, [&] {
      MakePiece("Backdrop", dlg.box, {0.0f, 0.0f, 0.0f}, {100.0f, 40.0f});
      if (!c.textArea) engine::DestroyNow(*art.area);
    });
    Open();
    EXPECT_NEAR(ds.promptCam->orthoHalfHeight, c.ortho, 1e-3f);
    EXPECT_NEAR(ds.promptCam->Transform().Position().y, c.y, 1e-3f);
    if (c.textArea) {
      // The debug line need not come on a particular tick; it has to turn up at least once in
      // these frames.
      Frames(180);
      EXPECT_GE(CountLine("VODS dlg frame: ignoring out-of-scale 'Backdrop' 100x40"), 1);
    }
    Restart();
  }
}

TEST_F(VODualScreenFittingTest, PiecesAtNonFinitePlacesNeverReachTheCamera) {
  for (const bool alone : {false, true}) {
    SCOPED_TRACE(alone ? "only broken pieces" : "a broken piece beside the box");
    // One piece is broken to the right and one downwards, so both axes of the combined box are put
    // to the test.
    VODualScreen& ds = Up("{}", {"", "", ""}, [&] {
      BrokenPiece("Far", *dlg.box, {Inf, 0.0f, 0.0f});
      BrokenPiece("Low", *dlg.box, {0.0f, -Inf, 0.0f});
      if (alone) {
        // With the top art and "Fleur Bot" hidden no finite piece is left to frame, and the camera
        // keeps the HUD framing of 8 around (0, 0).
        for (engine::SceneObject* o : {art.top, art.bits[0]}) o->SetActive(false);
      }
    });
    Open();
    const Vec3 p = ds.promptCam->Transform().Position();
    // x and z have no expected value below, so this is their only check.
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_NEAR(ds.promptCam->orthoHalfHeight, alone ? 8.0f : 8.0f / 1.28f, 1e-3f);
    EXPECT_NEAR(p.y, alone ? 0.0f : -4.3f, 1e-3f);
    Restart();
  }
}

// ---- Shape ----

TEST_F(VODualScreenFittingTest, TheTextAreaIsReshapedDownwardsAndTheOrnamentsAndBackboardFollow) {
  struct Case {
    const char* what;
    float width;
    float height;
    float boxScaleY;
    Vec2 size;
    float grewWorld;
    float bitDy;      // box-local move of the ornaments
    float backboardY;  // box-local
  };
  // The built area is 8 x 2. The defaults give 8 * 0.75 = 6 and 2 * 1.3 = 2.6, a growth of 0.6:
  // the ornaments move down by all of it, the backboard's centre by half. The factors 0.2 and 3.0
  // are held at 0.4 and 2.5, giving 3.2 and 5. Doubling the box's scale doubles the growth in the
  // world but not the local moves.
  const std::vector<Case> cases = {
      {"defaults", 0.75f, 1.3f, 1.0f, {6.0f, 2.6f}, 0.6f, -0.6f, -0.3f},
      {"factors past their limits", 0.2f, 3.0f, 1.0f, {3.2f, 5.0f}, 3.0f, -3.0f, -1.5f},
      {"factors of 1", 1.0f, 1.0f, 1.0f, {8.0f, 2.0f}, 0.0f, 0.0f, 0.0f},
      {"a box twice as high in the world", 0.75f, 1.3f, 2.0f, {6.0f, 2.6f}, 1.2f, -0.6f, -0.3f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VODualScreen& ds = Up(engine::Format(R"({{"compDlgWidth": {0}, "compDlgHeight": {1}}})", c.width, c.height));
    // The scale has to be set before the box opens, because the growth in world units is worked
    // out when the shape is applied.
    dlg.box->Transform().SetLocalScale({1.0f, c.boxScaleY, 1.0f});
    Open();
    ASSERT_TRUE(ds.dlgShaped);
    EXPECT_NEAR(art.area->size.x, c.size.x, 1e-4f);
    EXPECT_NEAR(art.area->size.y, c.size.y, 1e-4f);
    // The top edge and the horizontal centre stay.
    const Vec3 text = art.text->Transform().LocalPosition();
    EXPECT_NEAR(text.x, 0.0f, 1e-5f);
    // The area is centred on its text, so the built top edge is at 2 / 2 = 1. At a height of 2.6
    // the text moves to -0.3, and -0.3 + 1.3 is 1 again.
    EXPECT_NEAR(text.y + c.size.y / 2.0f, 1.0f, 1e-4f);
    EXPECT_NEAR(ds.dlgGrewWorld, c.grewWorld, 1e-4f);
    const std::array<float, 3> ys = BitYs();
    EXPECT_NEAR(ys[0], -1.2f + c.bitDy, 1e-4f);
    EXPECT_NEAR(ys[1], -1.5f + c.bitDy, 1e-4f);
    EXPECT_NEAR(ys[2], -1.5f + c.bitDy, 1e-4f);
    // The backboard stretches in height only, by the area's own ratio: 2.4 * 2.6 / 2 = 3.12 with
    // the defaults.
    ExpectVec(art.backboard->Transform().LocalScale(), {9.0f, 2.4f * c.size.y / 2.0f, 1.0f});
    EXPECT_NEAR(art.backboard->Transform().LocalPosition().y, c.backboardY, 1e-4f);
    Frames(2);
    EXPECT_NEAR(BitYs()[0], -1.2f + c.bitDy, 1e-4f) << "held, not moved again";
    Restart();
  }
}

// Each change of the factors measures from the box as the game built it.
TEST_F(VODualScreenFittingTest, ChangedFactorsMidDialogueReshapeFromTheRecordedBox) {
  VODualScreen& ds = Up();
  Open();
  struct Step {
    float height;
    float textY;
    float fleurY;
  };
  // Going from 1.3 to 2.0 has to give 2 * 2.0 = 4, not 2.6 * 2.0 = 5.2. The growth of 2 puts the
  // text at -1 and "Fleur Bot" at -1.2 - 2 = -3.2. The last step, a factor of 1, must land exactly
  // on the built values.
  for (const Step& s : std::vector<Step>{{1.3f, -0.3f, -1.8f}, {2.0f, -1.0f, -3.2f}, {1.0f, 0.0f, -1.2f}}) {
    SCOPED_TRACE(s.height);
    ds.cfg.compDlgHeight = s.height;
    Frames(1);
    EXPECT_NEAR(art.area->size.y, 2.0f * s.height, 1e-4f);
    EXPECT_NEAR(art.text->Transform().LocalPosition().y, s.textY, 1e-4f);
    EXPECT_NEAR(BitYs()[0], s.fleurY, 1e-4f);
    EXPECT_NEAR(BitYs()[2], s.fleurY - 0.3f, 1e-4f);
  }
}

TEST_F(VODualScreenFittingTest, CentringOffOrTheDualScreenOffGivesTheBoxBackAsTheGameBuiltIt) {
  struct Case {
    const char* what;
    std::function<void(VODualScreen&)> off;
    std::function<void(VODualScreen&)> on;
  };
  const std::vector<Case> cases = {
      {"centring switched off mid-dialogue", [](VODualScreen& ds) { ds.cfg.compDlgCenter = 0; },
       [](VODualScreen& ds) { ds.cfg.compDlgCenter = 1; }},
      {"dual screen switched off", [](VODualScreen& ds) { ds.cfg.dualScreen = 0; },
       [](VODualScreen& ds) { ds.cfg.dualScreen = 1; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VODualScreen& ds = Up();
    Open();
    ASSERT_NEAR(art.area->size.y, 2.6f, 1e-4f);
    c.off(ds);
    Frames(1);
    ExpectBoxAsBuilt(ds);
    EXPECT_NEAR(ds.promptCam->orthoHalfHeight, 8.0f, 1e-5f) << "the HUD camera's framing";
    ExpectVec(ds.promptCam->Transform().Position(), {0.0f, 0.0f, -10.0f});
    // The box is still open while these frames run, so they show that it is neither shaped again
    // nor restored twice.
    Frames(2);
    ExpectBoxAsBuilt(ds);

    // Back on: the open box is shaped again.
    c.on(ds);
    // A whole scan interval is allowed here, as the open box may have to be found again before it
    // can be shaped.
    Frames(VODualScreen::ScanEveryHooks);
    EXPECT_TRUE(ds.dlgShaped);
    EXPECT_NEAR(art.area->size.y, 2.6f, 1e-4f);
    EXPECT_NEAR(BitYs()[0], -1.8f, 1e-4f);
    Restart();
  }
}

TEST_F(VODualScreenFittingTest, TheShapeStaysAfterTheBoxClosesAndWithoutAContainerNothingIsReshaped) {
  VODualScreen& ds = Up();
  Open();
  dlg.boxFsm->SendEvent("CLOSE");
  Frames(3);
  // Closing alone does not restore the box; in contrast to the switches above, the shape is kept
  // for the next opening.
  EXPECT_NEAR(art.area->size.y, 2.6f, 1e-4f);
  EXPECT_TRUE(ds.dlgShaped);
  Restart();

  VODualScreen& bare = Up("{}", {"", "", ""}, [&] { engine::DestroyNow(*art.area); });
  Open();
  EXPECT_TRUE(bare.dlgShaped) << "recorded as applied, so it is not tried every tick";
  EXPECT_FALSE(bare.dlgTc);
  // Without an area there is no growth to follow, so the ornaments and the text stay where they
  // were built.
  EXPECT_NEAR(BitYs()[0], -1.2f, 1e-5f);
  ExpectVec(art.text->Transform().LocalPosition(), {0.0f, 0.0f, 0.0f});
}

TEST_F(VODualScreenFittingTest, TheSizeIsReadAndWrittenByNameAndAnythingElseReadsZero) {
  engine::SceneObject& o = Make("Box_A");
  auto& area = o.AddComponent<engine::TextBox>();
  area.size = Vec2(3.0f, 4.0f);
  EXPECT_EQ(VODualScreen::TcSize(&area), Vec2(3.0f, 4.0f));
  VODualScreen::TcSetSize(&area, Vec2(5.0f, 6.0f));
  EXPECT_EQ(area.size, Vec2(5.0f, 6.0f));
  // A component without the property reads as a zero size, the same as null, so a caller cannot
  // tell either from an area that really is empty.
  auto& other = o.AddComponent<engine::SpriteDraw>();
  EXPECT_EQ(VODualScreen::TcSize(&other), Vec2());
  VODualScreen::TcSetSize(&other, Vec2(1.0f, 1.0f));  // no such property: nothing happens
  EXPECT_EQ(VODualScreen::TcSize(nullptr), Vec2());
}

// ---- Speaker name ----

// With the short line the view is 6.25 high a half (w = 7.176) around (0, -4.3); the box's top
// edge is at -2.6.
TEST_F(VODualScreenFittingTest, TheNameSitsAboveTheBoxFromTheLeftAndAWideOneIsScaledToFit) {
  struct Case {
    const char* what;
    std::string name;
    float nameX;
    float nameY;
    bool fits;
    bool clampX;  // held at the right limit
    bool clampY;  // held at the top limit
  };
  // About 14.76 units against a view 2 * 7.176 = 14.35 wide, so the name has to shrink to roughly
  // 0.91 to fill 94 % of it.
  const std::string wide = "Speaker_With_A_Very_Long_Name_Indeed_Here";  // 0.72 x 20.5 wide
  const std::vector<Case> cases = {
      {"a short name", "Speaker_A", 0.0f, 0.0f, true, false, false},
      {"a name wider than the view", wide, 0.0f, 0.0f, false, false, false},
      {"moved right past the edge", wide, 0.5f, 0.0f, false, true, false},
      {"moved above the view", "Speaker_A", 0.0f, 3.0f, true, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string name = c.name;
    VODualScreen& ds = Up(engine::Format(R"({{"compDlgNameX": {0}, "compDlgNameY": {1}}})", c.nameX, c.nameY),
                          {name, "", ""});
    Open();
    Frames(20);  // past the first 0.35 s: the card's own text is the speaker's
    ASSERT_EQ(ds.dlgNameStr, name);
    engine::Transform* clone = ds.dlgNameClone.Get();
    ASSERT_NE(clone, nullptr);
    const float h = ds.promptCam->orthoHalfHeight;
    const float w = h * A;
    const Vec3 cam = ds.promptCam->Transform().Position();
    ASSERT_NEAR(h, 8.0f / 1.28f, 1e-3f);

    // The clone is already scaled when the next tick comes. A fit measured on that scaled width
    // would come out near 1 and let the name jump back, so three ticks in a row are compared.
    std::vector<float> fits;
    for (int i = 0; i < 3; ++i) {
      Frames(1);
      fits.push_back(ds.dlgNameFit);
    }
    EXPECT_NEAR(fits[0], fits[1], 1e-5f) << "the fit holds from tick to tick";
    EXPECT_NEAR(fits[1], fits[2], 1e-5f);
    const engine::Bounds b = VODualScreen::ItemBounds(*clone);
    if (c.fits) {
      EXPECT_FLOAT_EQ(ds.dlgNameFit, 1.0f);
    } else {
      EXPECT_LT(ds.dlgNameFit, 0.999f);
      EXPECT_NEAR(b.Size().x, 0.94f * 2.0f * w, 1e-3f) << "as wide as 94 % of the view";
    }
    const float hx = b.extents.x;
    const float hy = b.extents.y;
    // The name's left edge starts 4.5 % of the half-width inside the view, and adding half the
    // name's own width gives its centre.
    float x = cam.x - w + w * (0.045f + c.nameX) + hx;
    // Moved by 0.5 * 7.176 = 3.59, the wide name's right edge would lie near 10.2, so it is held
    // at 2 % of the half-width inside the view's edge at 7.176.
    if (c.clampX) x = cam.x + w - hx - 0.02f * w;
    float y = -2.6f + hy + 0.12f * h + c.nameY * h;
    // An offset of three half-heights would carry the name far out of the view; its top edge stops
    // at -4.3 + 6.25 - 0.25 = 1.7.
    if (c.clampY) y = cam.y + h - hy - 0.04f * h;
    EXPECT_NEAR(clone->Position().x, x, 2e-3f);
    EXPECT_NEAR(clone->Position().y, y, 2e-3f);
    Restart();
  }
}

TEST_F(VODualScreenFittingTest, TheCardsTextIsNotTakenInTheFirstMomentsOfANewBoxUnlessItChanged) {
  struct Case {
    const char* what;
    const char* changeTo;  // the card's text 0.1 s in; null: unchanged
    std::vector<std::string> seen;  // the captured name at 0.1, 0.2, 0.3 and 0.4 s
  };
  // Until 0.35 s have passed, an unchanged card may still show the previous speaker, so its text
  // is taken only at the 0.4 s sample. A changed text is proof of a new speaker and is taken on
  // the next tick.
  const std::vector<Case> cases = {
      {"the card keeps its text", nullptr, {"", "", "", "Old_Speaker"}},
      {"the card shows the new speaker", "New_Speaker", {"New_Speaker", "New_Speaker", "New_Speaker", "New_Speaker"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VODualScreen& ds = Up("{}", {"Old_Speaker", "", ""});
    dlg.boxFsm->SendEvent("OPEN");
    Frames(1, 0.1);
    ASSERT_TRUE(ds.dlgNameRouted);
    if (c.changeTo != nullptr) dlg.parts[0]->text = c.changeTo;
    for (size_t i = 0; i < c.seen.size(); ++i) {
      Frames(1, 0.1);
      EXPECT_EQ(ds.dlgNameStr, c.seen[i]) << "tick " << i;
      // The clone's label has to follow the captured name on the same tick, including while that
      // name is empty; otherwise the old speaker would be visible.
      auto* shown = dynamic_cast<engine::TextLabel*>((*ds.dlgNameCloneTmps)[0].Get());
      ASSERT_NE(shown, nullptr);
      EXPECT_EQ(shown->text, c.seen[i]);
    }
    Restart();
  }
}

TEST_F(VODualScreenFittingTest, ABoxReopenedSoonShowsTheNameAtOnceAndAfterALongerPauseNoName) {
  struct Case {
    double pause;
    const char* shown;
  };
  // The name is cleared once the box has been down for more than 1.5 s.
  for (const Case& c : std::vector<Case>{{1.0, "Speaker_A"}, {2.5, ""}}) {
    SCOPED_TRACE(c.pause);
    VODualScreen& ds = Up("{}", {"Speaker_A", "", ""});
    dlg.boxFsm->SendEvent("OPEN");
    // Half a second is past the 0.35 s wait, so the card's text has been captured before the box
    // closes.
    Frames(5, 0.1);
    ASSERT_EQ(ds.dlgNameStr, "Speaker_A");
    dlg.boxFsm->SendEvent("CLOSE");
    // The pause becomes 4 or 10 frames; 0.25 is exact in binary, so the cast to int loses no
    // frame.
    Frames(static_cast<int>(c.pause / 0.25), 0.25);
    dlg.boxFsm->SendEvent("OPEN");
    Frames(1, 0.1);
    ASSERT_TRUE(ds.dlgNameRouted);
    // The card itself still says "Speaker_A". After the longer pause the name is empty because it
    // was cleared and an unchanged card is not read again this early.
    EXPECT_EQ(ds.dlgNameStr, c.shown);
    EXPECT_EQ(dynamic_cast<engine::TextLabel*>((*ds.dlgNameCloneTmps)[0].Get())->text, c.shown);
    Restart();
  }
}

// ---- Tutorials and credits ----

class VODualScreenTutorialTest : public CompanionTest {
 protected:
  struct Piece {
    Vec3 at;
    Vec2 size;
    float alpha = 1.0f;
  };
  // The game's cameras (the prompt camera starts every tick at half-height 8 around (0, 0)),
  // the manager and a tutorial on the UI layer with `pieces`; `before` runs just before the
// companion starts.
  VODualScreen& Up(const std::vector<Piece>& pieces, const std::string& json = "{}",
                   const std::function<void()>& before = {}) {
    TwoDisplays();
    WriteLayout(json);
    MakeCameras();
    cams.hud->Transform().SetPosition({0.0f, 0.0f, -10.0f});
    MakeManager();
    // The tutorial starts on the UI layer; the companion moves it to its own layer, which the
    // tests take as the sign that it was found.
    tutorial = &Make("Tutorial_Wall", nullptr, VODualScreen::UI_LAYER);
    for (size_t i = 0; i < pieces.size(); ++i) {
      MakePiece("Piece_" + std::to_string(i), tutorial, pieces[i].at, pieces[i].size, pieces[i].alpha);
    }
    if (before) before();
    // No frames are run here, since the start already includes a framing; some tests check the
    // camera right after this returns.
    return Start();
  }
  static void ExpectVec(Vec3 got, Vec3 want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.z, want.z, 1e-3f);
  }
  static void ExpectPosition(const VODualScreen& ds, Vec3 want) { ExpectVec(ds.promptCam->Transform().Position(), want); }
  engine::SceneObject* tutorial = nullptr;
};

TEST_F(VODualScreenTutorialTest, ATutorialIsMagnifiedWithinTheViewAndCentredOnItsLargestPiece) {
  struct Case {
    const char* what;
    std::vector<Piece> pieces;
    float ortho;
    float x;
    float y;  // the union's centre y, before the lift of a tenth of the half height
  };
  // A piece 16 wide with its margin of 8 % allows 9.185 / 8.64 = 1.063, less than the wanted 1.7.
  const float wide = 8.0f * A / (8.0f * 1.08f);
  // Two pieces 9 wide at -5 and 5 span 19 together, so the zoom stays at 1 and the first of the
  // equal pieces sets x. In the anchor case x comes from the 4 x 2 piece, while y is the middle of
  // the union from -1 to 1.5. The last two cases have no usable piece: their y of 0.8 just cancels
  // the lift, leaving the camera at 0.
  const std::vector<Case> cases = {
      {"a small tutorial", {{{3.0f, 2.0f, 0.0f}, {2.0f, 1.0f}}}, 8.0f / 1.7f, 3.0f, 2.0f},
      {"a wide tutorial", {{{0.0f, 1.0f, 0.0f}, {16.0f, 1.0f}}}, 8.0f / wide, 0.0f, 1.0f},
      {"wider than the view in two pieces",
       {{{-5.0f, 0.0f, 0.0f}, {9.0f, 1.0f}}, {{5.0f, 0.0f, 0.0f}, {9.0f, 1.0f}}},
       8.0f,
       -5.0f,
       0.0f},
      {"the largest piece anchors",
       {{{-2.0f, 0.0f, 0.0f}, {4.0f, 2.0f}}, {{4.0f, 1.0f, 0.0f}, {1.0f, 1.0f}}},
       8.0f / 1.7f,
       -2.0f,
       0.25f},
      {"only too faint or too wide pieces",
       {{{0.0f, 0.0f, 0.0f}, {2.0f, 1.0f}, 0.05f}, {{0.0f, 3.0f, 0.0f}, {18.0f, 1.0f}}},
       8.0f,
       0.0f,
       0.8f},
      {"only a piece too tall", {{{0.0f, 0.0f, 0.0f}, {1.0f, 13.0f}}}, 8.0f, 0.0f, 0.8f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VODualScreen& ds = Up(c.pieces);
    ASSERT_EQ(tutorial->Layer(), VODualScreen::TUT_LAYER);
    Frames(2);
    const float g = ds.promptCam->orthoHalfHeight;
    EXPECT_NEAR(g, c.ortho, 1e-3f);
    // Lowering the camera lifts the picture. For the small tutorial g is 4.706, so the camera's y
    // is 2 - 0.47 = 1.53.
    ExpectPosition(ds, {c.x, c.y - 0.1f * g, -10.0f});
    Restart();
  }
}

TEST_F(VODualScreenTutorialTest, TheTutorialFittingStandsAsideForTheBoxTheNameCardOrTheSwitch) {
  struct Case {
    const char* what;
    std::function<void(VODualScreen&)> cover;
  };
  const std::vector<Case> cases = {
      {"fitting switched off", [](VODualScreen& ds) { ds.cfg.compTutFit = 0; }},
      {"box up", [](VODualScreen& ds) { ds.loreDialogueOpen = true; }},
      {"name card still routed", [](VODualScreen& ds) { ds.dlgNameRouted = true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VODualScreen& ds = Up({{{3.0f, 2.0f, 0.0f}, {2.0f, 1.0f}}});
    // The fit has to be in force first, or the 8 below could come from a tutorial that was never
    // fitted.
    ASSERT_NEAR(ds.promptCam->orthoHalfHeight, 8.0f / 1.7f, 1e-3f);
    c.cover(ds);
    // Called directly instead of through a frame, so that the framing reads the flags as set by
    // hand before a tick can update them.
    ds.FrameHudCams(cams.hud, false, false);
    EXPECT_NEAR(ds.promptCam->orthoHalfHeight, 8.0f, 1e-5f);
    ExpectPosition(ds, {0.0f, 0.0f, -10.0f});
    Restart();
  }
}

// The credit's text spans 4 x 1 around (6, 3); the prompt camera looks along +z from (0, 0, -10).
TEST_F(VODualScreenTutorialTest, ACreditIsCentredInTheCreditViewAndTutorialsWaitUntilItIsGone) {
  engine::SceneObject* credit = nullptr;
  VODualScreen& ds = Up({{{3.0f, 2.0f, 0.0f}, {2.0f, 1.0f}}}, R"({"creditScale": 2})", [&] {
    credit = &Make("Credit_Line", nullptr, VODualScreen::UI_LAYER);
    credit->Transform().SetPosition({5.0f, 3.0f, 0.0f});
    MakePiece("Credit_Text", credit, {1.0f, 0.0f, 0.0f}, {4.0f, 1.0f});
  });
  ASSERT_EQ(ds.creditT.Get(), &credit->Transform());
  ASSERT_TRUE(ds.creditNow);
  EXPECT_NEAR(ds.promptCam->orthoHalfHeight, 4.0f, 1e-5f) << "creditScale times smaller";
  ExpectPosition(ds, {0.0f, 0.0f, -10.0f});
  // The text's centre is at (5 + 1, 3) = (6, 3) and belongs at the camera's (0, 0), so the whole
  // credit moves by (-6, -3), from (5, 3) to (-1, 0).
  ExpectVec(credit->Transform().Position(), {-1.0f, 0.0f, 0.0f});
  Frames(3);
  // Once centred, the credit needs no further move; a shift applied afresh on later ticks would
  // carry it away.
  ExpectVec(credit->Transform().Position(), {-1.0f, 0.0f, 0.0f});

  credit->SetActive(false);
  Frames(1);
  // The tutorial was there all along, and its own zoom of 1.7 returns one frame after the credit
  // is hidden.
  EXPECT_NEAR(ds.promptCam->orthoHalfHeight, 8.0f / 1.7f, 1e-3f);
}

TEST_F(VODualScreenTutorialTest, ACreditWhosePiecesSitAtNonFinitePlacesIsNotMoved) {
  engine::SceneObject* credit = nullptr;
  VODualScreen& ds = Up({}, "{}", [&] {
    credit = &Make("Credit_Line", nullptr, VODualScreen::UI_LAYER);
    credit->Transform().SetPosition({5.0f, 3.0f, 0.0f});
    BrokenPiece("Credit_Text", *credit, {Inf, 0.0f, 0.0f});
    BrokenPiece("Credit_Low", *credit, {0.0f, -Inf, 0.0f});
  });
  // The credit must have been picked up, or its unchanged position below would prove nothing.
  ASSERT_EQ(ds.creditT.Get(), &credit->Transform());
  ds.CenterAttribution();
  // A centre that is not finite gives no usable distance to move by, so the credit keeps its
  // place.
  ExpectVec(credit->Transform().Position(), {5.0f, 3.0f, 0.0f});
}

}  // namespace
