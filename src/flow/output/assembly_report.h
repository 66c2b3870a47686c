// What the assembly prints. But for the first two, each function heeds the print level MOP(3).
#pragma once

#include <string>

#include "flow/accumulation.h"
#include "flow/conditions.h"
#include "flow/linear_system.h"
#include "flow/variant.h"
#include "records/printer.h"

namespace quarzel::flow {

void print_missing_half_life(Printer& out);
void print_co2_shortage(Printer& out, const std::string& element, int step);
void print_assembly_heading(Printer& out, const Variant& variant, const Conditions& now);
void print_accumulation(Printer& out, const Accumulation& accumulation, const Conditions& now);
void print_residuals(Printer& out, const LinearSystem& system, const Conditions& now);

}  // namespace quarzel::flow
