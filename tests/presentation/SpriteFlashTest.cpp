/*
 * Drives the flash component through its rise, hold and fall and checks the amount and colour it
 * puts on a sprite as property overrides. A flash starts from flash, from a named preset, or from
 * GeoFlash after a delay; the tests then advance frames and read both the overrides and the
 * component's state and flags. Other cases cover what a new preset, a cancel, a disable or a
 * parent's preset does to a flash. The closing table ties preset names to exact values, since
 * presets are also called by string.
 */
#include "presentation/SpriteFlash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Messages.h"
#include "engine/render/PropertyBlock.h"
#include "engine/render/SpriteDraw.h"
#include "tests/support/TestWorld.h"

namespace {

// A frame time that sums without rounding, so phase ends land on exact frames.
constexpr double Tick = 0.0625;

class SpriteFlashTest : public testsupport::EngineTest {
 protected:
  // Plain pointers that own nothing: the object and its components belong to the engine, and a
  // test keeps all three so it can switch the object, read the sprite and drive the flash.
  struct Flasher {
    engine::SceneObject* object = nullptr;
    engine::SpriteDraw* sprite = nullptr;
    SpriteFlash* flash = nullptr;
  };

  Flasher Make(const std::string& name, engine::SceneObject* parent = nullptr) {
    Flasher f;
    f.object = &engine::SceneObject::Create(name);
    if (parent != nullptr) f.object->Transform().SetParent(&parent->Transform());
    f.sprite = &f.object->AddComponent<engine::SpriteDraw>();
    f.flash = &f.object->AddComponent<SpriteFlash>();
    return f;
  }

  // Reads what the sprite would be drawn with, not the component's fields, so a flash that counts
  // correctly but never reaches the sprite is still caught.
  static engine::PropertyBlock Shown(const Flasher& f) {
    engine::PropertyBlock out;
    f.sprite->GetOverrides(out);
    return out;
  }
  static float Amount(const Flasher& f) { return Shown(f).GetFloat("_FlashAmount"); }
  static engine::Color Colour(const Flasher& f) { return Shown(f).GetColor("_FlashColor"); }
};

TEST_F(SpriteFlashTest, RampHoldsAndFallsOnFixedFrames) {
  Flasher f = Make("Enemy_1");
  Frames(1, Tick);
  const engine::Color tint{0.2f, 0.4f, 0.6f, 1.0f};
  f.flash->flash(tint, 0.8f, 0.125f, 0.0f, 0.25f);
  EXPECT_FALSE(f.sprite->HasOverrides()) << "nothing is applied before the next frame";

  // Frame 3 ends the rise, skips the empty hold and takes the first fall step, all at once.
  const std::vector<std::pair<float, int>> expected = {
      {0.4f, 1}, {0.8f, 1}, {0.6f, 3}, {0.4f, 3}, {0.2f, 3}, {0.0f, 3}, {0.0f, 0}, {0.0f, 0}};
  // The rise adds 0.8 * 0.0625 / 0.125 = 0.4 a frame and the fall takes 0.8 * 0.0625 / 0.25 = 0.2.
  // State 1 is the rise, 3 the fall and 0 idle. A phase that reaches its end keeps its state until
  // the next frame, so frame 6 shows 0.0 still in state 3. The colour stays on the sprite after
  // the flash is over.
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("frame " + std::to_string(i + 1));
    Frames(1, Tick);
    EXPECT_NEAR(Amount(f), expected[i].first, 1e-6f);
    EXPECT_EQ(f.flash->flashingState, expected[i].second);
    EXPECT_EQ(Colour(f), tint);
  }
}

TEST_F(SpriteFlashTest, ShortRiseReachesFullAmountInTheFirstFrame) {
  Flasher f = Make("Enemy_1");
  f.flash->flashWhiteQuick();  // before the flasher's first frame
  // The frame is twenty times the 0.001 s rise, so the amount has to be held at 1.0 and not
  // overshoot.
  Frames(1, 0.02);
  EXPECT_FLOAT_EQ(Amount(f), 1.0f);
  EXPECT_EQ(Colour(f), engine::Color::White());
}

