/*
 * Blends two colour grades, A and B, by one factor and pushes the result to a curves effect, the
 * scene lighting and the hero's light. GameInit subscribes to level unloading and pairs the curve
 * keys; SceneInit then opens an entry buffer for each gameplay room and pushes at once. After that
 * OnFrame polls for changed inputs while a marker or the buffer is active. UpdateScript decides
 * how much work a call needs: a full refresh pairs the keys again before blending, a light one
 * blends the pairs already stored. Both end by asking the effect to rebuild.
 */
#include "presentation/SceneColorManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/MathUtil.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/ColorCurvesEffect.h"
#include "engine/render/SpriteDraw.h"
#include "flow/GameManager.h"
#include "flow/SceneManager.h"
#include "hero/HeroController.h"

// These are static and unguarded, and each pairing or blend overwrites them. Keep that work on one
// thread and don't rely on their contents between calls.
std::vector<engine::CurveKey> SceneColorManager::_tempA;
std::vector<engine::CurveKey> SceneColorManager::_tempB;
std::vector<engine::CurveKey> SceneColorManager::_finalFramesList;

namespace {

// Practically any difference counts. A NaN on either side compares false and so never counts as a
// move.
bool Moved(float now, float before) { return std::fabs(now - before) > std::numeric_limits<float>::denorm_min(); }

// A factor that is not a number blends nothing rather than poisoning every key.
float ClampOr(float value, float low, float high, float fallback) {
  // std::clamp alone would hand a NaN back, because its comparisons with one are all false.
  return std::isnan(value) ? fallback : std::clamp(value, low, high);
}

}  // namespace

engine::Curve SceneColorManager::DefaultCurve() {
  return engine::Curve({engine::CurveKey{0.0f, 0.0f, 0.0f, 0.0f}, engine::CurveKey{1.0f, 1.0f, 0.0f, 0.0f}});
}

void SceneColorManager::GameInit() {
  FindCurvesScript();
  _tempA.reserve(ScratchCapacity);
  _tempB.reserve(ScratchCapacity);
  _finalFramesList.reserve(ScratchCapacity);
  gm = engine::Ref<GameManager>(GameManager::instance());
  // Dropping the old subscription first keeps a repeated GameInit from leaving two handlers
  // behind.
  StopListeningToUnload();
  if (GameManager* manager = gm.Get()) {
    // The source is kept beside its token so that removal goes to the manager that issued it, even
    // if gm is pointed elsewhere later.
    unloadSource_ = gm;
    unloadToken_ = manager->UnloadingLevel.Add(*this, [this] { OnLevelUnload(); });
  }
  UpdateSceneType();
  // This only sets the baseline for the unforced check; nothing is pushed here.
  lastFactor = Factor;
  lastSaturationA = SaturationA;
  lastSaturationB = SaturationB;
  lastAmbientIntensityA = AmbientIntensityA;
  lastAmbientIntensityB = AmbientIntensityB;
  PairCurvesKeyframes();
}

// Outside gameplay this only resets Factor and pushes nothing. In gameplay the room's grade goes
// out immediately and again once the hero is in position, which closes the buffer. If no hero is
// found, the buffer stays open until FinishBufferPeriod.
void SceneColorManager::SceneInit() {
  UpdateSceneType();
  if (!gameplayScene) {
    Factor = 0.0f;
    return;
  }
  MarkerActive = true;
  StartBufferActive = true;
  UpdateScript(true);
  // One wait per room: a second room start before the hero arrives replaces the first.
  StopWaitingForHero();
  HeroController* player = hero.Get();
  if (player == nullptr) return;
  waitedHero_ = hero;
  // The handler removes itself, so only the first signal after a room start ends the buffer.
  inPositionToken_ = player->heroInPositionDelayedA.Add(*this, [this](bool) {
    UpdateScript(true);
    StartBufferActive = false;
    StopWaitingForHero();
  });
}

void SceneColorManager::UpdateSceneType() {
  // Falling back to the global instance lets this work before GameInit has filled gm.
  GameManager* manager = gm ? gm.Get() : GameManager::instance();
  gameplayScene = manager != nullptr && manager->IsGameplayScene();
  if (gameplayScene && !hero) hero = engine::Ref<HeroController>(HeroController::SilentInstance());
}

void SceneColorManager::OnFrame() {
  if (!MarkerActive && !StartBufferActive) return;
  // A whole frame count modulo 1 is 0, so at the present UPDATE_RATE the check runs on every
  // frame; a rate of 2 would run it on even frames only.
  if (std::fmod(static_cast<float>(engine::Time::FrameCount()), UPDATE_RATE) == 0.0f) UpdateScript(false);
}

