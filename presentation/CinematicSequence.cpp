/*
 * Runs a skippable video on a quad, with a black blanker over it for fades. Begin builds the
 * player, OnFrame starts it once it has loaded and then watches for its end or a queued skip, and
 * EndPlayback puts the screen back and raises OnPlaybackEnded. The quad is revealed separately, by
 * a frame callback on the movie player, so that it need not appear before a picture is there.
 * isStarted marks a run that has not yet reported its end.
 */
#include "presentation/CinematicSequence.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/audio/Snapshot.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Color.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/platform/Screen.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshDraw.h"
#include "engine/sprites/PixelCamera.h"
#include "engine/video/MoviePlayer.h"
#include "flow/GameManager.h"
#include "foundation/CheatManager.h"
#include "presentation/Cinematics/CinematicVideoFaderStyles.h"
#include "presentation/Cinematics/CinematicVideoPlayerConfig.h"
#include "presentation/ForceCameraAspect.h"
#include "presentation/GameCameras.h"

using Tolvane::Cinematics::CinematicVideoFaderStyles;
using Tolvane::Cinematics::CinematicVideoPlayer;
using Tolvane::Cinematics::CinematicVideoPlayerConfig;
using Tolvane::Cinematics::CinematicVideoReference;

namespace {

constexpr int CinematicSequenceUILayer = 5;

// Gives the magnitude the sign of the old scale, so a mirrored quad stays mirrored: (3, -0.5)
// gives -3. A zero counts as positive.
float KeepSign(float magnitude, float like) { return like < 0.0f ? -magnitude : magnitude; }

}  // namespace

REFLECT_TYPE(CinematicSequence, SkippableSequence) {
  REFLECT_FIELD(audioSource);
  REFLECT_FIELD(atmosSnapshot);
  REFLECT_FIELD(atmosSnapshotTransitionDuration);
  REFLECT_FIELD(videoReference);
  REFLECT_FIELD(isLooping);
  REFLECT_FIELD(targetRenderer);
  REFLECT_FIELD(blankerRenderer);
  REFLECT_FIELD_NOSAVE(lastAlpha);
  REFLECT_FIELD(autoScaleToHUDCamera);
  REFLECT_FIELD_NOSAVE(isSkipQueued);
  REFLECT_FIELD_NOSAVE(isSkipped);
  REFLECT_FIELD_NOSAVE(isStarted);
  REFLECT_FIELD_NOSAVE(wasPlaying);
  REFLECT_FIELD_NOSAVE(DidPlay);
  REFLECT_FIELD_NOSAVE(framesSinceBegan);
  REFLECT_FIELD_NOSAVE(fadeByController);
  REFLECT_FIELD_NOSAVE(previousResMode);
  REFLECT_FIELD_NOSAVE(hasChangedResolution);
  REFLECT_FIELD_NOSAVE(videoStartDelayLeft);
  // These two are registered with their setters because a plain field write would not reach the
  // live player or the blanker.
  REFLECT_PROPERTY(IsLooping, IsLooping, SetIsLooping);
  REFLECT_PROPERTY(FadeByController, FadeByController, SetFadeByController);
  REFLECT_READONLY_PROPERTY(HasVideoReference, HasVideoReference);
  REFLECT_READONLY_PROPERTY(VideoLength, VideoLength);
  REFLECT_METHOD(End);
}

CinematicSequence::~CinematicSequence() = default;

void CinematicSequence::SetVideoReference(CinematicVideoReference* reference) {
  videoReference = engine::Ref<CinematicVideoReference>(reference);
}

float CinematicSequence::VideoLength() const {
  const CinematicVideoReference* reference = videoReference.Get();
  return reference != nullptr ? reference->videoFileLength : 0.0f;
}

void CinematicSequence::SetIsLooping(bool value) {
  // The live player changes at once, while the stored flag is what Begin hands to the next player.
  if (LibraryPlayer != nullptr) LibraryPlayer->SetIsLooping(value);
  isLooping = value;
}

// ---- Lifecycle ----

void CinematicSequence::OnCreate() {
  // An authored source wins; the one on this object is the fallback.
  if (!audioSource) audioSource = engine::Ref<engine::SoundSource>(Object().Get<engine::SoundSource>());
  ShowVideoQuad(DidPlay);
  fadeByController = 1.0f;
}

