#include "input/modifiers.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "input/output/modifier_report.h"
#include "records/printer.h"

namespace quarzel::input {
namespace {

// The linear congruential generator KQRAND.
constexpr std::int32_t modulus = 566927;
constexpr std::int32_t multiplier = 3612;
constexpr std::int32_t increment = 5701;

constexpr std::int32_t largest_state =
    (std::numeric_limits<std::int32_t>::max() - increment) / multiplier;
/// Seeds from this one on would overflow the generator's arithmetic; it is a little above 1.
constexpr double seed_limit = (largest_state + 1.0) / modulus;

/// The number that follows `previous`, strictly between 0 and 1.
double next_random(double previous) {
    const auto state = static_cast<std::int32_t>(previous * modulus);
    return ((multiplier * state + increment) % modulus + 0.5) / modulus;
}

/// The fields of the rock SEED have meanings of their own.
ModifierRule rule_of(const Rock& rock) {
    using enum ModifierRule::Kind;
    ModifierRule rule{.scale = rock.permeability[0] == 0 ? 1 : rock.permeability[0],
                      .shift = rock.permeability[1]};
    if (rock.grain_density != 0) {
        rule.kind = linear;
        rule.seed = rock.grain_density;
    } else if (rock.porosity != 0) {
        rule.kind = logarithmic;
        rule.seed = rock.porosity;
    }
    if (rule.seed < 0 || rule.seed >= seed_limit) {
        throw Error(rock.where, quoted_value(rule.kind == linear ? "DROK" : "POR", rule.seed) +
                                    ": the seed of rock SEED must lie between 0 and 1");
    }
    return rule;
}

void generate_modifiers(const ModifierRule& rule, std::vector<Element>& elements) {
    double random = rule.seed;
    for (Element& element : elements) {
        random = next_random(random);
        element.permeability_modifier = rule.kind == ModifierRule::Kind::linear
                                            ? rule.scale * random
                                            : std::exp(-(rule.scale * random));
    }
}

/// Returns how many modifiers fell below zero and were set to it.
std::size_t shift_modifiers(double shift, std::vector<Element>& elements) {
    std::size_t impermeable = 0;
    for (Element& element : elements) {
        const double shifted = element.permeability_modifier - shift;
        if (shifted < 0) ++impermeable;
        element.permeability_modifier = std::max(shifted, 0.0);
    }
    return impermeable;
}

/// Where an element's own permeability modifier stands in ELEME or MESH (PMX).
FieldPlace modifier_field(const Element& element) {
    return {element.where, "columns 41-50 (PMX)"};
}

/// The rock SEED where it sets the modifiers, or nothing.
const Rock* seed_rock_of(const std::vector<Rock>& rocks, const Mesh& mesh) {
    if (!mesh.modifiers_in_effect) return nullptr;
    return &*std::ranges::find(rocks, seed_rock_name, &Rock::name);
}

/// Whether the modifiers come from the scale PER(1) of rock SEED, not from the elements' PMX.
bool is_generated(const Rock* seed_rock) {
    return seed_rock != nullptr && rule_of(*seed_rock).kind != ModifierRule::Kind::as_given;
}

/// The field that gave an element the factor that takes its porosity to 1 or above: the element's
/// PMX, or the scale or the shift of rock SEED.
FieldPlace field_of_factor(const Rock* seed_rock, const Element& element, double porosity) {
    if (seed_rock != nullptr) {
        // A factor above 1 was not cut at 0, so the shift can be undone.
        const double unshifted = element.permeability_modifier + rule_of(*seed_rock).shift;
        const bool raised_by_shift = porosity * unshifted < 1;
        if (raised_by_shift) return seed_rock->fields.permeability[1];
    }
    return is_generated(seed_rock) ? seed_rock->fields.permeability[0] : modifier_field(element);
}

/// One darcy at a porosity of 0.3125, and a hundredth of that in the third direction.
Permeability permeability_from(double porosity) {
    const double horizontal = 1e-12 * std::pow(10.0, 8 * porosity - 2.5);
    return {horizontal, horizontal, 0.01 * horizontal};
}

}  // namespace

void set_permeability_modifiers(const std::vector<Rock>& rocks, Mesh& mesh, RunFiles files) {
    files.versions.note("PMIN", "set the permeability modifiers of the elements");
    const auto seed_rock = std::ranges::find(rocks, seed_rock_name, &Rock::name);
    mesh.modifiers_in_effect = seed_rock != rocks.end();
    print_modifier_summary(files.flow_out, mesh.modifiers_in_effect ? &*seed_rock : nullptr);
    if (!mesh.modifiers_in_effect) return;

    const ModifierRule rule = rule_of(*seed_rock);
    print_modifier_rule(files.flow_out, rule, mesh.elements.size());
    if (rule.kind != ModifierRule::Kind::as_given) {
        files.versions.note("KQRAND", "generate pseudo-random numbers");
        generate_modifiers(rule, mesh.elements);
    }
    if (rule.shift != 0) {
        const std::size_t impermeable = shift_modifiers(rule.shift, mesh.elements);
        print_impermeable_count(files.flow_out, impermeable, mesh.elements.size());
    }
}

std::optional<Error> flaw_in_porosity_factors(ReactiveOptions::StartFactors factors,
                                              const std::vector<Rock>& rocks, const Mesh& mesh,
                                              const Medium& medium) {
    if (factors != ReactiveOptions::StartFactors::on_porosity) return std::nullopt;
    const Rock* seed = seed_rock_of(rocks, mesh);
    for (std::size_t n = 0; n < mesh.elements.size(); ++n) {
        const Element& element = mesh.elements[n];
        const double factor = element.permeability_modifier;
        const double porosity = medium.porosity[n];
        if (factor <= 1 || porosity * factor < 1) continue;
        return field_of_factor(seed, element, porosity)
            .error("KREACT(15) 2 would multiply the porosity " + shortest_text(porosity) +
                   " of element '" + element.name + "' by its factor " + rounded_text(factor) +
                   ", to " + rounded_text(porosity * factor) +
                   ", and leave it no rock: a factor may raise a porosity only to below 1");
    }
    return std::nullopt;
}

std::optional<Error> flaw_in_permeability_modifiers(ReactiveOptions::StartFactors factors,
                                                    const std::vector<Rock>& rocks,
                                                    const Mesh& mesh) {
    if (!mesh.modifiers_in_effect && factors == ReactiveOptions::StartFactors::none) {
        return std::nullopt;
    }
    // A shift cuts the modifiers at 0, and exp(-s) is positive: a negative one is a PMX as given,
    // or the scale of the "linear" modifiers of rock SEED.
    const Rock* seed = seed_rock_of(rocks, mesh);
    const bool scaled = is_generated(seed);
    for (const Element& element : mesh.elements) {
        if (element.permeability_modifier >= 0) continue;
        const FieldPlace field = scaled ? seed->fields.permeability[0] : modifier_field(element);
        return field.error("element '" + element.name + "' has a negative permeability modifier" +
                           (scaled ? ", from the scale PER(1) of rock SEED" : ""));
    }
    return std::nullopt;
}

void apply_start_factors(ReactiveOptions::StartFactors factors, Mesh& mesh, Medium& medium) {
    using enum ReactiveOptions::StartFactors;
    if (factors == none) return;
    for (std::size_t n = 0; n < mesh.elements.size(); ++n) {
        double& factor = mesh.elements[n].permeability_modifier;
        if (factors == on_permeability) {
            for (double& permeability : medium.permeability[n]) permeability *= factor;
        } else {
            medium.porosity[n] *= factor;
            medium.permeability[n] = permeability_from(medium.porosity[n]);
        }
        factor = 1;
    }
}

}  // namespace quarzel::input