// The lookup is repeated whenever the stored reference is empty, so an effect that is replaced
// gets picked up on the next call.
bool SceneColorManager::FindCurvesScript() {
  if (!hasCurvesScript || !curvesScript) {
    curvesScript = engine::Ref<engine::ColorCurvesEffect>(Object().Get<engine::ColorCurvesEffect>());
    hasCurvesScript = static_cast<bool>(curvesScript);
  }
  return hasCurvesScript;
}

void SceneColorManager::UpdateScript(bool forceUpdate) {
  // Without the effect nothing at all is pushed, the ambient and hero light included. Passing this
  // check is also what lets RequestRebuild dereference curvesScript without testing it.
  if (!FindCurvesScript()) return;
  if (!PairedListsInitiated()) PairCurvesKeyframes();
  // A pending editor change wins over both other paths and does the same work as a forced call,
  // then uses up the flag.
  if (changesInEditor) {
    PairCurvesKeyframes();
    UpdateScriptParameters();
    RequestRebuild();
    changesInEditor = false;
    return;
  }
  if (forceUpdate) {
    PairCurvesKeyframes();
    UpdateScriptParameters();
    RequestRebuild();
    return;
  }
  // Colours and curves are not compared here. Changing only AmbientColorB, for instance, shows
  // nothing until a watched value moves, and an edited curve needs a full refresh to be paired
  // again.
  if (!Moved(Factor, lastFactor) && !Moved(SaturationA, lastSaturationA) && !Moved(SaturationB, lastSaturationB) &&
      !Moved(AmbientIntensityA, lastAmbientIntensityA) && !Moved(AmbientIntensityB, lastAmbientIntensityB)) {
    return;
  }
  UpdateScriptParameters();
  RequestRebuild();
  // Recorded after the push because the push clamps the fields. A Factor of 1.7 is stored as 1 in
  // both places, so the next check sees no move.
  lastFactor = Factor;
  lastSaturationA = SaturationA;
  lastSaturationB = SaturationB;
  lastAmbientIntensityA = AmbientIntensityA;
  lastAmbientIntensityB = AmbientIntensityB;
}

// The effect bakes its lookup at its next image pass: a frame with several pushes (a room's
// settings, an override, a refresh) bakes once, and a push costs no bake of its own.
void SceneColorManager::RequestRebuild() { curvesScript->updateTexture = true; }

void SceneColorManager::UpdateScriptParameters() {
  if (!FindCurvesScript()) return;
  if (!PairedListsInitiated()) PairCurvesKeyframes();
  // The limits are written back to the fields, so later readers see the clamped values. The blends
  // below rely on Factor lying in 0..1.
  Factor = ClampOr(Factor, 0.0f, 1.0f, 0.0f);
  SaturationA = ClampOr(SaturationA, 0.0f, 5.0f, 1.0f);
  SaturationB = ClampOr(SaturationB, 0.0f, 5.0f, 1.0f);
  engine::ColorCurvesEffect& effect = *curvesScript;
  // With A at 1, B at 3 and Factor 0.25 this gives 1.5.
  effect.saturation = SaturationA + Factor * (SaturationB - SaturationA);
  effect.redChannel = CreateCurveFromKeyframes(*redPairedKeyframes, Factor);
  effect.greenChannel = CreateCurveFromKeyframes(*greenPairedKeyframes, Factor);
  effect.blueChannel = CreateCurveFromKeyframes(*bluePairedKeyframes, Factor);
  SceneManager::SetLighting(engine::Color::Lerp(AmbientColorA, AmbientColorB, Factor),
                            engine::Math::Lerp(AmbientIntensityA, AmbientIntensityB, Factor));
  // Scene lighting is set in every kind of scene, the hero's light only in gameplay.
  if (!gameplayScene) return;
  if (!hero) hero = engine::Ref<HeroController>(HeroController::SilentInstance());
  HeroController* player = hero.Get();
  if (engine::SpriteDraw* light = player != nullptr ? player->heroLight.Get() : nullptr) {
    light->color = engine::Color::Lerp(HeroLightColorA, HeroLightColorB, Factor);
  }
}

// The hero wait is left in place, so a signal that arrives later still pushes once more.
void SceneColorManager::FinishBufferPeriod() {
  UpdateScript(true);
  StartBufferActive = false;
}

void SceneColorManager::SetMarkerActive(bool active) {
  if (!StartBufferActive) MarkerActive = active;
}

