/*
 * Watches for nail slashes on the vine and releases the platform on the first that fits.
 * OnTriggerBegin filters by tag, height and direction, places the cut effects at the slash's
 * height and then calls Cut. Cut makes the body Dynamic, prepares the parent VinePlatform for
 * falling and hides the vine's sprites. From there the platform's own contact and landing handlers
 * take over.
 */
#include "world/platforms/VinePlatformCut.h"

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"

#include "foundation/ObjectPool.h"
#include "world/platforms/PlatformSound.h"
#include "world/platforms/VinePlatform.h"
#include "world/props/PropBreaking.h"
#include "world/triggers/TriggerEnterEvent.h"

REFLECT_TYPE(VinePlatformCut, engine::Component) {
  REFLECT_FIELD(body);
  REFLECT_FIELD(sprites);
  REFLECT_FIELD(cutParticles);
  REFLECT_FIELD(cutPointParticles);
  REFLECT_FIELD(cutEffectPrefab);
  REFLECT_FIELD(cutSound);
  REFLECT_METHOD(Cut);
  REFLECT_METHOD(Disable);
}

namespace {

// Right and left swings cut; up (45 to 135) and down (225 to 360) swings pass.
bool CutsSideways(float direction) {
  // Each range includes its lower bound and leaves out its upper one: 0, 135 and 180 cut, while
  // 45, 90, 225 and 270 pass. Angles are not wrapped, so any value below 0 or from 360 up cuts.
  return direction < 45.0f || (direction >= 135.0f && direction < 225.0f) || direction >= 360.0f;
}

}  // namespace

void VinePlatformCut::OnCreate() {
  platform = engine::Ref<VinePlatform>(Object().GetInParents<VinePlatform>());
  audioSource = engine::Ref<engine::SoundSource>(Object().GetInParents<engine::SoundSource>());
  col = engine::Ref<engine::Shape2D>(Object().Get<engine::Shape2D>());
}

void VinePlatformCut::OnTriggerBegin(engine::Shape2D& other) {
  if (activated) return;
  engine::SceneObject& attack = other.Object();
  if (attack.tag != "Nail Attack") return;
  const engine::Shape2D* own = col.Get();
  if (own == nullptr) return;
  // Judged by the origin of the attack object and not by its shape, so a slash that overlaps the
  // vine but is centred above or below it does not cut.
  const float attackY = attack.Transform().Position().y;
  const engine::Bounds bounds = own->Bounds();
  if (attackY < bounds.Min().y || attackY > bounds.Max().y) return;
  // A swing without its machine or direction reads as one to the right.
  if (!CutsSideways(propbreaking::SlashDirection(attack))) return;

  if (engine::SceneObject* point = cutPointParticles.Get()) {
    const engine::Vec3 p = point->Transform().Position();
    // The effects keep the x and z of the prepared point and take only their height from the
    // slash.
    const engine::Vec3 at(p.x, attackY, p.z);
    if (engine::SceneObject* effect = cutEffectPrefab.Get()) ObjectPool::Spawn(effect, at);
    point->Transform().SetPosition(at);
    point->SetActive(true);
  }
  Cut();
}

void VinePlatformCut::Cut() {
  // Makes OnTriggerBegin ignore later slashes. Cut does not test the flag itself, so a direct call
  // runs every step again.
  activated = true;
  if (engine::Body2D* released = body.Get()) released->SetType(engine::BodyType2D::Dynamic);
  if (engine::SceneObject* particles = cutParticles.Get()) particles->SetActive(true);
  if (VinePlatform* hanging = platform.Get()) {
    if (TriggerEnterEvent* detector = hanging->enemyDetector.Get()) detector->Object().SetActive(true);
    // Turned off so that a hero touching the falling platform no longer starts a bob; it goes
    // before StopLandBounce, which ends one already running.
    hanging->respondOnLand = false;
    hanging->StopLandBounce();
  }
  platformsound::PlaySound(audioSource.Get(), cutSound);
  Disable(false);
}

void VinePlatformCut::Disable(bool disableAll) {
  // Neither branch touches the body or activated, so calling this alone hides the vine without
  // releasing the platform.
  if (disableAll) {
    Object().SetActive(false);
  } else if (engine::SceneObject* shown = sprites.Get()) {
    shown->SetActive(false);
  }
}
