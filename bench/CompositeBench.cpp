// The compositor's own time for one 1920 x 1080 frame of what a player sees (a room of blocks,
// the HUD camera's masks and geo text, an overlay menu of a panel and eight button texts, and a
// dialogue page of wrapped text), against a plain memset of a buffer of the same size in the
// same run. The counter "ratio" says how many memsets of the screen one composited frame costs.

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Compositor.h"
#include "engine/render/Render.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/text/TextBox.h"
#include "engine/text/TextLabel.h"
#include "engine/ui/UiCanvas.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiText.h"

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

constexpr int HudLayer = 5;

engine::Camera& MakeCamera(const char* name, float depth, Vec3 at) {
  SceneObject& object = SceneObject::Create(name);
  object.Transform().SetPosition(at);
  auto& camera = object.AddComponent<engine::Camera>();
  camera.ortho = true;
  camera.orthoHalfHeight = 5.4f;  // 100 pixels a unit
  camera.depth = depth;
  return camera;
}

void Block(const std::shared_ptr<engine::Sprite>& square, Vec3 at, Vec3 size, Color color, int layer) {
  SceneObject& object = SceneObject::Create("Block");
  object.SetLayer(layer);
  object.Transform().SetPosition(at);
  object.Transform().SetLocalScale(size);
  auto& draw = object.AddComponent<engine::SpriteDraw>();
  draw.sprite = square;
  draw.color = color;
}

engine::TextLabel& Label(Vec3 at, const std::string& text, float size, int layer) {
  SceneObject& object = SceneObject::Create("Label");
  object.SetLayer(layer);
  object.Transform().SetPosition(at);
  auto& label = object.AddComponent<engine::TextLabel>();
  label.text = text;
  label.fontSize = size;
  return label;
}

void BuildFrame() {
  auto texture = engine::Texture::Create(1, 1);
  texture->SetPixel(0, 0, Color(1, 1, 1, 1));
  auto square = engine::Sprite::Create(texture, engine::Rect(0, 0, 1, 1), {0.5f, 0.5f}, 1.0f);

  engine::Camera& main = MakeCamera("Main_Camera", 0, Vec3(0, 0, -10));
  main.clearColor = Color(0.1f, 0.12f, 0.18f, 1);
  main.layerMask = ~(1 << HudLayer);
  engine::Camera& hud = MakeCamera("HUD_Camera", 1, Vec3(100, 0, -10));
  hud.clearMode = engine::ClearMode::DepthOnly;
  hud.layerMask = 1 << HudLayer;

  // The room: floor, walls, platforms, the hero and a few enemies.
  Block(square, Vec3(0, -4.6f, 0), Vec3(19.2f, 1.6f, 1), Color(0.35f, 0.33f, 0.4f, 1), 0);
  for (int i = 0; i < 40; ++i) {
    Block(square, Vec3(-9.0f + 0.45f * float(i), -2.0f + 0.1f * float(i % 7), 0), Vec3(0.6f, 0.6f, 1),
          Color(0.2f + 0.01f * float(i), 0.5f, 0.8f, i % 3 == 0 ? 0.5f : 1.0f), 0);
  }
  // The HUD: masks, the geo icon, the total and a waiting gain.
  for (int i = 0; i < 9; ++i) Block(square, Vec3(91.0f + 0.6f * float(i), 4.6f, 0), Vec3(0.4f, 0.5f, 1), Color(0.94f, 0.94f, 0.94f, 1), HudLayer);
  Block(square, Vec3(90.8f, 3.9f, 0), Vec3(0.4f, 0.4f, 1), Color(0.8f, 0.8f, 0.7f, 1), HudLayer);
  Label(Vec3(91.2f, 4.2f, 0), "1234", 0.48f, HudLayer);
  Label(Vec3(93.4f, 4.2f, 0), "+25", 0.48f, HudLayer);
  // A dialogue page in a box.
  engine::TextLabel& page = Label(Vec3(0, 2.5f, 0), "", 0.36f, 0);
  page.Object().AddComponent<engine::TextBox>().size = Vec2(12.0f, 2.4f);
  page.text = "The well below the old town has been dry for years, yet the lamps along its stair are lit "
              "every night. Nobody in town admits to climbing down.";

  // The overlay menu.
  SceneObject& canvasObject = SceneObject::Create("Menu_Canvas");
  canvasObject.AddComponent<engine::UiRect>();
  canvasObject.AddComponent<engine::UiCanvas>();
  auto child = [&](const char* name, Vec2 at, Vec2 size) -> SceneObject& {
    SceneObject& o = SceneObject::Create(name);
    o.Transform().SetParent(&canvasObject.Transform(), false);
    auto& r = o.AddComponent<engine::UiRect>();
    r.anchoredPosition = at;
    r.sizeDelta = size;
    return o;
  };
  child("Panel", Vec2(0, -200), Vec2(700, 520)).AddComponent<engine::UiImage>().color = Color(0.2f, 0.22f, 0.3f, 0.85f);
  const char* names[] = {"CONTINUE", "NEW GAME", "OPTIONS", "ACHIEVEMENTS", "EXTRAS", "CREDITS", "CONTROLS", "QUIT"};
  for (int i = 0; i < 8; ++i) {
    auto& text = child(names[i], Vec2(0, -30.0f - 56.0f * float(i)), Vec2(600, 50)).AddComponent<engine::UiText>();
    text.text = names[i];
    text.fontSize = 40;
    text.alignment = engine::TextAlignment::Middle;
  }
}

void CompositeAgainstMemset(benchmark::State& state) {
  benchsupport::InitManualEngine();
  engine::Render::SetScreenSize(1920, 1080);
  engine::Compositor::SetEnabled(true);
  BuildFrame();
  engine::Engine::Frame();  // starts, and loads the face and glyphs once
  std::vector<uint8_t> plain(size_t(1920) * 1080 * 4);
  double composite = 0.0, memsetTime = 0.0;
  int64_t frames = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    engine::Render::RunCameraPass();
    const auto t1 = Clock::now();
    std::memset(plain.data(), int(frames & 0xff), plain.size());
    benchmark::DoNotOptimize(plain.data());
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    composite += std::chrono::duration<double, std::milli>(t1 - t0).count();
    memsetTime += std::chrono::duration<double, std::milli>(t2 - t1).count();
    ++frames;
  }
  benchmark::DoNotOptimize(engine::Compositor::Screen()->PixelData().data());
  engine::Engine::Shutdown();
  if (frames == 0) return;
  const double perFrame = composite / double(frames), perMemset = memsetTime / double(frames);
  state.counters["composite_ms"] = perFrame;
  state.counters["memset_ms"] = perMemset;
  state.counters["ratio"] = perMemset > 0.0 ? perFrame / perMemset : 0.0;
}
BENCHMARK(CompositeAgainstMemset)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
