/*
 * Resolves the target's board on entry, shows or hides it according to a flag, and finishes at
 * once.
 */
#include "bossrush/ShowBossSummaryUI.h"

#include "bossrush/BossSummaryBoard.h"
#include "engine/reflect/Reflect.h"
#include "foundation/FSMUtility.h"

REFLECT_ACTION(ShowBossSummaryUI, engine::Action) {
  REFLECT_FIELD(target);
  REFLECT_FIELD(activate);
}

void ShowBossSummaryUI::Reset() {
  target = engine::OwnerObject();
  activate = engine::BoolParam(true);
}

void ShowBossSummaryUI::OnEnter() {
  if (BossSummaryBoard* board = FSMUtility::GetSafe<BossSummaryBoard>(target, *this)) {
    if (activate.Value()) {
      board->Show();
    } else {
      board->Hide();
    }
  }
  // Reached without a board too, so a missing target does not block the state.
  Finish();
}
