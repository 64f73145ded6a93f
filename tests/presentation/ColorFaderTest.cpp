/*
 * Checks fades of a sprite's or a text's colour between a down and an up look, started by direct
 * calls or by a machine's action. Make builds an object with a sprite and a fader, Listen collects
 * the end events in `ends`, and Frames moves time on by fixed ticks. A fader sets itself up on the
 * first frame or on the first Fade, whichever comes first, and takes the shown colour as its base;
 * settings and colours therefore have to be in place before that. A further fixture reads fader
 * settings from machine templates in a temporary data folder.
 */
#include "presentation/ColorFader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/fsm/Machine.h"
#include "engine/render/SpriteDraw.h"
#include "engine/text/WorldText.h"
#include "presentation/FadeColorFader.h"
#include "tests/support/DataFolder.h"
#include "tests/support/TestWorld.h"

namespace {

// A power of two, so sums of ticks are exact: four of them make 0.5 seconds with no rounding, and
// a ramp ends on the expected frame.
constexpr double Tick = 0.125;

class ColorFaderTest : public testsupport::EngineTest {
 protected:
  struct Faded {
    engine::SceneObject* object = nullptr;
    engine::SpriteDraw* sprite = nullptr;
    ColorFader* fader = nullptr;
  };

  Faded Make(const std::string& name, engine::Color own = engine::Color::White(), engine::SceneObject* parent = nullptr) {
    Faded f;
    f.object = &engine::SceneObject::Create(name);
    if (parent != nullptr) f.object->Transform().SetParent(&parent->Transform());
    f.sprite = &f.object->AddComponent<engine::SpriteDraw>();
    // Has to be on the sprite before the fader's set-up runs, because the set-up keeps this colour
    // as the base that the up and down colours are multiplied with.
    f.sprite->color = own;
    f.fader = &f.object->AddComponent<ColorFader>();
    return f;
  }

  // All faders passed in share the one `ends` vector, in the order in which their fades end; a
  // test that uses several clears it in between.
  void Listen(ColorFader& fader) {
    fader.OnFadeEnd.Add([this](bool up) { ends.push_back(up); });
  }

