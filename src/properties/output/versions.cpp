/*
 * Enters in the version log the correlations that a run uses, in two passes. The first overload
 * needs only the model and looks at its fluid options and rocks; the second reads the flags for
 * correlations whose use depends on the states met. The conditions here repeat those of the
 * calculations, so a change to one must be carried over to the other.
 */
#include "properties/output/versions.h"

#include <algorithm>

#include "properties/rock/capillary_pressure.h"

namespace quarzel::properties {

void note_correlations(VersionLog& versions, const FlowModel& model) {
    const FluidOptions& options = model.options.fluid;
    versions.note("HALITE", "solubility of halite");
    versions.note("PVTCX", "partitioning of water and CO2 between gas and brine");
    versions.note("FUGA", "fugacity coefficients of water and CO2");
    versions.note("NCG", "density, viscosity and enthalpy of CO2");
    versions.note("YH2O", "mutual mole fractions of water and CO2");
    versions.note("CALC_GAM", "activity coefficient of dissolved CO2");
    versions.note("DHAL", "density of halite");
    versions.note("SAT", "saturation pressure of water");
    versions.note("SATB", "vapour pressure of brine");
    versions.note("COBRI", "density and enthalpy of brine");
    versions.note("COWAT", "density and internal energy of liquid water");
    // Brine::salt_effects returns before the critical temperature and the enthalpy term when this
    // option is off, so both records hang on it. The second also needs the ostrel form, the one
    // that adds a term to the enthalpy of water.
    if (options.properties_depend_on_salt) {
        versions.note("TCRIT", "critical temperature of brine");
        if (options.brine_enthalpy == FluidOptions::BrineEnthalpy::ostrel) {
            versions.note("BRINEN", "enthalpy of brine above that of water");
        }
    }
    if (options.density_depends_on_co2) versions.note("MOVO", "molar volume of dissolved CO2");
    versions.note("VISB", "viscosity of brine");
    versions.note("VISH2O", "viscosity of water");
    versions.note("SOLUT", "heat of solution of CO2");
    versions.note("PCAP", "capillary pressure");
    const auto needs_tension = [&](const Element& element) {
        return uses_surface_tension(model.rocks[element.rock].capillary_pressure);
    };
    // The test goes through the elements and not the rocks, so a Leverett rock that no element
    // uses leaves no record.
    if (std::ranges::any_of(model.mesh.elements, needs_tension)) {
        versions.note("SIGMA", "surface tension of water");
    }
    versions.note("AKREL", "permeability left by solid salt");
    versions.note("HHAL", "enthalpy of halite");
}

void note_correlations(VersionLog& versions, const Usage& usage) {
    // The flags are independent: several of them may be set, or none.
    if (usage.relative_permeability) versions.note("RELP", "relative permeabilities");
    if (usage.henry_estimate) versions.note("HENP", "CO2 pressure by Henry's law");
    if (usage.partial_pressure) versions.note("NSIN", "partial pressure of dissolved CO2");
    if (usage.outside_table) versions.note("VISGAS", "viscosity of CO2 outside the table");
    if (usage.steam) versions.note("SUPST", "density and internal energy of steam");
    if (usage.saturation_line) versions.note("PSCO2", "saturation pressure of CO2");
    if (usage.saturated_co2) versions.note("CO2SAT", "CO2 along its saturation line");
}

}  // namespace quarzel::properties
