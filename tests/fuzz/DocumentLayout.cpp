// Interface document layouts: any text either gives a layout of labels and groups or none (with
// an error logged), and reading never fails otherwise.

#include <cstdint>
#include <string>

#include "engine/ui/UiDocumentLayout.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::FuzzEngine::Get();
  const std::string_view text = fuzzsupport::Text(data, size);
  const std::shared_ptr<engine::UiDocumentLayout> layout = engine::UiDocumentLayout::FromJson(text);
  if (layout == nullptr) return 0;
  for (const engine::UiDocumentElement& element : layout->elements) {
    if (element.kind != engine::UiElementKind::Label && element.kind != engine::UiElementKind::Group) {
      fuzzsupport::Violated("an element of an unknown kind was accepted");
    }
  }
  return 0;
}
