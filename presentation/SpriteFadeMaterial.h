#pragma once

#include <functional>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Material;
class SpriteDraw;
}  // namespace engine

// Cross-fades a group of sprites (the object's and its active descendants') from whatever
// material a caller gave them back to `initialMaterial`: copies with that material fade in over
// the originals, then replace them.
class SpriteFadeMaterial : public engine::Component {
 public:
  engine::Asset<engine::Material> initialMaterial;
  float fadeBackDuration = 1.0f;
  std::vector<engine::Ref<engine::SpriteDraw>> sprites;
  engine::RoutineHandle fadeRoutine;
  std::function<void()> onFadeEnd;

  // Completes a fade in progress at once, then starts a new one from its copies.
  void FadeBack();

 protected:
  void OnCreate() override;
  void OnStart() override;

 private:
  engine::Routine FadeBackRoutine();
  engine::SpriteDraw* CopyOf(engine::SpriteDraw& original);
  void Swap(const std::vector<engine::Ref<engine::SpriteDraw>>& copies);
  void RunFadeEnd();
};
