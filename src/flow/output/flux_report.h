#pragma once

#include "flow/conditions.h"
#include "flow/connections/connection_terms.h"
#include "records/printer.h"

namespace quarzel::flow {

/// The flux terms of every connection, from the print level MOP(3) = 4 on. They are computed again
/// here, by the same functions, so that the assembly itself keeps nothing for printing.
void print_flux_terms(Printer& out, const ConnectionTerms& connections, const Conditions& now);

}  // namespace quarzel::flow
