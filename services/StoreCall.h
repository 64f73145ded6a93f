#pragma once

#include <exception>

#include "engine/core/Log.h"

// Runs one store or SDK call for a back-end. No exception leaves it: one is logged with its
// stack and the call ends without effect. True when the call returned.
template <class Call>
bool StoreCall(Call&& call) {
  try {
    call();
    return true;
  } catch (const std::exception& e) {
    engine::Log::Exception(e.what());
  } catch (...) {
    engine::Log::Exception("Unknown exception from a store call.");
  }
  return false;
}
