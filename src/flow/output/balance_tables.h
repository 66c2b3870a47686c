#pragma once

#include "flow/conditions.h"
#include "records/printer.h"

namespace quarzel::flow {

/// BALLA: the volumes, masses and heat in place, for each rock and for the whole system.
void print_balance_tables(Printer& out, const Conditions& now);

}  // namespace quarzel::flow
