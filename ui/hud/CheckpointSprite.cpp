/*
 * Turns a timer counted in frames into the sprite to show, phase by phase. Hide just clears a
 * flag, and Show sets it and steps once; Advance reads the flag only at set points, so a phase
 * that has begun plays to its end. The timer carries over between phases, and the image is
 * disabled while the icon is at rest.
 */
#include "ui/hud/CheckpointSprite.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/SoundSource.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiImage.h"

REFLECT_ENUM(CheckpointSprite::States, "CheckpointSprite.States") {
  REFLECT_ENUM_VALUE(NotStarted);
  REFLECT_ENUM_VALUE(Starting);
  REFLECT_ENUM_VALUE(Looping);
  REFLECT_ENUM_VALUE(Ending);
}

REFLECT_TYPE(CheckpointSprite, engine::Component) {
  REFLECT_FIELD_NOSAVE(image);
  REFLECT_FIELD_NOSAVE(audioSource);
  REFLECT_FIELD(startSprites);
  REFLECT_FIELD(loopSprites);
  REFLECT_FIELD(endSprites);
  REFLECT_FIELD(framesPerSecond);
  REFLECT_FIELD_NOSAVE(isShowing);
  REFLECT_FIELD_NOSAVE(state);
  REFLECT_FIELD_NOSAVE(frameTimer);
  REFLECT_METHOD(Show);
  REFLECT_METHOD(Hide);
}

void CheckpointSprite::OnCreate() {
  image = engine::Ref<engine::UiImage>(Object().Get<engine::UiImage>());
  audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
}

// If the icon is at rest, the zero-length step starts the sound and first frame at once. On an
// inactive object the flag is just kept, and OnEnable acts on it.
void CheckpointSprite::Show() {
  isShowing = true;
  if (IsActiveAndEnabled()) Advance(0.0f);
}

void CheckpointSprite::OnEnable() {
  state = States::NotStarted;
  if (engine::UiImage* picture = image.Get()) picture->SetEnabled(false);
  Advance(0.0f);
}

// The cap stops a long frame from skipping sprites: at 20 frames per second one call adds at most
// 20 / 60, a third of a frame.
void CheckpointSprite::OnFrame() { Advance(std::min(engine::Time::UnscaledDelta(), 1.0f / 60.0f)); }

void CheckpointSprite::ShowFrame(const engine::Asset<engine::Sprite>& sprite) {
  if (engine::UiImage* picture = image.Get()) picture->sprite = sprite;
}

void CheckpointSprite::Advance(float seconds) {
  frameTimer += framesPerSecond * seconds;
  // A change of state shows the new state's frame in the same step; each pass either shows a
  // frame and stops or moves strictly forward, so this ends.
  for (int pass = 0; pass < 4; ++pass) {
    switch (state) {
      case States::NotStarted:
        if (!isShowing) return;
        state = States::Starting;
        // Advance adds to the timer at rest too, so without this the start frames would be
        // skipped.
        frameTimer = 0.0f;
        if (engine::SoundSource* sound = audioSource.Get()) sound->Play();
        if (engine::UiImage* picture = image.Get()) picture->SetEnabled(true);
        continue;
      case States::Starting: {
        const auto frame = static_cast<std::size_t>(frameTimer);
        if (frame < startSprites.size()) {
          ShowFrame(startSprites[frame]);
          return;
        }
        // With 5 start sprites, a timer of 5.2 enters the next phase as 0.2.
        frameTimer -= static_cast<float>(startSprites.size());
        state = isShowing ? States::Looping : States::Ending;
        continue;
      }
      case States::Looping: {
        // Without loop frames there is nothing to show and no position to keep.
        if (loopSprites.empty()) {
          frameTimer = 0.0f;
          if (!isShowing) {
            state = States::Ending;
            continue;
          }
          ShowFrame(nullptr);
          return;
        }
        const auto count = static_cast<float>(loopSprites.size());
        // The flag is read only when the loop wraps, so the end frames follow a whole loop.
        if (frameTimer >= count) {
          frameTimer = std::fmod(frameTimer, count);
          if (!isShowing) {
            state = States::Ending;
            continue;
          }
        }
        ShowFrame(loopSprites[std::min(static_cast<std::size_t>(frameTimer), loopSprites.size() - 1)]);
        return;
      }
      case States::Ending: {
        const auto frame = static_cast<std::size_t>(frameTimer);
        if (frame < endSprites.size()) {
          ShowFrame(endSprites[frame]);
          return;
        }
        if (engine::UiImage* picture = image.Get()) picture->SetEnabled(false);
        // Returning here leaves a Show that came during the end frames to the next Advance.
        state = States::NotStarted;
        return;
      }
    }
  }
}
