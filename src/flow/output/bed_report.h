// What the heat exchange with confining beds prints.
#pragma once

#include "flow/beds/confining_beds.h"
#include "flow/conditions.h"
#include "records/printer.h"

namespace quarzel::flow {

void print_beds_need_heat_balance(Printer& out);
void print_bed_properties(Printer& out, const BedProperties& beds);
/// The heat flow of every element, by the print level MOP(15).
void print_bed_exchange(Printer& out, const ConfiningBeds& beds, const Conditions& now);

}  // namespace quarzel::flow
