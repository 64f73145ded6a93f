/*
 * Builds a menu page's working list of buttons and keeps track of which one to select. SetupActive
 * filters the entries by their conditions, links the survivors into a cycle and listens for their
 * selection; DoSelect then starts a routine that selects the remembered button or the first one.
 * OnStart does both for the first time, and later enables repeat the selection, rebuilding first
 * only if isDirty is set. Lists that have been set up are also kept in a global registry, so all
 * their remembered selections can be cleared together.
 */
#include "ui/menus/MenuButtonList.h"

#include <algorithm>

#include "engine/anim/StateAnimator.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiSelectable.h"
#include "foundation/Extensions.h"
#include "persistence/Platform.h"
#include "ui/menus/MenuButtonListCondition.h"
#include "ui/menus/MenuScreen.h"
#include "ui/widgets/MenuButton.h"
#include "ui/widgets/MenuOptionHorizontal.h"

namespace {

std::vector<engine::Ref<MenuButtonList>> g_menuButtonLists;

// The registry outlives any single list, so the engine is given a callback that empties it. The
// constant exists to make this registration run during static initialisation.
const bool menuButtonListRegistered = [] {
  engine::Engine::RegisterModule(engine::EngineModule{"MenuButtonList", 1, nullptr, [] { g_menuButtonLists.clear(); }});
  return true;
}();

void SetParentActive(engine::UiSelectable& selectable, bool active) {
  if (engine::Transform* parent = selectable.Transform().Parent()) parent->Object().SetActive(active);
}

}  // namespace

engine::UiSelectable* MenuButtonList::Entry::Selectable() const { return selectable.Get(); }
MenuButtonListCondition* MenuButtonList::Entry::Condition() const { return condition.Get(); }
MenuOptionHorizontal* MenuButtonList::Entry::OtherRequired() const { return otherRequired.Get(); }
engine::UiCanvasGroup* MenuButtonList::Entry::Group() const { return group.Get(); }

void MenuButtonList::OnCreate() {
  // The list alone chooses the first selection of its page.
  if (MenuScreen* screen = Object().Get<MenuScreen>()) screen->defaultHighlight.Reset();
}

void MenuButtonList::OnStart() {
  // The order matters: DoSelect falls back on the first active member, which exists only after
  // SetupActive.
  SetupActive();
  DoSelect();
  started = true;
}

void MenuButtonList::OnEnable() {
  // An enable before OnStart has no built list to select from; OnStart makes that first selection
  // itself.
  if (!started) return;
  if (isDirty) SetupActive();
  DoSelect();
}

void MenuButtonList::OnDestroy() {
  Unsubscribe();
  // Drops this list and, in the same sweep, references whose list is already gone.
  std::erase_if(g_menuButtonLists, [this](const engine::Ref<MenuButtonList>& list) { return !list || list.Get() == this; });
}

void MenuButtonList::ClearAllLastSelected() {
  for (const engine::Ref<MenuButtonList>& list : g_menuButtonLists) {
    if (MenuButtonList* live = list.Get()) live->ClearLastSelected();
  }
}

// Each token is returned to the selectable that issued it. Selectables that no longer exist are
// skipped.
void MenuButtonList::Unsubscribe() {
  for (const Subscription& subscription : subscriptions_) {
    if (MenuSelectable* selectable = subscription.selectable.Get()) selectable->OnSelected.Remove(subscription.token);
  }
  subscriptions_.clear();
}

