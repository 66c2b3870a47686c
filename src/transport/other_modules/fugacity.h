// The fugacity coefficients of fluid modules whose flow properties give none.
#pragma once

#include <span>

#include "records/version_log.h"
#include "transport/grid/reactive_model.h"

namespace quarzel::transport {

/// ln phi = (a/T^2 + b/T + c) P + (d/T^2 + e/T + f) P^2 / 2, with P in bar and T in kelvin.
struct VirialFit {
    double a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;

    /// GASFUGFUNCTION.
    double fugacity_coefficient(double pressure, double temperature) const;
};

/// Fills the coefficient of every gas of a block (GAS_FUGA_COE). Only modules 2 and 13 have fits;
/// a gas without one is ideal. A fit that gives a coefficient outside (0, 1] ends the run.
void find_fugacity_coefficients(ReactiveModel model, const ElementFlow& fluid, Printer& run_log,
                                std::span<double> coefficients);

void note_fugacity_units(ReactiveModel model, VersionLog& versions);

}  // namespace quarzel::transport
