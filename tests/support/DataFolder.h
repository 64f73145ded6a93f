#pragma once

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace testsupport {

// A fresh data folder for one test (scenes, machines, assets written by the test), removed with
// everything in it. Fixtures hand its path to the engine as the data folder.
class DataFolder {
 public:
  explicit DataFolder(const std::string& tag) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("hf-" + tag + "-XXXXXX")).string();
    path_ = ::mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
  }
  ~DataFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  const std::string& Path() const { return path_; }
  // Writes `text` to `relative` below the folder, creating its folders.
  void Write(const std::string& relative, const std::string& text) const {
    const std::filesystem::path path = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

 private:
  std::string path_;
};

}  // namespace testsupport