void SceneColorManager::EditorHasChanged() {
  // The flag makes the unforced call below a full refresh. If the effect is not found it stays set
  // for a later update.
  changesInEditor = true;
  UpdateScript(false);
}

bool SceneColorManager::PairedListsInitiated() const {
  // A list that was paired but came out empty still counts as initiated.
  return redPairedKeyframes.has_value() && greenPairedKeyframes.has_value() && bluePairedKeyframes.has_value();
}

engine::Routine SceneColorManager::ForceRefresh() {
  // Hosted by whoever asked for it, so the manager may be gone when the wait ends.
  const engine::Ref<SceneColorManager> self(this);
  // This push uses the Factor in force before the call; the value assigned next goes out with a
  // later one.
  UpdateScript(true);
  Factor = 0.0002f;
  co_await engine::WaitSeconds(0.1);
  if (SceneColorManager* manager = self.Get()) manager->UpdateScript(true);
}

// Blending reads only these stored pairs, so a change to any curve has no effect until this has
// run.
void SceneColorManager::PairCurvesKeyframes() {
  redPairedKeyframes = PairKeyframes(RedA, RedB);
  greenPairedKeyframes = PairKeyframes(GreenA, GreenB);
  bluePairedKeyframes = PairKeyframes(BlueA, BlueB);
}

