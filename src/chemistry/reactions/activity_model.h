// Ionic strength, activity coefficients and the activity of water, by an extended Debye-Hueckel
// model for solutions in which sodium chloride prevails (DH_HKF81).
#pragma once

#include <cstddef>
#include <vector>

#include "chemistry/chemical_system.h"
#include "chemistry/reactions/species_sum.h"
#include "chemistry/speciation.h"

namespace quarzel::chemistry {

/// What the model takes from the temperature (HKFPAR).
struct ActivityParameters {
    double a = 0;            // Debye-Hueckel A, (kg/mol)^0.5
    double b = 0;            // Debye-Hueckel B, (kg/mol)^0.5 per angstrom
    double solvation = 0;    // bNaCl, kg/cal
    double interaction = 0;  // bNaCl-ion, kg/mol
};

/// The temperature is in degrees C.
ActivityParameters activity_parameters(double temperature);

class ActivityModel {
public:
    ActivityModel(const ChemicalSystem& system, double max_ionic_strength);

    void set_temperature(double temperature);

    /// Sets the ionic strength from the molalities. If that is above the limit, returns false and
    /// leaves the coefficients as they are. The activity of water also reads the totals.
    bool update(Speciation& solution);

private:
    /// The ions of one size and charge, which share their coefficient.
    struct IonKind {
        double ion_size = 0, charge = 0;
        double limiting_slope = 0;  // A z^2
        double size_term = 0;       // B times the effective size
        double solvation = 0;       // bNaCl omega
        double interaction = 0;     // u
        double osmotic_slope = 0;   // A z^2 / size_term^3
        double coefficient = 1;
        SpeciesSum primary_total;  // of its primaries, free or in charged complexes
    };
    struct Ion {
        std::size_t species, kind;
        double squared_charge;
    };
    struct SaltedOut {
        std::size_t species;
        double slope;  // of log10 gamma against the ionic strength
    };
    struct Sums {
        double charged = 0;  // Sc, mol/kg
        double solutes = 0;  // Sm, mol/kg
        double ionic_strength = 0;
    };

    void add_solute(std::size_t index, const AqueousSpecies& species);
    void set_primary_totals(const ChemicalSystem& system);
    Sums sums_of(const Speciation& solution) const;
    double strength_of_totals(const Speciation& solution) const;
    double water_activity(const Speciation& solution, const Sums& sums,
                          double log_conversion) const;

    std::size_t water_;
    double max_ionic_strength_;
    std::vector<IonKind> kinds_;  // those of the primaries first
    std::vector<Ion> ions_;       // the primaries first
    std::size_t primary_kinds_ = 0;
    std::size_t primary_ions_ = 0;
    std::vector<std::size_t> neutrals_;
    std::vector<SaltedOut> salted_out_;
    std::vector<std::size_t> dissolved_gases_;
    double gas_slope_ = 0, gas_bend_ = 0;  // of ln gamma of a dissolved gas
};

}  // namespace quarzel::chemistry
