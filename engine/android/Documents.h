#pragma once

#include <string>
#include <vector>

#include "engine/platform/JavaValue.h"

namespace engine::android {

// The document interfaces over the stand-ins' content URIs (ContentUri): android.net.Uri
// (parse, toString), android.provider.DocumentsContract (getTreeDocumentId,
// buildDocumentUriUsingTree, createDocument) and the content resolver's output streams.
// Stateless: every call goes to the file system.
class Documents final {
 public:
  Documents() = delete;

  static void Register();
  static std::vector<std::string> ClassNames();
  // The activity's content resolver.
  static JavaPeerPtr MakeResolver();
};

}  // namespace engine::android
