/*
 * Computes a new permeability from a change of porosity, by the law whose number the input gives.
 * Each law is a function of one direction of a block, and apply picks it for both the trial at the
 * start and the later updates. An empty result means that the law leaves the direction alone,
 * while 0 means that it has closed. Parameters are meant to pass flaw_in_parameters first, since
 * the formulas divide by them and take powers without checking.
 */
#include "chemistry/medium/permeability.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "records/error.h"
#include "records/printer.h"

namespace quarzel::chemistry {
namespace {

/// The laws keep the numbers that they have in the manual.
enum LawNumber {
    carman_kozeny = 1,
    pore_throats = 2,
    cubic = 3,
    fracture_aperture = 4,
    critical_porosity = 5,
    two_exponents = 6,
    fixed_reference = 15,
};

// Lower bound for whatever a law returns, so a direction that closes keeps a permeability above 0.
constexpr double least_permeability = 1e-30;  // m2
// The state to which law 15 refers, whatever the block.
constexpr double fixed_porosity = 0.5;
constexpr double fixed_permeability = 4.3e-12;  // m2

constexpr double third = 0.333333333333333;

/// One direction of a block. A law returns nothing where it leaves the permeability alone.
struct Direction {
    // The callers fill these fields by position; as all are doubles, a changed order would still
    // compile and mix up the values.
    double porosity;
    double initial_porosity;
    double initial_permeability;
    double rock_permeability;
};
using Result = std::optional<double>;

Result cubic_law(const Direction& d) {
    if (d.initial_permeability <= 0) return std::nullopt;
    // Without an initial porosity there is no ratio to take, and the initial permeability is kept.
    // A porosity that halves gives an eighth of it.
    const double ratio = d.initial_porosity > 0 ? d.porosity / d.initial_porosity : 1;
    return d.initial_permeability * (ratio * ratio * ratio);
}

Result carman_kozeny_law(const Direction& d) {
    const Result permeability = cubic_law(d);
    // At a porosity of 1 no solid is left and the ratio below would divide by zero.
    if (!permeability || d.porosity == 1) return std::nullopt;
    // Going from 0.2 to 0.1, the cubic part gives 0.125 and the solid ratio (0.8 / 0.9)^2 = 0.79,
    // together about 0.099 of the initial permeability.
    const double solid_ratio = (1 - d.initial_porosity) / (1 - d.porosity);
    return *permeability * (solid_ratio * solid_ratio);
}

/// Spherical pores joined by tubes, whose walls all grow or shrink by the same thickness.
Result pore_throat_law(const Direction& d, double throats_per_pore, double pores_per_area) {
    if (d.initial_porosity <= 0 || d.initial_permeability <= 0) return std::nullopt;
    constexpr double pi_over_128 = 0.0245436926061703;
    constexpr double three_pi = 9.42477796076938;
    constexpr double four_pi = 12.5663706143592;
    constexpr double six_pi = 18.8495559215388;
    constexpr double three_over_four_pi = 0.238732414637843;

    const double conductance = throats_per_pore * pores_per_area * pi_over_128;
    // A count per area to the power 1.5 is a count per volume: 1e8 per m2 makes 1e12 per m3.
    const double pores_per_volume = std::pow(pores_per_area, 1.5);
    // The law is conductance times the fourth power of the throat's diameter; here it is solved
    // for the diameter that explains the initial permeability.
    const double throat = std::pow(d.initial_permeability / conductance, 0.25);
    // The tubes take their volume out of the porosity first. If the permeability asks for throats
    // larger than the pores allow, this is negative and the power below yields NaN, which the
    // callers detect with isfinite.
    const double in_pores = d.initial_porosity - three_pi * pores_per_area * throat * throat / 4;
    const double pore = std::pow(in_pores / pores_per_volume * three_over_four_pi, third);
    // Walls of the spheres and of the tubes, less the six openings in each sphere where tubes join
    // it. Dividing the change of porosity by this area gives the thickness gained or lost.
    const double wall_area = four_pi * pores_per_volume * pore * pore +
                             three_pi * pores_per_area * throat -
                             six_pi * pores_per_volume * throat * throat / 4;
    // A throat that has closed stays closed: its fourth power must not open it again.
    const double new_throat = throat + (d.porosity - d.initial_porosity) / wall_area;
    return new_throat <= 0 ? 0 : conductance * std::pow(new_throat, 4);
}

Result fracture_law(const Direction& d, double aperture_change, double spacing) {
    if (d.initial_porosity <= 0 || d.initial_permeability <= 0 || d.rock_permeability <= 0) {
        return std::nullopt;
    }
    constexpr double least_share = 1e-6;  // of the rock's permeability: no fracture seals wholly
    // A set of fractures has the permeability b^3 / (12 s) for aperture b and spacing s, solved
    // here for b. The aperture then moves by aperture_change times the relative change of
    // porosity: a porosity that halves subtracts half of it.
    const double aperture =
        std::pow(12 * spacing * d.initial_permeability, third) +
        aperture_change * (d.porosity - d.initial_porosity) / d.initial_porosity;
    // The aperture may come out negative; its cube is then negative too, and the lower bound takes
    // over.
    return std::max(aperture * aperture * aperture / (12 * spacing),
                    least_share * d.rock_permeability);
}

/// A power of the porosity above the critical one, relative to that of a reference state.
Result percolation_law(double porosity, double reference_porosity, double reference_permeability,
                       double critical, double exponent) {
    if (porosity == 1) return std::nullopt;
    // Returns 0 and not an empty result: the medium has closed, so the old permeability must not
    // be kept. It also keeps a negative base or a zero divisor out of the power below.
    if (porosity <= critical || reference_porosity <= critical) return 0;
    // With a critical porosity of 0.05, a reference of 0.25 and an exponent of 2, a porosity of
    // 0.15 gives (0.1 / 0.2)^2, a quarter of the reference permeability.
    return reference_permeability *
           std::pow((porosity - critical) / (reference_porosity - critical), exponent);
}

Result two_exponent_law(const Direction& d, double when_tight, double when_open) {
    if (d.porosity == 1 || d.initial_porosity <= 0) return std::nullopt;
    constexpr double tight_porosity = 0.1;
    // The present porosity chooses the exponent, not the initial one, and 0.1 itself still counts
    // as tight.
    const double exponent = d.porosity <= tight_porosity ? when_tight : when_open;
    return d.initial_permeability * std::pow(d.porosity / d.initial_porosity, exponent);
}

Result apply(const PermeabilityLaw& law, const Direction& d) {
    switch (law.number) {
        case carman_kozeny:
            return carman_kozeny_law(d);
        case pore_throats:
            return pore_throat_law(d, law.a1, law.a2);
        case cubic:
            return cubic_law(d);
        case fracture_aperture:
            return fracture_law(d, law.a1, law.a2);
        case critical_porosity:
            return percolation_law(d.porosity, d.initial_porosity, d.initial_permeability, law.a1,
                                   law.a2);
        case two_exponents:
            return two_exponent_law(d, law.a1, law.a2);
        case fixed_reference:
            // The block's initial state plays no part here, so a direction that began with no
            // permeability gets the same value as the others.
            return percolation_law(d.porosity, fixed_porosity, fixed_permeability, law.a1, law.a2);
        default:
            // An unknown number changes nothing and is not an error.
            return std::nullopt;
    }
}

Error unfit(const PermeabilityLaw& law, const PoreSpace& initial, const PoreSpace& now) {
    return {law.where,
            formatted("permeability law {A} with a1 ={1PE10.3} and a2 ={1PE10.3} has no finite "
                      "value for a porosity that went from {0PF6.4} to {F6.4}",
                      std::to_string(law.number), law.a1, law.a2, initial.porosity, now.porosity)};
}

std::string of_law(std::string_view parameter, const PermeabilityLaw& law) {
    return std::string(parameter) + " of law " + std::to_string(law.number) + ": ";
}

}  // namespace

// Looks only at what can be judged without a block; what depends on the initial porosity is left
// to flaw_at_start.
std::optional<std::string> flaw_in_parameters(const PermeabilityLaw& law) {
    const auto a1 = [&](const std::string& reason) { return of_law("a1", law) + reason; };
    const auto a2 = [&](const std::string& reason) { return of_law("a2", law) + reason; };
    switch (law.number) {
        case critical_porosity:
        case fixed_reference:
            // The porosity at which the medium closes.
            if (!is_porosity(law.a1)) return a1(not_a_porosity(law.a1, "critical porosity"));
            // Law 5 has no such bound here because its reference is the initial porosity of each
            // block.
            if (law.number == fixed_reference && law.a1 >= fixed_porosity) {
                return a1("a critical porosity of " + shortest_text(law.a1) +
                          " is not below 0.5, the porosity of the reference state; the law "
                          "divides by the difference");
            }
            return std::nullopt;
        case pore_throats:
            if (law.a1 <= 0 || law.a2 <= 0) {
                return of_law("a1 and a2", law) + shortest_text(law.a1) + " and " +
                       shortest_text(law.a2) +
                       ", but the law divides by their product and takes a power of a2, so both "
                       "must lie above 0";
            }
            return std::nullopt;
        case fracture_aperture:
            if (law.a2 <= 0) {
                return a2("a fracture spacing of " + shortest_text(law.a2) +
                          " gives no aperture; the law divides by it, and it must lie above 0");
            }
            return std::nullopt;
        case two_exponents:
            // Only a1 is restricted: it serves porosities down to 0, where a negative power is
            // infinite, while a2 is used above 0.1 only.
            if (law.a1 < 0) {
                return a1("an exponent of " + shortest_text(law.a1) +
                          " below 0 makes the permeability infinite as the pores close");
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

std::optional<std::string> flaw_at_start(const PermeabilityLaw& law, const PoreSpace& initial,
                                         const Rock& rock) {
    // A block that is impermeable in all directions is never given to a law by
    // changed_permeability either.
    if (initial.permeability == Permeability{}) return std::nullopt;
    // This needs its own test: percolation_law answers 0 in this case, which is finite and would
    // pass the trial below.
    if (law.number == critical_porosity && initial.porosity <= law.a1) {
        return "a porosity of " + shortest_text(initial.porosity) +
               " at the start, not above the critical porosity a1 = " + shortest_text(law.a1) +
               " of law 5, which divides by the excess over it";
    }
    // Law 2 also needs room in the pores for the throats that the permeability asks for.
    for (std::size_t d = 0; d < initial.permeability.size(); ++d) {
        // The initial porosity stands in for the present one too, so the law is tried at its
        // starting point, before anything has changed.
        const Result result = apply(law, {initial.porosity, initial.porosity,
                                          initial.permeability[d], rock.permeability[d]});
        if (result && !std::isfinite(*result)) {
            return "a porosity of " + shortest_text(initial.porosity) + " and a permeability of " +
                   shortest_text(initial.permeability[d]) + " m2 at the start, for which law " +
                   std::to_string(law.number) + " with a1 = " + shortest_text(law.a1) +
                   " and a2 = " + shortest_text(law.a2) + " has no value";
        }
    }
    return std::nullopt;
}

Permeability changed_permeability(const PermeabilityLaw& law, const PoreSpace& initial,
                                  const PoreSpace& now, const Rock& rock) {
    // Starting from the present values lets a direction that the law leaves alone keep what it
    // has.
    Permeability permeability = now.permeability;
    if (permeability == Permeability{}) return permeability;
    for (std::size_t d = 0; d < permeability.size(); ++d) {
        const Result result = apply(
            law, {now.porosity, initial.porosity, initial.permeability[d], rock.permeability[d]});
        if (!result) continue;
        // This must come before the lower bound: std::max with NaN as its second argument returns
        // the first, so a failed law would pass as 1e-30.
        if (!std::isfinite(*result)) throw unfit(law, initial, now);
        permeability[d] = std::max(least_permeability, *result);
    }
    return permeability;
}

double capillary_scale(const PoreSpace& now, const Rock& rock) {
    const double porosity_ratio = rock.porosity > 0 ? now.porosity / rock.porosity : 0;
    double permeability_ratio = 0;
    // The direction that has kept or gained the most decides. One without a reference permeability
    // counts as unchanged, with a ratio of 1.
    for (std::size_t d = 0; d < now.permeability.size(); ++d) {
        const double reference = rock.permeability[d];
        const double ratio = reference == 0 ? 1 : now.permeability[d] / reference;
        permeability_ratio = std::max(permeability_ratio, ratio);
    }
    // A closed block keeps the rock's own capillary pressure, which avoids a division by zero.
    // Otherwise, half the porosity with an eighth of the permeability gives sqrt(0.5 / 0.125) = 2.
    if (porosity_ratio <= 0 || permeability_ratio <= 0) return 1;
    return std::sqrt(porosity_ratio / permeability_ratio);
}

}  // namespace quarzel::chemistry
