// The four flow assemblies are one skeleton. This is all that tells them apart.
#pragma once

#include <string_view>

#include "model/flow_model.h"

namespace quarzel::flow {

/// The defaults describe MULTI, the assembly of the water-NaCl-CO2 module.
struct Variant {
    enum class Porosity { of_element, of_rock };
    enum class Permeability { of_element, of_rock };
    enum class Diffusion { multiphase, vapour_and_gas, none };

    std::string_view unit = "MULTI";
    std::string_view description = "assemble the flow equations and their derivatives";

    // Terms of one element.
    bool deformable_pores = true;
    Porosity rock_heat_porosity = Porosity::of_element;  // the rock fills what the fluids leave
    bool accumulation_in_first_residual = true;
    bool radionuclides = false;
    bool reaction_sources = true;

    // Heat. Without it, none is stored, carried, conducted or exchanged with confining beds.
    bool heat = true;
    bool radiation = true;  // without it, a negative emittance does not suppress conduction either
    bool conductivity_tables = true;

    // Advection.
    Permeability permeability = Permeability::of_element;
    bool permeability_modifiers = true;
    bool klinkenberg_effect = true;
    bool salt_clogging = true;
    bool pressure_gradient = true;  // without it, capillarity and gravity alone drive the flow

    // Fracture-matrix connections.
    bool area_treatment_of_gas = false;
    bool active_fractures_of_type_11 = true;
    bool flow_resets_fracture_factors = true;
    bool assembly_resets_fracture_factors = false;

    Diffusion diffusion = Diffusion::multiphase;
    bool vapour_heat_without_enhancement = false;
};

/// The variant that the model's fluid module and options select.
Variant select_variant(const FlowModel& model);

}  // namespace quarzel::flow
