/*
 * Drives a flash tint through a small state machine that writes to a renderer property block.
 * Named presets and custom flashes both end in Begin, which stores the timings and colour and
 * enters state 1; Step then advances the phases each frame and pushes the amount to the renderer.
 * Presets are also handed down to flashers on child objects, while custom flashes stay on this
 * one. CancelFlash and GeoFlash only leave requests that Step picks up, and OnDisable clears the
 * tint along with every pending request.
 */
#include "presentation/SpriteFlash.h"

#include <algorithm>
#include <array>

#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace {

constexpr engine::Color White = engine::Color::White();
constexpr engine::Color Black = engine::Color::Black();
// Orange, Dung and Ember each colour more than one row below, so editing one retints every preset
// that uses it.
constexpr engine::Color Orange{1.0f, 0.31f, 0.0f, 1.0f};
constexpr engine::Color Dung{0.45f, 0.27f, 0.0f, 1.0f};
constexpr engine::Color Ember{1.0f, 0.25f, 0.25f, 1.0f};

// Scene data, combat and the hero call these by name; the values are what players see.
constexpr std::array<SpriteFlash::Preset, 28> Presets{{
    {"FlashingSuperDash", White, 0.7f, 0.1f, 0.01f, 0.1f, true},
    {"FlashingGhostWounded", White, 0.7f, 0.5f, 0.01f, 0.5f, true},
    {"FlashingWhiteStay", White, 0.6f, 0.01f, 999.0f, 0.01f, true},
    {"FlashingWhiteStayMoth", White, 0.6f, 2.0f, 9999.0f, 2.0f, true},
    {"FlashingFury", {0.71f, 0.18f, 0.18f, 1.0f}, 0.75f, 0.25f, 0.01f, 0.25f, true},
    {"FlashingOrange", Orange, 0.7f, 0.1f, 0.01f, 0.1f, true},
    {"flashInfected", Orange, 0.9f, 0.01f, 0.01f, 0.25f, false},
    {"flashInfectedLong", Orange, 0.9f, 0.01f, 0.25f, 0.35f, false},
    {"flashInfectedLoop", Orange, 0.9f, 0.2f, 0.01f, 0.2f, true},
    {"flashDung", Dung, 0.9f, 0.01f, 0.01f, 0.25f, false},
    {"flashDungQuick", Dung, 0.75f, 0.001f, 0.05f, 0.1f, false},
    {"flashSporeQuick", {0.95f, 0.9f, 0.15f, 1.0f}, 0.75f, 0.001f, 0.05f, 0.1f, false},
    {"flashWhiteQuick", White, 1.0f, 0.001f, 0.05f, 0.001f, false},
    {"flashArmoured", White, 0.9f, 0.01f, 0.01f, 0.25f, false},
    {"flashBenchRest", White, 0.7f, 0.01f, 0.1f, 0.75f, false},
    {"flashDreamImpact", White, 0.9f, 0.01f, 0.25f, 0.75f, false},
    {"flashMothDepart", White, 0.75f, 1.9f, 1.0f, 0.25f, false},
    {"flashSoulGet", White, 0.5f, 0.01f, 0.01f, 0.25f, false},
    {"flashShadeGet", Black, 0.5f, 0.01f, 0.01f, 0.25f, false},
    {"flashWhiteLong", White, 1.0f, 0.01f, 0.01f, 2.0f, false},
    {"flashOvercharmed", {0.72f, 0.376f, 0.72f, 1.0f}, 0.75f, 0.2f, 0.01f, 0.5f, false},
    {"flashFocusHeal", White, 0.85f, 0.01f, 0.01f, 0.35f, false},
    {"flashFocusGet", White, 0.5f, 0.01f, 0.01f, 0.35f, false},
    {"flashWhitePulse", White, 0.35f, 0.5f, 0.01f, 0.75f, false},
    {"flashHealBlue", {0.0f, 0.584f, 1.0f, 1.0f}, 0.75f, 0.01f, 0.01f, 0.5f, false},
    {"FlashShadowRecharge", Black, 0.75f, 0.01f, 0.01f, 0.35f, false},
    {"FlashGrimmflame", Ember, 0.75f, 0.01f, 0.01f, 1.0f, false},
    {"FlashZavirHit", Ember, 0.75f, 0.01f, 0.01f, 0.25f, false},
}};

