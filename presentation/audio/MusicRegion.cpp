/*
 * Changes the music when an object on the hero layer enters or leaves a trigger area. Entering
 * starts a routine that may wait, then blends to the enter snapshot and applies the enter cue;
 * leaving cancels that routine and does the same with the exit pair at once. Cues go through the
 * game manager's AudioManager, while snapshots are blended directly and work without one.
 */
#include "presentation/audio/MusicRegion.h"

#include "engine/audio/Snapshot.h"
#include "engine/core/SceneObject.h"
#include "engine/fsm/Machine.h"
#include "engine/physics/Shape2D.h"
#include "engine/reflect/Reflect.h"
#include "flow/GameManager.h"
#include "foundation/FSMUtility.h"
#include "presentation/audio/AudioManager.h"
#include "presentation/audio/MusicCue.h"

REFLECT_TYPE(MusicRegion, engine::Component) {
  REFLECT_FIELD(ridozevir);
  REFLECT_FIELD(minesDelay);
  REFLECT_FIELD(enterMusicCue);
  REFLECT_FIELD(enterMusicSnapshot);
  REFLECT_FIELD(enterTrackEvent);
  REFLECT_FIELD(enterTransitionTime);
  REFLECT_FIELD(exitMusicCue);
  REFLECT_FIELD(exitMusicSnapshot);
  REFLECT_FIELD(exitTrackEvent);
  REFLECT_FIELD(exitTransitionTime);
  REFLECT_METHOD(Reset);
}

namespace {

constexpr int HeroLayer = 9;

AudioManager* TheAudioManager() {
  GameManager* gm = GameManager::instance();
  return gm != nullptr ? gm->audioManager.Get() : nullptr;
}

template <class T>
engine::Ref<T> ObjectVariable(const engine::Machine& machine, const char* name) {
  // A variable holding an object of another type gives an empty reference.
  return engine::Ref<T>(dynamic_cast<T*>(machine.Variables().GetObject(name)));
}

}  // namespace

// Drops an entry still waiting, so a hero who leaves during the mines delay never gets the enter
// music.
void MusicRegion::StopEntering() {
  if (fadeInRoutine) StopRoutine(fadeInRoutine);
  fadeInRoutine = engine::RoutineHandle();
}

void MusicRegion::OnTriggerBegin(engine::Shape2D& other) {
  if (other.Object().Layer() != HeroLayer) return;
  StopEntering();
  fadeInRoutine = StartRoutine(Enter());
}

engine::Routine MusicRegion::Enter() {
  if (minesDelay) co_await engine::WaitSeconds(MinesDelaySeconds);
  float blendTime = enterTransitionTime;
  AudioManager* audio = TheAudioManager();
  if (ridozevir) {
    // Must be read before ApplyMusicCue below changes the current cue. With no manager, no cue or
    // one of another name, the blend takes 1 second in place of enterTransitionTime.
    const MusicCue* current = audio != nullptr ? audio->CurrentMusicCue() : nullptr;
    if (current == nullptr || current->name != "Ridozevir") blendTime = 1.0f;
  }
  if (engine::Snapshot* snapshot = enterMusicSnapshot.Get()) snapshot->BlendTo(blendTime);
  // The zeros ask for no delay and no transition; only the snapshot blend uses the region's time.
  if (MusicCue* cue = enterMusicCue.Get(); cue != nullptr && audio != nullptr) audio->ApplyMusicCue(cue, 0.0f, 0.0f, false);
  fadeInRoutine = engine::RoutineHandle();
}

void MusicRegion::OnTriggerEnd(engine::Shape2D& other) {
  if (other.Object().Layer() != HeroLayer) return;
  StopEntering();
  if (engine::Snapshot* snapshot = exitMusicSnapshot.Get()) snapshot->BlendTo(exitTransitionTime);
  if (MusicCue* cue = exitMusicCue.Get()) {
    if (AudioManager* audio = TheAudioManager()) audio->ApplyMusicCue(cue, 0.0f, 0.0f, false);
  }
}

// Fills the fields from the variables of the object's "Music Region" state machine; without one
// they keep their values.
void MusicRegion::Reset() {
  const engine::Machine* machine = FSMUtility::LocateMyFSM(&Object(), "Music Region");
  if (machine == nullptr) return;
  const engine::VariableTable& vars = machine->Variables();
  ridozevir = vars.GetBool("Ridozevir");
  minesDelay = vars.GetBool("Mines Delay");
  enterMusicCue = ObjectVariable<MusicCue>(*machine, "Enter Music Cue");
  enterMusicSnapshot = ObjectVariable<engine::Snapshot>(*machine, "Enter Music Snapshot");
  enterTrackEvent = vars.GetString("Enter Track Event");
  enterTransitionTime = vars.GetFloat("Enter Transition Time");
  exitMusicCue = ObjectVariable<MusicCue>(*machine, "Exit Music Cue");
  exitMusicSnapshot = ObjectVariable<engine::Snapshot>(*machine, "Exit Music Snapshot");
  exitTrackEvent = vars.GetString("Exit Track Event");
  exitTransitionTime = vars.GetFloat("Exit Transition Time");
}
