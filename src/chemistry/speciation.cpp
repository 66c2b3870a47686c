/*
 * Sizes the tables of a Speciation from the counts of the chemical system, so that an index into
 * the system also serves its table; activity and fugacity coefficients start at 1, which leaves a
 * product unchanged.
 */
#include "chemistry/speciation.h"

namespace quarzel::chemistry {

Speciation::Speciation(const ChemicalSystem& system)
    : molality(system.species.size()),
      activity_coefficient(system.species.size(), 1.0),
      total(system.primary_count),
      given_total(system.primary_count),
      saturation_index(system.minerals.size()),
      precipitated(system.equilibrium_count),
      rate(system.kinetic_count()),
      gas_amount(system.gases.size()),
      gas_pressure(system.gases.size()),
      gas_saturation_index(system.gases.size()),
      fugacity_coefficient(system.gases.size(), 1.0),
      exchanged(system.exchanger.cations.size()),
      sorbed(system.surface_complexes.size()) {}

}  // namespace quarzel::chemistry