// Seconds between a GeoFlash call and the point from which its preset may start.
constexpr float GeoFlashDelay = 0.25f;

}  // namespace

int SpriteFlash::FlashAmountProp() {
  // A function-local static, so the id is looked up once, on first use, rather than during program
  // start-up.
  static const int id = engine::Shader::PropertyId("_FlashAmount");
  return id;
}

int SpriteFlash::FlashColorProp() {
  static const int id = engine::Shader::PropertyId("_FlashColor");
  return id;
}

// Matches the whole name, case included: "flashDung" is found but "FlashDung" gives null. The
// pointer leads into the constant table, so it stays valid for the life of the program.
const SpriteFlash::Preset* SpriteFlash::FindPreset(std::string_view name) {
  const auto it = std::find_if(Presets.begin(), Presets.end(), [name](const Preset& p) { return p.name == name; });
  return it != Presets.end() ? &*it : nullptr;
}

bool SpriteFlash::RunPreset(std::string_view name) {
  const Preset* preset = FindPreset(name);
  if (preset == nullptr) return false;
  StartPreset(*preset);
  return true;
}

// Fills in only what is missing, so OnStart, Begin and OnDisable can each call it in whatever
// order they happen to run.
void SpriteFlash::Init() {
  if (!rend) rend = engine::Ref<engine::Renderer>(Object().Get<engine::Renderer>());
  if (!block) block.emplace();
}

void SpriteFlash::OnStart() { Init(); }

void SpriteFlash::Begin(engine::Color colour, float peak, float up, float stay, float down, bool repeats) {
  // A preset may arrive before the first frame.
  Init();
  flashColour = colour;
  amount = peak;
  timeUp = up;
  stayTime = stay;
  timeDown = down;
  // Only the colour goes in now; the next frame's ramp applies it with the amount.
  block->Clear();
  block->SetColor(FlashColorProp(), flashColour);
  // Restarts from the rising phase whatever was running, so a new flash replaces the old one
  // instead of queueing behind it.
  flashingState = 1;
  flashTimer = 0.0f;
  repeatFlash = repeats;
}

void SpriteFlash::StartPreset(const Preset& preset) {
  Begin(preset.colour, preset.amount, preset.timeUp, preset.stayTime, preset.timeDown, preset.repeats);
  if (!sendToChildren) return;
  for (SpriteFlash* child : Object().GetAllInChildren<SpriteFlash>()) {
    // If the search returns this component too, going on would clear its own `sendToChildren` and
    // stop it passing on later presets.
    if (child == this) continue;
    // Cleared for good: a flasher that once took a preset from above never passes one on,
    // so nested flashers are reached once, from the top.
    child->sendToChildren = false;
    child->RunPreset(preset.name);
  }
}

// Goes straight to Begin, so a custom flash plays once and is not passed to child flashers.
void SpriteFlash::flash(engine::Color flashColour_var, float amount_var, float timeUp_var, float stayTime_var,
                        float timeDown_var) {
  Begin(flashColour_var, amount_var, timeUp_var, stayTime_var, timeDown_var, false);
}

// Takes effect in the next Step, which also drops a flash begun between this call and that step.
void SpriteFlash::CancelFlash() { cancelFlash = true; }

// Calling this again while a request is pending restarts the wait.
void SpriteFlash::GeoFlash() {
  geoFlash = true;
  geoTimer = GeoFlashDelay;
}

