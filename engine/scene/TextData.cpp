/*
 * Copies the text from the moved-in bytes, so bytes_ must be declared first.
 */
#include "engine/scene/TextData.h"

namespace engine {

TextData::TextData(std::string path, std::vector<uint8_t> bytes)
    : bytes_(std::move(bytes)), text_(bytes_.begin(), bytes_.end()) {
  name = std::move(path);
}

}  // namespace engine
