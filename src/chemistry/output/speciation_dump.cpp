/*
 * Writes the speciation of a water or a block as tables to chdump.out, with balances that show how
 * well the solution closes. A dump is first counted by admit, then opens the file if need be,
 * writes a heading of its own kind and leaves the rest to SpeciationTables, which both kinds share
 * and which knows a water by its null block. The count and the open file are shared by both kinds
 * as well. export_waters writes to the same file outside the count.
 */
#include "chemistry/output/speciation_dump.h"

#include <cmath>
#include <string>
#include <vector>

#include "chemistry/stoichiometry.h"
#include "model/units.h"
#include "records/text.h"

namespace quarzel::chemistry {
namespace {

// The texts in admit spell this number out and have to change with it.
constexpr std::size_t most_dumps = 1000;

/// Where the components are, by primary.
struct Inventory {
    // Per kg of water where the other two are moles, so for a dissolved component it is multiplied
    // by the water mass before it is compared with a total.
    std::vector<double> complexed;  // mol/kg
    std::vector<double> solid;      // moles gained by the minerals
    std::vector<double> gaseous;    // moles
};

/// The moles of a kinetic mineral that have precipitated over the step.
double kinetic_change(const Speciation& speciation, std::size_t kinetic, double time_step) {
    // A positive rate dissolves, hence the minus. At 2e-8 mol per second and kg of water, a step
    // of 1000 s and 0.5 kg of water give a change of -1e-5 mol.
    return -(time_step * speciation.rate[kinetic] * speciation.water_mass);
}

Inventory inventory_of(const ChemicalSystem& system, const Speciation& speciation,
                       double time_step) {
    const std::vector<double> zeros(system.primary_count);
    Inventory inventory{zeros, zeros, zeros};
    for (std::size_t k = 0; k < system.complexes.size(); ++k) {
        add_components(inventory.complexed, system.complexes[k],
                       speciation.molality[system.primary_count + k]);
    }
    for (std::size_t m = 0; m < system.minerals.size(); ++m) {
        // Minerals at equilibrium come first in the list, and rates are indexed from the first
        // kinetic one: with 3 at equilibrium, mineral 5 has rate 2.
        const std::size_t first_kinetic = system.equilibrium_count;
        add_components(inventory.solid, system.minerals[m].reaction,
                       m < first_kinetic
                           ? speciation.precipitated[m]
                           : kinetic_change(speciation, m - first_kinetic, time_step));
    }
    add_components(inventory.gaseous, system.gases, speciation.gas_amount, 1);
    return inventory;
}

/// The part of a dump that follows its heading.
class SpeciationTables {
public:
    /// A water has no block.
    SpeciationTables(Printer& out, const ChemicalSystem& system, const Speciation& speciation,
                     const BlockLabel* block)
        : out_(out),
          system_(system),
          state_(speciation),
          block_(block),
          time_step_(block ? block->time_step : 0) {}

    void print(int iterations) const {
        out_.print("  CHEM.ITERATIONS: {I5}", iterations);
        print_ionic_strengths();
        print_primaries();
        print_complexes();
        print_charge_imbalance();
        if (system_.equilibrium_count > 0) print_equilibrium_minerals();
        if (system_.kinetic_count() > 0) print_kinetic_minerals();
        if (!system_.gases.empty()) print_gases();
        out_.print("\n");
    }

private:
    void print_ionic_strengths() const {
        // Both sums weigh by the square of the charge. The free one runs over every species; the
        // stoichiometric one takes the totals of the primaries, as if no complexes had formed.
        double free = 0, stoichiometric = 0;
        for (std::size_t i = 0; i < system_.species.size(); ++i) {
            const double z = system_.species[i].charge;
            free += z * z * state_.molality[i];
            if (i < system_.primary_count) stoichiometric += z * z * state_.total[i];
        }
        // The totals are moles, so dividing by the moles of water and multiplying by the moles in
        // a kg gives mol/kg: totals of 0.1 mol for two univalent ions in 1 kg of water make 0.1.
        out_.print("  IONIC STRENGTH:  {E10.4,10X}STOIC. IONIC STRENGTH:  {E10.4}", free / 2,
                   stoichiometric / 2 / state_.total[system_.special.water] * water_molality);
    }

