// The helper's index of a folder the user picked, checked against a small manifest: any text
// ends in success with the seven sources or in one error, never both.

#include <cstdint>
#include <string>

#include "engine/platform/Files.h"
#include "port/boot/VOManifest.h"
#include "port/boot/VOProvision.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

std::string ManifestText() {
  std::string text = "sha256\t\nManaged/Assembly-CSharp.dll\t3652608\napp.info\t25\n";
  text += "globalgamemanagers\t1623748\nglobalgamemanagers.assets\t598836\nlevel0\t83952\n";
  text += "resources.assets\t30890200\nresources.resource\t14525920\nsharedassets0.assets\t34500520\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.Restart();
  const std::string manifest = ManifestText();
  fuzz.WritePersistent("vo_manifest.txt", {reinterpret_cast<const uint8_t*>(manifest.data()), manifest.size()});
  // Load takes its text from FilePath, so the file is written and the path set before it is
  // called.
  VOManifest::FilePath = engine::Files::Combine(fuzz.PersistentFolder(), "vo_manifest.txt");
  if (!VOManifest::Load()) fuzzsupport::Violated("the fuzz manifest did not load");

  const VOProvision::Resolved r = VOProvision::CheckIndex(fuzzsupport::Text(data, size), 0);
  // Equal flags are the fault: true with an error present means both, false with none means
  // neither.
  if (r.ok == r.error.has_value()) fuzzsupport::Violated("success and error together, or neither");
  if (r.ok) {
    // Violated does not return, so the prefix can be dereferenced after this line. An empty prefix
    // is allowed; one with text must end in a slash.
    if (!r.docIds || r.docIds->size() != 7 || !r.prefix || !r.info) fuzzsupport::Violated("success without its outputs");
    if (!r.prefix->empty() && r.prefix->back() != '/') fuzzsupport::Violated("a prefix without its trailing /");
  } else if (r.docIds || r.prefix || r.info || r.error->empty()) {
    // The error could be dereferenced in the condition because a failure without one has already
    // aborted above.
    fuzzsupport::Violated("a failure with outputs or without a message");
  }
  return 0;
}
