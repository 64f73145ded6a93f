/*
 * Builds the two folder paths of the console localisation tools afresh from the application's data
 * folder on each call, with nothing cached between calls.
 */
#include "services/XboxLocalisationUtility.h"

#include "engine/platform/App.h"
#include "engine/platform/Files.h"

namespace Tolvane::Localization::Platform {

std::string XboxLocalisationUtility::MAIN_DIRECTORY() {
  return engine::Files::Combine(engine::App::DataFolder(), "Data Assets/Localisation");
}

std::string XboxLocalisationUtility::XML_DIRECTORY() {
  return engine::Files::Combine({engine::Files::DirectoryName(engine::App::DataFolder()), "Xbox", "Online Config Backup"});
}

}  // namespace Tolvane::Localization::Platform
