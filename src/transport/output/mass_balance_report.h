#pragma once

#include "records/printer.h"
#include "transport/grid.h"
#include "transport/mass_balance.h"

namespace quarzel::transport {

/// One report of mbalance.out: the stock of `state` against the initial one (WRITE_MASS).
void print_mass_balance(Printer& out, Problem problem, const MassBalance& balance,
                        const GridState& state);

}  // namespace quarzel::transport
