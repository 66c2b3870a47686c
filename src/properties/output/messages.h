// What the fluid module tells flow.out about single elements, and the same in a few words for the
// message that ends a run. `element` is the element's name.
#pragma once

#include <string>
#include <string_view>

#include "model/flow_state.h"
#include "properties/fault.h"
#include "properties/states/initial_conditions.h"
#include "properties/states/transitions.h"
#include "records/printer.h"

namespace quarzel::properties {

/// The least MOP(5) at which each kind of line is printed.
namespace print_level {
inline constexpr int transitions = 3;
inline constexpr int calls = 4;
inline constexpr int primary_variables = 7;
inline constexpr int secondary_parameters = 8;
inline constexpr int derivatives = 9;
}  // namespace print_level

void print_call(Printer& out, const Moment& moment);
void print_primary_variables(Printer& out, std::size_t index, std::string_view element,
                             const PrimaryVariables& x);

void print_transition(Printer& out, std::string_view element, const Transition& transition);
std::string describe(const Transition& transition);

void print_fault(Printer& out, std::string_view element, const Fault& fault,
                 const PrimaryVariables& x, int level);
std::string describe(const Fault& fault, const PrimaryVariables& x);

void print_inconsistency(Printer& out, std::string_view element, const Inconsistency& found);
std::string describe(const Inconsistency& found);

/// `number` counts the converted elements from 1; only the first few are listed.
void print_conversion(Printer& out, int number, std::string_view element,
                      const PrimaryVariables& x);
void print_conversion_summary(Printer& out, int converted);
void print_inconsistency_summary(Printer& out);
void print_initialisation_stop(Printer& out);

}  // namespace quarzel::properties
