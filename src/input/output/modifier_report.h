// The page of flow.out on permeability modifiers.
#pragma once

#include <cstddef>

#include "model/rock.h"
#include "records/printer.h"

namespace quarzel::input {

/// What a rock named SEED asks for.
struct ModifierRule {
    enum class Kind { as_given, linear, logarithmic };  // IPMOD 1, 2, 3

    Kind kind = Kind::as_given;
    double seed = 0;
    double scale = 1;  // SRAN
    double shift = 0;
};

/// Explains the feature, with the values of the rock SEED unless that is null.
void print_modifier_summary(Printer& out, const Rock* seed_rock);
void print_modifier_rule(Printer& out, const ModifierRule& rule, std::size_t element_count);
void print_impermeable_count(Printer& out, std::size_t impermeable, std::size_t element_count);

}  // namespace quarzel::input
