/*
 * Turns statue records into the lines of a list and opens and closes the screen that holds them.
 * SetupUI walks the statues and calls CreateListItem for each version, which maps the record to a
 * state index and uses that index for both the sprite and the choice of name. Show acts at once,
 * while Hide hands over to the Close routine, which plays the closing state before the screen
 * goes. The HUD canvas hears "OUT" on the way in and "IN" on the way out, so the two must stay
 * paired.
 */
#include "bossrush/BossSummaryUI.h"

#include <algorithm>

#include "bossrush/BossScene.h"
#include "bossrush/BossStatue.h"
#include "engine/anim/StateAnimator.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Text.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"
#include "foundation/FSMUtility.h"
#include "presentation/GameCameras.h"
#include "ui/localisation/LocalisationHelper.h"
#include "ui/localisation/Localization/LocalisedString.h"

REFLECT_TYPE(BossSummaryUI, engine::Component) {
  REFLECT_FIELD(listItemTemplate);
  REFLECT_FIELD(stateSprites);
  REFLECT_FIELD(noTierStateSprites);
  REFLECT_FIELD(defaultName);
  REFLECT_FIELD_NOSAVE(animator);
  REFLECT_METHOD(Show);
  REFLECT_METHOD(Hide);
}

namespace {

void SendToHudCanvas(const char* eventName) {
  GameCameras* cameras = GameCameras::instance();
  if (cameras == nullptr) return;
  FSMUtility::SendEventToGameObject(cameras->hudCanvas.Get(), eventName);
}

// Tested from the highest tier down, so the best result wins: a record with tiers 1 and 3 set
// gives 4. A beaten tier also counts when isUnlocked is false.
int StateIndex(const BossStatue::Completion& record) {
  if (record.completedTier3) return 4;
  if (record.completedTier2) return 3;
  if (record.completedTier1) return 2;
  if (record.isUnlocked) return 1;
  return 0;
}

}  // namespace

void BossSummaryUI::OnCreate() { animator = engine::Ref<engine::StateAnimator>(Object().Get<engine::StateAnimator>()); }

void BossSummaryUI::OnStart() {
  if (engine::UiCanvasGroup* group = Object().Get<engine::UiCanvasGroup>()) group->alpha = 0.0f;
}

void BossSummaryUI::SetupUI(const std::vector<engine::Ref<BossStatue>>& statues) {
  // The template is active while the copies are made and goes off after the loop, so it does not
  // stand in the list as a line of its own.
  if (engine::SceneObject* line = listItemTemplate.Get()) line->SetActive(true);
  for (const engine::Ref<BossStatue>& ref : statues) {
    BossStatue* statue = ref.Get();
    // Activity is checked at setup time: a statue inactive in the tree now gets no line. One with
    // a dream scene gets two, the normal version first.
    if (statue == nullptr || !statue->Object().ActiveInTree()) continue;
    CreateListItem(statue, false);
    if (statue->dreamBossScene) CreateListItem(statue, true);
  }
  if (engine::SceneObject* line = listItemTemplate.Get()) line->SetActive(false);
}

// A null statue is accepted: it takes the None record, puts "null" in the line's object name and
// shows defaultName.
void BossSummaryUI::CreateListItem(BossStatue* bossStatue, bool isAlt) {
  const BossStatue::Completion record = bossStatue == nullptr ? BossStatue::Completion::None()
                                        : isAlt                ? bossStatue->DreamStatueState()
                                                               : bossStatue->StatueState();
  const engine::SceneObject* lineTemplate = listItemTemplate.Get();
  if (lineTemplate == nullptr) {
    engine::Log::Error("No List Item template assigned!", &Object());
    return;
  }
  const bool hidden = bossStatue != nullptr && bossStatue->isHidden;
  // A hidden statue is listed only once a tier is beaten; being unlocked is not enough. The test
  // is per version, so with tier 1 beaten on the normal version alone, the dream line is still
  // left out.
  if (hidden && !record.completedTier1 && !record.completedTier2 && !record.completedTier3) return;

  // Copies go under the template's own parent and so become its siblings in the list.
  engine::Transform* parent = lineTemplate->Transform().Parent();
  engine::SceneObject& line = engine::Instantiate(*lineTemplate, parent);
  line.name = engine::Format("{0} ({1})", lineTemplate->name, bossStatue != nullptr ? bossStatue->Object().name : "null");

  const bool noTiers = bossStatue != nullptr && bossStatue->hasNoTiers;
  const int index = StateIndex(record);
  if (engine::UiImage* image = line.GetInChildren<engine::UiImage>()) {
    if (noTiers) {
      // Index 4 becomes 3 here, so tiers 2 and 3 share the last sprite; 0 to 3 pass unchanged.
      const size_t capped = static_cast<size_t>(std::min(index, 3));
      // The list is sized by the editor only; data may hold fewer.
      if (capped < noTierStateSprites.size()) {
        image->sprite = noTierStateSprites[capped];
        image->SizeToSprite();
      } else {
        engine::Log::Error(engine::Format("{0} has no state sprite {1} for statues without tiers", Object().name, capped),
                           &Object());
      }
    } else {
      // Past the end of the list the copy keeps the template's sprite, without a log entry.
      if (static_cast<size_t>(index) < stateSprites.size()) image->sprite = stateSprites[static_cast<size_t>(index)];
      image->SizeToSprite();
    }
  }
  if (engine::UiText* text = line.GetInChildren<engine::UiText>()) {
    // Index 0, a locked version, shows defaultName and so does not give the boss away.
    if (index > 0 && bossStatue != nullptr) {
      const BossStatue::BossUIDetails& details = isAlt ? bossStatue->dreamBossDetails : bossStatue->bossDetails;
      const std::string name = Tolvane::Localization::LocalisedString(details.nameSheet, details.nameKey).ToString();
      text->text = engine::ToUpperInvariant(LocalisationHelper::GetProcessed(name, LocalisationHelper::FontSource::Trajan));
    } else {
      text->text = defaultName;
    }
  }
}

void BossSummaryUI::Show() {
  Object().SetActive(true);
  SendToHudCanvas("OUT");
}

void BossSummaryUI::Hide() {
  // Once Close has switched the object off, further calls stop here and send no second "IN".
  if (!Object().ActiveInTree()) return;
  StartRoutine(Close());
}

engine::Routine BossSummaryUI::Close() {
  if (engine::StateAnimator* a = animator.Get()) {
    a->Play("Close");
    // Play needs a frame to take effect; read at once, CurrentState could still give the length of
    // the state before "Close".
    co_await engine::NextFrame{};
    // Fetched again because the animator may have gone during the wait; the remaining wait is then
    // 0.
    const engine::StateAnimator* playing = animator.Get();
    co_await engine::WaitSeconds(playing != nullptr ? playing->CurrentState(0).length : 0.0f);
  }
  SendToHudCanvas("IN");
  // Comes last, since it switches off the object this routine runs on. Without an animator both
  // closing steps run with no wait.
  Object().SetActive(false);
}
