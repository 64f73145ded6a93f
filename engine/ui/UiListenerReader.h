#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/scene/FieldWriter.h"
#include "engine/ui/UiPersistentListener.h"

namespace engine {

// One persistent listener of a widget event in scene data:
//   {"target": {"ref": "Path/To/Object"}, "component": "Type", "method": "Name", "argument": literal}
// A listener without "argument" gets `withoutArgument` as its mode. `eventName` only names the
// event in `why`. False refuses the file.
bool ReadUiListener(const nlohmann::ordered_json& entry, const FieldWriter::FindPath& findPath, std::string_view eventName,
                    UiListenerMode withoutArgument, UiPersistentListener& listener, std::string& why);

}  // namespace engine