TEST_F(SpriteFlashTest, ZeroDurationsEndTheFlashInOneFrame) {
  Flasher f = Make("Enemy_1");
  f.flash->flash(engine::Color::Red(), 1.0f, 0.0f, 0.0f, 0.0f);
  // Rise, hold and fall all pass within this one frame. The exact zeros below would fail on a NaN
  // from dividing by a zero duration.
  Frames(1, Tick);
  EXPECT_EQ(Amount(f), 0.0f);
  EXPECT_EQ(f.flash->flashingState, 0);
  EXPECT_EQ(f.flash->flashTimer, 0.0f);
}

TEST_F(SpriteFlashTest, PresetDuringAFlashRestartsFromZeroWithItsColour) {
  Flasher f = Make("Enemy_1");
  f.flash->flashInfectedLoop();
  Frames(2, Tick);
  // Two ticks are 0.125 s of a 0.2 s rise, 0.625 of the way to 0.9. The pulse that follows has a
  // 0.5 s rise, so its first tick gives 0.125 of 0.35; any larger value would mean that time or
  // amount was carried over from the loop.
  EXPECT_NEAR(Amount(f), 0.9f * 0.625f, 1e-6f);
  f.flash->flashWhitePulse();
  EXPECT_EQ(Colour(f), engine::Color(1.0f, 0.31f, 0.0f, 1.0f)) << "the new colour waits for the next frame";
  Frames(1, Tick);
  EXPECT_NEAR(Amount(f), 0.35f * 0.125f, 1e-6f);
  EXPECT_EQ(Colour(f), engine::Color::White());
  EXPECT_FALSE(f.flash->repeatFlash);
}

TEST_F(SpriteFlashTest, PresetsReachActiveDescendantsFromTheTopOnly) {
  Flasher parent = Make("Boss");
  Flasher child = Make("Arm", parent.object);
  Flasher grandchild = Make("Hand", child.object);
  Flasher hidden = Make("Spare", parent.object);
  hidden.object->SetActive(false);
  Frames(1, Tick);

  // The preset reaches the arm and the hand, and both have sendToChildren switched off by it, so
  // they do not pass it on again. The inactive object is skipped altogether and keeps its flag.
  parent.flash->flashDung();
  for (const Flasher* f : {&child, &grandchild}) {
    EXPECT_EQ(f->flash->flashingState, 1) << f->object->name;
    EXPECT_FALSE(f->flash->sendToChildren) << f->object->name;
  }
  EXPECT_TRUE(parent.flash->sendToChildren);
  EXPECT_EQ(hidden.flash->flashingState, 0);
  Frames(1, Tick);
  EXPECT_EQ(Colour(grandchild), engine::Color(0.45f, 0.27f, 0.0f, 1.0f));
  EXPECT_EQ(Amount(hidden), 0.0f);
  EXPECT_TRUE(hidden.flash->sendToChildren);

  // The child's flag stays off: a preset started on it now stays with it.
  Frames(30, Tick);
  ASSERT_EQ(grandchild.flash->flashingState, 0);
  child.flash->flashSoulGet();
  EXPECT_EQ(child.flash->flashingState, 1);
  EXPECT_EQ(grandchild.flash->flashingState, 0);
}

TEST_F(SpriteFlashTest, CancelStopsARepeatingPresetForGood) {
  Flasher f = Make("Corpse_1");
  f.flash->flashInfectedLoop();
  Frames(5, Tick);
  ASSERT_GT(Amount(f), 0.0f);
  f.flash->CancelFlash();
  Frames(1, Tick);
  EXPECT_EQ(Amount(f), 0.0f);
  EXPECT_EQ(f.flash->flashingState, 0);
  // These 2.5 s would fit about six rounds of the loop, each 0.2 + 0.01 + 0.2 = 0.41 s, so a
  // repeat that outlived the cancel would show up as a state other than 0.
  Frames(40, Tick);
  EXPECT_EQ(Amount(f), 0.0f);
  EXPECT_EQ(f.flash->flashingState, 0);

  // The next preset decides anew: a one-shot ends and stays idle.
  f.flash->flashSoulGet();
  Frames(20, Tick);
  EXPECT_EQ(f.flash->flashingState, 0);
  EXPECT_EQ(Amount(f), 0.0f);
}

