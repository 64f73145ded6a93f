#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class BossStatue;
class BossSummaryUI;

// The hall's board: lists the hall's statues (also what the hall completion display counts)
// and opens the summary screen, made once from its template on the first frame.
class BossSummaryBoard : public engine::Component {
 public:
  std::vector<engine::Ref<BossStatue>> bossStatues;
  engine::Ref<engine::SceneObject> bossSummaryUI;
  engine::Ref<BossSummaryUI> ui;

  // Nothing without a screen.
  void Show();
  void Hide();

  void OnStart() override;
};
