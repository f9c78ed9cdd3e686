#pragma once

#include <exception>

#include "platform/application.h"

namespace ostrada {

/// Runs a step without which the game cannot start. Its error goes on to the caller, and marks the start as failed.
template <class Step>
void RunStartUpStep(Step step) {
  try {
    step();
  } catch (const std::exception&) {
    Application::ReportFailedStart();
    throw;
  }
}

}  // namespace ostrada
