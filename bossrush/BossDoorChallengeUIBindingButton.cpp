/*
 * Flips one binding button between selected and unselected, and keeps the count shared by the
 * buttons in step with it. Submit and click both end in Toggle, which changes the icon, the chain,
 * the count and the sound, and raises OnButtonSelected last, on deselecting too, so listeners find
 * the new state in place. SetAllSelected changes only the look, while Reset also clears the
 * selection. The isCounted flag records whether this button is in currentAmount, so it is added
 * once and taken out once.
 */
#include "bossrush/BossDoorChallengeUIBindingButton.h"

#include <algorithm>
#include <string>

#include "bossrush/PropHelpers.h"
#include "engine/anim/StateAnimator.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/fsm/Machine.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/ui/UiImage.h"
#include "foundation/Extensions.h"

REFLECT_TYPE(BossDoorChallengeUIBindingButton, engine::Component) {
  REFLECT_FIELD(iconImage);
  REFLECT_FIELD(iconAnimator);
  REFLECT_FIELD(defaultSprite);
  REFLECT_FIELD(selectedSprite);
  REFLECT_FIELD(allSelectedSprite);
  REFLECT_FIELD(chainAnimator);
  REFLECT_FIELD(bindAllEffect);
  REFLECT_FIELD(audioSourcePrefab);
  REFLECT_FIELD(selectedSound);
  REFLECT_FIELD(deselectedSound);
  REFLECT_FIELD(pitchShiftMin);
  REFLECT_FIELD(pitchShiftMax);
  REFLECT_FIELD(maxAmount);
  REFLECT_FIELD(isCounted);
}

namespace {

const bool bossDoorChallengeUIBindingButtonRegistered = [] {
  // The count is static and so outlives the buttons; this registers a callback that sets it back
  // to zero.
  engine::Engine::RegisterModule(engine::EngineModule{"BossDoorChallengeUIBindingButton", 0, nullptr,
                                                      [] { BossDoorChallengeUIBindingButton::currentAmount = 0; }});
  return true;
}();

}  // namespace

void BossDoorChallengeUIBindingButton::OnCreate() {
  // Replaces any stored defaultSprite with the one the icon has now; without an icon image the
  // stored sprite stays.
  if (const engine::UiImage* image = iconImage.Get()) defaultSprite = image->sprite;
}

void BossDoorChallengeUIBindingButton::OnDisable() {
  if (isCounted) {
    isCounted = false;
    --currentAmount;
  }
}

void BossDoorChallengeUIBindingButton::OnSubmit(engine::UiEventData&) { Toggle(); }

void BossDoorChallengeUIBindingButton::OnPointerClick(engine::UiPointerEventData&) { Toggle(); }

void BossDoorChallengeUIBindingButton::OnCancel(engine::UiEventData&) { OnButtonCancelled.Raise(); }

void BossDoorChallengeUIBindingButton::Toggle() {
  selected = !selected;
  ShowSprite(selected ? selectedSprite : defaultSprite);
  if (engine::StateAnimator* icon = iconAnimator.Get()) icon->Play("Select");
  if (engine::StateAnimator* chain = chainAnimator.Get()) chain->Play(selected ? "Bind" : "Unbind");

  // Tested against isCounted as well, because Reset clears selected but leaves the count alone: a
  // button reset while counted is not added a second time when it is next selected.
  if (selected && !isCounted) {
    isCounted = true;
    ++currentAmount;
  } else if (!selected && isCounted) {
    isCounted = false;
    --currentAmount;
  }

  // A copy, so the shift added below does not pile up in the stored event from one toggle to the
  // next.
  AudioEvent sound = selected ? selectedSound : deselectedSound;
  // The count already includes this toggle. With maxAmount 4 and a shift range of 0 to 0.5, two
  // selected buttons give fill 0.5 and shift 0.25, and more than four stay at 0.5. A maxAmount of
  // zero would divide by zero, so there a single selected button gives the whole shift.
  const float fill = maxAmount != 0 ? std::clamp(float(currentAmount) / float(maxAmount), 0.0f, 1.0f)
                                    : (currentAmount > 0 ? 1.0f : 0.0f);
  const float shift = pitchShiftMin + (pitchShiftMax - pitchShiftMin) * fill;
  sound.PitchMin += shift;
  sound.PitchMax += shift;
  sound.SpawnAndPlayOneShot(audioSourcePrefab.Get(), Object().Transform().Position());

  if (engine::Machine* shake = bossrush::CameraShakeFSM()) shake->SendEvent("EnemyKillShake");
  OnButtonSelected.Raise();
}

