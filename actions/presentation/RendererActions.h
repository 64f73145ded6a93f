#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/fsm/Action.h"
#include "engine/fsm/OwnerObject.h"
#include "engine/fsm/EventRef.h"
#include "engine/fsm/Param.h"
#include "engine/render/Material.h"

namespace engine {
class SpriteDraw;
}

// Switches the object's sprite renderer on or off.
class SetSpriteRenderer final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::BoolParam active{false};
  void Reset() override;
  void OnEnter() override;
};

class SetMeshRenderer final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::BoolParam active{false};
  void Reset() override;
  void OnEnter() override;
};

// Switches the mesh renderers of the object's direct children.
class SetMeshRendererChildren final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::BoolParam active{false};
  void Reset() override;
  void OnEnter() override;
};

class ActivateTrailRenderer final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::BoolParam activate;
  void OnEnter() override;
};

class SetSpriteRendererSprite final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  // A sprite; any other object sets none.
  engine::AssetParam<engine::Object> sprite;
  void OnEnter() override;
};

class GetSpriteRendererSprite final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::AssetParam<engine::Object> sprite;
  void OnEnter() override;
};

class SetSpriteRendererColor final : public engine::Action {
 public:
  engine::OwnerObject Target;
  engine::ColorParam Color;
  engine::BoolParam EveryFrame;
  void OnEnter() override;
  void OnFrame() override;
  void OnExit() override;

 private:
  engine::Ref<engine::SpriteDraw> renderer_;
};

// Shows the sprite renderer exactly while the colour's alpha is above zero.
class SetSpriteRendererByColor final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::ColorParam Color;
  engine::BoolParam EveryFrame{true};
  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  void Apply();
  engine::Ref<engine::SpriteDraw> renderer_;
};

// Sets the sprite renderer's draw order after `delay` seconds of scaled time.
class SetSpriteRendererOrder : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::IntParam order;
  engine::FloatParam delay;
  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 protected:
  virtual float FrameTime() const;

 private:
  void SetOrder();
  float timer_ = 0.0f;
};

// The same on the unscaled clock.
class SetSpriteRendererOrderRealtime final : public SetSpriteRendererOrder {
 protected:
  float FrameTime() const override;
};

// Sets the trail properties that are not none.
class SetTrailRenderer final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::FloatParam startWidth = engine::FloatParam::None();
  engine::FloatParam endWidth = engine::FloatParam::None();
  engine::FloatParam time = engine::FloatParam::None();
  bool everyFrame = false;
  void Reset() override;
  void OnEnter() override;
  void OnFrame() override;

 private:
  bool Apply();
};

// Reads a colour property of a material, or of the object's renderer's material.
class GetMaterialColor final : public engine::Action {
 public:
  engine::OwnerObject gameObject;
  engine::IntParam materialIndex{0};
  engine::AssetParam<engine::Material> material;
  engine::StringParam namedColor{std::string("_Color")};
  engine::ColorParam color;
  engine::EventRef fail;
  void Reset() override;
  void OnEnter() override;

 private:
  void Read();
};
