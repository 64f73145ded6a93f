/*
 * Runs a list of sequences as a single one. Begin sets the index before the first part and steps
 * onto it; each frame the current part is polled, and once it stops playing its object is switched
 * off and the next one is switched on and begun. Skipping reaches all parts and halts this
 * stepping.
 */
#include "presentation/ChainSequence.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(ChainSequence, SkippableSequence) {
  REFLECT_FIELD(sequences);
  REFLECT_FIELD_NOSAVE(currentSequenceIndex);
  REFLECT_FIELD_NOSAVE(fadeByController);
  REFLECT_FIELD_NOSAVE(isSkipped);
  REFLECT_PROPERTY(FadeByController, FadeByController, SetFadeByController);
  REFLECT_METHOD(SkipSingle);
}

SkippableSequence* ChainSequence::CurrentSequence() const {
  if (currentSequenceIndex < 0 || currentSequenceIndex >= static_cast<int32_t>(sequences.size())) return nullptr;
  return sequences[static_cast<size_t>(currentSequenceIndex)].Get();
}

// Starting from -1 means Next finds no current part to switch off and lands on index 0.
void ChainSequence::Begin() {
  isSkipped = false;
  currentSequenceIndex = -1;
  Next();
}

// The old part is switched off before the next one is switched on. After the last part the index
// equals the list's size, so CurrentSequence gives null, yet the event is still raised.
void ChainSequence::Next() {
  if (SkippableSequence* current = CurrentSequence()) current->Object().SetActive(false);
  ++currentSequenceIndex;
  if (isSkipped) return;
  if (SkippableSequence* current = CurrentSequence()) {
    current->Object().SetActive(true);
    current->Begin();
  }
  TransitionedToNextSequence.Raise();
}

void ChainSequence::OnFrame() {
  if (isSkipped) return;
  const bool inList = currentSequenceIndex >= 0 && currentSequenceIndex < static_cast<int32_t>(sequences.size());
  const SkippableSequence* current = CurrentSequence();
  // An empty or lost slot would hold the chain for good: it is passed over.
  if ((current != nullptr && !current->IsPlaying()) || (current == nullptr && inList)) Next();
}

// With three parts, indexes 0 and 1 count as playing whatever the current part reports, index 2
// asks the last part, and index 3 means the chain is over. An empty list gives false.
bool ChainSequence::IsPlaying() const {
  const int32_t count = static_cast<int32_t>(sequences.size());
  if (currentSequenceIndex < count - 1) return true;
  if (currentSequenceIndex == count - 1) {
    const SkippableSequence* last = CurrentSequence();
    return last != nullptr && last->IsPlaying();
  }
  return false;
}

void ChainSequence::Skip() {
  isSkipped = true;
  for (const engine::Ref<SkippableSequence>& sequence : sequences) {
    if (SkippableSequence* s = sequence.Get()) s->Skip();
  }
}

void ChainSequence::SkipSingle() {
  if (SkippableSequence* current = CurrentSequence()) current->Skip();
}

bool ChainSequence::IsCurrentSkipped() const {
  const SkippableSequence* current = CurrentSequence();
  return current != nullptr && current->IsSkipped();
}

// The clamped value is kept and passed on, so all parts get the same fade.
void ChainSequence::SetFadeByController(float value) {
  fadeByController = std::clamp(value, 0.0f, 1.0f);
  for (const engine::Ref<SkippableSequence>& sequence : sequences) {
    if (SkippableSequence* s = sequence.Get()) s->SetFadeByController(fadeByController);
  }
}
