#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {
class MovieClip;
class SoundClip;
}  // namespace engine

namespace Tolvane::Cinematics {

// A data asset describing one cinematic. The video is a streaming file named after the asset;
// the embedded clip is the fallback when that file is missing. The file facts are read by the
// owners for the screen mode, the frame rate and the aspect.
class CinematicVideoReference : public engine::Object {
 public:
  engine::Ref<engine::MovieClip> embeddedVideoClip;
  // A separate sound track; none when the video carries its own.
  engine::Ref<engine::SoundClip> audio;
  float videoFileLength = 0.0f;
  float videoFileFrameRate = 0.0f;
  int32_t videoFileWidth = 0;
  int32_t videoFileHeight = 0;

  engine::MovieClip* EmbeddedVideoClip() const;
  engine::SoundClip* AudioClip() const;
  // The base name of the video file.
  const std::string& VideoFileName() const { return name; }
};

}  // namespace Tolvane::Cinematics
