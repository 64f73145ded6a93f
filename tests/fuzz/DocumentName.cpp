// A new document's display name in a picked folder, as an export passes the slot's name and a
// provider would take any: the document is made directly inside the folder or not at all, and
// deleting it leaves the folder as it was.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/android/ContentUri.h"
#include "engine/platform/JavaClass.h"
#include "engine/platform/JavaError.h"
#include "engine/platform/JavaObject.h"

#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;
using engine::android::ContentUri;

// The input is used as the document's name byte for byte, so it may be empty or hold slashes, dots
// or NULs. Violated aborts rather than throws, so a finding inside the try block never lands in
// its catch.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  // Cleared first, because the count at the end walks the whole persistent folder and a file of an
  // earlier input would be taken for one made by this one.
  fuzz.ClearPersistent();
  fuzz.Restart();
  const std::string folder = fuzz.PersistentFolder() + "/Exports_A";
  fs::create_directories(folder);
  fuzz.WritePersistent("Exports_A/user1.dat", fuzzsupport::Bytes(reinterpret_cast<const uint8_t*>("x"), 1));
  const std::string name(fuzzsupport::Text(data, size));
  {
    // The helper's block closes before the files are counted, so its destructor has already run
    // the queued background work and released its handles by then.
    fuzzsupport::AndroidHelper helper;
    try {
      const engine::JavaObject resolver = helper.activity.Call<engine::JavaObject>("getContentResolver");
      const engine::JavaClass uriClass("android.net.Uri");
      const engine::JavaClass contract("android.provider.DocumentsContract");
      const engine::JavaObject tree = uriClass.CallStatic<engine::JavaObject>("parse", ContentUri::ForTree(folder));
      const std::string id = contract.CallStatic<std::string>("getTreeDocumentId", tree);
      const engine::JavaObject parent = contract.CallStatic<engine::JavaObject>("buildDocumentUriUsingTree", tree, id);
      const engine::JavaObject document =
          contract.CallStatic<engine::JavaObject>("createDocument", resolver, parent, "application/octet-stream", name);
      // A null document counts as a refusal and passes; only a thrown JavaError is a failure.
      if (!document.IsNull()) {
        const std::optional<ContentUri> made = ContentUri::Parse(document.Call<std::string>("toString"));
        const std::optional<std::string> path = made ? made->Resolve() : std::nullopt;
        // Paths are compared by their text, element by element: a result of Exports_A/a/b has the
        // parent Exports_A/a and is a finding, while Exports_A/b passes.
        if (!path || fs::path(*path).parent_path() != fs::path(folder)) {
          fuzzsupport::Violated("a document made outside the folder");
        } else if (!fs::is_regular_file(*path)) {
          fuzzsupport::Violated("a document that is no file");
        }
        (void)contract.CallStatic<bool>("deleteDocument", resolver, document);
      }
    } catch (const engine::JavaError&) {
      fuzzsupport::Violated("a name that made the provider fail instead of refusing it");
    }
  }
  // Only regular files add to the count. The one expected is user1.dat: 0 means the deletion took
  // it too, 2 that a document stayed behind.
  size_t left = 0;
  for (const auto& entry : fs::recursive_directory_iterator(fuzz.PersistentFolder()))
    left += entry.is_regular_file() ? 1 : 0;
  if (left != 1) fuzzsupport::Violated("files made or lost beside the folder's own");
  return 0;
}