void CinematicSequence::OnEnable() {
  aspectToken_ = ForceCameraAspect::ViewportAspectChanged.Add(*this, [this](float aspect) { UpdateScaling(aspect); });
}

void CinematicSequence::OnDisable() {
  ForceCameraAspect::ViewportAspectChanged.Remove(aspectToken_);
  aspectToken_ = -1;
  // Disabling ends the run as well, so listeners waiting for OnPlaybackEnded are still told if one
  // was under way.
  End();
}

void CinematicSequence::OnDestroy() {
  // Unlike End, this raises no event; it releases the player and gives the screen settings back.
  DropPlayer();
  RestoreResolution();
}

// ---- Playback ----

void CinematicSequence::Begin() {
  // A second call during a run is ignored, which keeps the current player and its reveal
  // subscription.
  if (isStarted || (LibraryPlayer != nullptr && LibraryPlayer->IsPlaying())) return;
  ScaleToCamera();
  // The old player goes first, since its frame subscription must be removed with the old token
  // before revealToken_ is overwritten below.
  DropPlayer();
  const GameManager* manager = GameManager::UnsafeInstance();
  LibraryPlayer = CinematicVideoPlayer::Create(CinematicVideoPlayerConfig(
      videoReference, targetRenderer, audioSource, CinematicVideoFaderStyles::Black,
      manager != nullptr ? manager->GetImplicitCinematicVolume() : 1.0f));
  LibraryPlayer->SetIsLooping(isLooping);

  engine::MeshDraw* quad = targetRenderer.Get();
  if (engine::MoviePlayer* video = quad != nullptr ? quad->Object().Get<engine::MoviePlayer>() : nullptr) {
    const Platform* platform = Platform::Current();
    revealFrames_ = CheatManager::OverrideReadyWaitFrames ? CheatManager::ReadyWaitFrames
                                                          : (platform != nullptr ? platform->ExtendedVideoBlankFrames() : 0);
    // The movie player's own setting is remembered because notifyFrames is switched on just until
    // the reveal, then put back.
    previousNotifyFrames_ = video->notifyFrames;
    video->notifyFrames = true;
    revealSource_ = engine::Ref<engine::MoviePlayer>(video);
    revealToken_ = video->frameShown.Add(
        *this, [this](engine::MoviePlayer& source, int64_t frame) { OnVideoFrameReady(source, frame); });
  }

  // Must follow the creation of the player, as this call also sets its volume.
  SetBlankerAlpha(1.0f - fadeByController);
  ShowVideoQuad(DidPlay);
  isSkipQueued = false;
  isSkipped = false;
  isStarted = true;
  framesSinceBegan = 0;
}

void CinematicSequence::OnFrame() {
  if (videoStartDelayLeft > 0.0f) {
    videoStartDelayLeft -= engine::Time::Delta();
    // The frame that uses up the delay carries on: with 0.05 s left and 0.02 s frames, the third
    // frame proceeds. Until then nothing below runs, so framesSinceBegan stands still and a queued
    // skip waits.
    if (videoStartDelayLeft > 0.0f) return;
    videoStartDelayLeft = 0.0f;
  }
  if (LibraryPlayer != nullptr) {
    ++framesSinceBegan;
    LibraryPlayer->Tick();
  }
  // DidPlay lets this block run once. Scaling and the resolution change come before Play, so the
  // first pictures already meet the final screen setup.
  if (LibraryPlayer != nullptr && !LibraryPlayer->IsLoading() && !DidPlay) {
    DidPlay = true;
    if (engine::Snapshot* snapshot = atmosSnapshot.Get()) snapshot->BlendTo(atmosSnapshotTransitionDuration);
    LibraryPlayer->SetSkipFrameOnDrop(CheatManager::OverrideSkipFrameOnDrop ? CheatManager::SkipVideoFrameOnDrop : false);
    ScaleToCamera();
    ChangeResolution();
    LibraryPlayer->Play();
    wasPlaying = true;
    SetBlankerAlpha(1.0f - fadeByController);
  }
  // A player that is neither loading nor playing has finished, but this is trusted only after
  // StartupFrames ticks, so that a slow start is not taken for the end.
  if (LibraryPlayer != nullptr && !LibraryPlayer->IsPlaying() && !LibraryPlayer->IsLoading() &&
      framesSinceBegan >= StartupFrames) {
    ShowVideoQuad(false);
    End();
    return;
  }
  if (isSkipQueued) {
    if (LibraryPlayer != nullptr) LibraryPlayer->Stop();
    if (engine::SoundSource* source = audioSource.Get()) source->Stop();
    // Set before EndPlayback, because that raises OnPlaybackEnded and a listener asking IsPlaying
    // must already get false.
    isSkipped = true;
    EndPlayback();
    isSkipQueued = false;
  }
  if (LibraryPlayer == nullptr && wasPlaying) EndPlayback();
}

