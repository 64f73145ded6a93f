#include "foundation/SaveSlotOverrides.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/reflect/Reflect.h"
#include "persistence/Platform.h"
#include "persistence/Stores/SaveSlotFormat.h"

void SaveSlotOverrides::OnCreate() {
  Platform* platform = Platform::Current();
  if (platform == nullptr) return;
  try {
    const size_t count = std::min(overrideFiles.size(), static_cast<size_t>(SlotCount));
    for (size_t i = 0; i < count; ++i) {
      const engine::TextData* file = overrideFiles[i].Get();
      if (file == nullptr) continue;
      const std::string& text = file->Text();
      // Unprotected storage always gets the enciphered form, whatever the configuration says
      // about save encryption: the prepared texts are meant for the release layout.
      const bool enciphered = !platform->IsFileSystemProtected();
      platform->WriteSaveSlot(static_cast<int>(i) + 1, SaveSlotFormat::Encode(text, enciphered), nullptr);
    }
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("GM Save - There was an error overriding save files!") + e.what(), this);
  }
}

REFLECT_TYPE(SaveSlotOverrides, engine::Component) { REFLECT_FIELD(overrideFiles); }
