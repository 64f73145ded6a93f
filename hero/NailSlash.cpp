/*
 * Runs a swing from start to close and turns what its hit area touches into recoil or bounces for
 * the hero. StartSlash sets size and clip and resets the counters; OnPhysicsStep then opens and
 * closes the two trigger shapes by those counters. Both trigger callbacks end in HandleContact,
 * which picks the reaction from the angle stored at the start. The charm setters only store flags,
 * so they must be called before StartSlash to affect a swing.
 */
#include "hero/NailSlash.h"

#include <string>

#include "engine/audio/SoundSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/PolygonShape.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Renderer.h"
#include "foundation/SpriteAnimation/SpriteAnimator.h"
#include "hero/HeroController.h"
#include "world/BigBouncer.h"
#include "world/BounceShroom.h"
#include "world/NonBouncer.h"

REFLECT_TYPE(NailSlash, engine::Component) {
  REFLECT_FIELD(animName);
  REFLECT_FIELD(scale);
  REFLECT_FIELD_NOSAVE(slashAngle);
  REFLECT_FIELD_NOSAVE(longnail);
  REFLECT_FIELD_NOSAVE(mantis);
  REFLECT_FIELD_NOSAVE(fury);
  REFLECT_FIELD_NOSAVE(slashing);
  REFLECT_FIELD_NOSAVE(stepCounter);
  REFLECT_FIELD_NOSAVE(polyCounter);
  REFLECT_FIELD_NOSAVE(animCompleted);
  REFLECT_METHOD(StartSlash);
  REFLECT_METHOD(CancelAttack);
  REFLECT_METHOD(SetLongnail);
  REFLECT_METHOD(SetMantis);
  REFLECT_METHOD(SetFury);
}

namespace {

constexpr int EnemiesLayer = 11;
constexpr int HeroAttackLayer = 17;
constexpr int InteractiveObjectLayer = 19;

// A marker counts only while its active flag is set.
bool Blocked(const engine::SceneObject& other) {
  const NonBouncer* marker = other.Get<NonBouncer>();
  return marker != nullptr && marker->active;
}

// A mushroom machine takes the bounce as an event; otherwise the component bounces itself.
void BounceOther(engine::SceneObject& other, bool useEffects) {
  if (engine::Machine* machine = engine::Machine::Locate(&other, "Bounce Shroom")) {
    machine->SendEvent("BOUNCE UPWARD");
  } else if (BounceShroom* shroom = other.Get<BounceShroom>()) {
    shroom->BounceLarge(useEffects);
  }
}

}  // namespace

void NailSlash::OnCreate() {
  // The hero is looked up on the root object, so the slash has to sit in the hero's own tree.
  // Without a hero the error is logged and HandleContact ignores contacts.
  engine::SceneObject& root = Transform().Root().Object();
  if (HeroController* hero = root.Get<HeroController>()) {
    heroCtrl = engine::Ref<HeroController>(hero);
  } else {
    engine::Log::Error("NailSlash: could not find HeroController on parent: " + root.name +
                           " no HeroController on the root object",
                       this);
  }
  engine::SceneObject& self = Object();
  audio = engine::Ref<engine::SoundSource>(self.Get<engine::SoundSource>());
  anim = engine::Ref<SpriteAnimator>(self.Get<SpriteAnimator>());
  slashFsm = engine::Ref<engine::Machine>(self.Get<engine::Machine>());
  poly = engine::Ref<engine::PolygonShape>(self.Get<engine::PolygonShape>());
  mesh = engine::Ref<engine::Renderer>(self.Get<engine::Renderer>());
  if (engine::Transform* tink = Transform().FindChild("Clash Tink")) {
    clashTinkPoly = engine::Ref<engine::PolygonShape>(tink->Object().Get<engine::PolygonShape>());
  }
  if (poly) poly->SetEnabled(false);
  if (mesh) mesh->SetEnabled(false);
}

void NailSlash::SetTriggers(bool enabled) {
  if (poly) poly->SetEnabled(enabled);
  if (clashTinkPoly) clashTinkPoly->SetEnabled(enabled);
}

