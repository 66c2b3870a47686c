/*
 * Records in the version log which computational units a solve relies on, chosen from the make-up
 * of the chemical system and the solver options. The public functions cover a water, the exchanger
 * and a grid block, and share small helpers so that a common unit has the same description
 * wherever it is noted. They only write notes and solve nothing themselves.
 */
#include "chemistry/output/program_units.h"

#include <algorithm>
#include <string_view>

namespace quarzel::chemistry {
namespace {

// Either direction is enough: a mineral with mechanisms for dissolution alone counts. A mineral
// without kinetics is passed over before its mechanisms are looked at.
bool has_species_mechanisms(const ChemicalSystem& system) {
    return std::any_of(system.minerals.begin(), system.minerals.end(), [](const Mineral& mineral) {
        return mineral.kinetics && !(mineral.kinetics->dissolution.mechanisms.empty() &&
                                     mineral.kinetics->precipitation.mechanisms.empty());
    });
}

void note_speciation_units(VersionLog& versions) {
    versions.note("DH_HKF81", "Calculate activity coefficients and the activity of water");
    versions.note("CS_CP", "Calculate concentrations of aqueous complexes");
}

void note_saturation_unit(VersionLog& versions) {
    versions.note("CMQ_CP", "Calculate saturation indices of minerals and gases");
}

void note_constants_unit(VersionLog& versions) {
    versions.note("ASSIGN", "Calculate equilibrium constants at the current temperature");
}

void note_rate_units(VersionLog& versions, const ChemicalSystem& system, std::string_view unit) {
    versions.note(unit, "Calculate rates of kinetic minerals");
    if (has_species_mechanisms(system)) {
        versions.note("RATE_SPECIES", "Calculate rate constants that depend on aqueous species");
    }
}

}  // namespace

void note_water_units(VersionLog& versions, const ChemicalSystem& system) {
    note_constants_unit(versions);
    versions.note("NRINIT", "Solve the speciation of an initial or boundary water");
    note_speciation_units(versions);
    note_saturation_unit(versions);
    // Noted for a water even if the system has no kinetic minerals, unlike for a block.
    note_rate_units(versions, system, "CR_CP");
    versions.note("JACOBINIT", "Assemble the equations of a water's constraints");
}

void note_exchange_unit(VersionLog& versions) {
    versions.note("CX_CT", "Calculate concentrations of exchanged cations");
}

void note_block_units(VersionLog& versions, const ChemicalSystem& system,
                      const SolverLimits& limits) {
    note_constants_unit(versions);
    versions.note("NEWTONEQ", "Solve the chemical system of a grid block");
    note_speciation_units(versions);
    // Kinetic minerals alone do not bring this note; one gas or one equilibrium mineral does.
    if (system.equilibrium_count > 0 || !system.gases.empty()) note_saturation_unit(versions);
    if (!system.exchanger.cations.empty()) {
        note_exchange_unit(versions);
        versions.note("DCX_DCP", "Evaluate derivatives for cation exchange");
    }
    // The rates are noted under one name or the other, never both, and only the numerical way adds
    // a unit for their derivatives.
    if (system.kinetic_count() > 0 && limits.numerical_rate_derivatives) {
        note_rate_units(versions, system, "CR_CP_NUM");
        versions.note("DCR_DCP_NUM", "Evaluate derivatives of kinetic rates by differences");
    } else if (system.kinetic_count() > 0) {
        note_rate_units(versions, system, "CR_CP");
    }
    versions.note("JACOBEQ", "Assemble the chemical equations of a grid block");
}

}  // namespace quarzel::chemistry