void SpriteFlash::WriteAmount(float value) {
  if (!block) return;
  block->SetFloat(FlashAmountProp(), value);
  // Hands over the whole block, so the colour stored by Begin reaches the renderer together with
  // the amount.
  if (engine::Renderer* r = rend.Get()) r->SetOverrides(*block);
}

void SpriteFlash::OnFrame() { Step(engine::Time::Delta()); }

// With FlashingSuperDash (peak 0.7, times 0.1, 0.01 and 0.1) and a `dt` of 0.04, three frames
// write 0.28, 0.56 and 0.7. The fourth writes the peak again and enters the hold, and the fifth
// leaves the hold and already writes 0.42 on the way down.
void SpriteFlash::Step(float dt) {
  if (cancelFlash) {
    WriteAmount(0.0f);
    flashingState = 0;
    cancelFlash = false;
  } else {
    // The phases run in sequence, so a spent phase hands over within the frame; each compares
    // before advancing, so a zero duration ends its phase without dividing by it.
    if (flashingState == 1) {
      if (flashTimer < timeUp) {
        flashTimer += dt;
        t = flashTimer / timeUp;
        amountCurrent = amount * engine::Math::Clamp01(t);
        WriteAmount(amountCurrent);
      } else {
        // Writes the exact peak, so a flash with a zero `timeUp` still shows it.
        WriteAmount(amount);
        flashingState = 2;
        flashTimer = 0.0f;
      }
    }
    if (flashingState == 2) {
      if (flashTimer < stayTime) {
        flashTimer += dt;
      } else {
        flashingState = 3;
        flashTimer = 0.0f;
      }
    }
    if (flashingState == 3) {
      if (flashTimer < timeDown) {
        flashTimer += dt;
        t = flashTimer / timeDown;
        amountCurrent = amount * (1.0f - engine::Math::Clamp01(t));
        WriteAmount(amountCurrent);
      } else {
        WriteAmount(0.0f);
        flashTimer = 0.0f;
        // A repeat begins rising on the next frame, since the state 1 test has already been passed
        // in this one.
        flashingState = repeatFlash ? 1 : 0;
      }
    }
  }
  // Outside the cancel branch, so CancelFlash neither stops nor delays this countdown.
  if (geoFlash) {
    if (geoTimer > 0.0f) {
      geoTimer -= dt;
    } else {
      // Reached on the frame after the timer runs out: with a `dt` of 0.1 the timer goes 0.15,
      // 0.05, -0.05, and the fourth frame starts the preset. Its rise begins in the next Step,
      // because the phases above have already run.
      FlashingSuperDash();
      geoFlash = false;
    }
  }
}

void SpriteFlash::OnDisable() {
  // WriteAmount does nothing without a block, so one has to exist even if the component is
  // disabled before it started.
  Init();
  WriteAmount(0.0f);
  flashingState = 0;
  flashTimer = 0.0f;
  repeatFlash = false;
  cancelFlash = false;
  geoFlash = false;
}

