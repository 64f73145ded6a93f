#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

class MenuButtonListCondition;
class MenuOptionHorizontal;
class MenuSelectable;
namespace engine {
class UiCanvasGroup;
class UiSelectable;
}  // namespace engine

// The entries of one menu page: which exist here and now, linked into a vertical cycle for the
// controller, with the entry last chosen selected again when the page is shown.
class MenuButtonList : public engine::Component {
 public:
  class Entry {
   public:
    engine::Ref<engine::UiSelectable> selectable;
    engine::Ref<MenuButtonListCondition> condition;
    // Show and hide the entry's parent object too.
    bool alsoAffectParent = false;
    // Switched on even when the list skips disabled entries.
    bool forceEnable = false;
    // A row whose first choice switches this entry off.
    engine::Ref<MenuOptionHorizontal> otherRequired;
    // Greyed out while `otherRequired` is off.
    engine::Ref<engine::UiCanvasGroup> group;

    engine::UiSelectable* Selectable() const;
    MenuButtonListCondition* Condition() const;
    bool AlsoAffectParent() const { return alsoAffectParent; }
    bool ForceEnable() const { return forceEnable; }
    MenuOptionHorizontal* OtherRequired() const;
    engine::UiCanvasGroup* Group() const;
  };

  std::vector<Entry> entries;
  // A top-level menu remembers every selection and sets its buttons' cancel action.
  bool isTopLevelMenu = false;
  // Entries without forceEnable are not switched on by the list; they take part only when
  // already active and interactable.
  bool skipDisabled = false;
  engine::Ref<MenuSelectable> lastSelected;
  // The entries shown now, in order.
  std::vector<engine::Ref<engine::UiSelectable>> activeSelectables;
  bool started = false;
  // Each enabling rebuilds the list while set; the list never changes it.
  bool isDirty = false;

  void SetupActive();
  void ClearLastSelected() { lastSelected.Reset(); }
  // Forgets the remembered entry of every list set up and not destroyed.
  static void ClearAllLastSelected();

  void OnCreate() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnActiveSelected(MenuSelectable* menuSelectable);
  void DoSelect();
  engine::Routine SelectDelayed(engine::Ref<engine::UiSelectable> selectable);
  void Unsubscribe();

  struct Subscription {
    engine::Ref<MenuSelectable> selectable;
    int token = 0;
  };
  std::vector<Subscription> subscriptions_;
};
