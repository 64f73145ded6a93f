#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

// A text resource: the file's bytes and the same bytes as text. Owned by the asset store;
// hold it by Ref. Its name is its path under the data folder.
class TextData final : public Object {
 public:
  TextData(std::string path, std::vector<uint8_t> bytes);

  const std::string& Text() const noexcept { return text_; }
  const std::vector<uint8_t>& Bytes() const noexcept { return bytes_; }

 private:
  std::vector<uint8_t> bytes_;
  std::string text_;
};

}  // namespace engine
