/*
 * Decides how an interface's area treatment changes what one phase meets there. treat_area starts
 * from both passages unchanged and both factors at 1, picks one law, and lets it alter either the
 * factors or one side's permeability. Two laws have helpers that write into the same result; the
 * others set the advection factor in place. The sign of the drive decides which side's saturation,
 * curve or wetted share counts for advection.
 */
#include "flow/connections/area_treatment.h"

#include <cmath>

namespace quarzel::flow {
namespace {

/// The residual liquid saturation of a rock with an active-fracture curve; nothing for any other.
std::optional<double> fracture_residual_saturation(const Rock& rock, const Variant& variant) {
    const int type = rock.capillary_pressure.type;
    const auto is = [type](auto law) { return type == static_cast<int>(law); };
    if (is(CapillaryLaw::saturation_power) || is(ExtendedCapillaryLaw::tangent)) {
        return rock.capillary_pressure.parameter(2);
    }
    if (is(ExtendedCapillaryLaw::extrapolated_power) && variant.active_fractures_of_type_11) {
        return std::abs(rock.relative_permeability.parameter(1));
    }
    return std::nullopt;
}

/// The share of a fracture's wall that liquid flows along.
double wetted_share(const Rock& rock, double saturation, double residual_saturation) {
    // Maps the residual to 0 and full saturation to 1: 0.6 with a residual of 0.2 gives 0.5, and
    // if parameter(6) is 1 the share is 0.5 squared, 0.25. At or below the residual the share is
    // 0, which keeps a negative base out of std::pow.
    const double effective = (saturation - residual_saturation) / (1 - residual_saturation);
    return effective > 0 ? std::pow(effective, 1 + rock.capillary_pressure.parameter(6)) : 0;
}

/// The fracture is the element nearer to the interface. Diffusion always passes through its wetted
/// share only, advection when it leaves the fracture. Of two fractures, the second prevails.
void treat_active_fracture(AreaTreatment& result, const FluxRules& rules, const Interface& face,
                           double drive) {
    const auto treat_end = [&](const InterfaceEnd& end, const InterfaceEnd& other,
                               double saturation, bool upstream) {
        const std::optional<double> residual =
            fracture_residual_saturation(*end.rock, rules.variant);
        // At equal distances neither end is turned away. If both are fractures, the second call
        // replaces the diffusion factor and the fracture, but the advection factor stays with the
        // upstream end.
        if (!residual || end.distance > other.distance) return;
        result.diffusion_factor = wetted_share(*end.rock, saturation, *residual);
        if (upstream) result.advection_factor = result.diffusion_factor;
        result.fracture = AreaTreatment::Fracture{
            end.element, wetted_share(*end.rock, saturation, rules.minimum_liquid_saturation)};
    };
    // Without any drive both ends count as upstream, so a fracture's share reaches advection from
    // either side.
    treat_end(face.first, face.second, result.first.saturation, drive <= 0);
    treat_end(face.second, face.first, result.second.saturation, drive >= 0);
}

/// Gives the more permeable side the effective permeability of the other.
void match_permeability(Passage& open, const InterfaceEnd& open_end, const Passage& tight) {
    constexpr double tiny = 1e-100;
    // Makes the product of both permeabilities equal on the two sides: 1e-15 times 0.5 against a
    // relative permeability of 0.25 gives 2e-15. The tiny term avoids a division by zero.
    open.permeability =
        tight.permeability * tight.relative_permeability / (open.relative_permeability + tiny);
    if (open_end.distance == 0 && open.relative_permeability == 0) {
        open.relative_permeability = tight.relative_permeability;
    }
}

}  // namespace

AreaTreatment treat_area(const FluxRules& rules, const Interface& face, double drive, Passage first,
                         Passage second) {
    using FractureArea = FluxOptions::FractureArea;
    const FractureArea option = rules.options.fracture_area;
    // The option overrides the code. Otherwise code -4 gives (4 - 1) / 3 = 1, the relative
    // permeability, and -10 gives 3, the active fracture.
    const AreaLaw law = option == FractureArea::rock_constant ? AreaLaw::rock_constant
                                                              : area_law_of(face.direction_code);
    const Passage& upstream = drive > 0 ? second : first;
    const RockCurve& curve = (drive > 0 ? face.second : face.first).rock->relative_permeability;

    AreaTreatment result{.first = first, .second = second};
    if (law == AreaLaw::rock_constant) {
        if (curve.parameter(6) != 0) result.advection_factor = curve.parameter(6);
    } else if (law == AreaLaw::active_fracture) {
        treat_active_fracture(result, rules, face, drive);
    } else if (law == AreaLaw::matched_permeability) {
        if (first.permeability > second.permeability) {
            match_permeability(result.first, face.first, second);
        } else {
            match_permeability(result.second, face.second, first);
        }
    } else {
        if (law == AreaLaw::saturation) result.advection_factor = upstream.saturation;
        if (law == AreaLaw::relative_permeability) {
            result.advection_factor = upstream.relative_permeability;
        }
        // Also applies when no law was selected: the factor is then 1 and becomes parameter(7)
        // itself.
        if (option == FractureArea::scaled_by_rock) result.advection_factor *= curve.parameter(7);
    }
    return result;
}

}  // namespace quarzel::flow
