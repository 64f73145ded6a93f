/*
 * Tracks the focus and pointer state of widgets and finds the neighbour a directional move leads
 * to. Enabled widgets list themselves in one shared registry, which the geometric search scans. A
 * move runs through OnMove, FindSelectable and Navigate, which asks the event system to change the
 * selection; the selected flag itself changes only in OnSelect and OnDeselect. CurrentState folds
 * the separate flags into one state on each call.
 */
#include "engine/ui/UiSelectable.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiCanvasGroup.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiGraphic.h"
#include "engine/ui/UiRect.h"

REFLECT_ENUM(engine::UiTransition, "UiTransition") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(ColorTint);
  REFLECT_ENUM_VALUE(SpriteSwap);
  REFLECT_ENUM_VALUE(Animation);
}

REFLECT_ENUM(engine::UiNavigationMode, "UiNavigationMode") {
  REFLECT_ENUM_VALUE(None);
  REFLECT_ENUM_VALUE(Horizontal);
  REFLECT_ENUM_VALUE(Vertical);
  REFLECT_ENUM_VALUE(Automatic);
  REFLECT_ENUM_VALUE(Explicit);
}

// Scene data sets navigation as {"mode": 4, "selectOnDown": {"ref": "Menu/Quit"}, ...};
// copies remap the neighbours that lie inside the copied tree.
REFLECT_RECORD(engine::UiNavigation) {
  REFLECT_FIELD(mode);
  REFLECT_FIELD(wrapAround);
  REFLECT_FIELD(selectOnUp);
  REFLECT_FIELD(selectOnDown);
  REFLECT_FIELD(selectOnLeft);
  REFLECT_FIELD(selectOnRight);
}

REFLECT_TYPE(engine::UiSelectable, engine::Component) {
  REFLECT_FIELD(interactable);
  REFLECT_FIELD(navigation);
  REFLECT_FIELD(transition);
  REFLECT_FIELD(targetGraphic);
  REFLECT_METHOD(Select);
  REFLECT_METHOD(Highlight);
}