bool CinematicSequence::IsPlaying() const {
  if (isSkipped) return false;
  // Startup and loading count as playing, so code that polls this does not move on before the
  // video has begun.
  if (framesSinceBegan < StartupFrames) return true;
  if (!DidPlay) return true;
  return LibraryPlayer != nullptr && LibraryPlayer->IsPlaying();
}

void CinematicSequence::End() {
  // The player is gone before the event is raised, so a listener may call Begin without its new
  // player being dropped here.
  DropPlayer();
  EndPlayback();
}

void CinematicSequence::EndPlayback() {
  RestoreResolution();
  // Makes the event fire at most once per Begin, however many of the skip, end and disable paths
  // arrive here. The flags are cleared before the raise so that a listener can start a new run.
  if (!isStarted) return;
  isStarted = false;
  wasPlaying = false;
  OnPlaybackEnded.Raise();
}

// ---- Screen ----

void CinematicSequence::ChangeResolution() {
  Platform* platform = Platform::Current();
  if (platform == nullptr) return;
  previousResMode = platform->ResolutionMode();
  if (hasChangedResolution) return;
  // Set ahead of the early returns below, so RestoreResolution also handles a change that stopped
  // halfway.
  hasChangedResolution = true;
  const CinematicVideoReference* reference = videoReference.Get();
  if (reference == nullptr) return;
  const float fps = reference->videoFileFrameRate;
  // A rate of 0 or less (or not a number) would mean "unlimited": only described rates apply.
  if (std::isfinite(fps) && fps >= 1.0f && fps <= 1000.0f) platform->SetTargetFrameRate(int(std::nearbyint(fps)));
  if (previousResMode == Platform::ResolutionModes::Native) return;
  platform->ResolutionMode(Platform::ResolutionModes::Native);
  const int width = reference->videoFileWidth;
  const int height = reference->videoFileHeight;
  // A file without a described size keeps the current screen.
  if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return;
  engine::Screen::SetResolution(width, height, engine::FullScreenMode::FullScreenWindow);
}

void CinematicSequence::RestoreResolution() {
  Platform* platform = Platform::Current();
  // The frame rate is restored even when no resolution change was recorded; the mode is put back
  // only if it was other than Native.
  if (platform != nullptr) platform->RestoreFrameRate();
  if (!hasChangedResolution) return;
  hasChangedResolution = false;
  if (previousResMode == Platform::ResolutionModes::Native || platform == nullptr) return;
  platform->ResolutionMode(previousResMode);
  platform->RefreshGraphicsTier();
}

// ---- Fading ----

void CinematicSequence::SetFadeByController(float value) {
  fadeByController = value;
  SetBlankerAlpha(1.0f - value);
}

void CinematicSequence::SetBlankerAlpha(float alpha) {
  // Sound follows the picture: a fadeByController of 0.25 gives alpha 0.75 and volume 0.25. This
  // comes before the blanker check, so volume still fades without a blanker.
  if (LibraryPlayer != nullptr) LibraryPlayer->SetVolume(1.0f - std::clamp(alpha, 0.0f, 1.0f));
  engine::MeshDraw* blanker = blankerRenderer.Get();
  if (blanker == nullptr) return;
  if (alpha > std::numeric_limits<float>::denorm_min()) {
    if (!blanker->Enabled()) blanker->SetEnabled(true);
    // Skips the material write when the alpha has not changed. OwnMaterial is used for the write
    // so that the colour goes to this blanker's material rather than the shared one.
    if (alpha != lastAlpha) {
      lastAlpha = alpha;
      if (blanker->SharedMaterial()) {
        if (engine::Material* material = blanker->OwnMaterial().Get()) material->SetColor(engine::Color(0.0f, 0.0f, 0.0f, alpha));
      }
    }
  } else if (blanker->Enabled()) {
    blanker->SetEnabled(false);
  }
}