  std::vector<bool> ends;
};

void ExpectColour(engine::Color shown, engine::Color expected) {
  EXPECT_NEAR(shown.r, expected.r, 1e-6f);
  EXPECT_NEAR(shown.g, expected.g, 1e-6f);
  EXPECT_NEAR(shown.b, expected.b, 1e-6f);
  EXPECT_NEAR(shown.a, expected.a, 1e-6f);
}

TEST_F(ColorFaderTest, SetUpShowsTheDownLookOfTheOwnColour) {
  Faded f = Make("Plant_1", {1.0f, 0.5f, 0.25f, 1.0f});
  // No fade is asked for here: the set-up alone multiplies the own colour by the default down
  // colour, white with alpha 0.
  Frames(1, Tick);
  EXPECT_TRUE(f.fader->setup);
  ExpectColour(f.sprite->color, {1.0f, 0.5f, 0.25f, 0.0f});
}

TEST_F(ColorFaderTest, ZeroTimeEndsInsideTheCall) {
  Faded f = Make("Plant_1", {1.0f, 0.5f, 0.25f, 1.0f});
  // With a time of 0 there is nothing to ramp, so both the final colour and the end event are
  // there when Fade returns, without a frame being stepped.
  f.fader->upTime = 0.0f;
  f.fader->downTime = 0.0f;
  Listen(*f.fader);
  f.fader->Fade(true);  // also runs the set-up, before the first frame
  EXPECT_EQ(ends, std::vector<bool>{true});
  ExpectColour(f.sprite->color, {1.0f, 0.5f, 0.25f, 1.0f});
  f.fader->Fade(false);
  EXPECT_EQ(ends, (std::vector<bool>{true, false}));
  ExpectColour(f.sprite->color, {1.0f, 0.5f, 0.25f, 0.0f});
}

TEST_F(ColorFaderTest, UpFadeRampsFrameByFrameAndEndsOnce) {
  Faded f = Make("Plant_1");
  f.fader->upTime = 0.5f;
  Listen(*f.fader);
  Frames(1, Tick);
  f.fader->Fade(true);
  // Fade does not take a step itself. The first one comes with the next frame, and each tick is
  // 0.125 / 0.5 = a quarter of the way.
  EXPECT_NEAR(f.sprite->color.a, 0.0f, 1e-6f);
  for (float expected : {0.25f, 0.5f, 0.75f}) {
    Frames(1, Tick);
    EXPECT_NEAR(f.sprite->color.a, expected, 1e-6f);
    EXPECT_TRUE(ends.empty());
  }
  Frames(1, Tick);
  EXPECT_NEAR(f.sprite->color.a, 1.0f, 1e-6f);
  EXPECT_EQ(ends, std::vector<bool>{true});
  Frames(5, Tick);
  EXPECT_EQ(ends.size(), 1u);
}

// Kept as found: the ramp starts from the shown colour, which already holds the base colour,
// so a non-white base counts twice until the ramp ends.
TEST_F(ColorFaderTest, NonWhiteBaseCountsTwiceDuringTheRamp) {
  Faded f = Make("Plant_1", {0.5f, 0.5f, 0.5f, 1.0f});
  f.fader->upTime = 0.5f;
  Frames(1, Tick);
  f.fader->Fade(true);
  // After the set-up the sprite shows 0.5 x 1; the ramp starts from that and multiplies by the
  // base again, 0.5 x 0.5 = 0.25. Its end is the up colour times the base once, so 0.5 is back
  // after four ticks.
  ExpectColour(f.sprite->color, {0.25f, 0.25f, 0.25f, 0.0f});
  Frames(4, Tick);
  ExpectColour(f.sprite->color, {0.5f, 0.5f, 0.5f, 1.0f});
}

TEST_F(ColorFaderTest, FadeStoppedInItsDelayRaisesNothing) {
  Faded f = Make("Statue");
  f.fader->upDelay = 1.0f;
  f.fader->upTime = 0.25f;
  f.fader->downTime = 0.5f;
  Listen(*f.fader);
  Frames(1, Tick);
  f.fader->Fade(true);
  // 0.5 seconds, half of the up delay, so the up fade has not yet touched the colour when the down
  // fade replaces it.
  Frames(4, Tick);
  f.fader->Fade(false);
  ExpectColour(f.sprite->color, {1.0f, 1.0f, 1.0f, 0.0f});
  // 2.5 seconds: longer than the down fade and well past the moment when the up fade, had it gone
  // on, would have raised its own end.
  Frames(20, Tick);
  EXPECT_EQ(ends, std::vector<bool>{false}) << "only the down fade ends";
  ExpectColour(f.sprite->color, {1.0f, 1.0f, 1.0f, 0.0f});
}

// The reported value comes from comparing the final colour with the up colour, not from the
// direction asked for. A down fade whose colour equals the up colour, or differs by 5e-6,
// therefore ends with true.
TEST_F(ColorFaderTest, EndReportsUpOnlyAtTheUpColour) {
  struct Row {
    const char* name;
    engine::Color down;
    std::vector<bool> expected;
  };
  const std::vector<Row> rows = {
      {"distinct colours", {1.0f, 1.0f, 1.0f, 0.0f}, {true, false}},
      {"up equals down", {1.0f, 1.0f, 1.0f, 1.0f}, {true, true}},
      {"within the tolerance", {1.0f, 1.0f, 1.0f, 1.0f - 5e-6f}, {true, true}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Faded f = Make(row.name);
    f.fader->downColour = row.down;
    f.fader->upTime = 0.0f;
    f.fader->downTime = 0.0f;
    ends.clear();
    Listen(*f.fader);
    f.fader->Fade(true);
    f.fader->Fade(false);
    EXPECT_EQ(ends, row.expected);
  }
}

TEST_F(ColorFaderTest, SpriteIsFadedBeforeText) {
  engine::SceneObject& o = engine::SceneObject::Create("Sign");
  // Added before the sprite, so the sprite's precedence cannot come from the order of the
  // components. The text must keep its colour: one drawable is faded, not both.
  auto& text = o.AddComponent<engine::WorldText>();
  text.color = {0.2f, 0.2f, 0.2f, 1.0f};
  auto& sprite = o.AddComponent<engine::SpriteDraw>();
  auto& fader = o.AddComponent<ColorFader>();
  fader.downTime = 0.0f;
  fader.Fade(false);
  EXPECT_NEAR(sprite.color.a, 0.0f, 1e-6f);
  ExpectColour(text.color, {0.2f, 0.2f, 0.2f, 1.0f});
}

TEST_F(ColorFaderTest, TextIsFadedWithoutASprite) {
  engine::SceneObject& o = engine::SceneObject::Create("Sign");
  auto& text = o.AddComponent<engine::WorldText>();
  text.color = {0.2f, 0.4f, 0.6f, 1.0f};
  auto& fader = o.AddComponent<ColorFader>();
  // Leaves the base at white, so the up colour shows as it is, 0.5 grey, and is not tinted by the
  // text's own colour.
  fader.useInitialColour = false;
  fader.upTime = 0.0f;
  fader.upColour = {0.5f, 0.5f, 0.5f, 1.0f};
  fader.Fade(true);
  EXPECT_EQ(fader.initialColour, engine::Color::White());
  ExpectColour(text.color, {0.5f, 0.5f, 0.5f, 1.0f});
}

TEST_F(ColorFaderTest, EndHandlerMayStartTheNextFade) {
  Faded f = Make("Jelly_1");
  f.fader->upTime = 0.0f;
  f.fader->downTime = 0.25f;
  // Limits the handler to one down fade. Without it the second Fade(true) would end, call the
  // handler and be faded down again.
  bool again = true;
  f.fader->OnFadeEnd.Add([&](bool up) {
    ends.push_back(up);
    if (up && again) {
      again = false;
      f.fader->Fade(false);
    }
  });
  // The up time is 0, so the end event is raised inside this call and the handler's Fade(false)
  // runs nested in it. The fader has to be ready for a new fade before it calls its listeners.
  f.fader->Fade(true);
  ASSERT_EQ(ends, std::vector<bool>{true});
  // The down fade started by the handler is the one a new call stops.
  f.fader->Fade(true);
  Frames(10, Tick);
  EXPECT_EQ(ends, (std::vector<bool>{true, true}));
  ExpectColour(f.sprite->color, {1.0f, 1.0f, 1.0f, 1.0f});
}

// Faders whose settings an authoring reset copies from a machine; machine templates come from
// a data folder of the test's own.
class ColorFaderResetTest : public ColorFaderTest {
 protected:
  // Keeps the other settings and redirects the data folder, so that a machine's "template" path
  // finds the files that the test writes.
  engine::EngineConfig Config() override {
    engine::EngineConfig config = ColorFaderTest::Config();
    config.dataFolder = data.Path();
    return config;
  }

  testsupport::DataFolder data{"color-fader"};
};

TEST_F(ColorFaderResetTest, ResetCopiesTheColorFaderMachineByItsTemplateNameOrItsOwn) {
  // The same variables go into every template and inline machine, with values that differ from the
  // fader's defaults, so a row's result depends on names alone.
  const std::string settings = R"("variables": [
      {"type": "color", "name": "Down Colour", "value": {"r": 1, "g": 0, "b": 0, "a": 0}},
      {"type": "color", "name": "Up Colour", "value": {"r": 0, "g": 1, "b": 0, "a": 1}},
      {"type": "float", "name": "Down Time", "value": 0.75},
      {"type": "float", "name": "Up Delay", "value": 0.25},
      {"type": "float", "name": "Up Time", "value": 2}])";
  data.Write("machines/color_fader.json", R"({"name": "color_fader", )" + settings + "}");
  data.Write("machines/other.json", R"({"name": "Other", )" + settings + "}");
  struct Row {
    const char* what;
    std::string machine;  // none when empty
    bool copies;
  };
  // Where there is a template, its name decides and the machine's own does not count: the third
  // row's machine is called color_fader, yet nothing is copied because its template is named
  // Other.
  const std::vector<Row> rows = {
      {"its own name", R"({"name": "color_fader", )" + settings + "}", true},
      {"its template's name", R"({"name": "Fader Control", "template": "machines/color_fader.json"})", true},
      {"a template of another name", R"({"name": "color_fader", "template": "machines/other.json"})", false},
      {"another name", R"({"name": "Fader Control", )" + settings + "}", false},
      {"no machine", "", false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    engine::SceneObject& object = engine::SceneObject::Create(std::string("Plant_") + row.what);
    object.AddComponent<engine::SpriteDraw>();
    if (!row.machine.empty()) {
      ASSERT_TRUE(object.AddComponent<engine::Machine>().LoadFromJson(row.machine));
    }
    ColorFader& fader = object.AddComponent<ColorFader>();
    fader.Reset();
    if (row.copies) {
      ExpectColour(fader.downColour, {1.0f, 0.0f, 0.0f, 0.0f});
      ExpectColour(fader.upColour, {0.0f, 1.0f, 0.0f, 1.0f});
      EXPECT_FLOAT_EQ(fader.downTime, 0.75f);
      EXPECT_FLOAT_EQ(fader.upDelay, 0.25f);
      EXPECT_FLOAT_EQ(fader.upTime, 2.0f);
    } else {
      ExpectColour(fader.downColour, {1.0f, 1.0f, 1.0f, 0.0f});
      ExpectColour(fader.upColour, engine::Color::White());
      EXPECT_FLOAT_EQ(fader.downTime, 0.5f);
      EXPECT_FLOAT_EQ(fader.upDelay, 0.0f);
      EXPECT_FLOAT_EQ(fader.upTime, 0.4f);
    }
  }
  EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0) << "every variable read is declared";
}

