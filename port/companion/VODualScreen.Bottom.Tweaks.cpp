/*
 * Draws the gear that opens the tweaks pane, keeps its tap area, and switches the pane between
 * open and closed. PositionGear builds the sprite on first use, places and tints it, then has
 * CacheGearRects measure it; GearTapN later tests taps against those stored rectangles. The flag
 * tweaksOpen ties the parts together: it sets the tint, freezes the stored rectangles and is
 * flipped by ToggleTweaksPane. Apart from the gear, a table lookup turns the current map zone into
 * the name of a player-data bool.
 */
#include "port/companion/VODualScreen.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <numbers>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/Format.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "flow/GameManager.h"
#include "port/mods/VOTweaks.h"

namespace {

// Map zones by name to the player-data bool of their map; zones that share a map share a row.
constexpr std::array<std::pair<std::string_view, std::string_view>, 25> ZoneMapBools{{
    {"KINGS_PASS", "mapRidozevir"},
    {"TOWN", "mapRidozevir"},
    {"CROSSROADS", "mapCrossroads"},
    {"SHAMAN_TEMPLE", "mapCrossroads"},
    {"GREEN_PATH", "mapDuzizuvar"},
    {"FOG_CANYON", "mapFogCanyon"},
    {"MONOMON_ARCHIVE", "mapFogCanyon"},
    {"QUEENS_STATION", "mapFungalWastes"},
    {"WASTES", "mapFungalWastes"},
    {"CITY", "mapCity"},
    {"SOUL_SOCIETY", "mapCity"},
    {"KINGS_STATION", "mapCity"},
    {"LURIENS_TOWER", "mapCity"},
    {"WATERWAYS", "mapWaterways"},
    {"GODSEEKER_WASTE", "mapWaterways"},
    {"MINES", "mapMines"},
    {"RESTING_GROUNDS", "mapRestingGrounds"},
    {"BEASTS_DEN", "mapZodivove"},
    {"ZODIVOVE", "mapZodivove"},
    {"HIVE", "mapOutskirts"},
    {"OUTSKIRTS", "mapOutskirts"},
    {"COLOSSEUM", "mapOutskirts"},
    {"CLIFFS", "mapCliffs"},
    {"ROYAL_GARDENS", "mapRoyalGardens"},
    {"ABYSS", "mapAbyss"},
}};

}  // namespace

