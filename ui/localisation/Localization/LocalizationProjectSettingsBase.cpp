/*
 * Registers the settings base type with reflection and with DerivedAsset, and gives the authoring
 * hooks their permissive defaults.
 */
#include "ui/localisation/Localization/LocalizationProjectSettingsBase.h"

#include <typeindex>

#include "engine/reflect/Reflect.h"
#include "ui/localisation/DerivedAsset.h"

REFLECT_TYPE(Tolvane::Localization::LocalizationProjectSettingsBase, engine::Object) {}

namespace {

// Runs at static initialisation for its side effect; the loader is registered under the base
// type's own index, not a subclass's.
const bool loaderRegistered = [] {
  DerivedAsset::RegisterLoader(std::type_index(typeid(Tolvane::Localization::LocalizationProjectSettingsBase)));
  return true;
}();

}  // namespace

namespace Tolvane::Localization {

// A subclass that overrides none of these four lets every sheet and text be pulled, has every text
// checked and reports no overflow.
bool LocalizationProjectSettingsBase::CanPullSheet(std::string_view) { return true; }
bool LocalizationProjectSettingsBase::CanPullText(std::string_view, std::string_view) { return true; }
bool LocalizationProjectSettingsBase::ShouldCheckText(std::string_view, std::string_view) { return true; }
bool LocalizationProjectSettingsBase::IsTextOverflowing(std::string_view, std::string_view) { return false; }

}  // namespace Tolvane::Localization