TEST_F(SpriteFlashTest, GeoFlashStartsAfterItsDelayDespiteACancel) {
  Flasher f = Make("Geo_1");
  f.flash->flashArmoured();
  f.flash->GeoFlash();
  Frames(2, Tick);
  // The cancel falls inside the delay, after two of its four counting frames. It must end the
  // armoured flash but leave geoFlash and its countdown alone; disabling the component, by
  // contrast, clears both.
  f.flash->CancelFlash();
  Frames(1, Tick);
  EXPECT_EQ(Amount(f), 0.0f) << "the cancel ends the running flash";
  EXPECT_TRUE(f.flash->geoFlash);
  // 0.25 s counts down over four frames; the fifth finds it spent and starts the preset.
  Frames(1, Tick);
  EXPECT_TRUE(f.flash->geoFlash);
  Frames(1, Tick);
  EXPECT_FALSE(f.flash->geoFlash);
  EXPECT_EQ(f.flash->flashingState, 1);
  EXPECT_TRUE(f.flash->repeatFlash);
  EXPECT_FLOAT_EQ(f.flash->amount, 0.7f);
  // It repeats: a second later it is still lit or ramping.
  Frames(16, Tick);
  EXPECT_NE(f.flash->flashingState, 0);
}

TEST_F(SpriteFlashTest, DisableMidFlashLeavesTheSpriteUntintedAndIdle) {
  Flasher f = Make("Hero");
  f.flash->FlashingWhiteStay();
  // A rise of 0.01 s and a hold of 999 s keep the amount at 0.6, so the disable is sure to come in
  // the middle of a flash.
  Frames(2, Tick);
  ASSERT_FLOAT_EQ(Amount(f), 0.6f);
  f.flash->GeoFlash();
  // No frame runs before the checks, so disabling has to clear the sprite and the state itself: a
  // disabled component might get no later chance.
  f.flash->SetEnabled(false);
  EXPECT_EQ(Amount(f), 0.0f);
  EXPECT_EQ(f.flash->flashingState, 0);
  EXPECT_FALSE(f.flash->geoFlash);
  EXPECT_FALSE(f.flash->repeatFlash);
  f.flash->SetEnabled(true);
  // Ten ticks are 0.625 s, well past the 0.25 s delay of GeoFlash, so a countdown that survived
  // the disable would have started a flash by now.
  Frames(10, Tick);
  EXPECT_EQ(Amount(f), 0.0f);
  EXPECT_EQ(f.flash->flashingState, 0);
}

TEST_F(SpriteFlashTest, WithoutARendererTheTimersStillRun) {
  engine::SceneObject& o = engine::SceneObject::Create("Bare");
  auto& flash = o.AddComponent<SpriteFlash>();
  // The preset lasts 0.27 s in all. With no sprite to write to, it must still be in its rise after
  // one tick and idle after the ten that follow.
  flash.flashSoulGet();
  Frames(1, Tick);
  EXPECT_EQ(flash.flashingState, 1);
  Frames(10, Tick);
  EXPECT_EQ(flash.flashingState, 0);
}

// The names and values scene data relies on, called by name as messages and children do.
struct PresetRow {
  const char* name;
  engine::Color colour;
  // The same order as the arguments of flash. The rows are filled by position and these are all
  // floats, so two swapped values would compile without a warning.
  float amount, up, hold, down;
  bool repeats;
};

