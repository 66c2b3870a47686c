#pragma once

#include "model/options.h"
#include "records/printer.h"

namespace quarzel::properties {

/// The page that introduces the fluid module, its primary variables and its options.
void print_banner(Printer& out, const Options& options);

}  // namespace quarzel::properties
