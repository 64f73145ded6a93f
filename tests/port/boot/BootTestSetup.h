#pragma once

#include <string>

#include "engine/platform/App.h"
#include "port/boot/VOBoot.h"
#include "port/boot/VOUpdate.h"

namespace boottest {

// The set-up's statics as the start-up hook leaves them on simulated Android, the data file's
// place in `persistentFolder`. The release check goes to a closed loopback port, so it fails at
// once and never leaves the machine.
inline void PrepareSetUp(const std::string& persistentFolder) {
  VOUpdate::ApiHost = "https://127.0.0.1:1";
  VOBoot::SetupActive = true;
  VOBoot::bootObbDir = persistentFolder + "/obb";
  VOBoot::bootObbPath = VOBoot::bootObbDir + "/main.1." + engine::App::Identifier() + ".obb";
}

// The same at a first start: no game data installed yet.
inline void PrepareFirstStart(const std::string& persistentFolder) {
  PrepareSetUp(persistentFolder);
  VOBoot::bootWhy = "no game data installed yet";
  VOBoot::bootDataOk = false;
}

}  // namespace boottest
