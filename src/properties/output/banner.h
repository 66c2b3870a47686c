// What the fluid module prints when it starts.
#pragma once

#include "model/options.h"
#include "properties/co2/table.h"
#include "records/printer.h"

namespace quarzel::properties {

/// The size and the range of CO2TAB.
void print_table_summary(Printer& out, const Co2Table& table);

/// The page that introduces the fluid module, its primary variables and its options.
void print_banner(Printer& out, const Options& options);

}  // namespace quarzel::properties
