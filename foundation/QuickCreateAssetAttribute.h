#pragma once

#include <string>

// Lets the editing tools create an asset for a field in `FolderPath`, named from `SourceField`.
class QuickCreateAssetAttribute {
 public:
  QuickCreateAssetAttribute(std::string folderPath, std::string sourceField, std::string targetField)
      : FolderPath(std::move(folderPath)), SourceField(std::move(sourceField)), TargetField(std::move(targetField)) {}

  std::string FolderPath;
  std::string SourceField;
  std::string TargetField;
};
