/*
 * Turns molalities into activity coefficients for the solutes and an activity for water. The
 * constructor sorts the species once into kinds of ions, neutrals, salted-out neutrals and
 * dissolved gases, with the primaries ahead of the complexes. Setting a temperature then fills in
 * the terms of the kinds, and an update combines them with the ionic strength. A temperature must
 * be set before the first update, because the terms start from zero. The activity of water also
 * depends on the totals that the caller left in the solution.
 */
#include "chemistry/reactions/activity_model.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "chemistry/reactions/mass_action.h"
#include "model/units.h"

namespace quarzel::chemistry {
namespace {

constexpr double born_constant = 166027;    // angstrom cal/mol
constexpr double sodium_radius = 1.91;      // angstrom: the partner of every anion
constexpr double chloride_radius = 1.81;    // angstrom: the partner of every cation
constexpr double salting_out_offset = 100;  // a larger "size" is this plus a salting-out slope

/// The coefficients go from the fourth power down.
double quartic(const std::array<double, 5>& c, double t) {
    return (((c[0] * t + c[1]) * t + c[2]) * t + c[3]) * t + c[4];
}

// The whole name must match, in capitals or in small letters: "Co2(aq)" would not count as a gas.
bool is_dissolved_gas(std::string_view name) {
    constexpr std::array<std::string_view, 12> names{"CO2(aq)", "co2(aq)", "CH4(aq)", "ch4(aq)",
                                                     "H2(aq)",  "h2(aq)",  "H2S(aq)", "h2s(aq)",
                                                     "O2(aq)",  "o2(aq)",  "SO2(aq)", "so2(aq)"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

// The fits take degrees C, so their last coefficients are the values at 0 degrees C. At 25 degrees
// C, a comes to about 0.507 and b to about 0.328.
ActivityParameters activity_parameters(double temperature) {
    constexpr std::array a{1.2633045e-10, -5.2038832e-08, 1.1628933e-05, 0.00031857945, 0.49276542};
    constexpr std::array b{5.6931304e-12, -3.0410531e-09, 7.9530646e-07, 0.00012018502, 0.32476341};
    constexpr std::array solvation{-1.1104895e-09, 4.6820513e-07, -0.00011009615, -0.0052889569,
                                   2.6538636};
    constexpr std::array interaction{-3.5468531e-09, 3.034965e-06, -0.0010225385, 0.22563951,
                                     -14.769091};
    // This is R times ln 10. Dividing by it and by the absolute temperature lets the solvation
    // term be added to a log10 of gamma.
    constexpr double r_ln10 = 4.57061;  // cal/(mol K)
    return {.a = quartic(a, temperature),
            .b = quartic(b, temperature),
            .solvation = quartic(solvation, temperature) * 0.001 / (kelvin(temperature) * r_ln10),
            .interaction = quartic(interaction, temperature) * 0.01};
}

ActivityModel::ActivityModel(const ChemicalSystem& system, double max_ionic_strength)
    : water_(system.special.water), max_ionic_strength_(max_ionic_strength) {
    const SpecialSpecies& special = system.special;
    for (std::size_t i = 0; i < system.primary_count; ++i) {
        // These are not solutes: they stay out of the sums, and update leaves the coefficients of
        // the electron and the surface site alone.
        if (i == water_ || i == special.electron || i == special.surface_site) continue;
        add_solute(i, system.species[i]);
    }
    // Both counts must be taken before the complexes are added, since they mark where the
    // primaries end. A complex may still join a kind that a primary opened.
    primary_kinds_ = kinds_.size();
    primary_ions_ = ions_.size();
    for (std::size_t i = system.primary_count; i < system.species.size(); ++i) {
        add_solute(i, system.species[i]);
    }
    set_primary_totals(system);
}

void ActivityModel::add_solute(std::size_t index, const AqueousSpecies& species) {
    // A gas is entered again below according to its charge, because its molality still counts in
    // the sums.
    if (is_dissolved_gas(species.name)) dissolved_gases_.push_back(index);
    if (species.charge == 0) {
        neutrals_.push_back(index);
        // A neutral with a size of 100.1 has a slope of 0.1, hence a coefficient of 10^0.1 = 1.26
        // at an ionic strength of 1.
        if (species.ion_size > salting_out_offset) {
            salted_out_.push_back({index, species.ion_size - salting_out_offset});
        }
        return;
    }
    // Sizes are compared exactly; two that differ slightly just open two kinds. Without a match,
    // the index found is the one that push_back is about to fill.
    const auto same = std::find_if(kinds_.begin(), kinds_.end(), [&](const IonKind& kind) {
        return kind.ion_size == species.ion_size && kind.charge == species.charge;
    });
    const auto kind = static_cast<std::size_t>(same - kinds_.begin());
    if (kind == kinds_.size()) kinds_.push_back({species.ion_size, species.charge});
    ions_.push_back({index, kind, species.charge * species.charge});
}

// Needs the finished list of ions. Neutral complexes are not in it, so what they bind is left out
// of the sums.
void ActivityModel::set_primary_totals(const ChemicalSystem& system) {
    for (std::size_t p = 0; p < primary_ions_; ++p) {
        SpeciesSum& total = kinds_[ions_[p].kind].primary_total;
        total.add(ions_[p].species, 1);
        for (std::size_t c = primary_ions_; c < ions_.size(); ++c) {
            const std::size_t complex = ions_[c].species;
            for (const Term& term : system.complexes[complex - system.primary_count].terms) {
                // A complex that holds two of this primary adds twice its molality.
                if (term.primary == ions_[p].species) total.add(complex, term.coefficient);
            }
        }
    }
}

void ActivityModel::set_temperature(double temperature) {
    const ActivityParameters parameters = activity_parameters(temperature);
    for (IonKind& kind : kinds_) {
        const double z = std::abs(kind.charge);
        const double partner = kind.charge < 0 ? sodium_radius : chloride_radius;
        // For a cation of charge 1 and size 1.91 the effective size is 1.91 + 1.81 = 3.72
        // angstrom. At 25 degrees C, size_term is then about 1.22.
        const double size = parameters.b * 2 * (kind.ion_size + partner * z) / (z + 1);
        kind.limiting_slope = parameters.a * z * z;
        kind.size_term = size;
        // An ion must have a size other than zero, as it divides here.
        kind.solvation = parameters.solvation * born_constant * z * z / kind.ion_size;
        kind.interaction = parameters.interaction - 0.19 * (z - 1);
        kind.osmotic_slope = kind.limiting_slope / (size * size * size);
    }
    // A fit for CO2 in sodium chloride solutions, which serves for all dissolved gases.
    const double t = kelvin(temperature);
    // Unlike the terms of the ions, these give a natural logarithm. At 25 degrees C and an ionic
    // strength of 1, ln gamma is about 0.226 and gamma 1.25.
    gas_slope_ = -1.0312 + 0.0012806 * t + 255.9 / t;
    gas_bend_ = 0.4445 - 0.001606 * t;
}

bool ActivityModel::update(Speciation& solution) {
    const Sums sums = sums_of(solution);
    const double strength = sums.ionic_strength;
    // Stored before the test, so the caller can read the strength that broke the limit;
    // water_activity may also fall back on it.
    solution.ionic_strength = strength;
    if (strength > max_ionic_strength_) return false;

    constexpr double water_weight = 0.01801528;  // kg/mol
    // Gamma0, from the scale of mole fractions to that of molalities.
    const double log_conversion = -log_ten(1 + water_weight * sums.solutes);
    const double root = std::sqrt(strength);
    for (IonKind& kind : kinds_) {
        kind.coefficient =
            ten_to(log_conversion - kind.limiting_slope * root / (1 + kind.size_term * root) +
                   strength * (kind.solvation + kind.interaction));
    }
    std::vector<double>& gamma = solution.activity_coefficient;
    for (const Ion& ion : ions_) gamma[ion.species] = kinds_[ion.kind].coefficient;
    for (const auto [species, slope] : salted_out_) gamma[species] = ten_to(slope * strength);
    // Comes after the salted-out neutrals, so a gas that is also among those ends with the
    // coefficient of a gas.
    if (!dissolved_gases_.empty()) {
        const double shared = std::exp((gas_slope_ - gas_bend_ / (strength + 1)) * strength);
        for (const std::size_t species : dissolved_gases_) gamma[species] = shared;
    }
    // The slot of water holds its activity itself, which is why Solution::set_activities
    // multiplies it by 1 and not by a molality.
    gamma[water_] = water_activity(solution, sums, log_conversion);
    return true;
}

ActivityModel::Sums ActivityModel::sums_of(const Speciation& solution) const {
    double ionic = 0, charged = 0, neutral = 0;
    for (const Ion& ion : ions_) {
        ionic += ion.squared_charge * solution.molality[ion.species];
        charged += solution.molality[ion.species];
    }
    for (const std::size_t species : neutrals_) neutral += solution.molality[species];
    // A negative sum, which negative molalities can give, counts as zero to keep the square root
    // in update real.
    return {charged, charged + neutral, ionic < 0 ? 0 : ionic / 2};
}

/// The ionic strength as if no complex had formed.
double ActivityModel::strength_of_totals(const Speciation& solution) const {
    double sum = 0;
    for (std::size_t p = 0; p < primary_ions_; ++p) {
        sum += ions_[p].squared_charge * solution.total[ions_[p].species];
    }
    // Totals are in moles, hence the mass of water: 0.1 mol each of a +1 and a -1 ion in 2 kg give
    // 0.05. Without a positive sum the strength just set by update serves.
    return sum > 0 ? sum / (2 * solution.water_mass) : solution.ionic_strength;
}

double ActivityModel::water_activity(const Speciation& solution, const Sums& sums,
                                     double log_conversion) const {
    // The osmotic term has roundings of its own.
    constexpr double water_weight = 0.0180153;              // kg/mol
    constexpr double ln10_per_molality = 2.303 / 55.50837;  // ln 10 over the moles in 1 kg of water

    const double strength = strength_of_totals(solution);
    // Both values divide below; without ions or solutes the water counts as pure.
    if (strength == 0 || sums.solutes == 0) return 1;

    const double root = std::sqrt(strength);
    const double reciprocal_strength = 1 / strength;
    // Tends to -1/ln 10 = -0.434 in dilute water, so that the activity approaches exp(-solutes /
    // 55.5).
    const double ideal = log_conversion / (water_weight * sums.solutes);
    double osmotic_sum = 0;
    // Kinds opened by complexes have no total of their own; their ions count through the primaries
    // they hold.
    for (std::size_t k = 0; k < primary_kinds_; ++k) {
        const IonKind& kind = kinds_[k];
        const double lambda = 1 + kind.size_term * root;
        // The bracket tends to a third of (lambda - 1) cubed, so the cube in osmotic_slope cancels
        // and the term tends to limiting_slope * root / 3.
        const double long_range =
            kind.osmotic_slope * reciprocal_strength * (lambda - 1 / lambda - 2 * std::log(lambda));
        const double short_range =
            strength * kind.solvation + 0.5 * sums.charged * kind.interaction;
        osmotic_sum +=
            kind.primary_total.of(solution.molality) * (ideal + long_range - 0.5 * short_range);
    }
    return std::exp(osmotic_sum * ln10_per_molality);
}

}  // namespace quarzel::chemistry
