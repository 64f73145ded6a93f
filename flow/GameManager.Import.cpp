// Save data offered by the platform, written into the free slots.
#include <memory>
#include <optional>

#include "engine/core/Routine.h"
#include "flow/GameManager.h"
#include "persistence/Platform.h"
#include "ui/menus/UIManager.h"
#include "ui/widgets/MenuButtonSaveImport.h"

namespace {

// Both bounds are inclusive, so imports can land in slots 1 to 4. Slot 0 is used below only as the
// argument for entries that are not save slots.
constexpr int FirstSlot = 1;
constexpr int LastSlot = 4;

}  // namespace

// The list is taken by value because the routine suspends between entries, and a reference could
// outlive the caller's vector.
engine::Routine GameManager::ProcessImportData(std::vector<std::shared_ptr<Platform::ImportDataInfo>> importDataInfos) {
  int currentSlot = FirstSlot;
  int importedCount = 0;
  int importTotal = static_cast<int>(importDataInfos.size());
  for (const std::shared_ptr<Platform::ImportDataInfo>& info : importDataInfos) {
    // A missing entry stays in the total: the result then tells that not all came in.
    if (info == nullptr) continue;
    if (!info->isSaveSlot) {
      // An empty optional means no answer yet. The callback shares ownership, so a late answer
      // still writes to live memory.
      auto written = std::make_shared<std::optional<bool>>();
      info->Save(0, [written](bool ok) { *written = ok; });
      while (!written->has_value()) co_await engine::NextFrame{};
      // Such an entry leaves the total whether or not it was written, so the result speaks of save
      // slots alone.
      --importTotal;
      continue;
    }
    // The slot is never moved back. With 1 and 3 in use, two saves go to 2 and 4; a third finds
    // currentSlot at 5 and is not imported.
    while (currentSlot <= LastSlot) {
      Platform* platform = Platform::Current();
      if (platform == nullptr) break;
      auto inUse = std::make_shared<std::optional<bool>>();
      platform->IsSaveSlotInUse(currentSlot, [inUse](bool used) { *inUse = used; });
      while (!inUse->has_value()) co_await engine::NextFrame{};
      if (**inUse) {
        ++currentSlot;
        continue;
      }
      auto written = std::make_shared<std::optional<bool>>();
      info->Save(currentSlot, [written](bool ok) { *written = ok; });
      while (!written->has_value()) co_await engine::NextFrame{};
      ++currentSlot;
      // Only a save the platform reports written counts as imported.
      if (**written) ++importedCount;
      break;
    }
  }
  if (Platform* platform = Platform::Current()) {
    const Platform::ImportDataResult result{importedCount, importTotal, importedCount == importTotal};
    auto shown = std::make_shared<bool>(false);
    platform->DisplayImportDataResultMessage(result, [shown] { *shown = true; });
    while (!*shown) co_await engine::NextFrame{};
  }
  if (UIManager* menus = ui ? ui.Get() : UIManager::instance()) menus->ReloadSaves();
  MenuButtonSaveImport::HideImportInProgress();
}
