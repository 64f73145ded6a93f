/*
 * Compares the user's shader quality with the last one applied on each frame, and on a change
 * switches the background component on the same object on or off and sets its pass groups. High
 * counts as applied from creation, so the switch first runs once the setting reads Low or Medium.
 */
#include "presentation/BlurManager.h"

#include "engine/core/SceneObject.h"
#include "engine/platform/App.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "persistence/GameSettings.h"
#include "presentation/LightBlurredBackground.h"

void BlurManager::OnCreate() {
  appliedShaderQuality = ShaderQualities::High;
  lightBlurredBackground = engine::Ref<LightBlurredBackground>(Object().Get<LightBlurredBackground>());
  if (LightBlurredBackground* background = lightBlurredBackground.Get()) {
    background->RenderTextureHeight(engine::App::IsConsole() ? largeConsoleHeight : baseHeight);
  }
}

void BlurManager::OnFrame() {
  GameManager* manager = GameManager::instance();
  const GameSettings* settings = manager != nullptr ? manager->gameSettings.get() : nullptr;
  if (settings == nullptr || settings->shaderQuality == appliedShaderQuality) return;
  // Recorded before the background check, so without a background the same quality is not handled
  // again every frame.
  appliedShaderQuality = settings->shaderQuality;
  LightBlurredBackground* background = lightBlurredBackground.Get();
  if (background == nullptr) return;
  switch (appliedShaderQuality) {
    case ShaderQualities::High:
      background->SetEnabled(false);
      break;
    case ShaderQualities::Low:
      // The pass count is in place before the background is switched on.
      background->PassGroupCount(1);
      background->SetEnabled(true);
      break;
    case ShaderQualities::Medium:
      background->PassGroupCount(2);
      background->SetEnabled(true);
      break;
  }
}

REFLECT_TYPE(BlurManager, engine::Component) {
  REFLECT_FIELD_NOSAVE(appliedShaderQuality);
  REFLECT_FIELD_NOSAVE(lightBlurredBackground);
  REFLECT_FIELD(baseHeight);
  REFLECT_FIELD(largeConsoleHeight);
}
