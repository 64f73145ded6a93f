// What the desktop picker's dialog prints, as the stand-in hands it on: the text becomes the
// pick's answer, written to the result file and read by the waiting flow. Any text gives one
// line or none; an answer that parses names exactly the picked path.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/android/Android.h"
#include "engine/android/ContentUri.h"
#include "engine/android/VOPicker.h"
#include "engine/platform/App.h"
#include "engine/platform/Files.h"
#include "engine/platform/JavaError.h"

#include "port/boot/VOProvision.h"
#include "tests/fuzz/FuzzSupport.h"

using engine::android::ContentUri;
using engine::android::PickAnswer;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.Restart();
  const std::string picked(fuzzsupport::Text(data, size));
  // The first byte chooses the dialog: a folder or a file.
  const bool folder = size > 0 && (data[0] & 1) != 0;
  {
    fuzzsupport::AndroidHelper helper;
    engine::android::Picker().QueueAnswer(folder ? PickAnswer::Folder(picked) : PickAnswer::File(picked));
    try {
      helper.picker.CallStatic(folder ? "pick" : "pickFile", helper.activity, engine::App::PersistentFolder());
    } catch (const engine::JavaError&) {
      fuzzsupport::Violated("the pick itself failed");
    }
    helper.executor.RunAll();
  }
  const std::string path = VOProvision::ResultPath(folder ? VOProvision::FOLDER_RESULT : VOProvision::FILE_RESULT);
  if (!engine::Files::FileExists(path)) fuzzsupport::Violated("the answer was not written");
  const std::string answer = VOProvision::ReadPickResult(path);
  if (answer.find('\n') != std::string::npos) fuzzsupport::Violated("an answer of more than one line");
  const std::optional<ContentUri> uri = ContentUri::Parse(answer);
  if (!uri) {
    if (!picked.empty() && picked.front() == '/' && picked.find('\0') == std::string::npos) {
      fuzzsupport::Violated("a picked absolute path that gave no answer");
    }
    return 0;
  }
  if (uri->kind != (folder ? ContentUri::Kind::Tree : ContentUri::Kind::Document)) {
    fuzzsupport::Violated("an answer of the other kind");
  }
  if ((folder ? uri->root : uri->path) != picked) fuzzsupport::Violated("an answer naming another path");
  (void)uri->Resolve();
  return 0;
}
