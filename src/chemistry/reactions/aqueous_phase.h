// The complexes and the dissolved totals that follow from the primary molalities (CS_CP).
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "chemistry/newton/dense_system.h"
#include "chemistry/reactions/activity_model.h"
#include "chemistry/reactions/mass_action.h"
#include "chemistry/reactions/species_sum.h"
#include "chemistry/speciation.h"

namespace quarzel::chemistry {

/// The water under speciation, with all that depends on its temperature.
struct Solution : Speciation {
    explicit Solution(const ChemicalSystem& system)
        : Speciation(system), equilibria(system), activities(system.primary_count) {}

    /// From the molalities and the activity coefficients.
    void set_activities(const ChemicalSystem& system);

    Equilibria equilibria;
    Activities activities;
};

class AqueousPhase {
public:
    AqueousPhase(const ChemicalSystem& system, double max_ionic_strength);

    /// Evaluates log K and the activity model at a temperature in degrees C.
    void set_temperature(Solution& solution, double temperature);

    /// Activity coefficients, then activities, complexes and totals, so many times over. Returns
    /// false if the last pass met an ionic strength above the limit.
    bool speciate(Solution& solution, int passes);

    void sum_totals(Solution& solution) const;
    /// 0 unless H+ is a primary.
    double ph_of(const Solution& solution) const;

    /// Adds the derivatives of the totals by the relative changes of the primaries (dudc).
    void add_derivatives(const Solution& solution, DenseSystem& equations) const;

    /// Changes each primary, and the mass of water, by `share` of its relative change.
    void apply(std::span<const double> relative_changes, double share, Solution& solution) const;

private:
    /// Of the total of one primary by the relative change of another, per kg of water, or per
    /// litre of liquid in the row of a surface site.
    struct Derivative {
        std::size_t row, column;
        SpeciesSum sum;
    };

    /// The mass of water that multiplies the total of a primary: none for a surface site.
    double water_mass_of(const Solution& solution, std::size_t primary) const {
        return system_.is_surface_site(primary) ? 1 : solution.water_mass;
    }

    void form_complexes(Solution& solution) const;

    const ChemicalSystem& system_;
    double max_molality_;  // of a complex
    ActivityModel activity_model_;
    std::vector<SpeciesSum> totals_;  // by primary, per kg of water (sites: per litre of liquid)
    // Those that are not always zero. Apart from water, the table is symmetric.
    std::vector<Derivative> single_derivatives_;
    std::vector<Derivative> mirrored_derivatives_;  // each also stands for its mirror image
};

}  // namespace quarzel::chemistry