namespace engine {

namespace {

// The function-local static is built on first use, so it is ready whenever the first widget is
// enabled. It holds raw pointers, so a widget must leave it before it dies.
std::vector<UiSelectable*>& Registry() {
  static std::vector<UiSelectable*> all;
  return all;
}

Vec2 DirectionVector(UiMoveDirection d) {
  switch (d) {
    case UiMoveDirection::Left: return {-1.0f, 0.0f};
    case UiMoveDirection::Right: return {1.0f, 0.0f};
    case UiMoveDirection::Up: return {0.0f, 1.0f};
    case UiMoveDirection::Down: return {0.0f, -1.0f};
    case UiMoveDirection::None: break;
  }
  return {};
}

// Takes the midpoint of world corners 0 and 2. Without a UiRect it returns false and leaves `out`
// alone, so such a widget is neither a start nor a candidate of Search.
bool Centre(UiSelectable& s, Vec2& out) {
  UiRect* rect = s.Object().Get<UiRect>();
  if (rect == nullptr) return false;
  const auto c = rect->WorldCorners();
  out = Vec2((c[0].x + c[2].x) * 0.5f, (c[0].y + c[2].y) * 0.5f);
  return true;
}

}  // namespace

// A widget destroyed while still listed would leave a dangling pointer in the registry.
UiSelectable::~UiSelectable() { Unlist(); }

const std::vector<UiSelectable*>& UiSelectable::All() { return Registry(); }

void UiSelectable::Unlist() {
  if (!listed_) return;
  auto& all = Registry();
  // std::remove keeps the order of the remaining entries, which All() promises to its callers.
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  listed_ = false;
}

void UiSelectable::OnEnable() {
  if (!listed_) {
    Registry().push_back(this);
    listed_ = true;
  }
}

void UiSelectable::OnDisable() {
  Unlist();
  // Without these resets a widget disabled while pressed would still read as pressed when enabled
  // again.
  pointerInside_ = false;
  pointerDown_ = false;
  highlightShown_ = false;
}

bool UiSelectable::IsInteractable() const { return interactable && UiCanvasGroup::AllowsInteraction(Object()); }

void UiSelectable::Select() {
  UiEventSystem* es = UiEventSystem::Current();
  // A call made while the event system reports IsSelecting is dropped, not queued for later.
  if (es == nullptr || es->IsSelecting()) return;
  es->SetSelected(&Object());
}

void UiSelectable::Highlight() { highlightShown_ = true; }

UiSelectionState UiSelectable::CurrentState() const {
  // The order of the tests is the priority: a widget that is not interactable reads Disabled even
  // while pressed, and a selected one under the pointer reads Selected, not Highlighted.
  if (!IsInteractable()) return UiSelectionState::Disabled;
  if (pointerDown_) return UiSelectionState::Pressed;
  if (selected_) return UiSelectionState::Selected;
  if (pointerInside_ || highlightShown_) return UiSelectionState::Highlighted;
  return UiSelectionState::Normal;
}

UiSelectable* UiSelectable::FindSelectable(UiMoveDirection direction) {
  const bool horizontal = direction == UiMoveDirection::Left || direction == UiMoveDirection::Right;
  switch (navigation.mode) {
    case UiNavigationMode::None:
      return nullptr;
    // Explicit mode returns the stored neighbour as it is: position, interactability and
    // wrapAround play no part.
    case UiNavigationMode::Explicit:
      switch (direction) {
        case UiMoveDirection::Up: return navigation.selectOnUp.Get();
        case UiMoveDirection::Down: return navigation.selectOnDown.Get();
        case UiMoveDirection::Left: return navigation.selectOnLeft.Get();
        case UiMoveDirection::Right: return navigation.selectOnRight.Get();
        case UiMoveDirection::None: return nullptr;
      }
      return nullptr;
    case UiNavigationMode::Horizontal:
      return horizontal ? Search(direction, navigation.wrapAround) : nullptr;
    case UiNavigationMode::Vertical:
      // UiMoveDirection::None also gets here, as it is not horizontal; Search answers it with
      // null.
      return horizontal ? nullptr : Search(direction, navigation.wrapAround);
    case UiNavigationMode::Automatic:
      return Search(direction, navigation.wrapAround);
  }
  return nullptr;
}

UiSelectable* UiSelectable::Search(UiMoveDirection direction, bool wrap) {
  const Vec2 dir = DirectionVector(direction);
  Vec2 from;
  if (direction == UiMoveDirection::None || !Centre(*this, from)) return nullptr;
  // Best ahead: largest projection over squared distance, so near and straight-ahead wins.
  UiSelectable* best = nullptr;
  float bestScore = -std::numeric_limits<float>::infinity();
  // Wrap: the candidate farthest behind.
  UiSelectable* farthest = nullptr;
  // Starting at 0 with a strict comparison leaves out candidates exactly level with this widget,
  // so a wrap does not land on one straight beside it.
  float farthestBehind = 0.0f;
  // Iterates over a copy, so a change to the registry during the loop cannot invalidate the
  // iterators.
  const std::vector<UiSelectable*> candidates = Registry();
  for (UiSelectable* s : candidates) {
    if (s == this || !s->IsInteractable() || s->navigation.mode == UiNavigationMode::None) continue;
    Vec2 to;
    if (!Centre(*s, to)) continue;
    const Vec2 d(to.x - from.x, to.y - from.y);
    const float along = d.x * dir.x + d.y * dir.y;
    if (along > 0.0f) {
      // A candidate 100 straight ahead scores 100 / 10000 = 0.01; one 100 ahead and 100 to the
      // side scores 100 / 20000 = 0.005 and loses.
      const float score = along / (d.x * d.x + d.y * d.y);
      if (score > bestScore) {
        bestScore = score;
        best = s;
      }
    } else if (-along > farthestBehind) {
      farthestBehind = -along;
      farthest = s;
    }
  }
  // In a column with centres at y 300, 200 and 100, Down from 100 finds nothing ahead; the widget
  // at 300 lies 200 behind, farther than the one at 200, so the wrap goes to it.
  if (best == nullptr && wrap) return farthest;
  return best;
}

void UiSelectable::Navigate(UiEventData& eventData, UiSelectable* target) {
  if (target == nullptr) return;
  UiEventSystem* es = eventData.eventSystem != nullptr ? eventData.eventSystem : UiEventSystem::Current();
  if (es == nullptr || es->IsSelecting()) return;
  es->SetSelected(&target->Object());
}

void UiSelectable::OnSelect(UiEventData&) {
  selected_ = true;
  highlightShown_ = false;
}

void UiSelectable::OnDeselect(UiEventData&) {
  selected_ = false;
  highlightShown_ = false;
}

void UiSelectable::OnMove(UiAxisEventData& eventData) { Navigate(eventData, FindSelectable(eventData.moveDir)); }

void UiSelectable::OnPointerEnter(UiPointerEventData&) { pointerInside_ = true; }

void UiSelectable::OnPointerExit(UiPointerEventData&) {
  pointerInside_ = false;
  highlightShown_ = false;
}

void UiSelectable::OnPointerDown(UiPointerEventData& eventData) {
  if (eventData.button != UiPointerButton::Left) return;
  // Mode None keeps a press from taking the selection, yet the widget still counts as pressed
  // below.
  if (IsInteractable() && navigation.mode != UiNavigationMode::None) {
    UiEventSystem* es = eventData.eventSystem != nullptr ? eventData.eventSystem : UiEventSystem::Current();
    if (es != nullptr && !es->IsSelecting()) es->SetSelected(&Object());
  }
  pointerDown_ = true;
}

void UiSelectable::OnPointerUp(UiPointerEventData& eventData) {
  if (eventData.button == UiPointerButton::Left) pointerDown_ = false;
}

}  // namespace engine
