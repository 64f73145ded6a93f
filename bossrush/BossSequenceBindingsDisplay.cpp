/*
 * Lights one icon per earned binding, from the front of the row, when the component starts. Both
 * getters run the same full pass over the door records and keep the half they need, so nothing is
 * cached between calls.
 */
#include "bossrush/BossSequenceBindingsDisplay.h"

#include "bossrush/PropHelpers.h"
#include "engine/reflect/Reflect.h"

REFLECT_TYPE(BossSequenceBindingsDisplay, engine::Component) {
  REFLECT_FIELD(bindingIcons);
  REFLECT_METHOD(CountCompletedBindings);
  REFLECT_METHOD(CountTotalBindings);
}

void BossSequenceBindingsDisplay::CountBindings(int& total, int& completed) {
  total = 0;
  completed = 0;
  for (const BossSequenceDoor::Completion* record : bossrush::DoorRecords()) {
    total += 4;
    // An uncompleted door still counts towards the total: two records, one of them completed with
    // nail and soul bound, give 2 of 8.
    if (!record->completed) continue;
    for (bool bound : {record->boundNail, record->boundShell, record->boundCharms, record->boundSoul}) {
      completed += bound ? 1 : 0;
    }
  }
}

int BossSequenceBindingsDisplay::CountCompletedBindings() {
  int total = 0;
  int completed = 0;
  CountBindings(total, completed);
  return completed;
}

int BossSequenceBindingsDisplay::CountTotalBindings() {
  int total = 0;
  int completed = 0;
  CountBindings(total, completed);
  return total;
}

void BossSequenceBindingsDisplay::OnStart() {
  const int completed = CountCompletedBindings();
  for (size_t i = 0; i < bindingIcons.size(); ++i) bossrush::SetActive(bindingIcons[i], int(i) < completed);
}
