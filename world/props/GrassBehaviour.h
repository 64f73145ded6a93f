#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Ref.h"
#include "engine/reflect/ReflectFriend.h"
#include "engine/render/PropertyBlock.h"

namespace engine {
class Body2D;
class Material;
class Shape2D;
class SoundClip;
class SoundSource;
class SpriteDraw;
class StateAnimator;
}  // namespace engine

// A tuft that bends through the "_PushAmount" shader value when something walks through it or
// swings at it. Tufts made from one material share a single copy of it, so the whole room can
// be tinted at once. A resting tuft takes no per-frame or per-step calls: only swaying tufts
// and tufts the hero stands in are visited, from two frame hooks.
class GrassBehaviour final : public engine::Component {
 public:
  float walkReactAmount = 1.0f;
  engine::Curve walkReactCurve;
  float walkReactLength = 0.0f;
  float attackReactAmount = 2.0f;
  engine::Curve attackReactCurve;
  float attackReactLength = 0.0f;
  std::string pushAnim = "Push";
  std::vector<engine::Ref<engine::SoundClip>> pushSounds;
  std::vector<engine::Ref<engine::SoundClip>> cutPushSounds;
  std::vector<engine::Ref<engine::SoundClip>> cutSounds;
  engine::Color infectedColor{1.0f, 1.0f, 1.0f, 1.0f};
  bool neverInfected = false;

  // Shared by every tuft.
  static inline bool colorSet = false;
  static inline std::unordered_map<std::string, engine::Asset<engine::Material>> sharedMaterials;
  static inline int grassCount = 0;

  engine::Asset<engine::Material> SharedMaterial() const { return sharedMaterial; }
  bool Returned() const noexcept { return returned; }
  bool IsCut() const noexcept { return isCut; }
  float PushAmountError() const noexcept { return pushAmountError; }
  // How many tufts the frame hooks visit (swaying, or with the hero inside).
  static size_t BusyCount();

  void CutReact(engine::Shape2D& collider);
  void WindReact(engine::Shape2D& collider);

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnTriggerBegin(engine::Shape2D& other) override;
  void OnTriggerEnd(engine::Shape2D& other) override;

  // The frame hooks' work; public for the hooks only.
  static void StepAllWatched();
  static void SwayAll();

 private:
  REFLECT_FRIEND;

  enum class Reaction { Walk, Attack };
  void StartSway(Reaction reaction, float direction, bool withSound);
  float DirectionFrom(float otherX) const;
  void SetPushAmount(engine::SpriteDraw& renderer, float value);
  bool StepWatched();  // false once the hero has left
  bool Sway();         // false once the sway has ended
  void Watch();
  void Busy();
  engine::Routine InfectedCheck();

  engine::Ref<engine::StateAnimator> animator;
  engine::Ref<engine::SoundSource> source;
  const engine::Curve* curve = nullptr;
  float animLength = 2.0f;
  float animElapsed = 0.0f;
  float pushAmount = 1.0f;
  float pushDirection = 1.0f;
  bool returned = true;
  bool cutFirstFrame = false;
  bool isCut = false;
  bool swayListed = false;
  bool watchListed = false;
  float pushAmountError = 0.0f;
  engine::Ref<engine::Body2D> player;
  std::vector<engine::Ref<engine::SpriteDraw>> renderers;
  engine::Asset<engine::Material> sharedMaterial;
  engine::PropertyBlock propertyBlock;
};
