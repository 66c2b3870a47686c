// The rates of the kinetic minerals of one block and their derivatives, either analytic (CR_CP) or
// by forward differences (CR_CP_NUM, DCR_DCP_NUM). The two also differ in some of their rules.
#pragma once

#include <cstddef>
#include <vector>

#include "chemistry/block_problem.h"
#include "chemistry/newton/dense_system.h"
#include "chemistry/reactions/aqueous_phase.h"
#include "chemistry/reactions/rate_laws.h"

namespace quarzel::chemistry {

/// Q/K of a kinetic mineral as the analytic rates see it: at most 10000 under a power law.
double capped_saturation_ratio(const Kinetics& kinetics, double ratio);

class KineticMinerals {
public:
    enum class Derivatives { analytic, numerical };

    KineticMinerals(const ChemicalSystem& system, Derivatives derivatives);

    /// Evaluates the rate constants at the temperature of the solution.
    void set_temperature(const Solution& solution);

    /// Sets the rates and saturation indices of the solution, and enters what dissolves over the
    /// step in the mass balances. The iterations of a block count from 1.
    void add_to(const BlockProblem& block, int iteration, Solution& solution,
                DenseSystem& equations);

private:
    /// A rate law at the current temperature, mol/(m2 s).
    struct Constants {
        double plain = 0;
        std::vector<double> of_mechanisms;
    };
    struct Rate {
        double value = 0;        // mol/s per kg of water; positive when the mineral dissolves
        double omega_slope = 0;  // d(value)/d(ln Omega)
        double ph_slope = 0;     // d(ln value)/d(ln activity of H+)
        double affinity = 0;     // F
    };
    struct Entry {
        std::size_t mineral = 0;
        const Kinetics* kinetics = nullptr;
        std::vector<std::size_t> end_members;  // the entries of its solid solution, if it has one
        Constants dissolution, precipitation;
        double threshold = 1;  // as a ratio
        double omega = 0;
        double previous_omega = 1;
        int crossings = 0;  // of saturation from below, within this block
        Rate rate;

        double damped_omega();
    };

    void evaluate(const BlockProblem& block, int iteration, const Solution& solution);
    Rate rate_of(Entry& entry, const BlockProblem& block, const Solution& solution);
    Rate dissolving(const Entry& entry, double omega, double area, const Solution& solution) const;
    Rate precipitating(const Entry& entry, double omega, double area,
                       const Solution& solution) const;
    bool may_precipitate(const Kinetics& kinetics, const Solution& solution) const;
    Rate combined(const RateLaw& law, const Constants& constants, Factor affinity, double area,
                  const Solution& solution) const;
    double activity_of(std::size_t species, const Solution& solution) const;
    void add_analytic_derivatives(double exposure, DenseSystem& equations) const;
    void add_differences(const BlockProblem& block, int iteration, Solution& solution,
                         DenseSystem& equations);

    const ChemicalSystem& system_;
    bool analytic_;
    std::vector<Entry> entries_;
};

}  // namespace quarzel::chemistry
