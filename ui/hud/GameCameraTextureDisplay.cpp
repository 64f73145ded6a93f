/*
 * Takes camera pictures through UpdateDisplay and keeps the latest in a texture of its own;
 * OnLateFrame then puts that texture on the raw image and decides which of the two images is on.
 */
#include "ui/hud/GameCameraTextureDisplay.h"

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTarget.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiRawImage.h"
#include "flow/GameManager.h"

REFLECT_TYPE(GameCameraTextureDisplay, engine::Component) {
  REFLECT_FIELD_NOSAVE(texture);
  REFLECT_FIELD(image);
  REFLECT_FIELD(altImage);
}

void GameCameraTextureDisplay::OnCreate() { Instance = this; }

void GameCameraTextureDisplay::OnDestroy() {
  // A newer display may have taken over the instance, and its entry must survive the end of an
  // older one.
  if (Instance.Get() == this) Instance.Reset();
}

void GameCameraTextureDisplay::UpdateDisplay(const engine::RenderTarget* source, engine::Material* material) {
  if (!Object().ActiveInTree() || source == nullptr) return;
  // A zero-sized picture would make a target that can never be created.
  if (source->Width() <= 0 || source->Height() <= 0) return;
  // Made once and kept at the first picture's size; later pictures are drawn into the same target.
  if (texture.Get() == nullptr) {
    texture = engine::RenderTarget::Make(source->Width(), source->Height(), source->DepthBits(), source->Format(),
                                         "GameCameraTexture");
  }
  if (material != nullptr) {
    engine::RenderTarget::Blit(source, texture.Get(), *material);
  } else {
    engine::RenderTarget::Blit(source, texture.Get());
  }
}

void GameCameraTextureDisplay::OnLateFrame() {
  engine::UiRawImage* raw = image.Get();
  bool shown = false;
  if (raw != nullptr) {
    // Without a manager the raw image goes off, as on the title scene.
    GameManager* manager = GameManager::UnsafeInstance();
    if (manager != nullptr && manager->GetSceneNameString() != "Menu_Title") {
      raw->texture = texture;
      shown = texture.Get() != nullptr;
    }
    raw->SetEnabled(shown);
  }
  if (engine::UiImage* alt = altImage.Get()) alt->SetEnabled(!shown);
}