void MenuButtonList::SetupActive() {
  // SetupActive can run repeatedly, but a list is registered only once.
  if (std::none_of(g_menuButtonLists.begin(), g_menuButtonLists.end(),
                   [this](const engine::Ref<MenuButtonList>& list) { return list.Get() == this; })) {
    g_menuButtonLists.emplace_back(this);
  }
  // The old handlers go before the list is rebuilt; otherwise a button that stays active would
  // report each selection twice.
  Unsubscribe();
  activeSelectables.clear();

  for (const Entry& entry : entries) {
    engine::UiSelectable* selectable = entry.Selectable();
    if (selectable == nullptr) continue;
    MenuButtonListCondition* condition = entry.Condition();
    // An entry without a condition counts as fulfilled.
    if (condition != nullptr && !condition->IsFulfilledAllComponents()) {
      condition->OnActiveStateSet(false);
      // An always visible entry stays on screen, but it still loses interaction and its place in
      // the navigation.
      if (!condition->AlwaysVisible()) selectable->Object().SetActive(false);
      selectable->interactable = false;
      if (entry.alsoAffectParent) SetParentActive(*selectable, false);
      continue;
    }
    // Normally a fulfilled entry is switched on. With skipDisabled set and no forceEnable, the
    // entry is taken as the scene has it, and is left out if it is hidden or not interactable.
    if (!skipDisabled || entry.forceEnable) {
      selectable->Object().SetActive(true);
      if (condition != nullptr) condition->OnActiveStateSet(true);
      selectable->interactable = true;
      if (entry.alsoAffectParent) SetParentActive(*selectable, true);
    } else if (!selectable->Object().ActiveInTree() || !selectable->interactable) {
      continue;
    }
    if (MenuOptionHorizontal* required = entry.OtherRequired()) {
      // Option 0 of the required row means off: the group is dimmed to half alpha and ignores
      // input, and the entry is left out of the navigation although its object stays active.
      const bool off = required->selectedOptionIndex == 0;
      if (engine::UiCanvasGroup* group = entry.Group()) {
        group->interactable = !off;
        group->blocksPointer = !off;
        group->alpha = off ? 0.5f : 1.0f;
      }
      if (off) continue;
    }
    activeSelectables.emplace_back(selectable);
  }

  // Explicit navigation becomes a vertical cycle: up from the first reaches the last.
  const size_t count = activeSelectables.size();
  // With three members, the first gets up (0 + 3 - 1) % 3 = 2 and down 1, and the last gets down
  // (2 + 1) % 3 = 0. Adding count first keeps the unsigned index from going below zero. A lone
  // member links to itself.
  for (size_t i = 0; i < count; ++i) {
    engine::UiSelectable* member = activeSelectables[i].Get();
    if (member->navigation.mode != engine::UiNavigationMode::Explicit) continue;
    member->navigation.selectOnUp = activeSelectables[(i + count - 1) % count];
    member->navigation.selectOnDown = activeSelectables[(i + 1) % count];
  }

  // Cancelling on the top page has no page to return to, so it opens the exit prompt or, where the
  // platform shows no quit button, does nothing.
  if (isTopLevelMenu) {
    const Platform* platform = Platform::Current();
    const bool quit = platform != nullptr && platform->WillDisplayQuitButton();
    for (const engine::Ref<engine::UiSelectable>& member : activeSelectables) {
      if (auto* button = dynamic_cast<MenuButton*>(member.Get())) {
        button->cancelAction = quit ? GlobalEnums::CancelAction::GoToExitPrompt : GlobalEnums::CancelAction::DoNothing;
      }
    }
  }

  for (const engine::Ref<engine::UiSelectable>& member : activeSelectables) {
    // Plain selectables have no OnSelected event here, so choosing one is not remembered.
    if (auto* selectable = dynamic_cast<MenuSelectable*>(member.Get())) {
      const int token = selectable->OnSelected.Add(*this, [this](MenuSelectable* chosen) { OnActiveSelected(chosen); });
      subscriptions_.push_back({engine::Ref<MenuSelectable>(selectable), token});
    }
  }
}

void MenuButtonList::OnActiveSelected(MenuSelectable* menuSelectable) {
  // A top-level menu remembers its last member too, as that one is not treated as a back button.
  if (isTopLevelMenu) {
    lastSelected = engine::Ref<MenuSelectable>(menuSelectable);
    return;
  }
  // The last member is normally the page's back button: coming back selects the first entry.
  if (!activeSelectables.empty() && activeSelectables.back().Get() == menuSelectable) return;
  lastSelected = engine::Ref<MenuSelectable>(menuSelectable);
}

void MenuButtonList::DoSelect() {
  engine::UiSelectable* target = lastSelected.Get();
  // A remembered selection wins. Only without one does the first active member decide, through its
  // first interactable selectable.
  if (target == nullptr && !activeSelectables.empty()) {
    target = Extensions::GetFirstInteractable(activeSelectables.front().Get());
  }
  if (target == nullptr) return;
  StartRoutine(SelectDelayed(engine::Ref<engine::UiSelectable>(target)));
}

// The reference is taken by value, so the coroutine keeps its own copy while suspended.
engine::Routine MenuButtonList::SelectDelayed(engine::Ref<engine::UiSelectable> selectable) {
  co_await engine::WaitUntil([selectable] {
    engine::UiSelectable* target = selectable.Get();
    // A destroyed target also ends the wait, so the routine does not hang on it; the check after
    // the wait then leaves.
    return target == nullptr || target->Object().ActiveInTree();
  });
  engine::UiSelectable* target = selectable.Get();
  if (target == nullptr) co_return;
  auto* menuSelectable = dynamic_cast<MenuSelectable*>(target);
  // The select sound is muted just around this call, so only selections made by the user are
  // heard.
  if (menuSelectable != nullptr) menuSelectable->DontPlaySelectSound(true);
  target->Select();
  if (menuSelectable != nullptr) menuSelectable->DontPlaySelectSound(false);
  const int hide = engine::StateAnimator::NameHash("hide");
  const int show = engine::StateAnimator::NameHash("show");
  for (engine::StateAnimator* animator : target->Object().GetAllInChildren<engine::StateAnimator>()) {
    // A leftover hide trigger is cleared before show is set, so the two do not compete. Animators
    // lacking either parameter are skipped for it.
    if (Extensions::HasParameter(*animator, hide)) animator->ClearTrigger(hide);
    if (Extensions::HasParameter(*animator, show)) animator->SetTrigger(show);
  }
}

REFLECT_RECORD_NAMED(MenuButtonList::Entry, "MenuButtonList.Entry") {
  REFLECT_FIELD(selectable);
  REFLECT_FIELD(condition);
  REFLECT_FIELD(alsoAffectParent);
  REFLECT_FIELD(forceEnable);
  REFLECT_FIELD(otherRequired);
  REFLECT_FIELD(group);
}

// The active members and the started flag are not reflected, since both are produced at run time.
REFLECT_TYPE(MenuButtonList, engine::Component) {
  REFLECT_FIELD(entries);
  REFLECT_FIELD(isTopLevelMenu);
  REFLECT_FIELD(skipDisabled);
  REFLECT_FIELD(lastSelected);
  REFLECT_FIELD(isDirty);
  REFLECT_METHOD(SetupActive);
  REFLECT_METHOD(ClearLastSelected);
}