// Each of these methods is tied to its table row by position, while RunPreset goes by name.
// Inserting, removing or reordering rows means renumbering here, or a method will play another
// preset; index 8, for instance, must remain flashInfectedLoop.
void SpriteFlash::FlashingSuperDash() { StartPreset(Presets[0]); }
void SpriteFlash::FlashingGhostWounded() { StartPreset(Presets[1]); }
void SpriteFlash::FlashingWhiteStay() { StartPreset(Presets[2]); }
void SpriteFlash::FlashingWhiteStayMoth() { StartPreset(Presets[3]); }
void SpriteFlash::FlashingFury() { StartPreset(Presets[4]); }
void SpriteFlash::FlashingOrange() { StartPreset(Presets[5]); }
void SpriteFlash::flashInfected() { StartPreset(Presets[6]); }
void SpriteFlash::flashInfectedLong() { StartPreset(Presets[7]); }
void SpriteFlash::flashInfectedLoop() { StartPreset(Presets[8]); }
void SpriteFlash::flashDung() { StartPreset(Presets[9]); }
void SpriteFlash::flashDungQuick() { StartPreset(Presets[10]); }
void SpriteFlash::flashSporeQuick() { StartPreset(Presets[11]); }
void SpriteFlash::flashWhiteQuick() { StartPreset(Presets[12]); }
void SpriteFlash::flashArmoured() { StartPreset(Presets[13]); }
void SpriteFlash::flashBenchRest() { StartPreset(Presets[14]); }
void SpriteFlash::flashDreamImpact() { StartPreset(Presets[15]); }
void SpriteFlash::flashMothDepart() { StartPreset(Presets[16]); }
void SpriteFlash::flashSoulGet() { StartPreset(Presets[17]); }
void SpriteFlash::flashShadeGet() { StartPreset(Presets[18]); }
void SpriteFlash::flashWhiteLong() { StartPreset(Presets[19]); }
void SpriteFlash::flashOvercharmed() { StartPreset(Presets[20]); }
void SpriteFlash::flashFocusHeal() { StartPreset(Presets[21]); }
void SpriteFlash::flashFocusGet() { StartPreset(Presets[22]); }
void SpriteFlash::flashWhitePulse() { StartPreset(Presets[23]); }
void SpriteFlash::flashHealBlue() { StartPreset(Presets[24]); }
void SpriteFlash::FlashShadowRecharge() { StartPreset(Presets[25]); }
void SpriteFlash::FlashGrimmflame() { StartPreset(Presets[26]); }
void SpriteFlash::FlashZavirHit() { StartPreset(Presets[27]); }

// `block` is not listed; Init builds it when it is needed.
REFLECT_TYPE(SpriteFlash, engine::Component) {
  REFLECT_FIELD(rend);
  REFLECT_FIELD(flashColour);
  REFLECT_FIELD(amount);
  REFLECT_FIELD(timeUp);
  REFLECT_FIELD(stayTime);
  REFLECT_FIELD(timeDown);
  REFLECT_FIELD(flashingState);
  REFLECT_FIELD(flashTimer);
  REFLECT_FIELD(amountCurrent);
  REFLECT_FIELD(t);
  REFLECT_FIELD(repeatFlash);
  REFLECT_FIELD(cancelFlash);
  REFLECT_FIELD(geoTimer);
  REFLECT_FIELD(geoFlash);
  REFLECT_FIELD(sendToChildren);
  REFLECT_METHOD(CancelFlash);
  REFLECT_METHOD(GeoFlash);
  REFLECT_METHOD(FlashingSuperDash);
  REFLECT_METHOD(FlashingGhostWounded);
  REFLECT_METHOD(FlashingWhiteStay);
  REFLECT_METHOD(FlashingWhiteStayMoth);
  REFLECT_METHOD(FlashingFury);
  REFLECT_METHOD(FlashingOrange);
  REFLECT_METHOD(flashInfected);
  REFLECT_METHOD(flashInfectedLong);
  REFLECT_METHOD(flashInfectedLoop);
  REFLECT_METHOD(flashDung);
  REFLECT_METHOD(flashDungQuick);
  REFLECT_METHOD(flashSporeQuick);
  REFLECT_METHOD(flashWhiteQuick);
  REFLECT_METHOD(flashArmoured);
  REFLECT_METHOD(flashBenchRest);
  REFLECT_METHOD(flashDreamImpact);
  REFLECT_METHOD(flashMothDepart);
  REFLECT_METHOD(flashSoulGet);
  REFLECT_METHOD(flashShadeGet);
  REFLECT_METHOD(flashWhiteLong);
  REFLECT_METHOD(flashOvercharmed);
  REFLECT_METHOD(flashFocusHeal);
  REFLECT_METHOD(flashFocusGet);
  REFLECT_METHOD(flashWhitePulse);
  REFLECT_METHOD(flashHealBlue);
  REFLECT_METHOD(FlashShadowRecharge);
  REFLECT_METHOD(FlashGrimmflame);
  REFLECT_METHOD(FlashZavirHit);
}
