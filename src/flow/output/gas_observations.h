// GASOBS.DAT: the gas in a few elements after every step.
#pragma once

#include "flow/conditions.h"
#include "records/printer.h"

namespace quarzel::flow {

void print_gas_observation_heading(Printer& file);
void print_gas_observation_records(Printer& file, const Conditions& now);

}  // namespace quarzel::flow
