/*
 * Picks the set of switches that turns the common flow assembly into the one a model needs.
 * select_variant goes by the module's number first and then by the diffusion option, and hands
 * over to a builder for each special case. A builder names just the fields it sets, and the others
 * keep the defaults of Variant, so a changed default reaches the builders that leave it out.
 */
#include "flow/variant.h"

namespace quarzel::flow {
namespace {

Variant vapour_air_variant() {
    return {.unit = "MULTI_KVP",
            .description = "assemble the flow equations with vapour-air diffusion",
            .accumulation_in_first_residual = false,
            .reaction_sources = false,
            .radiation = false,
            .permeability_modifiers = false,
            .salt_clogging = false,
            .assembly_resets_fracture_factors = true,
            .diffusion = Variant::Diffusion::vapour_and_gas};
}

// The fields have to be named in the order in which Variant declares them, or the initialiser does
// not compile.
Variant unsatq_variant() {
    return {.unit = "MULTI_UNSATQ",
            .description = "assemble the equations of saturated-unsaturated flow",
            .deformable_pores = false,
            .accumulation_in_first_residual = false,
            .reaction_sources = false,
            .heat = false,
            .klinkenberg_effect = false,
            .salt_clogging = false,
            .pressure_gradient = false,
            .area_treatment_of_gas = true,
            .flow_resets_fracture_factors = false,
            .assembly_resets_fracture_factors = true,
            .diffusion = Variant::Diffusion::none};
}

// The name settles two switches: nuctra turns radionuclides on, halvap turns salt clogging on, and
// another name leaves both off.
Variant halvap_variant(FluidModule::Name name) {
    return {.unit = "MULTI_HALVAP",
            .description = "assemble the flow equations of the water-salt-gas module",
            .rock_heat_porosity = Variant::Porosity::of_rock,
            .radionuclides = name == FluidModule::Name::nuctra,
            .reaction_sources = false,
            .conductivity_tables = false,
            .permeability = Variant::Permeability::of_rock,
            .salt_clogging = name == FluidModule::Name::halvap,
            .active_fractures_of_type_11 = false,
            .flow_resets_fracture_factors = false,
            .vapour_heat_without_enhancement = true};
}

}  // namespace

Variant select_variant(const FlowModel& model) {
    if (model.module.number == module_number::halvap) return halvap_variant(model.module.name);
    if (model.module.number == module_number::unsatq) return unsatq_variant();
    // Reached only by the remaining modules, so the option changes nothing for the two numbers
    // above.
    if (model.options.flux.vapour_air_diffusion) return vapour_air_variant();
    return {.radionuclides = model.module.name == FluidModule::Name::nuctra};
}

}  // namespace quarzel::flow