// An empty result stands for three cases: no game manager, a zone that is not in the table, and an
// exception on the way. Names must match in full, so "HIVE" gives "mapOutskirts" while "HIVE_2"
// gives nothing.
std::optional<std::string> VODualScreen::MapBoolForCurrentZone() {
  try {
    const GameManager* gm = GameManager::UnsafeInstance();
    if (gm == nullptr) return std::nullopt;
    const std::string zone = gm->GetCurrentMapZone();
    for (const auto& [name, mapBool] : ZoneMapBools) {
      if (name == zone) return std::string(mapBool);
    }
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// ---- Tweaks gear ----

void VODualScreen::PositionGear(float s, float asp, float yRow) {
  if (!VOTweaks::MenuVisible()) {
    // The pane goes with the gear; the pane update hides it.
    if (engine::SpriteDraw* gear = gearSR.Get(); gear != nullptr && gear->Enabled()) {
      gear->SetEnabled(false);
      tweaksOpen = false;
    }
    return;
  }
  EnsureGear();
  engine::Transform* t = gearT.Get();
  engine::SpriteDraw* gear = gearSR.Get();
  // EnsureGear builds nothing while the frame root is missing, so both references can still be
  // empty here; the next call tries again.
  if (t == nullptr || gear == nullptr) return;
  if (!gear->Enabled()) gear->SetEnabled(true);

  // Both the size and the scale follow s: with s = 10, a is 0.65 and k is about 1.35.
  const float a = 0.065f * s;
  const float k = a / 0.48f;
  t->SetLocalScale(engine::Vec3(k, k, 1.0f));
  // The anchor is a world position, so it goes through SetPosition. The fallback is relative to
  // the frame: with s = 10 and asp = 1.5 the local x is 0.3575 - 14.775 = -14.4175, near the left
  // edge.
  if (hudGearOk) {
    t->SetPosition(engine::Vec3(hudGearAnchor.x, hudGearAnchor.y + 0.55f + 1.2f * a, 4.0f));
  } else {
    t->SetLocalPosition(engine::Vec3(0.55f * a - 0.985f * s * asp, yRow, 4.0f));
  }
  gear->color = engine::Color(1.0f, 1.0f, 1.0f, tweaksOpen ? 1.0f : 0.55f);
  // Has to follow the placing and scaling, because the rectangles are taken from the sprite's
  // current bounds.
  CacheGearRects();

  if (cfg.debug == 1 && engine::Time::FrameCount() % 90 == 0) {
    const engine::Vec3 frw = frameRoot ? frameRoot->Transform().Position() : engine::Vec3::Zero();
    Dbg(engine::Format("VOTW gear en={0} wp={1} sc={2:F2} s={3:F2} anchOk={4} anch={5} vis={6} frw={7}",
                       gear->Enabled(), t->Position(), k, s, hudGearOk, hudGearAnchor, gear->IsSeen(), frw));
  }
}

void VODualScreen::EnsureGear() {
  // gearT doubles as the "already built" mark and is filled only near the end, so leaving early
  // for want of a frame does not block a later attempt.
  if (gearT) return;
  engine::SceneObject* frame = frameRoot.Get();
  if (frame == nullptr) return;
  gearTex = Own(MakeGearTex(GearTexSize));
  engine::SceneObject& object = engine::SceneObject::Create("F_TweaksGear");
  object.Transform().SetParent(&frame->Transform(), false);
  object.SetLayer(ATTR_LAYER);
  auto& draw = object.AddComponent<engine::SpriteDraw>();
  draw.sprite = Own(engine::Sprite::Create(gearTex, engine::Rect(0.0f, 0.0f, float(GearTexSize), float(GearTexSize)),
                                           engine::Vec2(0.5f, 0.5f), 100.0f));
  draw.sortLayer = std::string(FrameSortingLayer);
  draw.sortOrder = GearOrder;
  gearT = &object.Transform();
  gearSR = &draw;
}

// Paints the gear pixel by pixel from the distance and angle to the centre: a ring plus eight
// teeth, everything else transparent. For n = 64 the ring covers distances 6.4 to 21.76 and the
// teeth 14.08 to 29.12, which leaves a round hole in the middle.
std::shared_ptr<engine::Texture> VODualScreen::MakeGearTex(int n) {
  std::shared_ptr<engine::Texture> texture = engine::Texture::Create(n, n, engine::TextureFormat::RGBA32, false);
  texture->filterMode = engine::FilterMode::Bilinear;
  texture->wrapMode = engine::WrapMode::Clamp;
  const float size = float(n);
  const float c = (size - 1.0f) / 2.0f;
  const engine::Color32 white(255, 255, 255, 235);
  std::vector<engine::Color32> px(size_t(n) * size_t(n), engine::Color32(0, 0, 0, 0));
  for (int y = 0; y < n; ++y) {
    for (int x = 0; x < n; ++x) {
      const float dx = float(x) - c;
      const float dy = float(y) - c;
      const float d = std::sqrt(dx * dx + dy * dy);
      // Eight turns per circle make one tooth every 45 degrees. Taking floor away also works for
      // negative angles (-0.25 becomes 0.75), and frac < 0.3 makes each tooth 13.5 degrees wide.
      const float turns = 8.0f * std::atan2(dy, dx) / (2.0f * std::numbers::pi_v<float>);
      const float frac = std::clamp(turns - std::floor(turns), 0.0f, 1.0f);
      const bool ring = d >= 0.1f * size && d <= 0.34f * size;
      // Teeth begin inside the ring (0.22 against its outer 0.34), so no gap opens between the
      // two.
      const bool tooth = d > 0.22f * size && d < 0.455f * size && frac < 0.3f;
      if (ring || tooth) px[size_t(y) * size_t(n) + size_t(x)] = white;
    }
  }
  texture->WriteBlock(0, 0, n, n, px);
  texture->Upload(false);
  return texture;
}

void VODualScreen::CacheGearRects() {
  // While the pane is open the camera looks at it, so the last rectangles stay.
  if (tweaksOpen || !attrCam) return;
  const engine::SpriteDraw* gear = gearSR.Get();
  if (gear == nullptr || !gear->Enabled()) return;
  const auto panelRect = [this](const engine::Bounds& b, float margin) {
    // Panel y runs against world y, so the lower world corner yields the larger panel y and the
    // corners must be sorted again. Heights 0.2 and 0.3 in a full viewport become 0.8 and 0.7;
    // with the 0.02 margin the rectangle spans 0.68 to 0.82.
    const engine::Vec2 p = WorldToPanelN(engine::Vec3(b.Min().x, b.Min().y, 0.0f));
    const engine::Vec2 q = WorldToPanelN(engine::Vec3(b.Max().x, b.Max().y, 0.0f));
    return engine::Rect::MinMaxRect(std::min(p.x, q.x) - margin, std::min(p.y, q.y) - margin,
                                    std::max(p.x, q.x) + margin, std::max(p.y, q.y) + margin);
  };
  gearNR = panelRect(gear->Bounds(), 0.02f);
  // Without a HUD anchor fpsNR keeps its old value, which is why GearTapN checks hudGearOk again
  // before using it.
  if (hudGearOk) fpsNR = panelRect(hudFpsB, 0.01f);
  gearNROk = true;
}

// Maps a world point through the camera's viewport into panel fractions with y flipped. For a
// viewport with y 0.25 and height 0.5, a point at its upper edge gives 1 - 0.75 = 0.25.
engine::Vec2 VODualScreen::WorldToPanelN(engine::Vec3 world) const {
  const engine::Camera* cam = attrCam.Get();
  if (cam == nullptr) return engine::Vec2();
  const engine::Vec3 v = cam->WorldToViewport(world);
  const engine::Rect& rect = cam->viewport;
  return engine::Vec2(rect.x + v.x * rect.width, 1.0f - (rect.y + v.y * rect.height));
}

// Expects the same panel fractions that WorldToPanelN produces. It refuses taps until
// CacheGearRects has measured once, and it keeps working on the stored rectangles while the pane
// is open.
bool VODualScreen::GearTapN(float nx, float ny) const {
  if (!VOTweaks::MenuVisible() || !gearNROk) return false;
  const engine::SpriteDraw* gear = gearSR.Get();
  if (gear == nullptr || !gear->Enabled()) return false;
  // Half-open: the right and bottom edges belong to the next rectangle.
  const auto inside = [nx, ny](const engine::Rect& r) {
    return nx >= r.XMin() && nx < r.XMax() && ny >= r.YMin() && ny < r.YMax();
  };
  if (inside(gearNR)) return true;
  return hudGearOk && inside(fpsNR);
}

// Opening only sets flags here; TweaksPaneTick does the building and showing.
void VODualScreen::ToggleTweaksPane() {
  if (tweaksOpen) {
    CloseTweaksPane();
  } else {
    tweaksOpen = true;
    // The pane takes the clean-tap count of its first update as its baseline.
    twCleanInit = false;
  }
  Dbg(std::string("VODS gear -> tweaks ") + (tweaksOpen ? "OPEN" : "closed"));
}

// The root is deactivated, not destroyed, so reopening reuses the built rows and finds the
// selection and scroll offset as they were. Clearing twArm keeps a half-confirmed button from
// surviving the close.
void VODualScreen::CloseTweaksPane() {
  tweaksOpen = false;
  twDragValid = false;
  twCleanInit = false;
  twArm = 0;
  if (engine::SceneObject* root = tweaksRoot.Get()) root->SetActive(false);
}
