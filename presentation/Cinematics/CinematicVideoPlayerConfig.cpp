#include "presentation/Cinematics/CinematicVideoPlayerConfig.h"

#include <utility>

#include "engine/audio/SoundSource.h"
#include "engine/core/SceneObject.h"
#include "engine/render/MeshDraw.h"
#include "engine/render/RenderTarget.h"
#include "engine/reflect/Reflect.h"
#include "presentation/Cinematics/CinematicVideoReference.h"

namespace Tolvane::Cinematics {

CinematicVideoPlayerConfig::CinematicVideoPlayerConfig(engine::Ref<CinematicVideoReference> videoReference,
                                                       engine::Ref<engine::MeshDraw> meshRenderer,
                                                       engine::Ref<engine::SoundSource> audioSource,
                                                       CinematicVideoFaderStyles faderStyle, float implicitVolume)
    : videoReference_(std::move(videoReference)),
      quadRenderer_(std::move(meshRenderer)),
      audioOutput_(std::move(audioSource)),
      faderStyle_(faderStyle),
      implicitVolume_(implicitVolume) {}

CinematicVideoPlayerConfig::CinematicVideoPlayerConfig(engine::Ref<CinematicVideoReference> videoReference,
                                                       engine::Asset<engine::RenderTarget> targetRenderTexture,
                                                       engine::Ref<engine::SceneObject> videoPlayerHost,
                                                       engine::Ref<engine::SoundSource> audioSource,
                                                       CinematicVideoFaderStyles faderStyle, float implicitVolume)
    : videoReference_(std::move(videoReference)),
      audioOutput_(std::move(audioSource)),
      faderStyle_(faderStyle),
      implicitVolume_(implicitVolume),
      targetRenderTexture_(std::move(targetRenderTexture)),
      videoPlayerHost_(std::move(videoPlayerHost)) {}

CinematicVideoReference* CinematicVideoPlayerConfig::VideoReference() const { return videoReference_.Get(); }

engine::MeshDraw* CinematicVideoPlayerConfig::QuadRenderer() const { return quadRenderer_.Get(); }

engine::SoundSource* CinematicVideoPlayerConfig::AudioOutput() const { return audioOutput_.Get(); }

engine::SceneObject* CinematicVideoPlayerConfig::VideoPlayerHost() const { return videoPlayerHost_.Get(); }

}  // namespace Tolvane::Cinematics

REFLECT_ENUM(Tolvane::Cinematics::CinematicVideoFaderStyles, "Tolvane.Cinematics.CinematicVideoFaderStyles") {
  REFLECT_ENUM_VALUE(Black);
  REFLECT_ENUM_VALUE(White);
}
