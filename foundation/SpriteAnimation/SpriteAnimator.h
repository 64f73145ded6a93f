#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/sprites/ToolkitSprite.h"
#include "foundation/SpriteAnimation/SpriteAnimation.h"
#include "foundation/SpriteAnimation/SpriteAnimationClip.h"

namespace engine {
class SpriteCollectionData;
namespace detail {
template <class T>
struct Reflector;
}
}  // namespace engine

// Plays sprite clips on a toolkit sprite. Once started it steps from SpriteAnimatorCallbackHooks
// after every frame's per-frame work while enabled, with the scaled frame time, or the unscaled
// one when `isRealtime` is set. Clips are referred to by pointer (see SpriteAnimationClip).
//
// Clip time counts frames, not seconds. A clip whose frame data cannot give a frame index (no
// frames, a loop start outside the frames, a negative or non-finite time or frame) shows no
// frame and raises no frame events; its clip time still advances, and one error per clip is
// logged. Main thread only.
class SpriteAnimator : public engine::Component {
 public:
  // Bits of the state word: Playing and Paused are held independently.
  enum class State : int32_t {
    Init = 0,
    Playing = 1,
    Paused = 2,
  };

  using CompletedCallback = std::function<void(SpriteAnimator*, SpriteAnimationClip*)>;
  using EventCallback = std::function<void(SpriteAnimator*, SpriteAnimationClip*, int)>;
  using FrameChangedCallback = std::function<void(SpriteAnimator*, SpriteAnimationClip*, int, int)>;

  engine::Ref<engine::ToolkitSprite> spriteOverride;
  engine::Ref<SpriteAnimation> library;
  int defaultClipId = 0;
  bool isRealtime = false;
  bool playAutomatically = false;
  bool playAutomaticallyOnEnable = false;
  bool hasStarted = false;
  bool started = false;

  // Single slots: assigning replaces the previous callback.
  CompletedCallback AnimationCompleted;
  EventCallback AnimationEventTriggered;
  engine::Event<SpriteAnimator*, SpriteAnimationClip*> AnimationCompletedEvent;
  engine::Event<SpriteAnimator*, SpriteAnimationClip*, int> AnimationEventTriggeredEvent;
  // (animator, previous clip, new clip), whenever a play starts a clip, the same one included.
  engine::Event<SpriteAnimator*, SpriteAnimationClip*, SpriteAnimationClip*> AnimationChanged;
  // (animator, clip, previous frame, new frame) when a step changes the shown frame.
  FrameChangedCallback FrameChanged;

  // ---- playing ----
  // The current clip (the default clip when none) from the start.
  void Play();
  // Logs and takes the no-clip path when the library lacks the name.
  void Play(std::string_view name);
  void Play(SpriteAnimationClip* clip);
  // Seconds from the clip start; an override of 0 or less plays at the clip's own fps. A start
  // at exactly 0 on the clip already playing only changes the rate. A null or frameless clip
  // runs the completion callbacks for the current clip and stops.
  void Play(SpriteAnimationClip* clip, float clipStartTime, float overrideFps);
  void PlayFrom(float clipStartTime);
  void PlayFrom(SpriteAnimationClip* clip, float clipStartTime);
  // Only logs when the library lacks the name.
  void PlayFrom(std::string_view name, float clipStartTime);
  // Always restarts, landing on `frame`.
  void PlayFromFrame(int frame);
  void PlayFromFrame(SpriteAnimationClip* clip, int frame);
  void PlayFromFrame(std::string_view name, int frame);

  // Clears the Playing bit; clip, time and frame stay.
  void Stop();
  void StopAndResetFrame();
  void Pause() { SetBits(State::Paused, true); }
  void Resume() { SetBits(State::Paused, false); }
  bool Paused() const noexcept { return HasBits(State::Paused); }
  void SetPaused(bool paused) { SetBits(State::Paused, paused); }
  // The global pause shared by every animator.
  static bool g_Paused() noexcept { return globalState == State::Paused; }
  static void Set_g_Paused(bool paused) noexcept { globalState = paused ? State::Paused : State::Init; }

  // True while the Playing bit is set, paused or not.
  bool Playing() const noexcept { return HasBits(State::Playing); }
  bool IsPlaying(std::string_view name) const;
  bool IsPlaying(const SpriteAnimationClip* clip) const;

  SpriteAnimationClip* CurrentClip() const noexcept { return currentClip; }
  float ClipFps() const noexcept { return clipFps; }
  // Ignored without a current clip; 0 or less restores the clip's fps.
  void SetClipFps(float fps);
  // 0 without a current clip.
  float ClipTimeSeconds() const;
  // The frame index the clip time gives by wrap mode (for a finished Once clip, the frame
  // count); 0 without a current clip or when the frame data gives no index.
  int CurrentFrame() const;
  void SetFrame(int currFrame) { SetFrame(currFrame, true); }
  // Shows frame `currFrame` mod the frame count; with `triggerEvent` that frame's event fires.
  void SetFrame(int currFrame, bool triggerEvent);

  // Silent lookups: none, -1, none without a library.
  SpriteAnimationClip* GetClipByName(std::string_view name) const;
  int GetClipIdByName(std::string_view name) const;
  SpriteAnimationClip* GetClipById(int id) const;
  SpriteAnimation* Library() const { return library.Get(); }
  int DefaultClipId() const noexcept { return defaultClipId; }
  SpriteAnimationClip* DefaultClip() const { return GetClipById(defaultClipId); }

  // The driven sprite: `spriteOverride` when set, else the own object's (looked up once).
  // Null, with an error, when there is none.
  virtual engine::ToolkitSprite* Sprite();
  // One after-frame step.
  virtual void OnLateUpdate();
  virtual void SetSprite(engine::SpriteCollectionData* spriteCollection, int spriteId);

  // One step of `deltaTime` seconds; runs only while playing, unpaused and not globally paused.
  void UpdateAnimation(float deltaTime);

 protected:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  template <class>
  friend struct ::engine::detail::Reflector;

  void Subscribe();
  void Unsubscribe();
  SpriteAnimationClip* ClipWithLogging(std::string_view name);
  void WarpClipToLocalTime(SpriteAnimationClip* clip, float time);
  void SetFrameInternal(int currFrame);
  void ProcessEvents(int start, int last, int direction);
  void OnAnimationCompleted();
  void ReportBadClip(SpriteAnimationClip& clip, const char* why, float time);
  bool HasBits(State bits) const noexcept { return (int32_t(state) & int32_t(bits)) != 0; }
  void SetBits(State bits, bool on) noexcept {
    state = State(on ? int32_t(state) | int32_t(bits) : int32_t(state) & ~int32_t(bits));
  }
  bool HasEventReceiver() const { return AnimationEventTriggered || !AnimationEventTriggeredEvent.Empty(); }

  static inline State globalState = State::Init;

  SpriteAnimationClip* currentClip = nullptr;
  float clipTime = 0.0f;
  float clipFps = -1.0f;
  int previousFrame = -1;
  State state = State::Init;
  engine::Ref<engine::ToolkitSprite> _sprite;
};
