#pragma once

#include "engine/core/Asset.h"
#include "engine/core/Ref.h"
#include "presentation/Cinematics/CinematicVideoFaderStyles.h"

namespace engine {
class MeshDraw;
class RenderTarget;
class SceneObject;
class SoundSource;
}  // namespace engine

namespace Tolvane::Cinematics {

class CinematicVideoReference;

// What a player is made from. The fader style and the volume are carried for the owner; the
// players do not read them.
class CinematicVideoPlayerConfig {
 public:
  // The video shows on a quad.
  CinematicVideoPlayerConfig(engine::Ref<CinematicVideoReference> videoReference,
                             engine::Ref<engine::MeshDraw> meshRenderer, engine::Ref<engine::SoundSource> audioSource,
                             CinematicVideoFaderStyles faderStyle, float implicitVolume);
  // The video renders into a texture; its component lives on the host object.
  CinematicVideoPlayerConfig(engine::Ref<CinematicVideoReference> videoReference,
                             engine::Asset<engine::RenderTarget> targetRenderTexture,
                             engine::Ref<engine::SceneObject> videoPlayerHost,
                             engine::Ref<engine::SoundSource> audioSource, CinematicVideoFaderStyles faderStyle,
                             float implicitVolume);

  CinematicVideoReference* VideoReference() const;
  engine::MeshDraw* QuadRenderer() const;
  engine::SoundSource* AudioOutput() const;
  CinematicVideoFaderStyles FaderStyle() const { return faderStyle_; }
  float ImplicitVolume() const { return implicitVolume_; }
  const engine::Asset<engine::RenderTarget>& TargetRenderTexture() const { return targetRenderTexture_; }
  engine::SceneObject* VideoPlayerHost() const;

 private:
  engine::Ref<CinematicVideoReference> videoReference_;
  engine::Ref<engine::MeshDraw> quadRenderer_;
  engine::Ref<engine::SoundSource> audioOutput_;
  CinematicVideoFaderStyles faderStyle_ = CinematicVideoFaderStyles::Black;
  float implicitVolume_ = 1.0f;
  engine::Asset<engine::RenderTarget> targetRenderTexture_;
  engine::Ref<engine::SceneObject> videoPlayerHost_;
};

}  // namespace Tolvane::Cinematics
