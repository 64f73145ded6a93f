#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine {

class UiRect;

// What a UiRecyclingList shows: how many items, and the content of the cell showing item i.
class IUiRecyclingDataSource {
 public:
  virtual ~IUiRecyclingDataSource() = default;
  virtual int ItemCount() = 0;
  virtual void FillCell(SceneObject& cell, int index) = 0;
};

// A vertical list that keeps only enough cells to fill its viewport and refills them as it
// scrolls. Cells are copies of `cellTemplate` (plain objects with a UiRect without one) under
// `content`, `cellSize` tall. The normalised position is 0 at the top and 1 at the bottom
// (the inverse of UiScrollView). Init makes the cells; ReloadData asks the data source again.
// A data source that is a component is dropped once it is destroyed.
class UiRecyclingList final : public Component {
 public:
  Ref<SceneObject> cellTemplate;
  Ref<UiRect> content;
  Ref<UiRect> viewport;  // unset: the UiRect on this object
  float cellSize = 100.0f;

  void SetDataSource(IUiRecyclingDataSource* source);
  IUiRecyclingDataSource* DataSource() const;

  void Init();
  void ReloadData();
  bool IsInitialised() const noexcept { return initialised_; }

  int ItemCount() const noexcept { return count_; }
  float ContentSize() const { return float(count_) * cellSize; }
  float ViewportSize() const;
  float NormalizedPosition() const noexcept { return position_; }
  void SetNormalizedPosition(float position);

  // The cells and the item each shows now (-1: hidden).
  const std::vector<Ref<SceneObject>>& Cells() const noexcept { return cells_; }
  int ItemOfCell(int cell) const;
  // The cell showing item `index`; null when it is not on screen.
  SceneObject* CellForItem(int index) const;

 private:
  UiRect* Viewport() const;
  void Layout(bool refillAll);

  IUiRecyclingDataSource* source_ = nullptr;
  Ref<Component> sourceComponent_;
  bool sourceIsComponent_ = false;
  std::vector<Ref<SceneObject>> cells_;
  std::vector<int> items_;
  int count_ = 0;
  float position_ = 0.0f;
  bool initialised_ = false;
};

}  // namespace engine
