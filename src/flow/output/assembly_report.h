// What the assembly prints: its warnings always, its terms by the print level MOP(3).
#pragma once

#include <string>

#include "flow/accumulation.h"
#include "flow/conditions.h"
#include "flow/linear_system.h"
#include "flow/variant.h"
#include "records/printer.h"

namespace quarzel::flow {

/// The least MOP(3) at which each kind of line is printed.
namespace print_level {
inline constexpr int vapour_air_heading = 1;
inline constexpr int residuals = 2;  // and the heading of the other variants
inline constexpr int accumulation = 3;
inline constexpr int connections = 4;
inline constexpr int base_flux = 6;         // one level more adds its phases
inline constexpr int perturbed_fluxes = 8;  // likewise
}  // namespace print_level

void print_missing_half_life(Printer& out);
void print_co2_shortage(Printer& out, const std::string& element, int step);
void print_assembly_heading(Printer& out, const Variant& variant, const Conditions& now);
void print_accumulation(Printer& out, const Accumulation& accumulation, const Conditions& now);
void print_residuals(Printer& out, const LinearSystem& system, const Conditions& now);

}  // namespace quarzel::flow
