/*
 * Builds the boxes and the unplaced hero for world tests. WaitingHero has to run before Arrive,
 * which uses the hero it stored.
 */
#include "tests/world/WorldTestKit.h"

#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxShape.h"
#include "hero/HeroController.h"

namespace worldtest {

engine::SceneObject& WorldTest::Box(const std::string& name, engine::Vec2 position, engine::Vec2 size, int layer,
                                    bool trigger, bool withBody, engine::BodyType2D type) {
  engine::SceneObject& o = engine::SceneObject::Create(name);
  o.SetLayer(layer);
  o.Transform().SetPosition(engine::Vec3(position.x, position.y, 0.0f));
  if (withBody) {
    auto& body = o.AddComponent<engine::Body2D>();
    body.SetType(type);
    // Without gravity a dynamic box moves just as the test drives it.
    body.SetGravityScale(0.0f);
  }
  auto& box = o.AddComponent<engine::BoxShape>();
  box.SetSize(size);
  box.SetTrigger(trigger);
  return o;
}

HeroController& WorldTest::WaitingHero() {
  // Created inactive, so the component is in place before activation.
  engine::SceneObject& o = engine::SceneObject::CreateIn(engine::World::ActiveScene(), "Hero_1", false);
  hero = &o.AddComponent<HeroController>();
  o.SetActive(true);
  Frames(2);
  // Cleared after the two frames, so nothing they set can leave the hero in position.
  hero->isHeroInPosition = false;
  return *hero;
}

void WorldTest::Arrive() { hero->SendHeroInPosition(false); }

}  // namespace worldtest
