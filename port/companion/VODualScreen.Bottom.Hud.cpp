#include "port/companion/VODualScreen.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Color32.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/App.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteDraw.h"
#include "engine/render/Texture.h"
#include "engine/scene/Instantiate.h"
#include "engine/text/TextLabel.h"
#include "flow/GameManager.h"

namespace {

// Height of the union of the world boxes of the renderers on active objects; boxes with a
// non-number centre or no size are skipped. 1 when none counts, so dividing by it changes nothing.
float HudUnionHeight(const engine::SceneObject& root) {
  bool counted = false;
  engine::Bounds box;
  for (const engine::Renderer* r : root.GetAllInChildren<engine::Renderer>(false)) {
    const engine::Bounds b = r->Bounds();
    if (std::isnan(b.center.x) || !(b.Size().SqrMagnitude() >= 1e-8f)) continue;
    if (counted) {
      box.Encapsulate(b);
    } else {
      box = b;
      counted = true;
    }
  }
  return counted ? std::max(box.Size().y, 0.001f) : 1.0f;
}

// Every text call stands alone: one that fails leaves the others to run.
void HudSetText(engine::TextLabel* text, const std::string& value) {
  if (text == nullptr) return;
  try {
    text->text = value;
  } catch (const std::exception&) {
  }
  try {
    text->RebuildMesh();
  } catch (const std::exception&) {
  }
}

void HudSetEnabled(engine::Renderer* r, bool on) {
  if (r != nullptr && r->Enabled() != on) r->SetEnabled(on);
}

float HudHalfWidth(const engine::Renderer* r) { return r != nullptr ? r->Bounds().extents.x : 0.0f; }

struct HudLabel {
  engine::TextLabel* text = nullptr;
  engine::Transform* t = nullptr;
};

// A copy of the inventory's pane title under the frame root, on layer 3, shown and emptied.
// `heightFrac` of H is its height; below 0 it is not measured and keeps the copy's scale.
// Nothing without the title or the frame.
HudLabel HudCloneTitle(VODualScreen& ds, engine::Transform& root, std::string_view name, float heightFrac,
                         int textOrder) {
  HudLabel label;
  engine::Transform* title = VODualScreen::FindDeep(root, VODualScreen::PaneTitleName);
  engine::SceneObject* frame = ds.frameRoot.Get();
  if (title == nullptr || frame == nullptr) return label;
  engine::SceneObject& clone = engine::Instantiate(title->Object(), &frame->Transform());
  clone.name = std::string(name);
  label.t = &clone.Transform();
  VODualScreen::MuteCopiedScripts(clone);
  VODualScreen::SetLayerRecursive(clone.Transform(), VODualScreen::ATTR_LAYER);
  clone.SetActive(true);
  for (engine::Renderer* r : clone.GetAllInChildren<engine::Renderer>(true)) {
    r->Object().SetActive(true);
    r->SetEnabled(true);
  }
  // Measured while the copy still shows the title's own glyphs: an emptied text has no box.
  if (heightFrac > 0.0f) {
    const engine::Camera* cam = ds.attrCam.Get();
    const float H = cam != nullptr ? cam->orthoHalfHeight : ds.frameRefOrtho;
    clone.Transform().SetLocalScale(clone.Transform().LocalScale() * (heightFrac * H / HudUnionHeight(clone)));
  }
  label.text = VODualScreen::TextUnder(&clone.Transform());
  if (label.text != nullptr) {
    try {
      label.text->text.clear();
    } catch (const std::exception&) {
    }
    if (textOrder >= 0) label.text->sortOrder = textOrder;
  }
  return label;
}

void HudBold(engine::TextLabel* text) {
  if (text == nullptr) return;
  try {
    text->fontStyle |= static_cast<int>(engine::FontStyle::Bold);
  } catch (const std::exception&) {
  }
}

}  // namespace

// ---- Build ----

