/*
 * Bends tufts by writing a push value into each renderer's overrides. Contacts, wind, cuts and a
 * hero moving inside the tuft all end in StartSway, which picks a curve and puts the tuft on the
 * Swaying list; SwayAll then advances it each frame until the curve has run out. Tufts touched by
 * the player also go on the Watched list, which StepAllWatched visits before each physics step.
 * The returned flag links the two: it is false while a sway runs, and nearly every trigger waits
 * for it to be true. The material copies, the tint flag and the tuft count are shared by all
 * tufts.
 */
#include "world/props/GrassBehaviour.h"

#include <cmath>

#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Destroy.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/SpriteDraw.h"
#include "foundation/Extensions.h"
#include "world/props/GrassCut.h"

REFLECT_TYPE(GrassBehaviour, engine::Component) {
  REFLECT_FIELD(walkReactAmount);
  REFLECT_FIELD(walkReactCurve);
  REFLECT_FIELD(walkReactLength);
  REFLECT_FIELD(attackReactAmount);
  REFLECT_FIELD(attackReactCurve);
  REFLECT_FIELD(attackReactLength);
  REFLECT_FIELD(pushAnim);
  REFLECT_FIELD(pushSounds);
  REFLECT_FIELD(cutPushSounds);
  REFLECT_FIELD(cutSounds);
  REFLECT_FIELD(infectedColor);
  REFLECT_FIELD(neverInfected);
}

namespace {

// Tufts that sway, and tufts the hero's body stands in. Everything else is never visited.
std::vector<engine::Ref<GrassBehaviour>>& Swaying() {
  static std::vector<engine::Ref<GrassBehaviour>> list;
  return list;
}
std::vector<engine::Ref<GrassBehaviour>>& Watched() {
  static std::vector<engine::Ref<GrassBehaviour>> list;
  return list;
}

// Runs at both ends of the module's life, so no list entry, material copy or count carries over
// from one run to the next.
void ResetShared() {
  Swaying().clear();
  Watched().clear();
  GrassBehaviour::colorSet = false;
  GrassBehaviour::sharedMaterials.clear();
  GrassBehaviour::grassCount = 0;
}

const bool grassBehaviourRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{
      "GrassBehaviour", 1,
      [] {
        ResetShared();
        // Before the simulation of each step, as a physics-step call would be.
        engine::Engine::AddHook(engine::FramePoint::PhysicsSimulation, -100, &GrassBehaviour::StepAllWatched);
        // After the late-frame calls and before the camera pass.
        engine::Engine::AddHook(engine::FramePoint::CameraPass, -100, &GrassBehaviour::SwayAll);
      },
      &ResetShared});
  return true;
}();

int PushAmountId() {
  static const int id = engine::Shader::PropertyId("_PushAmount");
  return id;
}

template <class T>
const engine::Ref<engine::SoundClip>* Pick(const std::vector<T>& clips) {
  if (clips.empty()) return nullptr;
  // Relies on Int leaving out its upper bound, since an index equal to the size would be out of
  // range. The result points into the caller's vector, so use it before that vector changes.
  return &clips[static_cast<size_t>(engine::Random::Int(0, static_cast<int>(clips.size())))];
}

}  // namespace

size_t GrassBehaviour::BusyCount() { return Swaying().size() + Watched().size(); }

void GrassBehaviour::OnCreate() {
  animator = engine::Ref<engine::StateAnimator>(Object().GetInChildren<engine::StateAnimator>());
  source = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  for (engine::SpriteDraw* r : Object().GetAllInChildren<engine::SpriteDraw>(true)) renderers.emplace_back(r);
}