// ---- Video quad ----

void CinematicSequence::ShowVideoQuad(bool shown) {
  if (engine::MeshDraw* quad = targetRenderer.Get()) quad->SetEnabled(shown);
}

void CinematicSequence::OnVideoFrameReady(engine::MoviePlayer& source, int64_t frame) {
  // With revealFrames_ at 2, frames 0 and 1 stay hidden and frame 2 shows the quad. The
  // subscription then removes itself, as later frames have nothing left to do.
  if (frame < revealFrames_) return;
  ShowVideoQuad(true);
  source.frameShown.Remove(revealToken_);
  revealToken_ = -1;
  source.notifyFrames = previousNotifyFrames_;
  revealSource_ = {};
}

void CinematicSequence::DropPlayer() {
  UnsubscribeReveal();
  if (LibraryPlayer != nullptr) {
    LibraryPlayer->Dispose();
    LibraryPlayer.reset();
  }
}

void CinematicSequence::UnsubscribeReveal() {
  engine::MoviePlayer* source = revealSource_.Get();
  // After a reveal the token is already -1, so notifyFrames is not written a second time over a
  // value someone else may have set.
  if (source != nullptr && revealToken_ >= 0) {
    source->frameShown.Remove(revealToken_);
    source->notifyFrames = previousNotifyFrames_;
  }
  revealToken_ = -1;
  revealSource_ = {};
}

// ---- Fitting ----

void CinematicSequence::UpdateScaling(float aspect) {
  (void)aspect;
  ScaleToCamera();
}

void CinematicSequence::ScaleToCamera() {
  engine::MeshDraw* quad = targetRenderer.Get();
  if (!autoScaleToHUDCamera || quad == nullptr) return;
  engine::Camera* camera = nullptr;
  if (quad->Object().Layer() == CinematicSequenceUILayer) {
    GameCameras* cams = GameCameras::instance();
    engine::Camera* hud = cams != nullptr ? cams->hudCamera.Get() : nullptr;
    if (hud != nullptr && hud->IsActiveAndEnabled()) camera = hud;
  }
  // Quads on other layers, and UI quads without an active HUD camera, are fitted to the main
  // camera.
  if (camera == nullptr) camera = engine::Camera::Main();
  if (camera == nullptr) return;

  engine::Transform& transform = quad->Transform();
  const engine::Vec3 cameraAt = camera->Transform().Position();
  const engine::Vec3 at = transform.Position();
  transform.SetPosition({cameraAt.x, cameraAt.y, at.z});
  float height = 0.0f;
  if (camera->ortho) {
    height = 2.0f * camera->orthoHalfHeight;
  } else {
    if (engine::PixelCamera* toolkit = camera->Object().Get<engine::PixelCamera>()) toolkit->UpdateCameraMatrix();
    // Visible height at the quad's distance: 10 units away with a 90 degree fov gives 2 * 10 *
    // tan(45°) = 20.
    height = 2.0f * std::fabs(cameraAt.z - at.z) * std::tan(camera->fov * 0.017453292f / 2.0f);
  }
  // A camera with no view leaves the quad as it was.
  if (!(height > 0.0f) || !std::isfinite(height)) return;
  const engine::Vec3 scale = transform.LocalScale();
  // Dividing by 10 suits a mesh 10 units across at scale 1, lying in its local x and z. A height
  // of 20 gives z scale 2 and x scale 2 * QuadAspect, while y is just thickness.
  transform.SetLocalScale({KeepSign(height / 10.0f * QuadAspect, scale.x), KeepSign(1.0f, scale.y),
                           KeepSign(height / 10.0f, scale.z)});
  if (engine::MeshDraw* blanker = blankerRenderer.Get()) {
    engine::Transform& cover = blanker->Transform();
    // Local values are copied, so the blanker lines up with the quad as long as both hang under
    // the same parent.
    cover.SetLocalPosition(transform.LocalPosition());
    cover.SetLocalRotation(transform.LocalRotation());
    cover.SetLocalScale(transform.LocalScale());
  }
}
