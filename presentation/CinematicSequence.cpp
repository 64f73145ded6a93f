#include "presentation/CinematicSequence.h"

#include "engine/reflect/Reflect.h"

void CinematicSequence::SetIsLooping(bool value) {
  if (LibraryPlayer != nullptr) LibraryPlayer->SetIsLooping(value);
  isLooping = value;
}

void CinematicSequence::Begin() {
  if (isStarted || (LibraryPlayer != nullptr && LibraryPlayer->IsPlaying())) return;
  isSkipQueued = false;
  isSkipped = false;
  isStarted = true;
  framesSinceBegan = 0;
}

bool CinematicSequence::IsPlaying() const {
  if (isSkipped) return false;
  if (isStarted && framesSinceBegan < StartupFrames) return true;
  if (!DidPlay) return true;
  return LibraryPlayer != nullptr && LibraryPlayer->IsPlaying();
}

void CinematicSequence::OnFrame() {
  if (LibraryPlayer == nullptr) return;
  ++framesSinceBegan;
  if (!DidPlay && LibraryPlayer->IsPlaying()) DidPlay = true;
}

REFLECT_TYPE(CinematicSequence, engine::Component) {
  REFLECT_FIELD(isLooping);
  REFLECT_FIELD_NOSAVE(isStarted);
  REFLECT_FIELD_NOSAVE(DidPlay);
}
