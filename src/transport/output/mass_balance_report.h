#pragma once

#include "records/printer.h"
#include "transport/grid/grid_state.h"
#include "transport/grid/reactive_model.h"
#include "transport/mass_balance.h"

namespace quarzel::transport {

/// One report of mbalance.out: the stock of `state` against the initial one (WRITE_MASS).
void print_mass_balance(Printer& out, ReactiveModel model, const MassBalance& balance,
                        const GridState& state);

}  // namespace quarzel::transport