    void print_primaries() const {
        out_.print(
            "\n{107X}input\n"
            "{5X} species  {11X} molality {2X}       gamma    "
            "log activ. tot.aqueous  tot.solid    tot.gas      "
            "tot.system   tot.balance  aq.balance\n"
            "{25X}(water in kg){2X}(H2O activity){24X}    (all totals in moles)\n"
            "{5X,122('-')}");
        const Inventory inventory = inventory_of(system_, state_, time_step_);
        const Layout row("{1X,I3,1X,A20,E12.5,E15.5,F10.3,2X,6(E12.5,1X)}");
        for (std::size_t p = 0; p < system_.primary_count; ++p) {
            // The row of water shows the water mass instead of a molality, and its activity
            // coefficient slot holds the activity itself, so the logarithm takes it unmultiplied.
            const bool is_water = p == system_.special.water;
            const double molality = state_.molality[p];
            const double gamma = state_.activity_coefficient[p];
            const double dissolved = state_.total[p];
            const double solid = inventory.solid[p], gaseous = inventory.gaseous[p];
            // tot.balance is zero when the phases add up to the given total, as 0.7, 0.2 and 0.1
            // mol do for a total of 1. aq.balance compares the sum over the species with the
            // dissolved total; the sum of a surface site is not scaled by the water mass.
            out_.print(row, p + 1, system_.species[p].name, is_water ? state_.water_mass : molality,
                       gamma, std::log10(is_water ? gamma : gamma * molality), dissolved, solid,
                       gaseous, state_.given_total[p],
                       dissolved + solid + gaseous - state_.given_total[p],
                       (molality + inventory.complexed[p]) *
                               (system_.is_surface_site(p) ? 1 : state_.water_mass) -
                           dissolved);
        }
    }

    void print_complexes() const {
        const Layout row("{1X,I3,1X,A20,E12.5,E15.5,F10.3,2X}");
        for (std::size_t i = system_.primary_count; i < system_.species.size(); ++i) {
            const double gamma = state_.activity_coefficient[i];
            out_.print(row, i - system_.primary_count + 1, system_.species[i].name,
                       state_.molality[i], gamma, std::log10(gamma * state_.molality[i]));
        }
    }

    void print_charge_imbalance() const {
        double net = 0, gross = 0;
        for (std::size_t i = 0; i < system_.species.size(); ++i) {
            net += system_.species[i].charge * state_.molality[i];
            gross += std::abs(system_.species[i].charge) * state_.molality[i];
        }
        // Half the net charge as a percentage of the gross: 0.11 positive against 0.09 negative
        // give 50 * 0.02 / 0.2 = 5. The value stays between -50 and 50 and is positive when
        // cations outweigh.
        out_.print("\n{5X}Solution charge imbalance = {E9.2}%", 50 * net / gross);
    }

    void print_equilibrium_minerals() const {
        out_.print(
            "\n{5X}eq.minerals             moles  {6X} log(Q/K)   v.frac solid\n{5X,60('-')}");
        for (std::size_t m = 0; m < system_.equilibrium_count; ++m) {
            const std::string& name = system_.minerals[m].name;
            const double change = state_.precipitated[m], index = state_.saturation_index[m];
            // A porosity of 1 leaves no solid to divide by, so such a block gets the heading and
            // no rows.
            if (!block_) {
                out_.print("{1X,I3,1X,A20,E12.5,F15.5}", m + 1, name, change, index);
            } else if (block_->porosity != 1) {
                out_.print("{1X,I3,1X,A20,E12.5,E15.5,2X,E10.4}", m + 1, name, change, index,
                           share_of_solid(m));
            }
        }
    }

    void print_kinetic_minerals() const {
        out_.print(
            "\n{5X}kin.minerals            moles  {6X} log(Q/K)   v.frac solid rate(mol/sec)\n"
            "{5X,75('-')}");
        for (std::size_t k = 0; k < system_.kinetic_count(); ++k) {
            // Names, saturation indices and volumes go by m, the place among all minerals; rates
            // and changes go by k.
            const std::size_t m = system_.equilibrium_count + k;
            const std::string& name = system_.minerals[m].name;
            // A water has a time step of 0, so its change is zero.
            const double change = kinetic_change(state_, k, time_step_);
            const double index = state_.saturation_index[m];
            if (!block_) {
                out_.print("{1X,I3,1X,A20,E12.5,F15.5}", k + 1, name, change, index);
            } else if (block_->porosity != 1) {
                out_.print("{1X,I3,1X,A20,E12.5,F15.5,2X,E10.4,2X,E10.4}", k + 1, name, change,
                           index, share_of_solid(m), state_.rate[k]);
            }
        }
    }

    void print_gases() const {
        out_.print(
            "\n{5X} gases    {2X}            moles  {3X} log(Q/K/fuga)    log(fuga)\n{5X,60('-')}");
        for (std::size_t g = 0; g < system_.gases.size(); ++g) {
            // Coefficient times pressure is the fugacity, whose logarithm fills the last column.
            out_.print("{1X,I3,1X,A20,E12.5,2F15.5}", g + 1, system_.gases[g].name,
                       state_.gas_amount[g], state_.gas_saturation_index[g],
                       std::log10(state_.fugacity_coefficient[g] * state_.gas_pressure[g]));
        }
    }

