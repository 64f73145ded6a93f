#include "ui/widgets/MenuOptionHorizontal.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/reflect/Reflect.h"
#include "engine/ui/UiText.h"
#include "ui/localisation/FixVerticalAlign.h"

REFLECT_TYPE(MenuOptionHorizontal, MenuSelectable) {
  REFLECT_FIELD(optionText);
  REFLECT_FIELD(optionList);
  REFLECT_FIELD(selectedOptionIndex);
  REFLECT_METHOD(SetOptionTo);
  REFLECT_METHOD(UpdateText);
}

void MenuOptionHorizontal::SetOptionTo(int index) {
  const int size = static_cast<int>(optionList.size());
  if (index < 0 || index >= size) {
    engine::Log::Error(engine::Format("{0} - Trying to select an option outside the list size (index: {1} listsize: {2})",
                                      Object().name, index, size),
                       this);
    return;
  }
  selectedOptionIndex = index;
  UpdateText();
}

void MenuOptionHorizontal::UpdateText() {
  engine::UiText* text = optionText.Get();
  if (text == nullptr || optionList.empty()) return;
  if (selectedOptionIndex < 0 || selectedOptionIndex >= static_cast<int>(optionList.size())) {
    std::string values;
    for (const std::string& value : optionList) values += (values.empty() ? "" : ", ") + value;
    engine::Log::Error(engine::Format("{0} : {1} : {2} index outside the option list", text->text, values,
                                      selectedOptionIndex),
                       this);
    return;
  }
  text->text = optionList[static_cast<size_t>(selectedOptionIndex)];
  if (FixVerticalAlign* aligner = text->Object().Get<FixVerticalAlign>()) aligner->AlignText();
}
