/*
 * Switches off collisions between this prop and the hero, at start if the hero is already in
 * position, otherwise when the hero's event reports it. Contacts with a body tagged Player add
 * further ignored pairs as they occur. The subscription lasts until the event fires or the prop is
 * destroyed, whichever comes first, and a set `subscribedHero_` marks it as still open.
 */
#include "world/props/IgnoreHeroCollision.h"

#include "engine/core/SceneObject.h"
#include "engine/physics/Body2D.h"
#include "engine/physics/Contact2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "hero/HeroController.h"

REFLECT_TYPE(IgnoreHeroCollision, engine::Component) {}

void IgnoreHeroCollision::OnStart() {
  HeroController* hero = HeroController::SilentInstance();
  if (hero == nullptr) return;
  if (hero->isHeroInPosition) {
    IgnoreHero(*hero);
    return;
  }
  // Bound to this component: a prop destroyed before the hero arrives is skipped, and its
  // destroy step takes the handler off.
  subscribedHero_ = engine::Ref<HeroController>(hero);
  heroToken_ = hero->heroInPosition.Add(*this, [this](bool) { HeroInPosition(); });
}

void IgnoreHeroCollision::HeroInPosition() {
  HeroController* hero = subscribedHero_.Get();
  if (hero == nullptr) return;
  // Taken off at the first call, so the hero's colliders are walked once and OnDestroy finds
  // nothing left to remove.
  hero->heroInPosition.Remove(heroToken_);
  subscribedHero_.Reset();
  IgnoreHero(*hero);
}

void IgnoreHeroCollision::OnDestroy() {
  if (HeroController* hero = subscribedHero_.Get()) hero->heroInPosition.Remove(heroToken_);
  subscribedHero_.Reset();
}

void IgnoreHeroCollision::IgnoreHero(HeroController& hero) {
  engine::Shape2D* own = Object().Get<engine::Shape2D>();
  // A prop without a shape on its own object has nothing to pair here.
  if (own == nullptr) return;
  for (engine::Shape2D* heroCollider : hero.Object().GetAll<engine::Shape2D>()) {
    engine::Physics2D::IgnoreCollision(*own, *heroCollider);
  }
}

void IgnoreHeroCollision::OnContactBegin(const engine::Contact2D& collision) {
  const engine::Body2D* body = collision.OtherBody();
  if (body == nullptr || body->Object().tag != "Player") return;
  // Ignores exactly the two colliders that met, which also covers player shapes that are not on
  // the hero's own object.
  if (collision.Collider() != nullptr && collision.OtherCollider() != nullptr) {
    engine::Physics2D::IgnoreCollision(*collision.Collider(), *collision.OtherCollider());
  }
}