void BossDoorChallengeUIBindingButton::SetAllSelected(bool value) {
  if (value) {
    // Falls back to the selected sprite when no all-selected one is set. The selected flag is not
    // touched, so a later call with false finds the button's own look again.
    ShowSprite(allSelectedSprite ? allSelectedSprite : selectedSprite);
  } else {
    ShowSprite(selected ? selectedSprite : defaultSprite);
  }
  if (engine::StateAnimator* icon = iconAnimator.Get()) icon->Play("Select");
  if (engine::StateAnimator* chain = chainAnimator.Get()) {
    if (value) {
      chain->Play("Bind All", -1, 0.0f);
    } else if (selected) {
      // Starting at 1 puts a button that is still selected at the end of "Bind", so its chain is
      // not seen binding again; the other two states run from their start.
      chain->Play("Bind", -1, 1.0f);
    } else {
      chain->Play("Unbind", -1, 0.0f);
    }
  }
  bossrush::SetActive(bindAllEffect, value);
}

void BossDoorChallengeUIBindingButton::Reset() {
  selected = false;
  if (engine::StateAnimator* chain = chainAnimator.Get()) chain->Play("Unbind", 0, 1.0f);
  ShowSprite(defaultSprite);
  // ChainSize needs a frame to pass, so it runs only while the button is active in the tree;
  // otherwise the chain's image is sized at once to the sprite it has now.
  if (Object().ActiveInTree()) {
    StartRoutine(ChainSize("Unbind", 1.0f));
  } else if (engine::StateAnimator* chain = chainAnimator.Get()) {
    if (engine::UiImage* image = chain->Object().Get<engine::UiImage>()) image->SizeToSprite();
  }
  bossrush::SetActive(bindAllEffect, false);
}

void BossDoorChallengeUIBindingButton::ShowSprite(const engine::Asset<engine::Sprite>& sprite) {
  engine::UiImage* image = iconImage.Get();
  if (image == nullptr) return;
  // The sprite is set before the sizing, which would otherwise use the old sprite's size.
  image->sprite = sprite;
  image->SizeToSprite();
}

void BossDoorChallengeUIBindingButton::PlayChain(std::string_view anim, float time) {
  if (engine::StateAnimator* chain = chainAnimator.Get()) chain->Play(anim, 0, time);
}

engine::Routine BossDoorChallengeUIBindingButton::ChainSize(std::string_view anim, float time) {
  const std::string state(anim);
  PlayChain(state, time);
  engine::StateAnimator* chain = chainAnimator.Get();
  if (chain == nullptr) co_return;
  engine::Transform& transform = chain->Object().Transform();
  // Read before the scale is set to zero, so that the same width can be put back after the wait.
  const float scaleX = transform.LocalScale().x;
  Extensions::SetScaleX(transform, 0.0f);
  co_await engine::NextFrame{};
  // Fetched again because the chain may be destroyed during the wait; the transform reference
  // taken before it must not be used here.
  if (engine::StateAnimator* stillThere = chainAnimator.Get()) {
    if (engine::UiImage* image = stillThere->Object().Get<engine::UiImage>()) image->SizeToSprite();
    Extensions::SetScaleX(stillThere->Object().Transform(), scaleX);
  }
}
