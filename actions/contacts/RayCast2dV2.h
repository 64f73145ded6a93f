#pragma once

#include "engine/core/Color.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/ArrayParam.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/Param.h"

namespace engine {
class SceneObject;
}

// Casts one 2D ray on entry and then every `repeatInterval` frames (0: once, then finish), and
// stores what it hit; the hit also becomes the machine's last 2D ray hit. The ray starts at
// `fromPosition`, offset by the origin object's position when there is one; in self space the
// direction turns with that object. `distance` 0 casts nothing; below 0 the ray is unlimited.
class RayCast2dV2 final : public engine::Action {
 public:
  engine::OwnerObject fromGameObject = engine::OwnerObject::Given(nullptr);
  engine::Vec2Param fromPosition = engine::Vec2Param::None();
  engine::Vec2Param direction = engine::Vec2Param::None();
  engine::Space space = engine::Space::Self;
  engine::FloatParam distance{100.0f};
  engine::IntParam minDepth = engine::IntParam::None();
  engine::IntParam maxDepth = engine::IntParam::None();
  engine::EventRef hitEvent;
  engine::BoolParam storeDidHit;
  engine::ObjectParam storeHitObject;
  engine::Vec2Param storeHitPoint;
  engine::Vec2Param storeHitNormal;
  // The hit's fraction of the ray's length (not a distance; storeDistance has that).
  engine::FloatParam storeHitDistance;
  engine::FloatParam storeDistance;
  engine::IntParam repeatInterval{1};
  engine::ArrayParam<engine::IntParam> layerMask{std::vector<engine::IntParam>()};
  engine::BoolParam invertMask{false};
  engine::ColorParam debugColor{engine::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f)};
  engine::BoolParam debug{false};

  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void DoRaycast();

  engine::Ref<engine::SceneObject> cachedTransform_;
  int repeat_ = 0;
};