// Equal key counts pair by index. Otherwise keys closer in time than PAIRING_DISTANCE are matched,
// and each leftover gets a partner sampled from the other curve. With A at 0, 0.5, 1 and B at 0,
// 1, the ends match and 0.5 is paired with B's value there. The result lists matches first, then
// A's leftovers, then B's, so it is not in time order.
std::vector<KeyframePair> SceneColorManager::PairKeyframes(const engine::Curve& curveA, const engine::Curve& curveB) {
  if (curveA.KeyCount() == curveB.KeyCount()) return SimplePairKeyframes(curveA, curveB);
  std::vector<KeyframePair> pairs;
  // Twice the larger count covers the worst case, in which no keys match.
  pairs.reserve(static_cast<std::size_t>(std::max(curveA.KeyCount(), curveB.KeyCount())) * 2);
  _tempA.clear();
  _tempB.clear();
  _tempA.insert(_tempA.end(), curveA.Keys().begin(), curveA.Keys().end());
  _tempB.insert(_tempB.end(), curveB.Keys().begin(), curveB.Keys().end());
  std::size_t i = 0;
  while (i < _tempA.size()) {
    const float time = _tempA[i].time;
    const auto match = std::find_if(_tempB.begin(), _tempB.end(), [time](const engine::CurveKey& key) {
      return std::fabs(time - key.time) < PAIRING_DISTANCE;
    });
    if (match == _tempB.end()) {
      ++i;
      continue;
    }
    pairs.push_back(KeyframePair{_tempA[i], *match});
    // Erasing the B key stops it from being matched twice. Erasing the A key moves its successor
    // into slot i, so i must not advance here.
    _tempB.erase(match);
    _tempA.erase(_tempA.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (const engine::CurveKey& key : _tempA) pairs.push_back(KeyframePair{key, CreatePair(key, curveB)});
  for (const engine::CurveKey& key : _tempB) pairs.push_back(KeyframePair{CreatePair(key, curveA), key});
  return pairs;
}

std::vector<KeyframePair> SceneColorManager::SimplePairKeyframes(const engine::Curve& curveA,
                                                                 const engine::Curve& curveB) {
  std::vector<KeyframePair> pairs;
  if (curveA.KeyCount() != curveB.KeyCount()) {
    engine::Log::Error("Simple Pair cannot work with curves with different number of Keyframes.");
    return pairs;
  }
  pairs.reserve(static_cast<std::size_t>(curveA.KeyCount()));
  // Times are not compared: middle keys at 0.3 and 0.7 become partners, and halfway the blended
  // key sits at 0.5.
  for (int i = 0; i < curveA.KeyCount(); ++i) pairs.push_back(KeyframePair{curveA.Key(i), curveB.Key(i)});
  return pairs;
}

// Samples the curve at the key's time and takes each tangent as the slope over a short step to
// that side. A side whose step would leave 0..1 keeps the tangent a new CurveKey has: at time 0
// only outTangent is measured, at time 1 only inTangent.
engine::CurveKey SceneColorManager::CreatePair(const engine::CurveKey& key, const engine::Curve& curve) {
  engine::CurveKey made;
  made.time = key.time;
  made.value = curve.Evaluate(made.time);
  const float d = TANGENT_DISTANCE;
  if (made.time >= d) {
    const float before = made.time - d;
    made.inTangent = (curve.Evaluate(before) - made.value) / (before - made.time);
  }
  if (made.time + d <= 1.0f) {
    const float after = made.time + d;
    made.outTangent = (curve.Evaluate(after) - made.value) / (after - made.time);
  }
  return made;
}

engine::Curve SceneColorManager::CreateCurveFromKeyframes(const std::vector<KeyframePair>& pairs, float factor) {
  _finalFramesList.clear();
  for (const KeyframePair& pair : pairs) _finalFramesList.push_back(AverageKeyframe(pair.A, pair.B, factor));
  return engine::Curve(_finalFramesList);
}

namespace {

// (1 - f) a + f b, except that a side weighted 0 is left out rather than multiplied: a step key's
// infinite tangent times 0 would make the blended key not a number.
float Mix(float a, float b, float factor) {
  if (factor == 0.0f) return a;
  if (factor == 1.0f) return b;
  const float mixed = (1.0f - factor) * a + factor * b;
  // Opposite infinite tangents: the nearer side's step wins.
  if (std::isnan(mixed) && !std::isnan(a) && !std::isnan(b)) return factor < 0.5f ? a : b;
  return mixed;
}

}  // namespace

// Time is blended along with value and tangents, so a key slides between its two positions as the
// factor changes.
engine::CurveKey SceneColorManager::AverageKeyframe(const engine::CurveKey& a, const engine::CurveKey& b, float factor) {
  return engine::CurveKey{Mix(a.time, b.time, factor), Mix(a.value, b.value, factor),
                          Mix(a.inTangent, b.inTangent, factor), Mix(a.outTangent, b.outTangent, factor)};
}

// Only fields change here; the last pushed grade stays until the next push.
void SceneColorManager::OnLevelUnload() {
  Factor = 0.0f;
  MarkerActive = false;
}

void SceneColorManager::OnDisable() { StopListeningToUnload(); }

void SceneColorManager::OnDestroy() {
  StopListeningToUnload();
  StopWaitingForHero();
}

// Can be called at any time: with no wait pending it just clears the fields. Token 0 stands for no
// subscription.
void SceneColorManager::StopWaitingForHero() {
  if (HeroController* player = waitedHero_.Get(); player != nullptr && inPositionToken_ != 0) {
    player->heroInPositionDelayedA.Remove(inPositionToken_);
  }
  waitedHero_ = engine::Ref<HeroController>();
  inPositionToken_ = 0;
}

void SceneColorManager::StopListeningToUnload() {
  if (GameManager* manager = unloadSource_.Get(); manager != nullptr && unloadToken_ != 0) {
    manager->UnloadingLevel.Remove(unloadToken_);
  }
  unloadSource_ = engine::Ref<GameManager>();
  unloadToken_ = 0;
}

REFLECT_TYPE(SceneColorManager, engine::Component) {
  REFLECT_FIELD(Factor);
  REFLECT_FIELD(SaturationA);
  REFLECT_FIELD(RedA);
  REFLECT_FIELD(GreenA);
  REFLECT_FIELD(BlueA);
  REFLECT_FIELD(AmbientColorA);
  REFLECT_FIELD(AmbientIntensityA);
  REFLECT_FIELD(HeroLightColorA);
  REFLECT_FIELD(SaturationB);
  REFLECT_FIELD(RedB);
  REFLECT_FIELD(GreenB);
  REFLECT_FIELD(BlueB);
  REFLECT_FIELD(AmbientColorB);
  REFLECT_FIELD(AmbientIntensityB);
  REFLECT_FIELD(HeroLightColorB);
  // Neither flag is saved, since SceneInit sets both at the start of a gameplay room.
  REFLECT_FIELD_NOSAVE(MarkerActive);
  REFLECT_FIELD_NOSAVE(StartBufferActive);
  REFLECT_METHOD(GameInit);
  REFLECT_METHOD(SceneInit);
  REFLECT_METHOD(UpdateScript);
  REFLECT_METHOD(UpdateScriptParameters);
  REFLECT_METHOD(FinishBufferPeriod);
  REFLECT_METHOD(SetMarkerActive);
  REFLECT_METHOD(SetFactor);
  REFLECT_METHOD(SetSaturationA);
  REFLECT_METHOD(SetSaturationB);
  REFLECT_METHOD(EditorHasChanged);
  REFLECT_METHOD(OnLevelUnload);
}