void NailSlash::StartSlash() {
  if (audio) audio->Play();
  // Read once, so a later change of the machine's direction does not affect this swing. Without a
  // machine the angle is 0.
  slashAngle = slashFsm ? slashFsm->Variables().GetFloat("direction") : 0.0f;
  // The depth never scales; mantis wins over longnail alone, both together grow the most.
  float factor = 1.0f;
  if (mantis && longnail) {
    factor = 1.4f;
  } else if (mantis) {
    factor = 1.25f;
  } else if (longnail) {
    factor = 1.15f;
  }
  // Computed from the stored scale, so factors never pile up from swing to swing. With both charms
  // (1.5, 1.5, 1) becomes (2.1, 2.1, 1).
  Transform().SetLocalScale({scale.x * factor, scale.y * factor, scale.z});
  if (SpriteAnimator* animator = anim.Get()) {
    animator->Play(mantis ? animName + " M" : animName);
    // The fury clip replaces whatever was chosen, the mantis one included.
    if (fury) animator->Play(animName + " F");
    animator->PlayFromFrame(0);
  }
  stepCounter = 0;
  polyCounter = 0;
  SetTriggers(false);
  // Cleared after the clip calls above, so an end reported while they switch clips does not count
  // as the end of this swing.
  animCompleted = false;
  if (SpriteAnimator* animator = anim.Get()) {
    animator->AnimationCompleted = [this](SpriteAnimator*, SpriteAnimationClip*) { animCompleted = true; };
  }
  slashing = true;
  if (mesh) mesh->SetEnabled(true);
}

void NailSlash::CancelAttack() {
  slashing = false;
  SetTriggers(false);
  if (mesh) mesh->SetEnabled(false);
}

// stepCounter is 0 on the first call, so the shapes open on the second and, with a long clip,
// close on the sixth, when it reads 5. If the clip has ended early, polyCounter reaches 2 by the
// call where stepCounter is 3, and the swing is cancelled there.
void NailSlash::OnPhysicsStep() {
  if (!slashing) return;
  if (stepCounter == 1) SetTriggers(true);
  if (stepCounter > 4 && polyCounter > 0) SetTriggers(false);
  // A clip shorter than the window still leaves the hit area live for two steps.
  if (animCompleted && polyCounter > 1) CancelAttack();
  if (poly && poly->Enabled()) ++polyCounter;
  ++stepCounter;
}

void NailSlash::OnTriggerBegin(engine::Shape2D& other) { HandleContact(other); }

void NailSlash::OnTriggerStay(engine::Shape2D& other) { HandleContact(other); }

// Nothing records what was already struck, so a shape that stays in the hit area is handled again
// on each stay callback. The angle is compared exactly: values other than 0, 90, 180 and 270 cause
// no reaction.
void NailSlash::HandleContact(engine::Shape2D& otherCollider) {
  HeroController* hero = heroCtrl.Get();
  if (hero == nullptr) return;
  engine::SceneObject& other = otherCollider.Object();
  const int layer = other.Layer();
  const bool shroom = other.Get<BounceShroom>() != nullptr;
  if (slashAngle == 0.0f || slashAngle == 180.0f) {
    const bool right = slashAngle == 0.0f;
    // NonBouncer is only consulted on the enemy layer here; a shroom on the interactive layer
    // reacts regardless.
    if ((layer == InteractiveObjectLayer && shroom) || (layer == EnemiesLayer && !Blocked(other) && shroom)) {
      if (right) {
        hero->RecoilLeftLong();
      } else {
        hero->RecoilRightLong();
      }
      BounceOther(other, false);
    } else if (layer == EnemiesLayer && !Blocked(other)) {
      if (right) {
        hero->RecoilLeft();
      } else {
        hero->RecoilRight();
      }
    }
  } else if (slashAngle == 90.0f) {
    if (layer == InteractiveObjectLayer && shroom) {
      hero->RecoilDown();
      BounceOther(other, false);
    } else if (layer == EnemiesLayer && !Blocked(other)) {
      hero->RecoilDown();
      if (shroom) BounceOther(other, false);
    }
  } else if (slashAngle == 270.0f) {
    const bool struckLayer = layer == EnemiesLayer || layer == HeroAttackLayer || layer == InteractiveObjectLayer;
    if (!struckLayer || Blocked(other)) return;
    // Tested before the shroom case, so BigBouncer wins on an object that has both.
    if (other.Get<BigBouncer>() != nullptr) {
      hero->BounceHigh();
    } else if (!shroom) {
      hero->Bounce();
    } else {
      hero->ShroomBounce();
      BounceOther(other, true);
    }
  }
}
