#pragma once

#include "records/printer.h"

namespace quarzel::co2tab {

/// Computes the whole of CO2TAB and prints it.
void write_table(Printer& out);

}  // namespace quarzel::co2tab
