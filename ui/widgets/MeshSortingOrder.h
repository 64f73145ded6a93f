#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class MeshDraw;
}

// Holds a text mesh's renderer on a sorting layer and order, putting them back whenever
// something else changes them. The values come from scene data only: this build has no
// editor, so nothing copies them from the text mesh at edit time.
class MeshSortingOrder : public engine::Component {
 public:
  std::string layerName;
  int order = 0;
  engine::Ref<engine::MeshDraw> rend;

  void OnCreate() override;
  void OnFrame() override;

 private:
  void Apply();
};
