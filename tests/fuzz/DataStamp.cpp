// The data stamp as the start-up check reads it, beside a usable-sized data file: the file is
// kept exactly when the stamp's one line is the stamp of its size (a stamp past its cap never
// is), and otherwise it goes with its ".part".

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/platform/Files.h"

#include "port/boot/VOBoot.h"
#include "tests/fuzz/FuzzSupport.h"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto& fuzz = fuzzsupport::FuzzEngine::Get();
  fuzz.ClearPersistent();
  fuzz.Restart();
  constexpr int64_t Bytes = 67108864;
  VOBoot::bootObbPath = fuzz.PersistentFolder() + "/obb/main.1.app.obb";
  fs::create_directories(fuzz.PersistentFolder() + "/obb");
  { std::ofstream(VOBoot::bootObbPath, std::ios::binary); }
  fs::resize_file(VOBoot::bootObbPath, uintmax_t(Bytes));
  { std::ofstream(VOBoot::bootObbPath + ".part", std::ios::binary) << "x"; }
  fuzz.WritePersistent("vo_data_stamp.txt", fuzzsupport::Bytes(data, size));

  std::string why;
  const bool ok = VOBoot::ObbLooksValidStatic(why);
  std::string_view text = fuzzsupport::Text(data, size);
  const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
  while (!text.empty() && space(text.front())) text.remove_prefix(1);
  while (!text.empty() && space(text.back())) text.remove_suffix(1);
  const bool matches = size <= 4096 && text == VOBoot::StampFor(Bytes);
  if (ok != matches) fuzzsupport::Violated("a stamp accepted or refused against its text");
  if (ok != why.empty()) fuzzsupport::Violated("a result and a reason that disagree");
  if (ok != engine::Files::FileExists(VOBoot::bootObbPath)) fuzzsupport::Violated("the data file kept or lost wrongly");
  if (!ok && engine::Files::FileExists(VOBoot::bootObbPath + ".part"))
    fuzzsupport::Violated("a .part outlived unusable data");
  if (!engine::Files::FileExists(VOBoot::StampPath())) fuzzsupport::Violated("the stamp was deleted");
  VOBoot::bootObbPath.clear();
  return 0;
}