void GrassBehaviour::OnStart() {
  // Distance is measured from z 0.004: a tuft at 1.9 is 1.896 away and loses its colliders, one at
  // 1.8 is 1.796 away and keeps them.
  if (std::fabs(Transform().Position().z - 0.004f) > 1.8f) {
    // Scenery far from the play plane never reacts.
    if (GrassCut* cut = Object().Get<GrassCut>()) engine::Destroy(*cut);
    for (engine::Shape2D* collider : Object().GetAllInChildren<engine::Shape2D>(true)) engine::Destroy(*collider);
  }

  engine::SpriteDraw* first = renderers.empty() ? nullptr : renderers.front().Get();
  if (first != nullptr && first->SharedMaterial()) {
    std::string key = first->SharedMaterial()->name;
    // Tufts that can't be infected get a copy under their own key, so tinting the plain copy
    // leaves them alone even when both come from the same material.
    if (neverInfected) key += "_neverInfected";
    auto found = sharedMaterials.find(key);
    // An entry that holds no material counts as missing and is replaced by a new copy.
    if (found != sharedMaterials.end() && found->second) {
      sharedMaterial = found->second;
    } else {
      const engine::Material& original = *first->SharedMaterial();
      sharedMaterial = engine::Material::Copy(original, original.name);
      sharedMaterials[key] = sharedMaterial;
    }
    for (const auto& r : renderers) {
      if (r) r->SetSharedMaterial(sharedMaterial);
    }
  }

  // colorSet turns true a frame later at the earliest, so tufts that start together each run the
  // check and each tints its own shared copy.
  if (!colorSet && !neverInfected) StartRoutine(InfectedCheck());

  // The small offset stays in every later value, so tufts at rest do not all stand at exactly the
  // same bend.
  pushAmountError = engine::Random::Float(-0.01f, 0.01f);
  for (const auto& r : renderers) {
    if (r) SetPushAmount(*r, pushAmountError);
  }

  engine::Vec3 position = Transform().Position();
  // Spreads tufts placed at the same depth by a tiny amount, so that their depths rarely tie.
  position.z += engine::Random::Float(-0.0001f, 0.0001f);
  Transform().SetPosition(position);
}

engine::Routine GrassBehaviour::InfectedCheck() {
  co_await engine::NextFrame{};
  if (!sharedMaterial || engine::World::FindWithTag("Infected Flag") == nullptr) co_return;
  colorSet = true;
  sharedMaterial->SetColor(infectedColor);
  for (const auto& r : renderers) {
    if (r) r->SetSharedMaterial(sharedMaterial);
  }
}

void GrassBehaviour::OnEnable() { ++grassCount; }

void GrassBehaviour::OnDisable() {
  --grassCount;
  if (colorSet) {
    colorSet = false;
    sharedMaterial.Reset();
  }
  // When the last enabled tuft goes, the cache lets go of its copies, and tufts that start later
  // make new ones.
  if (grassCount <= 0) sharedMaterials.clear();
}

void GrassBehaviour::SetPushAmount(engine::SpriteDraw& renderer, float value) {
  // Reads the renderer's current overrides first, so that writing the block back changes the push
  // amount and keeps the other values.
  renderer.GetOverrides(propertyBlock);
  propertyBlock.SetFloat(PushAmountId(), value);
  renderer.SetOverrides(propertyBlock);
}

// A tuft at x 5 touched from x 3 gives 1, touched from x 7 gives -1; equal positions count as 1.
float GrassBehaviour::DirectionFrom(float otherX) const { return Transform().Position().x >= otherX ? 1.0f : -1.0f; }

// Restarts the sway from the beginning, even if one is running. The curve pointer refers to this
// tuft's own fields, so nothing has to be freed.
void GrassBehaviour::StartSway(Reaction reaction, float direction, bool withSound) {
  returned = false;
  animElapsed = 0.0f;
  if (reaction == Reaction::Attack) {
    curve = &attackReactCurve;
    pushAmount = attackReactAmount;
    animLength = attackReactLength;
  } else {
    curve = &walkReactCurve;
    pushAmount = walkReactAmount;
    animLength = walkReactLength;
  }
  pushDirection = direction;
  if (withSound && source) {
    if (const auto* clip = Pick(isCut ? cutPushSounds : pushSounds)) source->PlayOnce(*clip);
  }
  Busy();
}

void GrassBehaviour::Busy() {
  // The flag keeps the tuft on the list once. Sway clears it just before returning false, which is
  // what makes VisitAll drop the entry, so the two must change together.
  if (swayListed) return;
  swayListed = true;
  Swaying().emplace_back(this);
}

void GrassBehaviour::Watch() {
  if (watchListed) return;
  watchListed = true;
  Watched().emplace_back(this);
}

void GrassBehaviour::OnTriggerBegin(engine::Shape2D& other) {
  if (!returned) return;
  const float direction = DirectionFrom(other.Transform().Position().x);
  if (GrassCut::ShouldCut(other)) {
    StartSway(Reaction::Attack, direction, true);
  } else {
    StartSway(Reaction::Walk, direction, true);
    if (other.Object().tag == "Player") {
      player = engine::Ref<engine::Body2D>(other.AttachedBody());
      if (player) Watch();
    }
  }
  if (animator && Extensions::HasParameter(*animator, pushAnim)) animator->SetBool(pushAnim, true);
}

