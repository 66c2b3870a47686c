/*
 * Builds small chemical systems from three tables of primaries, complexes and phases, and the
 * waters and blocks that go with them. A system starts with water and the chosen primaries, then
 * takes the complexes that these can form and the phases asked for; reactions refer to primaries
 * by their position in the species. Minerals begin at equilibrium and are made kinetic from the
 * back of the list. A block is built last, because the sizes of its tables come from the finished
 * system.
 */
#include "chemistry/support/small_systems.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace quarzel::chemistry::test {
namespace {

// A species or phase with the reaction that breaks one unit of it down into primaries, and log K
// in that direction. OH- has -1 H+ and 1 H2O, so OH- + H+ = H2O with 13.9951.
struct Entry {
    AqueousSpecies species;
    double log_k = 0;
    std::vector<std::pair<double, std::string>> terms;
};

// Water has to stay first: system_of takes the front entry as species 0.
const std::vector<AqueousSpecies> known_primaries{
    {"H2O", 0, 0},     {"H+", 3.08, 1},    {"Ca+2", 2.87, 2},  {"Mg+2", 2.54, 2},
    {"Na+", 1.91, 1},  {"K+", 2.27, 1},    {"Fe+2", 2.62, 2},  {"Zn+2", 2.62, 2},
    {"Al+3", 3.33, 3}, {"SiO2(aq)", 0, 0}, {"HCO3-", 2.1, -1}, {"SO4-2", 3.15, -2},
    {"Cl-", 1.81, -1}, {"O2(aq)", 0, 0},   {"XOH", 0, 0}};

const std::vector<Entry> known_complexes{
    {{"OH-", 1.4, -1}, 13.9951, {{-1, "H+"}, {1, "H2O"}}},
    {{"CO2(aq)", 0, 0}, -6.3447, {{-1, "H2O"}, {1, "HCO3-"}, {1, "H+"}}},
    {{"CO3-2", 2.81, -2}, 10.3288, {{-1, "H+"}, {1, "HCO3-"}}},
    {{"CaCO3(aq)", 0, 0}, 7.0017, {{-1, "H+"}, {1, "HCO3-"}, {1, "Ca+2"}}},
    {{"CaHCO3+", 2.31, 1}, -1.0467, {{1, "HCO3-"}, {1, "Ca+2"}}},
    {{"CaSO4(aq)", 0, 0}, -2.1111, {{1, "SO4-2"}, {1, "Ca+2"}}},
    {{"MgHCO3+", 2.31, 1}, -1.0357, {{1, "Mg+2"}, {1, "HCO3-"}}},
    {{"MgSO4(aq)", 0, 0}, -2.4117, {{1, "SO4-2"}, {1, "Mg+2"}}},
    {{"Fe+3", 3.46, 3}, -8.4899, {{-0.5, "H2O"}, {1, "H+"}, {1, "Fe+2"}, {0.25, "O2(aq)"}}},
    {{"HS-", 1.84, -1}, 138.3169, {{-2, "O2(aq)"}, {1, "SO4-2"}, {1, "H+"}}}};

// The name decides the kind of phase: an ending "(g)" makes a gas, a beginning "XO" a surface
// complex, and the rest are minerals. Tests work out saturation ratios by hand from the values of
// quartz and opal, -4 and -3.
const std::vector<Entry> known_phases{
    {{"Calcite"}, 1.8487, {{-1, "H+"}, {1, "Ca+2"}, {1, "HCO3-"}}},
    {{"Magnesite"}, 2.2936, {{-1, "H+"}, {1, "Mg+2"}, {1, "HCO3-"}}},
    {{"Dolomite"}, 2.5135, {{-2, "H+"}, {1, "Ca+2"}, {1, "Mg+2"}, {2, "HCO3-"}}},
    {{"Gypsum"}, -4.4823, {{1, "Ca+2"}, {1, "SO4-2"}, {2, "H2O"}}},
    {{"Quartz"}, -4, {{1, "SiO2(aq)"}}},
    {{"Opal"}, -3, {{1, "SiO2(aq)"}}},
    {{"CO2(g)"}, -7.8136, {{-1, "H2O"}, {1, "H+"}, {1, "HCO3-"}}},
    {{"O2(g)"}, -2.8983, {{1, "O2(aq)"}}},
    {{"XOH2+", 0, 1}, -7.29, {{1, "XOH"}, {1, "H+"}}},
    {{"XO-", 0, -1}, 8.93, {{1, "XOH"}, {-1, "H+"}}},
    {{"XOZn+", 0, 1}, 1.99, {{1, "XOH"}, {1, "Zn+2"}, {-1, "H+"}}}};

std::optional<std::size_t> find_species(const std::vector<AqueousSpecies>& species,
                                        const std::string& name) {
    for (std::size_t i = 0; i < species.size(); ++i) {
        if (species[i].name == name) return i;
    }
    return std::nullopt;
}

std::optional<Reaction> reaction_of(const ChemicalSystem& system, const Entry& entry) {
    // With just the constant term filled in, log K stays the same at any temperature.
    Reaction reaction{.log_k = {.b = entry.log_k}};
    for (const auto& [coefficient, name] : entry.terms) {
        const auto primary = find_species(system.species, name);
        // One missing primary rules out the whole reaction. The caller chooses what that means:
        // system_of leaves such a complex out, while add_phase throws.
        if (!primary) return std::nullopt;
        reaction.terms.push_back({*primary, coefficient});
    }
    return reaction;
}

void add_phase(ChemicalSystem& system, const Entry& entry) {
    const std::string& name = entry.species.name;
    const Reaction reaction = reaction_of(system, entry).value();
    if (name.ends_with("(g)")) {
        system.gases.push_back({.name = name, .reaction = reaction});
    } else if (name.starts_with("XO")) {
        system.surface_complexes.push_back({name, entry.species.charge, reaction});
    } else {
        system.minerals.push_back({.name = name, .molar_volume = 0.03, .reaction = reaction});
    }
}

}  // namespace