TEST_F(SpriteFlashTest, EveryPresetAnswersToItsName) {
  const engine::Color white = engine::Color::White();
  const engine::Color black{0.0f, 0.0f, 0.0f, 1.0f};
  const engine::Color orange{1.0f, 0.31f, 0.0f, 1.0f};
  const engine::Color dung{0.45f, 0.27f, 0.0f, 1.0f};
  const engine::Color ember{1.0f, 0.25f, 0.25f, 1.0f};
  const std::vector<PresetRow> rows = {
      {"FlashingSuperDash", white, 0.7f, 0.1f, 0.01f, 0.1f, true},
      {"FlashingGhostWounded", white, 0.7f, 0.5f, 0.01f, 0.5f, true},
      {"FlashingWhiteStay", white, 0.6f, 0.01f, 999.0f, 0.01f, true},
      {"FlashingWhiteStayMoth", white, 0.6f, 2.0f, 9999.0f, 2.0f, true},
      {"FlashingFury", {0.71f, 0.18f, 0.18f, 1.0f}, 0.75f, 0.25f, 0.01f, 0.25f, true},
      {"FlashingOrange", orange, 0.7f, 0.1f, 0.01f, 0.1f, true},
      {"flashInfected", orange, 0.9f, 0.01f, 0.01f, 0.25f, false},
      {"flashInfectedLong", orange, 0.9f, 0.01f, 0.25f, 0.35f, false},
      {"flashInfectedLoop", orange, 0.9f, 0.2f, 0.01f, 0.2f, true},
      {"flashDung", dung, 0.9f, 0.01f, 0.01f, 0.25f, false},
      {"flashDungQuick", dung, 0.75f, 0.001f, 0.05f, 0.1f, false},
      {"flashSporeQuick", {0.95f, 0.9f, 0.15f, 1.0f}, 0.75f, 0.001f, 0.05f, 0.1f, false},
      {"flashWhiteQuick", white, 1.0f, 0.001f, 0.05f, 0.001f, false},
      {"flashArmoured", white, 0.9f, 0.01f, 0.01f, 0.25f, false},
      {"flashBenchRest", white, 0.7f, 0.01f, 0.1f, 0.75f, false},
      {"flashDreamImpact", white, 0.9f, 0.01f, 0.25f, 0.75f, false},
      {"flashMothDepart", white, 0.75f, 1.9f, 1.0f, 0.25f, false},
      {"flashSoulGet", white, 0.5f, 0.01f, 0.01f, 0.25f, false},
      {"flashShadeGet", black, 0.5f, 0.01f, 0.01f, 0.25f, false},
      {"flashWhiteLong", white, 1.0f, 0.01f, 0.01f, 2.0f, false},
      {"flashOvercharmed", {0.72f, 0.376f, 0.72f, 1.0f}, 0.75f, 0.2f, 0.01f, 0.5f, false},
      {"flashFocusHeal", white, 0.85f, 0.01f, 0.01f, 0.35f, false},
      {"flashFocusGet", white, 0.5f, 0.01f, 0.01f, 0.35f, false},
      {"flashWhitePulse", white, 0.35f, 0.5f, 0.01f, 0.75f, false},
      {"flashHealBlue", {0.0f, 0.584f, 1.0f, 1.0f}, 0.75f, 0.01f, 0.01f, 0.5f, false},
      {"FlashShadowRecharge", black, 0.75f, 0.01f, 0.01f, 0.35f, false},
      {"FlashGrimmflame", ember, 0.75f, 0.01f, 0.01f, 1.0f, false},
      {"FlashZavirHit", ember, 0.75f, 0.01f, 0.01f, 0.25f, false},
  };
  Flasher f = Make("Enemy_1");
  for (const PresetRow& row : rows) {
    SCOPED_TRACE(row.name);
    // Ends the preset of the row before, which may repeat or hold for 999 s or longer, so that
    // each row starts from idle.
    f.flash->CancelFlash();
    Frames(1, Tick);
    // The fields are read with no frame between, so the preset must fill them while the message is
    // handled. RunPreset comes last in the row so that the values checked come from the message
    // alone.
    EXPECT_EQ(engine::Message(*f.object, row.name), 1);
    EXPECT_EQ(f.flash->flashColour, row.colour);
    EXPECT_FLOAT_EQ(f.flash->amount, row.amount);
    EXPECT_FLOAT_EQ(f.flash->timeUp, row.up);
    EXPECT_FLOAT_EQ(f.flash->stayTime, row.hold);
    EXPECT_FLOAT_EQ(f.flash->timeDown, row.down);
    EXPECT_EQ(f.flash->repeatFlash, row.repeats);
    EXPECT_TRUE(f.flash->RunPreset(row.name));
  }
  // An unknown name must be reported as false, so a caller can tell that nothing matched.
  EXPECT_FALSE(f.flash->RunPreset("flashNothing"));
}

}  // namespace
