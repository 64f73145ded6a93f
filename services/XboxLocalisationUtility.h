#pragma once

#include <string>
#include <string_view>

namespace Tolvane::Localization::Platform {

// Folders, file names and asset paths of the console localisation tools.
class XboxLocalisationUtility {
 public:
  XboxLocalisationUtility() = delete;

  // The application's data folder joined with "Data Assets/Localisation".
  static std::string MAIN_DIRECTORY();
  // The data folder's parent joined with "Xbox" and "Online Config Backup".
  static std::string XML_DIRECTORY();
  static constexpr std::string_view ACHIEVEMENT_FILE_NAME = "achievements2017";
  static constexpr std::string_view LOCALISATION_FILE_NAME = "localization";
  static constexpr std::string_view ACHIEVEMENT_ASSET_PATH =
      "Assets/Data Assets/Localisation/Xbox Achievement Database.asset";
  static constexpr std::string_view LOCALISATION_ASSET_PATH =
      "Assets/Data Assets/Localisation/Xbox Localisation Database.asset";
};

}  // namespace Tolvane::Localization::Platform
