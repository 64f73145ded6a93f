/*
 * Shows a long list through a small pool of cells. Init builds the pool from the viewport height
 * and ends in ReloadData, which refreshes the item count and has Layout place and refill the
 * cells. Scrolling goes through Layout too, but refills only cells whose item changed. cells_ and
 * items_ run in parallel and must keep equal length.
 */
#include "engine/ui/UiRecyclingList.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"
#include "engine/ui/UiRect.h"

REFLECT_TYPE(engine::UiRecyclingList, engine::Component) {
  REFLECT_FIELD(cellTemplate);
  REFLECT_FIELD(content);
  REFLECT_FIELD(viewport);
  REFLECT_FIELD(cellSize);
  REFLECT_PROPERTY(normalizedPosition, NormalizedPosition, SetNormalizedPosition);
  REFLECT_METHOD(Init);
  REFLECT_METHOD(ReloadData);
}

namespace engine {

void UiRecyclingList::SetDataSource(IUiRecyclingDataSource* source) {
  source_ = source;
  // A component source is tracked by a Ref as well, and the flag tells a destroyed component from
  // a source that never was one. A source of the latter kind is held by raw pointer alone, so it
  // must outlive its use here or be replaced.
  auto* component = dynamic_cast<Component*>(source);
  sourceIsComponent_ = component != nullptr;
  sourceComponent_ = component;
}

IUiRecyclingDataSource* UiRecyclingList::DataSource() const {
  if (sourceIsComponent_ && !sourceComponent_) return nullptr;
  return source_;
}

UiRect* UiRecyclingList::Viewport() const {
  if (UiRect* v = viewport.Get()) return v;
  return Object().Get<UiRect>();
}

float UiRecyclingList::ViewportSize() const {
  const UiRect* v = Viewport();
  return v != nullptr ? v->Rect().height : 0.0f;
}

void UiRecyclingList::Init() {
  UiRect* holder = content.Get();
  if (holder == nullptr) {
    Log::Error("UiRecyclingList needs a content rect", this);
    return;
  }
  // The negated comparison also rejects NaN.
  if (!(cellSize > 0.0f) || !std::isfinite(cellSize)) {
    Log::Error("UiRecyclingList needs a positive cell size", this);
    return;
  }
  for (const Ref<SceneObject>& cell : cells_) {
    if (SceneObject* c = cell.Get()) c->SetActive(false);
  }
  cells_.clear();
  items_.clear();
  // The extra cell covers a partly scrolled view: a viewport of 250 with cells of 100 needs 4,
  // since at offset 80 it spans 80 to 330 and touches items 0 to 3. Without a viewport height one
  // cell is still made.
  const int needed = std::max(1, int(std::ceil(ViewportSize() / cellSize)) + 1);
  for (int i = 0; i < needed; ++i) {
    SceneObject* cell = nullptr;
    if (const SceneObject* original = cellTemplate.Get()) {
      cell = &Instantiate(*original, &holder->Transform());
      cell->SetActive(true);
    } else {
      cell = &SceneObject::Create("Cell " + std::to_string(i));
      cell->Transform().SetParent(&holder->Transform(), false);
    }
    if (cell->Get<UiRect>() == nullptr) cell->AddComponent<UiRect>();
    cells_.push_back(cell);
    items_.push_back(-1);
  }
  initialised_ = true;
  ReloadData();
}

void UiRecyclingList::ReloadData() {
  IUiRecyclingDataSource* source = DataSource();
  count_ = source != nullptr ? std::max(0, source->ItemCount()) : 0;
  Layout(true);
}

void UiRecyclingList::SetNormalizedPosition(float position) {
  // Clamping would let NaN through, so a non-finite value leaves the position as it was.
  if (!std::isfinite(position)) return;
  position_ = std::clamp(position, 0.0f, 1.0f);
  Layout(false);
}

int UiRecyclingList::ItemOfCell(int cell) const {
  return cell >= 0 && cell < int(items_.size()) ? items_[size_t(cell)] : -1;
}

SceneObject* UiRecyclingList::CellForItem(int index) const {
  for (size_t i = 0; i < items_.size(); ++i) {
    // Hidden cells hold -1, so a negative index must not match them.
    if (items_[i] == index && index >= 0) return cells_[i].Get();
  }
  return nullptr;
}

void UiRecyclingList::Layout(bool refillAll) {
  UiRect* holder = content.Get();
  if (holder == nullptr) return;
  // Ten items of 100 in a viewport of 250 leave 750 to scroll, so position 0.5 gives offset 375
  // and first item 3. Content shorter than the viewport stays at offset 0.
  const float offset = position_ * std::max(0.0f, ContentSize() - ViewportSize());
  holder->anchorMin = Vec2(0.0f, 1.0f);
  holder->anchorMax = Vec2(1.0f, 1.0f);
  holder->pivot = Vec2(0.5f, 1.0f);
  holder->sizeDelta = Vec2(0.0f, ContentSize());
  // The content hangs from the top edge, so a positive y lifts it and brings later items into
  // view.
  holder->anchoredPosition = Vec2(0.0f, offset);
  if (!initialised_) return;
  IUiRecyclingDataSource* source = DataSource();
  const int first = cellSize > 0.0f ? int(std::floor(offset / cellSize)) : 0;
  for (size_t k = 0; k < cells_.size(); ++k) {
    SceneObject* cell = cells_[k].Get();
    if (cell == nullptr) continue;
    const int item = first + int(k);
    // At the bottom the pool can reach past the end: with those numbers position 1 starts at item
    // 7, and the fourth cell would be item 10, so it is hidden.
    if (item >= count_) {
      items_[k] = -1;
      cell->SetActive(false);
      continue;
    }
    UiRect* r = cell->Get<UiRect>();
    r->anchorMin = Vec2(0.0f, 1.0f);
    r->anchorMax = Vec2(1.0f, 1.0f);
    r->pivot = Vec2(0.5f, 1.0f);
    r->sizeDelta = Vec2(0.0f, cellSize);
    r->anchoredPosition = Vec2(0.0f, -float(item) * cellSize);
    if (!cell->OwnActive()) cell->SetActive(true);
    if (refillAll || items_[k] != item) {
      // Recorded before the fill, so ItemOfCell already answers correctly inside FillCell.
      items_[k] = item;
      if (source != nullptr) source->FillCell(*cell, item);
    }
  }
}

}  // namespace engine