void VODualScreen::BuildAreaName(engine::Transform& root) {
  try {
    const HudLabel label = HudCloneTitle(*this, root, "F_AreaName", 0.11f, -1);
    if (label.t == nullptr) return;
    areaNameT = label.t;
    areaNameTmp = label.text;
    frameBase[areaNameT] = label.t->LocalScale();
    // Placed by the frame pass first, then the strip pass ends it at its anchor.
    frameEdge[areaNameT] = engine::Vec3(cfg.compAreaNameX, cfg.compAreaNameY, 4.0f);
  } catch (const std::exception& e) {
    Dbg(std::string("VODS area name err ") + e.what());
  }
}

void VODualScreen::BuildStats(engine::Transform& root) {
  try {
    const HudLabel stats = HudCloneTitle(*this, root, "F_Stats", 0.11f, StatsTextOrder);
    if (stats.t == nullptr) return;
    statsT = stats.t;
    statsTmp = stats.text;
    frameBase[statsT] = stats.t->LocalScale();
    HudBold(stats.text);

    battIconTex = Own(engine::Texture::Create(BattTexW, BattTexH, engine::TextureFormat::RGBA32, false));
    battIconTex->filterMode = engine::FilterMode::Bilinear;
    engine::SceneObject& icon = engine::SceneObject::Create("F_BattIcon");
    icon.Transform().SetParent(&frameRoot->Transform(), false);
    icon.SetLayer(ATTR_LAYER);
    auto& iconDraw = icon.AddComponent<engine::SpriteDraw>();
    iconDraw.sortOrder = BattIconOrder;
    battIconT = &icon.Transform();
    battIconSR = &iconDraw;

    // The percentage takes the frame rate's size rather than a measure of its own.
    const HudLabel level = HudCloneTitle(*this, root, "F_BattLevel", -1.0f, StatsTextOrder);
    if (level.t == nullptr) return;
    level.t->SetLocalScale(stats.t->LocalScale());
    battLevelT = level.t;
    battLevelTmp = level.text;
    frameBase[battLevelT] = level.t->LocalScale();
    HudBold(level.text);
  } catch (const std::exception& e) {
    Dbg(std::string("VODS stats build err ") + e.what());
  }
}

void VODualScreen::BuildNoMapLabel(engine::Transform& root) {
  try {
    const HudLabel label = HudCloneTitle(*this, root, "F_NoMap", 0.09f, -1);
    if (label.t == nullptr) return;
    noMapT = label.t;
    noMapTmp = label.text;
    frameBase[noMapT] = label.t->LocalScale();
    noMapTextSet = false;
  } catch (const std::exception& e) {
    Dbg(std::string("VODS nomap label err ") + e.what());
  }
}

// ---- Battery icon ----

void VODualScreen::DrawBatteryTex(int32_t level) {
  engine::Texture* texture = battIconTex.get();
  if (texture == nullptr) return;
  constexpr int W = BattTexW;
  constexpr int Hp = BattTexH;
  std::vector<engine::Color32> px(size_t(W) * size_t(Hp), engine::Color32(0, 0, 0, 0));
  const auto put = [&px](int x, int y, engine::Color32 c) {
    if (x >= 0 && x < W && y >= 0 && y < Hp) px[size_t(x) + size_t(y) * size_t(W)] = c;
  };
  const engine::Color32 outline(255, 255, 255, 235);
  for (int x = 0; x <= W - 5; ++x) {
    put(x, 1, outline);
    put(x, Hp - 2, outline);
  }
  for (int y = 1; y <= Hp - 2; ++y) {
    put(0, y, outline);
    put(W - 5, y, outline);
  }
  // The terminal; column W-1 and the outer rows stay empty.
  for (int x = W - 4; x <= W - 2; ++x) {
    for (int y = 3; y <= Hp - 4; ++y) put(x, y, outline);
  }

  const float p = level < 0 ? 0.0f : std::clamp(float(level) / 100.0f, 0.0f, 1.0f);
  const int n = engine::Math::RoundInt(p * float(W - 9));
  engine::Color32 fill(90, 210, 110, 235);
  if (level < 0) {
    fill = engine::Color32(160, 160, 160, 235);
  } else if (level <= 15) {
    fill = engine::Color32(230, 70, 60, 235);
  } else if (level <= 35) {
    fill = engine::Color32(235, 190, 60, 235);
  }
  for (int x = 2; x <= n + 2; ++x) {
    for (int y = 3; y <= Hp - 4; ++y) put(x, y, fill);
  }
  texture->WriteBlock(0, 0, W, Hp, px);
  texture->Upload(false);

  if (engine::SpriteDraw* icon = battIconSR.Get()) {
    if (!icon->sprite || icon->sprite->GetTexture().Get() != texture) {
      icon->sprite = Own(engine::Sprite::Create(battIconTex, engine::Rect(0.0f, 0.0f, float(W), float(Hp)),
                                                engine::Vec2(0.5f, 0.5f), 100.0f));
    }
  }
  battIconLvl = level;
}

