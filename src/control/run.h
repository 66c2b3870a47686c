// The way in: one whole run.
#pragma once

#include <filesystem>

#include "model/fluid.h"
#include "records/printer.h"

namespace quarzel::control {

/// Runs the simulation in a folder, from the banner to the timing line (QUARZEL). Throws Error for
/// every end but a completed run or the keyword ENDFI; the reports are complete on disk either way.
/// Warnings about the input go to `warnings`, standard error in the program.
void run(const std::filesystem::path& folder, Printer& console, Printer& warnings,
         FluidModule module = {});

}  // namespace quarzel::control
