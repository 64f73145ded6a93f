/*
 * Runs a delayed fade on a fade component by counting two timers down, one for the delay and one
 * for the fade. Enabling or calling Fade arms the delay, its expiry calls StartFade, and that arms
 * the fade timer from the time FadeTo returns. A reader registered by type name loads the fields
 * and the start listeners.
 */
#include "foundation/NestedFadeGroup/NestedFadeGroupTimedFader.h"

#include <string>
#include <utility>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/ComponentReaders.h"
#include "engine/ui/UiListenerReader.h"
#include "foundation/NestedFadeGroup/NestedFadeGroupBase.h"

namespace Tolvane {

void NestedFadeGroupTimedFader::OnEnable() {
  NestedFadeGroupBase* group = fade.Get();
  if (group == nullptr) return;
  if (manualTrigger) {
    // Manual mode only sets the starting alpha here; the fade waits for a call to Fade.
    group->SetAlphaSelf(fadeAlpha.Start);
  } else {
    Fade();
  }
}

void NestedFadeGroupTimedFader::Fade() {
  // Written as a negation so that a NaN delay also starts at once, like zero or a negative one.
  if (!(startDelay > 0.0f)) {
    StartFade();
    return;
  }
  if (NestedFadeGroupBase* group = fade.Get()) group->SetAlphaSelf(fadeAlpha.Start);
  delayLeft = startDelay;
}

void NestedFadeGroupTimedFader::StartFade() {
  NestedFadeGroupBase* group = fade.Get();
  if (group == nullptr) return;
  group->SetAlphaSelf(fadeAlpha.Start);
  fadeTimeLeft = group->FadeTo(fadeAlpha.End, duration);
  // Invoked last, so listeners find the fade and its timer already set up.
  OnFadeStart.Invoke();
}

void NestedFadeGroupTimedFader::OnFrame() {
  if (delayLeft > 0.0f) {
    delayLeft -= engine::Time::Delta();
    // The fade timer below also loses this frame's delta: a 0.5 second fade started in a 0.1
    // second frame has 0.4 left afterwards.
    if (delayLeft <= 0.0f) StartFade();
  }
  if (fadeTimeLeft > 0.0f) {
    fadeTimeLeft -= engine::Time::Delta();
    if (fadeTimeLeft <= 0.0f && disableOnEnd) Object().SetActive(false);
  }
}

}  // namespace Tolvane

REFLECT_TYPE(Tolvane::NestedFadeGroupTimedFader, engine::Component) {
  REFLECT_FIELD(fade);
  REFLECT_FIELD(startDelay);
  REFLECT_FIELD(duration);
  REFLECT_FIELD(fadeAlpha);
  REFLECT_FIELD(manualTrigger);
  REFLECT_FIELD(disableOnEnd);
  REFLECT_METHOD(Fade);
  REFLECT_METHOD(StartFade);
}

namespace {

bool ReadTimedFader(engine::Component& component, const engine::FieldWriter::FieldList& fields,
                    const engine::FieldWriter::FindPath& findPath, std::string& why) {
  auto* fader = dynamic_cast<Tolvane::NestedFadeGroupTimedFader*>(&component);
  if (fader == nullptr) {
    why = "not a timed fader";
    return false;
  }
  return engine::ReadFieldsAndListeners(
      component, fields, findPath, "OnFadeStart", engine::UiListenerMode::Void,
      [fader](engine::UiPersistentListener&& listener) {
        fader->OnFadeStart.AddPersistentListener(std::move(listener));
      },
      why);
}

const bool timedFaderRegistered = engine::ComponentReaders::Register("Tolvane.NestedFadeGroupTimedFader", &ReadTimedFader);

}  // namespace
