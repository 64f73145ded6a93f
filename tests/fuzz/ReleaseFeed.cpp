// The release feed's answer: any body reads as a release or is refused without harm; any tag
// compares consistently with itself and the app's version; and the release page opened is the
// feed's own only when it is an https address.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/platform/App.h"
#include "engine/reflect/Json.h"
#include "port/boot/VOUpdate.h"
#include "tests/fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.Restart();
  const std::string_view text = fuzzsupport::Text(data, size);

  const std::optional<VOUpdate::Release> release = engine::Json::ReadNew<VOUpdate::Release>(text);
  const std::string tag = release ? release->tag_name : std::string(text);
  const std::string url = release ? release->html_url : std::string(text);

  for (const std::string_view other : {std::string_view("1.3.9"), std::string_view(tag), std::string_view(url)}) {
    if (VOUpdate::Compare(tag, other) != -VOUpdate::Compare(other, tag)) fuzzsupport::Violated("Compare is not antisymmetric");
  }
  if (VOUpdate::Compare(tag, tag) != 0) fuzzsupport::Violated("a version differs from itself");
  if (VOUpdate::Parts(tag) != VOUpdate::Parts("v" + VOUpdate::Trim(tag)) && !tag.empty()) {
    fuzzsupport::Violated("a leading v changes the version");
  }

  VOUpdate::ReleaseUrl = url;
  VOUpdate::OpenReleasePage();
  const auto& opened = engine::App::OpenedUrls();
  if (opened.empty()) fuzzsupport::Violated("nothing was opened");
  const std::string& last = opened.back();
  if (last != VOUpdate::FallbackPage() && (last != url || last.size() < 9)) {
    fuzzsupport::Violated("an address other than the feed's or the fallback was opened");
  }
  if (last == url && last != VOUpdate::FallbackPage()) {
    for (size_t i = 0; i < 8; ++i) {
      const char c = last[i];
      if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != "https://"[i]) fuzzsupport::Violated("not https");
    }
  }
  return 0;
}
