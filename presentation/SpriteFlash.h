#pragma once

#include <optional>
#include <string_view>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/PropertyBlock.h"

namespace engine {
class Renderer;
}

// Tints a sprite towards a flash colour through the renderer's override block ("_FlashColor",
// "_FlashAmount"): the amount rises to a peak, holds and falls, optionally repeating. Callers
// pick a named preset; scene data, messages and child propagation call presets by name, so the
// names and their timings are stored interface. Timers run on the scaled frame time.
class SpriteFlash : public engine::Component {
 public:
  // One row of the preset table.
  struct Preset {
    std::string_view name;
    engine::Color colour;
    float amount;
    float timeUp;
    float stayTime;
    float timeDown;
    bool repeats;
  };

  engine::Ref<engine::Renderer> rend;
  engine::Color flashColour;
  float amount = 0.0f;
  float timeUp = 0.0f;
  float stayTime = 0.0f;
  float timeDown = 0.0f;
  int flashingState = 0;  // 0 idle, 1 rising, 2 holding, 3 falling
  float flashTimer = 0.0f;
  float amountCurrent = 0.0f;
  float t = 0.0f;
  bool repeatFlash = false;
  bool cancelFlash = false;
  float geoTimer = 0.0f;
  bool geoFlash = false;
  std::optional<engine::PropertyBlock> block;
  bool sendToChildren = true;

  // The preset named `name`, or null.
  static const Preset* FindPreset(std::string_view name);
  // Runs the preset named `name`; false (and nothing changes) for an unknown name.
  bool RunPreset(std::string_view name);

  void flash(engine::Color flashColour_var, float amount_var, float timeUp_var, float stayTime_var,
             float timeDown_var);
  void CancelFlash();
  void GeoFlash();

  void FlashingSuperDash();
  void FlashingGhostWounded();
  void FlashingWhiteStay();
  void FlashingWhiteStayMoth();
  void FlashingFury();
  void FlashingOrange();
  void flashInfected();
  void flashInfectedLong();
  void flashInfectedLoop();
  void flashDung();
  void flashDungQuick();
  void flashSporeQuick();
  void flashWhiteQuick();
  void flashArmoured();
  void flashBenchRest();
  void flashDreamImpact();
  void flashMothDepart();
  void flashSoulGet();
  void flashShadeGet();
  void flashWhiteLong();
  void flashOvercharmed();
  void flashFocusHeal();
  void flashFocusGet();
  void flashWhitePulse();
  void flashHealBlue();
  void FlashShadowRecharge();
  void FlashGrimmflame();
  void FlashZavirHit();

  // One frame of `dt` scaled seconds; OnFrame calls it with the game clock's frame time.
  void Step(float dt);

  static int FlashAmountProp();
  static int FlashColorProp();

 protected:
  void OnStart() override;
  void OnFrame() override;
  void OnDisable() override;

 private:
  void Init();
  void StartPreset(const Preset& preset);
  void Begin(engine::Color colour, float peak, float up, float stay, float down, bool repeats);
  void WriteAmount(float value);
};
