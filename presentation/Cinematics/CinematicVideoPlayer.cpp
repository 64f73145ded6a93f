#include "presentation/Cinematics/CinematicVideoPlayer.h"

#include <utility>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundSource.h"
#include "presentation/Cinematics/CinematicVideoReference.h"
#include "presentation/Cinematics/StreamingCinematicVideoPlayer.h"

namespace Tolvane::Cinematics {

CinematicVideoPlayer::CinematicVideoPlayer(CinematicVideoPlayerConfig config) : config_(std::move(config)) {
  engine::SoundSource* source = config_.AudioOutput();
  if (source == nullptr) return;
  const CinematicVideoReference* reference = config_.VideoReference();
  engine::SoundClip* audio = reference != nullptr ? reference->AudioClip() : nullptr;
  source->clip = engine::Ref<engine::SoundClip>(audio);
  source->playOnEnable = false;
  source->Stop();
  if (audio != nullptr) audio->Load();
}

CinematicVideoPlayer::~CinematicVideoPlayer() = default;

std::unique_ptr<CinematicVideoPlayer> CinematicVideoPlayer::Create(CinematicVideoPlayerConfig config) {
  return std::make_unique<StreamingCinematicVideoPlayer>(std::move(config));
}

void CinematicVideoPlayer::PlayAudio(float time) {
  engine::SoundSource* source = config_.AudioOutput();
  if (source == nullptr) return;
  source->Stop();
  // Without a separate clip the video's own track feeds the source: nothing to start here.
  if (!source->clip) return;
  // Play starts the clip from its beginning; the time is placed after it.
  source->Play();
  source->SetTime(time);
}

void CinematicVideoPlayer::StopAudio() {
  if (engine::SoundSource* source = config_.AudioOutput()) source->Stop();
}

}  // namespace Tolvane::Cinematics
