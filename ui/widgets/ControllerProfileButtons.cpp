/*
 * Keeps four highlight images exclusive: choosing one profile switches its image on and the other
 * three off in the same pass.
 */
#include "ui/widgets/ControllerProfileButtons.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiImage.h"

REFLECT_TYPE(ControllerProfileButtons, engine::Component) {
  REFLECT_FIELD(profileHighlight1);
  REFLECT_FIELD(profileHighlight2);
  REFLECT_FIELD(profileHighlight3);
  REFLECT_FIELD(profileHighlight4);
  REFLECT_METHOD(SelectItem);
}

void ControllerProfileButtons::SelectItem(int id) {
  // An id out of range leaves the highlights as they were.
  if (id < 1 || id > 4) {
    engine::Log::Error("Invalid profile button ID");
    return;
  }
  const engine::Ref<engine::UiImage>* highlights[] = {&profileHighlight1, &profileHighlight2, &profileHighlight3,
                                                      &profileHighlight4};
  for (int i = 0; i < 4; ++i) {
    // Ids start at 1 and the array at 0: id 3 switches on index 2 and turns 0, 1 and 3 off. An
    // unassigned image is skipped.
    if (engine::UiImage* image = highlights[i]->Get()) image->Object().SetActive(i + 1 == id);
  }
}