class FadeColorFaderTest : public ColorFaderTest {
 protected:
  // Gives the owner a machine with a single state that holds the one action, so the action runs as
  // soon as the machine starts. Both tests pass a fadeType of 0, which fades up.
  static void AddFadeMachine(engine::SceneObject& owner, int fadeType, bool useChildren) {
    const std::string json =
        R"({"name": "color_fade", "startState": "Fade", "states": [{"name": "Fade", "actions": [)"
        R"({"type": "FadeColorFader", "fields": {"fadeType": )" +
        std::to_string(fadeType) + R"(, "useChildren": )" + (useChildren ? "true" : "false") + "}}]}]}";
    auto& machine = owner.AddComponent<engine::Machine>();
    EXPECT_TRUE(machine.LoadFromJson(json)) << json;
  }
};

TEST_F(FadeColorFaderTest, DrivesActiveFadersInTheHierarchy) {
  Faded root = Make("Group");
  Faded child = Make("Leaf_A", engine::Color::White(), root.object);
  Faded hidden = Make("Leaf_B", engine::Color::White(), root.object);
  for (Faded* f : {&root, &child, &hidden}) f->fader->upTime = 0.0f;
  // Lets all three faders set themselves up and reach alpha 0 first. The hidden one needs this
  // before it is switched off, or its alpha of 0 could not be told from a sprite never touched.
  Frames(1, Tick);
  hidden.object->SetActive(false);
  AddFadeMachine(*root.object, 0, true);
  Frames(2, Tick);
  EXPECT_NEAR(root.sprite->color.a, 1.0f, 1e-6f);
  EXPECT_NEAR(child.sprite->color.a, 1.0f, 1e-6f);
  EXPECT_NEAR(hidden.sprite->color.a, 0.0f, 1e-6f);
}

TEST_F(FadeColorFaderTest, WithoutChildrenDrivesTheOwnFaderOnly) {
  Faded root = Make("Group", {1.0f, 1.0f, 1.0f, 1.0f});
  Faded child = Make("Leaf_A", engine::Color::White(), root.object);
  root.fader->upTime = 0.0f;
  // Also 0, so that a fade reaching the child by mistake would show at once and not be missed in
  // two frames.
  child.fader->upTime = 0.0f;
  Frames(1, Tick);
  AddFadeMachine(*root.object, 0, false);
  Frames(2, Tick);
  EXPECT_NEAR(root.sprite->color.a, 1.0f, 1e-6f);
  EXPECT_NEAR(child.sprite->color.a, 0.0f, 1e-6f);
}

}  // namespace