// ---- Strip pass ----

void VODualScreen::PositionHudStrip(float H, float A, float Z, int32_t T) {
  // A running bench toast hides the area name on every tab and shows on the map tab only.
  const bool toastRunning = benchToastText.has_value() && benchToastUntil > engine::Time::UnscaledNowDouble();
  // 1. Area name.
  if (engine::TextLabel* text = areaNameTmp.Get(); text != nullptr && areaNameT) {
    engine::Transform& t = *areaNameT;
    if (!areaNameR) areaNameR = engine::Ref<engine::Renderer>(text);
    // Measured before this pass changes the text: the label ends at its anchor.
    const float w = HudHalfWidth(areaNameR.Get());
    t.SetLocalPosition(engine::Vec3(cfg.compAreaNameX * H * A - w, cfg.compAreaNameY * H, 4.0f));
    // No zone (charm tab, switched off, no game manager) and an empty zone both name nothing,
    // so both are kept as the empty text.
    std::string raw;
    if (T != COMP_CHARM && cfg.compAreaName == 1) {
      if (const GameManager* gm = GameManager::UnsafeInstance()) raw = gm->GetCurrentMapZone();
    }
    if (raw != lastAreaZoneRaw) {
      lastAreaZoneRaw = raw;
      // 1.4
      const std::string name = raw.empty() ? std::string() : ZoneName(raw);
      if (name != lastAreaName) {
        lastAreaName = name;
        HudSetText(text, name);
        SetTmpColor(text, engine::Color(1.0f, 1.0f, 1.0f, 0.92f));
      }
    }
    // 1.5
    HudSetEnabled(areaNameR.Get(), !lastAreaName.empty() && !toastRunning);
    if (!lastAreaName.empty()) {
      if (auto base = frameBase.find(areaNameT); base != frameBase.end()) {
        t.SetLocalScale(base->second * (Z * std::max(cfg.compAreaNameScale, 0.1f)));
      }
    }
  }

  // 2. Readouts.
  if (engine::TextLabel* stats = statsTmp.Get(); stats != nullptr && statsT) {
    // 2.1 The frame rate over 15 frames of unscaled time.
    const float dt = engine::Time::UnscaledDelta();
    fpsAccum += dt;
    ++fpsFrames;
    if (fpsFrames >= FpsSampleFrames) {
      const float q = float(fpsFrames) / std::max(fpsAccum, 0.0001f);
      fpsShown = std::isinf(q) ? 0 : std::clamp(engine::Math::RoundInt(q), 0, 999);
      fpsAccum = 0.0f;
      fpsFrames = 0;
    }
    // 2.2 The battery at most every 5 s, and on every pass while it is unknown.
    battPollT -= dt;
    if (battShown < 0 || battPollT <= 0.0f) {
      battPollT = BattPollSeconds;
      const float level = engine::App::BatteryLevel();
      battShown = level < 0.0f ? -1 : std::clamp(engine::Math::RoundInt(level * 100.0f), 0, 100);
    }
    const float sc = std::max(cfg.compStatsScale, 0.1f);

    // 2.4, 2.5 Texts go to the labels only when they change.
    if (fpsShown != fpsStrFor) {
      fpsStrFor = fpsShown;
      fpsStr = std::to_string(fpsShown) + " fps";
    }
    const std::string fpsText = cfg.compStats == 1 ? fpsStr : std::string();
    bool fpsChanged = false;
    if (fpsText != lastStats) {
      lastStats = fpsText;
      HudSetText(stats, fpsText);
      fpsChanged = true;
    }
    if (battShown != battStrFor) {
      battStrFor = battShown;
      battStr = battShown < 0 ? std::string() : std::to_string(battShown) + "%";
    }
    const std::string battText = cfg.compStats == 1 ? battStr : std::string();
    engine::TextLabel* level = battLevelTmp.Get();
    bool battChanged = false;
    if (level != nullptr && battText != lastBattLevel) {
      lastBattLevel = battText;
      HudSetText(level, battText);
      battChanged = true;
    }

    // 2.6
    for (const engine::Ref<engine::Transform>* label : {&statsT, &battLevelT}) {
      if (engine::Transform* lt = label->Get()) {
        if (auto base = frameBase.find(*label); base != frameBase.end()) lt->SetLocalScale(base->second * (sc * Z));
      }
    }
    // 2.7
    if (!statsR) statsR = engine::Ref<engine::Renderer>(stats);
    if (!battLevelR && level != nullptr) battLevelR = engine::Ref<engine::Renderer>(level);
    engine::Renderer* fpsR = statsR.Get();
    engine::Renderer* lvlR = battLevelR.Get();
    HudSetEnabled(fpsR, !fpsText.empty());
    HudSetEnabled(lvlR, !battText.empty());
    if (fpsChanged) SetTmpColor(stats, engine::Color(1.0f, 1.0f, 1.0f, 0.96f));
    if (battChanged) SetTmpColor(level, engine::Color(1.0f, 1.0f, 1.0f, 0.96f));

    // 2.8
    const engine::Vec3 framePos = frameRoot ? frameRoot->Transform().Position() : engine::Vec3::Zero();
    const float fx = framePos.x;
    const float fy = framePos.y;

    // 2.9 The middle tab label gives the strip its line.
    if (engine::Renderer* mid = tabMidR.Get(); mid == nullptr || !mid->Enabled()) {
      tabMidR.Reset();
      for (const FrameTab& entry : frameTabs) {
        if (entry.col != 1 || !entry.tmp) continue;
        if (entry.tmp->Enabled()) tabMidR = engine::Ref<engine::Renderer>(entry.tmp.Get());
        break;
      }
      if (!tabMidR) {
        for (const FrameTab& entry : frameTabs) {
          engine::Renderer* r = entry.tmp ? static_cast<engine::Renderer*>(entry.tmp.Get())
                                          : (entry.t ? entry.t->Object().Get<engine::Renderer>() : nullptr);
          if (r != nullptr && r->Enabled()) {
            tabMidR = engine::Ref<engine::Renderer>(r);
            break;
          }
        }
      }
    }
    std::optional<float> tabY;
    if (engine::Renderer* mid = tabMidR.Get(); mid != nullptr && mid->Enabled()) tabY = mid->Bounds().center.y;

    // 2.10 The percentage ends at its anchor, centred on the middle tab label.
    const bool lvlShows = lvlR != nullptr && !battText.empty();
    const float wb = lvlShows ? HudHalfWidth(lvlR) : 0.0f;
    if (engine::Transform* lt = battLevelT.Get()) {
      lt->SetLocalPosition(engine::Vec3(cfg.compStatsX * H * A - wb, cfg.compTabY * H, 4.0f));
      if (tabY && lvlShows) {
        // While a text is rebuilt the last correction holds, so the label does not jump.
        if (!(battChanged && lvlYNudgeOk)) {
          lvlYNudge = (*tabY - lvlR->Bounds().center.y) / H;
          lvlYNudgeOk = !battChanged;
        }
        const engine::Vec3 p = lt->LocalPosition();
        lt->SetLocalPosition(engine::Vec3(p.x, p.y + lvlYNudge * H, p.z));
      }
    }
    // 2.11 The frame rate begins at its anchor; its top lines up with the percentage's.
    const bool fpsShows = fpsR != nullptr && !fpsText.empty();
    const float wf = fpsShows ? HudHalfWidth(fpsR) : 0.0f;
    engine::Transform& st = *statsT;
    st.SetLocalPosition(engine::Vec3(cfg.compFpsX * H * A + wf, cfg.compTabY * H, 4.0f));
    if (fpsShows) {
      const bool anyChanged = fpsChanged || battChanged;
      if (!(anyChanged && fpsYNudgeOk)) {
        const engine::Bounds fb = fpsR->Bounds();
        if (lvlShows) {
          const engine::Bounds lb = lvlR->Bounds();
          fpsYNudge = ((lb.center.y + lb.extents.y) - (fb.center.y + fb.extents.y)) / H;
        } else if (tabY) {
          fpsYNudge = (*tabY - fb.center.y) / H;
        } else {
          fpsYNudge = 0.0f;
        }
        fpsYNudgeOk = !anyChanged;
      }
      const engine::Vec3 p = st.LocalPosition();
      st.SetLocalPosition(engine::Vec3(p.x, p.y + fpsYNudge * H, p.z));
    }

    // 2.12
    float lineY = fy + cfg.compTabY * H;
    if (tabY) {
      lineY = *tabY;
    } else if (lvlShows) {
      lineY = lvlR->Bounds().center.y;
    } else if (fpsR != nullptr) {
      lineY = fpsR->Bounds().center.y;
    }
    // 2.13 What the tweaks gear sits on and taps through.
    if (fpsR != nullptr && fpsR->Enabled()) {
      hudFpsB = fpsR->Bounds();
      hudFpsHalfMax = std::max(hudFpsHalfMax, hudFpsB.extents.x);
      hudGearAnchor = engine::Vec3(hudFpsB.Min().x + hudFpsHalfMax, lineY, 4.0f);
      hudGearH = std::max(2.0f * hudFpsB.extents.y, 0.05f);
      hudGearOk = true;
    }
    // 2.14 The icon keeps a gap of labelH * gap left of the percentage, terminal up.
    float labelH = 0.5f;
    if (const engine::Renderer* ref = lvlShows ? lvlR : fpsR) labelH = std::max(2.0f * ref->Bounds().extents.y, 0.05f);
    const float gap = std::max(cfg.compBattGap, 0.0f);
    if (engine::SpriteDraw* icon = battIconSR.Get()) {
      if (battIconLvl != battShown) DrawBatteryTex(battShown);
      const bool shown = cfg.compStats == 1;
      HudSetEnabled(icon, shown);
      if (shown) {
        const float s = std::max(labelH * std::max(cfg.compBattScale, 0.1f) / 0.3f, 0.01f);
        engine::Transform& it = icon->Transform();
        it.SetLocalScale(engine::Vec3(s, s, 1.0f));
        it.SetLocalEuler(engine::Vec3(0.0f, 0.0f, 90.0f));
        it.SetPosition(engine::Vec3(fx + cfg.compStatsX * H * A - 2.0f * wb - labelH * gap - 0.075f * s,
                                    lineY + labelH * cfg.compBattOffY, 4.0f));
      }
    }
  }

  // 3. The notch row, the gear, the equipped-charm row.
  UpdateNotchRow(H, A, T);
  PositionGear(H, A, cfg.compTabY * H);
  UpdateEquipCharmRow(H, A);

  // 4. No-map message and bench toast.
  if (engine::TextLabel* text = noMapTmp.Get(); text != nullptr && noMapT) {
    // 4.1, 4.2
    const bool noMap = T == COMP_MAP && cfg.compNoMapMsg == 1 && !mapAvailable && !creditNow && !tweaksOpen;
    const bool toast = T == COMP_MAP && toastRunning && !creditNow;
    if (!noMapR) noMapR = engine::Ref<engine::Renderer>(text);
    engine::Renderer* labelR = noMapR.Get();
    if (!toast) {
      // 4.3
      noMapT->SetLocalPosition(engine::Vec3(0.0f, cfg.compNoMapY * H, 4.0f));
      if (!noMapTextSet) {
        noMapTextSet = true;
        noMapShownText.reset();
        HudSetText(text, std::string(NoMapText));
        SetTmpColor(text, engine::Color(0.72f, 0.72f, 0.72f, 0.55f));
      }
      if (engine::SpriteDraw* pill = benchPillSR.Get(); pill != nullptr && pill->Enabled()) pill->SetEnabled(false);
    } else {
      // 4.4 In the area name's place, ending at its anchor, dark on a light pill.
      const float w = HudHalfWidth(labelR);
      const float y = areaNameT ? areaNameT->LocalPosition().y : cfg.compAreaNameY * H;
      noMapT->SetLocalPosition(engine::Vec3(cfg.compAreaNameX * H * A - w, y, 4.0f));
      if (benchToastText != noMapShownText) {
        noMapShownText = benchToastText;
        HudSetText(text, *benchToastText);
        SetTmpColor(text, engine::Color(0.08f, 0.08f, 0.08f, 1.0f));
        text->sortOrder = ToastTextOrder;
      }
      if (!benchPillSR && frameRoot) {
        engine::SceneObject& pill = engine::SceneObject::Create("F_BenchToastPill");
        pill.Transform().SetParent(&frameRoot->Transform(), false);
        pill.SetLayer(ATTR_LAYER);
        auto& pillDraw = pill.AddComponent<engine::SpriteDraw>();
        pillDraw.sprite = MakePillSprite();
        pillDraw.color = engine::Color::White();
        pillDraw.sortLayer = std::string(FrameSortingLayer);
        pillDraw.sortOrder = ToastPillOrder;
        benchPillSR = &pillDraw;
        benchPillT = &pill.Transform();
      }
      engine::SpriteDraw* pill = benchPillSR.Get();
      if (labelR != nullptr && pill != nullptr) {
        const engine::Bounds lb = labelR->Bounds();
        engine::Transform& pt = pill->Transform();
        pt.SetPosition(engine::Vec3(lb.center.x, lb.center.y, text->Transform().Position().z + 0.5f));
        const engine::Vec3 ps = pill->Bounds().Size();
        const engine::Vec3 ls = lb.Size();
        // A label without a box would shrink the pill to nothing, past any later measure.
        if (ps.x > 0.0001f && ps.y > 0.0001f && ls.x > 0.0001f && ls.y > 0.0001f) {
          const engine::Vec3 s = pt.LocalScale();
          pt.SetLocalScale(engine::Vec3(s.x * (1.18f * ls.x / ps.x), s.y * (1.85f * ls.y / ps.y), s.z));
        }
        if (!pill->Enabled()) pill->SetEnabled(true);
      }
      // The message is applied again once the toast is over.
      noMapTextSet = false;
    }
    // 4.5
    HudSetEnabled(labelR, toast || noMap);
    // 4.6
    if (noMap) {
      if (auto base = frameBase.find(noMapT); base != frameBase.end()) {
        noMapT->SetLocalScale(base->second * (Z * std::max(cfg.compNoMapScale, 0.1f)));
      }
    }
  }
}
