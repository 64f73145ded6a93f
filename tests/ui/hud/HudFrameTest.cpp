/*
 * Renders one complete frame, a room with the HUD laid over it, and compares the composited screen
 * with a stored picture. The fixture supplies the player data, a small screen and helpers that
 * place cameras, tinted blocks and labels. The test puts the HUD objects on a layer of their own
 * far from the room, lets a real GeoCounter fill in its labels, and reads the result from the
 * compositor. Positions, sizes and colours all feed the picture, so changing one of them calls for
 * a new reference.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Compositor.h"
#include "engine/render/Render.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/text/TextLabel.h"
#include "persistence/PlayerData.h"
#include "tests/support/ReferencePicture.h"
#include "tests/support/TestWorld.h"
#include "ui/hud/GeoCounter.h"

namespace {

using engine::Color;
using engine::Color32;
using engine::SceneObject;
using engine::Vec3;

// With ten pixels to a unit, the view is 24 by 13.5 units, so each camera sees 12 units to either
// side of its centre.
constexpr int W = 240;
constexpr int H = 135;
constexpr int HudLayer = 5;

Color Of(Color32 c) { return Color(c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f); }

// A room filmed by the main camera and the HUD over it, filmed by a second camera that only
// clears depth: five health masks (three full), the geo icon and the game's geo counter with a
// gain waiting beside the total.
class HudFrameTest : public testsupport::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    pd = std::make_shared<PlayerData>();
    pd->geo = 120;
    // Set before a counter exists, so that its first frame can show 120.
    PlayerData::instance(pd);
    engine::Compositor::SetEnabled(true);
    engine::Render::SetScreenSize(W, H);
    auto texture = engine::Texture::Create(1, 1);
    // White, so the tint given in Block decides the colour that appears; the one sprite is shared
    // by all blocks.
    texture->SetPixel(0, 0, Color(1, 1, 1, 1));
    square = engine::Sprite::Create(texture, engine::Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.0f);
  }
  void TearDown() override {
    PlayerData::instance(nullptr);
    EngineTest::TearDown();
  }

  static engine::Camera& MakeCamera(const std::string& name, float depth, Vec3 at) {
    SceneObject& object = SceneObject::Create(name);
    object.Transform().SetPosition(at);
    auto& camera = object.AddComponent<engine::Camera>();
    camera.ortho = true;
    // 135 / 20 = 6.75 units from the centre to the top edge, 13.5 units for the 135 rows.
    camera.orthoHalfHeight = H / 20.0f;  // ten pixels a unit
    camera.depth = depth;
    return camera;
  }

  engine::SpriteDraw& Block(const std::string& name, Vec3 at, Vec3 size, Color32 color, int layer) {
    SceneObject& object = SceneObject::Create(name);
    object.SetLayer(layer);
    object.Transform().SetPosition(at);
    object.Transform().SetLocalScale(size);
    auto& draw = object.AddComponent<engine::SpriteDraw>();
    draw.sprite = square;
    draw.color = Of(color);
    return draw;
  }

  static engine::TextLabel& Label(SceneObject& parent, const std::string& name, Vec3 at, Color32 color) {
    SceneObject& object = SceneObject::Create(name);
    object.SetLayer(HudLayer);
    // Parented without keeping the world position, then placed locally, so `at` is an offset from
    // the counter object.
    object.Transform().SetParent(&parent.Transform(), false);
    object.Transform().SetLocalPosition(at);
    auto& label = object.AddComponent<engine::TextLabel>();
    label.fontSize = 1.6f;  // 16 pixels
    label.color = Of(color);
    return label;
  }

  std::shared_ptr<PlayerData> pd;
  std::shared_ptr<engine::Sprite> square;
};

TEST_F(HudFrameTest, AHudFrameMatchesItsReferencePicture) {
  const Color32 sky(70, 90, 110, 255), ground(60, 45, 35, 255), full(240, 240, 240, 255), empty(60, 60, 70, 255),
      geo(200, 200, 170, 255), white(255, 255, 255, 255), gain(150, 230, 150, 255);
  engine::Camera& main = MakeCamera("Main_Camera", 0, Vec3(0, 0, -10));
  main.clearColor = Of(sky);
  // All layers but the HUD's; the HUD camera below has the opposite mask, so no object is drawn by
  // both.
  main.layerMask = ~(1 << HudLayer);
  // The HUD lies far from the room, as the game keeps it, and keeps the room's picture.
  engine::Camera& hud = MakeCamera("HUD_Camera", 1, Vec3(100, 0, -10));
  hud.clearMode = engine::ClearMode::DepthOnly;
  hud.layerMask = 1 << HudLayer;

  Block("Ground", Vec3(0, -5.5f, 0), Vec3(24, 3, 1), ground, 0);
  // Stands at the centre of the HUD camera's view but on the room's layer. If that camera's mask
  // were ignored, a brown square of 40 by 40 pixels would spoil the middle of the picture.
  Block("Not_On_The_Hud", Vec3(100, 0, 0), Vec3(4, 4, 1), ground, 0);  // the main camera does not see it
  for (int i = 0; i < 5; ++i) {
    // Masks are 8 pixels wide and 12 apart, which leaves gaps of 4; the first is centred 20 pixels
    // from the left edge.
    Block("Health_" + std::to_string(i + 1), Vec3(100 - 10 + 1.2f * float(i), 5.2f, 0), Vec3(0.8f, 1.0f, 1),
          i < 3 ? full : empty, HudLayer);
  }
  Block("Geo_Icon", Vec3(100 - 10.2f, 3.5f, 0), Vec3(0.8f, 0.8f, 1), geo, HudLayer);

  SceneObject& counterObject = SceneObject::Create("Geo_Counter");
  counterObject.SetLayer(HudLayer);
  counterObject.SetActive(false);
  counterObject.Transform().SetPosition(Vec3(100 - 9.5f, 4.2f, 0));
  engine::TextLabel& total = Label(counterObject, "Geo_Text", Vec3(), white);
  engine::TextLabel& add = Label(counterObject, "Add_Text", Vec3(4.0f, 0, 0), gain);
  // The icon and the loss label are left unset, so the counter must handle a gain with just these
  // two labels.
  auto& counter = counterObject.AddComponent<GeoCounter>();
  counter.geoTextMesh = engine::Ref<engine::TextLabel>(&total);
  counter.addTextMesh = engine::Ref<engine::TextLabel>(&add);
  counterObject.SetActive(true);
  Frames(1, 0.02);
  ASSERT_EQ(total.text, "120");
  pd->geo += 25;
  counter.AddGeo(25);
  // One frame of 0.02 s stays well inside the counter's pause, so the picture holds "120" and "+
  // 25" side by side, although the player data is already 145.
  Frames(1, 0.02);
  ASSERT_EQ(add.text, "+ 25") << "the gain waits beside the total before it rolls in";

  const engine::Texture* frame = engine::Compositor::Screen();
  ASSERT_NE(frame, nullptr);
  // The list names the seven flat colours the scene is built from; a new colour in the scene
  // belongs here too.
  EXPECT_TRUE(testsupport::MatchesReference(*frame, std::string(EMBERWAKE_TEST_REFERENCES) + "/hud.png",
                                            {sky, ground, full, empty, geo, white, gain}));
}

}  // namespace
