/*
 * The summary lines are built here once, in OnStart, from the statues as they stand then; Show and
 * Hide only pass the call on to the screen and do not rebuild it.
 */
#include "bossrush/BossSummaryBoard.h"

#include "bossrush/BossStatue.h"
#include "bossrush/BossSummaryUI.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Instantiate.h"

REFLECT_TYPE(BossSummaryBoard, engine::Component) {
  REFLECT_FIELD(bossStatues);
  REFLECT_FIELD(bossSummaryUI);
  REFLECT_FIELD_NOSAVE(ui);
  REFLECT_METHOD(Show);
  REFLECT_METHOD(Hide);
}

void BossSummaryBoard::OnStart() {
  const engine::SceneObject* screenTemplate = bossSummaryUI.Get();
  if (screenTemplate == nullptr) return;
  engine::SceneObject& screen = engine::Instantiate(*screenTemplate);
  ui = engine::Ref<BossSummaryUI>(screen.Get<BossSummaryUI>());
  if (BossSummaryUI* summary = ui.Get()) summary->SetupUI(bossStatues);
  // Switched off only after SetupUI has filled it; BossSummaryUI::Show switches the object on
  // again.
  screen.SetActive(false);
}

void BossSummaryBoard::Show() {
  if (BossSummaryUI* summary = ui.Get()) summary->Show();
}

void BossSummaryBoard::Hide() {
  if (BossSummaryUI* summary = ui.Get()) summary->Hide();
}
