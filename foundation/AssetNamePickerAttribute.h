#pragma once

#include <string>

// Editing-tool annotation of a field holding an asset name; the running game only stores it.
class AssetNamePickerAttribute {
 public:
  explicit AssetNamePickerAttribute(std::string searchFilter) : searchFilter(std::move(searchFilter)) {}

  const std::string& SearchFilter() const { return searchFilter; }

 private:
  std::string searchFilter;
};
