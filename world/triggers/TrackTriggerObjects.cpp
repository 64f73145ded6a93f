/*
 * Maintains a duplicate-free list of the objects overlapping this object's colliders. Enabling
 * gathers the existing overlaps at once or, if a hero is still on the way, subscribes and gathers
 * on arrival; trigger entries before that gather are dropped. Gathered colliders and later entries
 * pass through the same filter, while exits, physics steps and disabling take objects out.
 */
#include "world/triggers/TrackTriggerObjects.h"

#include <algorithm>
#include <memory>
#include <span>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "foundation/Helper.h"
#include "hero/HeroController.h"

REFLECT_TYPE(TrackTriggerObjects, engine::Component) {
  REFLECT_FIELD(ignoreLayers);
  REFLECT_FIELD(layerMask);
  REFLECT_READONLY_PROPERTY(InsideCount, InsideCount);
}

std::array<engine::Shape2D*, 10> TrackTriggerObjects::overlapResults{};

// Skips destroyed objects that the next physics step has yet to sweep out; inactive ones still
// count until then.
int TrackTriggerObjects::InsideCount() const {
  return static_cast<int>(std::count_if(insideGameObjects.begin(), insideGameObjects.end(),
                                        [](const engine::Ref<engine::SceneObject>& entry) { return entry.IsAlive(); }));
}

void TrackTriggerObjects::OnEnable() {
  // A non-negative result stays in the field, so later enables reuse it even if the object's layer
  // has changed.
  if (layerMask < 0) layerMask = Helper::GetCollidingLayerMaskForLayer(Object().Layer());
  // Without a hero (the lookup logs it) there is nothing to wait for.
  HeroController* hero = HeroController::instance();
  if (hero == nullptr || hero->isHeroInPosition) {
    GetOverlapped();
    return;
  }
  // The handler holds handles, not pointers: a tracker destroyed first only unsubscribes.
  const engine::Ref<HeroController> heroRef(hero);
  // The token is known only once Add returns, so the handler shares a heap cell that is filled in
  // afterwards.
  auto token = std::make_shared<int>(0);
  *token = hero->heroInPosition.Add([self = engine::Ref<TrackTriggerObjects>(this), heroRef, token](bool) {
    if (TrackTriggerObjects* tracker = self.Get()) {
      tracker->OnHeroInPosition();
      return;
    }
    if (HeroController* h = heroRef.Get()) h->heroInPosition.Remove(*token);
    engine::Log::Error("TrackTriggerObjects native Object was destroyed! This should not happen...");
  });
  heroToken_ = *token;
  subscribedHero_ = heroRef;
  subscribed = true;
}

void TrackTriggerObjects::OnHeroInPosition() {
  if (subscribed) {
    if (HeroController* hero = subscribedHero_.Get()) hero->heroInPosition.Remove(heroToken_);
    subscribedHero_.Reset();
    subscribed = false;
  }
  GetOverlapped();
}

void TrackTriggerObjects::GetOverlapped() {
  if (!IsActiveAndEnabled() || !Object().ActiveInTree() || gottenOverlappedColliders) return;
  // Must be set before the loop: TriggerEntered rejects everything while it is false.
  gottenOverlappedColliders = true;
  engine::ContactFilter2D filter;
  filter.useTriggers = true;
  filter.layerMask = static_cast<uint32_t>(layerMask);
  for (engine::Shape2D* own : Object().GetAll<engine::Shape2D>()) {
    const int count = engine::Physics2D::OverlapCollider(*own, filter, std::span<engine::Shape2D*>(overlapResults));
    for (int i = 0; i < count; ++i) {
      if (overlapResults[size_t(i)] != nullptr) TriggerEntered(*overlapResults[size_t(i)]);
    }
    overlapResults.fill(nullptr);
  }
}

void TrackTriggerObjects::OnTriggerBegin(engine::Shape2D& other) { TriggerEntered(other); }

void TrackTriggerObjects::TriggerEntered(engine::Shape2D& collider) {
  if (!gottenOverlappedColliders) return;
  engine::SceneObject& object = collider.Object();
  const int layer = object.Layer();
  // Bit n of `ignoreLayers` stands for layer n: a value of 32 (1 << 5) ignores layer 5. The range
  // check keeps the shift valid.
  if (layer >= 0 && layer < 32 && (ignoreLayers & int32_t(1u << layer)) != 0) return;
  const engine::Ref<engine::SceneObject> entry(&object);
  // Entries are objects, not colliders: one with several colliders, or one both gathered and
  // reported by a trigger entry, is listed once.
  if (std::find(insideGameObjects.begin(), insideGameObjects.end(), entry) != insideGameObjects.end()) return;
  insideGameObjects.push_back(entry);
}

void TrackTriggerObjects::OnTriggerEnd(engine::Shape2D& other) {
  const engine::Ref<engine::SceneObject> entry(&other.Object());
  std::erase(insideGameObjects, entry);
}

void TrackTriggerObjects::OnPhysicsStep() {
  // Runs from the back so that an erase shifts only entries already visited.
  for (size_t i = insideGameObjects.size(); i-- > 0;) {
    const engine::SceneObject* object = insideGameObjects[i].Get();
    if (object == nullptr || !object->ActiveInTree()) insideGameObjects.erase(insideGameObjects.begin() + std::ptrdiff_t(i));
  }
}

// Clearing the flag lets the next enable gather afresh, and unsubscribing keeps the hero's arrival
// from starting a gather while disabled.
void TrackTriggerObjects::OnDisable() {
  insideGameObjects.clear();
  gottenOverlappedColliders = false;
  if (subscribed) {
    if (HeroController* hero = subscribedHero_.Get()) hero->heroInPosition.Remove(heroToken_);
    subscribedHero_.Reset();
    subscribed = false;
  }
}
