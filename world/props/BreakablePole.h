#pragma once

#include "combat/IHitResponder.h"
#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Body2D;
class SoundSource;
class Sprite;
class SpriteDraw;
}  // namespace engine
class RandomAudioClipTable;

// A pole broken by sideways hits: it shows its broken sprite and launches its top away from the
// blow. It keeps no broken flag, so every sideways hit repeats the break.
class BreakablePole : public engine::Component, public IHitResponder {
 public:
  engine::Ref<engine::SpriteDraw> spriteRenderer;
  engine::Asset<engine::Sprite> brokenSprite;
  float inertBackgroundThreshold = -1.0f;
  float inertForegroundThreshold = 1.0f;
  engine::Ref<engine::SoundSource> audioSourcePrefab;
  engine::Ref<RandomAudioClipTable> hitClip;
  engine::Ref<engine::SceneObject> slashImpactPrefab;
  engine::Ref<engine::Body2D> top;

  void Hit(HitInstance damageInstance) override;

  void OnStart() override;
};