    // Amount times molar volume, as a share of the solid part of the medium: 1000 with 3e-5 at a
    // porosity of 0.25 gives 0.04. The molar volumes of the block, if it has them, go before those
    // of the system. Needs a block, and a porosity other than 1.
    double share_of_solid(std::size_t mineral) const {
        const double molar_volume = block_->molar_volume.empty()
                                        ? system_.minerals[mineral].molar_volume
                                        : block_->molar_volume[mineral];
        return block_->mineral[mineral] / (1 - block_->porosity) * molar_volume;
    }

    Printer& out_;
    const ChemicalSystem& system_;
    const Speciation& state_;
    const BlockLabel* block_;
    double time_step_;
};

}  // namespace

Printer& SpeciationDump::file() {
    // Opened at the first use, so a run that writes nothing here does not create the file.
    if (!file_) file_ = &files_.folder.open_report("chdump.out");
    return *file_;
}

/// Counts a dump, and tells whether it may still be written.
bool SpeciationDump::admit(std::string_view name) {
    // True only for the first dump, since the count never goes down, so the unit is noted once.
    if (count_ == 0) {
        files_.versions.note("CHDUMP", "Write chemical speciation data",
                             "CHDUMP   1.01     23 March     2006");
    }
    // Refused dumps count too. The 1000th is written and the 1001st is not.
    if (++count_ <= most_dumps) return true;
    const std::string place = "for '" + std::string(name) + "'";
    if (files_.folder.repeats_on(run_log_).admit("Exceeded limit of chdump calls (1000)", place)) {
        run_log_.print(" Exceeded limit of chdump calls (1000): {A5}", name);
    }
    return false;
}

void SpeciationDump::dump(const WaterLabel& water, const Speciation& speciation, int iterations) {
    if (!admit("water")) return;
    Printer& out = file();
    out.print("  {A} WATER NUMBER:{I5}\n  TIME t = 0\n  SPECIATION TEMPERATURE (C): {F10.3}",
              water.boundary ? "BOUNDARY" : "INITIAL", water.type, speciation.temperature);
    SpeciationTables(out, system_, speciation, nullptr).print(iterations);
}

void SpeciationDump::dump(const BlockLabel& block, const Speciation& speciation, int iterations) {
    constexpr double days_per_year = 365.24;  // in this heading only
    if (!admit(block.name)) return;
    Printer& out = file();
    const double days = block.time / seconds_per_day;
    out.print("  ELEMENT:         {A5}", block.name);
    out.print("  TIME (s/d/yr)    {E12.5}/{E12.5}/{E12.5}", block.time, days, days / days_per_year);
    out.print("  TIME STEP (s) :  {E10.5}", block.time_step);
    out.print("  TEMPERATURE (C): {F10.3}", speciation.temperature);
    out.print("  PRESSURE (Pa):   {E10.5}", block.pressure);
    out.print("  LIQ SATURATION:  {F10.6}", block.liquid_saturation);
    out.print("  GAS SATURATION:  {F10.6}", block.gas_saturation);
    out.print("  SUM SATURATIONS: {F10.6}", block.liquid_saturation + block.gas_saturation);
    out.print("  POROSITY:        {E10.5}", block.porosity);
    SpeciationTables(out, system_, speciation, &block).print(iterations);
}

// Each water becomes a list of primaries closed by a line of '*', with the guess taken from its
// molality and ctot from its molal total.
void SpeciationDump::export_waters(double time, std::span<const ExportedWater> waters) {
    files_.versions.note("Waterchem", "Write chemical speciation like the format in chemical.inp",
                         "Waterchem  1.0   30 March      2004");
    Printer& out = file();
    out.print("\n\n\n\n{5X} --- Write chemical speciation like the format in chemical.inp -- ");
    out.print("\n{18X}  T= \"{E12.6} yr\n\n", time / seconds_per_year);
    const Layout row("{A11}1{2E14.4}    '*'     0.0");
    for (const ExportedWater& water : waters) {
        out.print("\n  Grid block:  {A5}\n{I2,F10.2}", water.name, water.block + 1,
                  water.temperature);
        out.line("         icon        guess          ctot");
        for (std::size_t p = 0; p < system_.primary_count; ++p) {
            const bool is_water = p == system_.special.water;
            // Water itself gets 1 for both the guess and the total, whatever the solver found.
            out.print(row, in_quotes(system_.species[p].name), is_water ? 1.0 : water.molality[p],
                      is_water ? 1.0 : water.molal_total[p]);
        }
        out.line("'*'        0           0.0           0.0    '*'     0.0");
    }
}

}  // namespace quarzel::chemistry
