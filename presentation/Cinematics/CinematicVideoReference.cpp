#include "presentation/Cinematics/CinematicVideoReference.h"

#include "engine/audio/SoundClip.h"
#include "engine/reflect/Reflect.h"
#include "engine/video/MovieClip.h"

namespace Tolvane::Cinematics {

engine::MovieClip* CinematicVideoReference::EmbeddedVideoClip() const { return embeddedVideoClip.Get(); }

engine::SoundClip* CinematicVideoReference::AudioClip() const { return audio.Get(); }

}  // namespace Tolvane::Cinematics

REFLECT_TYPE_NAMED(Tolvane::Cinematics::CinematicVideoReference, engine::Object,
                   "Tolvane.Cinematics.CinematicVideoReference") {
  REFLECT_FIELD(embeddedVideoClip);
  REFLECT_FIELD(audio);
  REFLECT_FIELD(videoFileLength);
  REFLECT_FIELD(videoFileFrameRate);
  REFLECT_FIELD(videoFileWidth);
  REFLECT_FIELD(videoFileHeight);
}