ChemicalSystem system_of(const Names& primaries, const Names& phases) {
    ChemicalSystem system{.species = {known_primaries.front()}, .highest_temperature = 300};
    for (const std::string& name : primaries) {
        // Primaries follow water in the order given, so the first one named is species 1. An
        // unknown name throws.
        system.species.push_back(known_primaries[find_species(known_primaries, name).value()]);
    }
    // Taken before the complexes join the same list, since it marks where the primaries end.
    system.primary_count = system.species.size();
    system.special.hydrogen_ion = find_species(system.species, "H+");
    system.special.surface_site = find_species(system.species, "XOH");
    for (const Entry& entry : known_complexes) {
        if (const auto reaction = reaction_of(system, entry)) {
            // Both lists grow together, which keeps complex k at species primary_count + k.
            system.species.push_back(entry.species);
            system.complexes.push_back(*reaction);
        }
    }
    // The phases keep the caller's order, and a name given twice yields two separate minerals, as
    // a kinetic mineral with an equilibrium twin needs.
    for (const std::string& name : phases) {
        for (const Entry& entry : known_phases) {
            if (entry.species.name == name) add_phase(system, entry);
        }
    }
    system.equilibrium_count = system.minerals.size();
    return system;
}

void make_kinetic(ChemicalSystem& system, const Kinetics& kinetics) {
    // Kinetic minerals form the tail of the list. With Dolomite and Gypsum, the first call makes
    // Gypsum kinetic and the second Dolomite, so laws are given in reverse order. With none left
    // at equilibrium, at() throws.
    system.minerals.at(--system.equilibrium_count).kinetics = kinetics;
}

void add_exchanger(ChemicalSystem& system, Exchanger::Convention convention,
                   const std::vector<std::pair<std::string, double>>& coefficients) {
    system.exchanger.convention = convention;
    for (const auto& [name, coefficient] : coefficients) {
        system.exchanger.cations.push_back({index_of(system, name), coefficient});
    }
}

std::size_t index_of(const ChemicalSystem& system, const std::string& species) {
    return find_species(system.species, species).value();
}

std::vector<Constraint> constraints_of(const ChemicalSystem& system, const Amounts& composition) {
    std::vector<Constraint> constraints(system.primary_count);
    constraints[0].value = water_molality;
    for (const auto& [name, value] : composition) {
        const auto kind = name == "H+" ? Constraint::Kind::activity : Constraint::Kind::total;
        constraints[index_of(system, name)] = {kind, value, value};
    }
    return constraints;
}

Speciation water_of(const ChemicalSystem& system, const Amounts& composition) {
    const auto water =
        speciate_water(system, usual_limits, 25, constraints_of(system, composition));
    // EXPECT rather than ASSERT, which cannot be used in a function that returns a value. A failed
    // speciation is reported, but the test goes on with its result.
    EXPECT_EQ(water.status, SpeciatedWater::Status::converged);
    return water.speciation;
}

double activity(const ChemicalSystem& system, const Speciation& state, std::size_t species) {
    // For water the coefficient already is the activity, so its molality must not be multiplied
    // in.
    const double molality = species == system.special.water ? 1 : state.molality[species];
    return state.activity_coefficient[species] * molality;
}

double log_q_over_k(const ChemicalSystem& system, const Speciation& state,
                    const Reaction& reaction) {
    double log_q = 0;
    for (const Term& term : reaction.terms) {
        log_q += term.coefficient * std::log10(activity(system, state, term.primary));
    }
    // Using b alone suffices for reactions from the tables above. For quartz at a silica activity
    // of 1e-4 this gives -4 + 4 = 0, which is equilibrium.
    return log_q - reaction.log_k.b;
}

// Totals and molalities are copies of the water's, and minerals and gases start at zero. There is
// one area per kinetic mineral, so make_kinetic has to be called before the block is built.
TestBlock::TestBlock(const ChemicalSystem& system, const Speciation& water)
    : total(water.total),
      molality(water.molality),
      mineral(system.minerals.size()),
      reactive_area(system.kinetic_count(), 1.0),
      gas_amount(system.gases.size()),
      gas_pressure(system.gases.size()),
      fugacity_coefficient(system.gases.size(), 1.0) {}

BlockProblem TestBlock::problem() const {
    // The scalar settings are kept and the tables replaced by those of this block. The result must
    // not outlive the block or a resizing of its vectors.
    BlockProblem problem = setting;
    problem.total = total;
    problem.molality = molality;
    problem.mineral = mineral;
    problem.reactive_area = reactive_area;
    problem.gas_amount = gas_amount;
    problem.gas_pressure = gas_pressure;
    problem.fugacity_coefficient = fugacity_coefficient;
    return problem;
}

}  // namespace quarzel::chemistry::test