void GrassBehaviour::OnTriggerEnd(engine::Shape2D& other) {
  // Only the reference is cleared. StepWatched takes the tuft off the list at its next visit, and
  // if the player is back by then the old entry simply carries on.
  if (other.Object().tag == "Player") player.Reset();
}

bool GrassBehaviour::StepWatched() {
  engine::Body2D* body = player.Get();
  if (body == nullptr) {
    watchListed = false;
    return false;
  }
  // A tuft that is switched off or still swaying keeps its place on the list, so it can react
  // again later while the player stays inside.
  if (!IsActiveAndEnabled() || !returned) return true;
  const float vx = body->Velocity().x;
  if (std::fabs(vx) < 0.1f) return true;
  // Inside the tuft the side the player came from no longer matters, so the direction follows the
  // movement: a speed of -3 gives -1.
  StartSway(Reaction::Walk, vx >= 0.0f ? 1.0f : -1.0f, true);
  if (animator) {
    if (Extensions::HasParameter(*animator, pushAnim, engine::AnimParamType::Bool)) {
      animator->SetBool(pushAnim, true);
    } else if (Extensions::HasParameter(*animator, pushAnim, engine::AnimParamType::Trigger)) {
      animator->SetTrigger(pushAnim);
    }
  }
  return true;
}

bool GrassBehaviour::Sway() {
  // The sway's last frame sets returned but keeps the entry, which goes on the next visit. A sway
  // started in between finds the tuft still listed and goes on with the same entry.
  if (returned) {
    swayListed = false;
    return false;
  }
  if (!IsActiveAndEnabled()) return true;  // picks up again when switched back on
  // A zero length ends the sway at once at the curve's end instead of sampling it at 0/0.
  const float t = animLength > 0.0f ? animElapsed / animLength : 1.0f;
  // A curve value of 0.5 with amount 2 and direction -1 gives -1; a mirrored tuft turns that into
  // 1, and an offset of 0.005 makes it 1.005.
  float value = (curve != nullptr ? curve->Evaluate(t) : 0.0f) * pushAmount * pushDirection;
  if (Transform().LocalScale().x < 0.0f) value = -value;
  value += pushAmountError;
  for (const auto& r : renderers) {
    if (r) SetPushAmount(*r, value);
  }
  // Tested before the time is added, so the first frame samples the curve at 0 and the last at or
  // past its end: length 0.5 with 0.2-second frames samples t at 0, 0.4, 0.8 and 1.2. The tuft
  // rests at that last value.
  if (animElapsed >= animLength) {
    returned = true;
    if (animator && Extensions::HasParameter(*animator, pushAnim, engine::AnimParamType::Bool)) {
      animator->SetBool(pushAnim, false);
    }
  }
  animElapsed += engine::Time::Delta();
  return true;
}

namespace {

template <bool (GrassBehaviour::*Step)()>
void VisitAll(std::vector<engine::Ref<GrassBehaviour>>& list) {
  // By index: a step may start another tuft's sway and append to the list.
  size_t kept = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    // Copied, since an append during the step may move the list's storage.
    engine::Ref<GrassBehaviour> entry = list[i];
    GrassBehaviour* tuft = entry.Get();
    if (tuft == nullptr || !(tuft->*Step)()) continue;
    // Closes gaps while keeping the order: if the second of three entries ends, the third moves
    // into its slot and the list shrinks to two. kept never passes i, so no unvisited entry is
    // overwritten.
    list[kept++] = entry;
  }
  list.resize(kept);
}

}  // namespace

void GrassBehaviour::StepAllWatched() { VisitAll<&GrassBehaviour::StepWatched>(Watched()); }
void GrassBehaviour::SwayAll() { VisitAll<&GrassBehaviour::Sway>(Swaying()); }

void GrassBehaviour::WindReact(engine::Shape2D& collider) {
  if (!returned) return;
  StartSway(Reaction::Walk, DirectionFrom(collider.Transform().Position().x), true);
}

void GrassBehaviour::CutReact(engine::Shape2D& collider) {
  // Unlike the other reactions, the first cut does not wait for returned, so it replaces a running
  // sway. The sway is silent because the cut sound plays below.
  if (!isCut) {
    cutFirstFrame = true;
    StartSway(Reaction::Attack, DirectionFrom(collider.Transform().Position().x), false);
  }
  if (source) {
    if (const auto* clip = Pick(cutSounds)) source->PlayOnce(*clip);
  }
  isCut = true;
}
