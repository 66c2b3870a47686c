// What flow.out says of the mesh and the initial conditions while they are loaded.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "records/printer.h"

namespace quarzel::input {

// MESH and MINC.
void print_unknown_rock(Printer& out, std::string_view rock, std::string_view element);
void print_default_rock(Printer& out, std::string_view element, std::string_view rock);
void print_unknown_end(Printer& out, std::string_view element, std::size_t connection);
void print_direction_counts(Printer& out, const std::array<std::size_t, 3>& counts);
void print_connection_counts(Printer& out, std::size_t read, std::size_t kept);

// INCON.
/// `number` counts the unknown elements from 1; only the first few are listed.
void print_unknown_state(Printer& out, std::size_t number, std::string_view element);
void print_unknown_state_count(Printer& out, std::size_t count);
void print_other_rock_count(Printer& out, int in_file, int in_input);
void print_option_reset(Printer& out, int digit);

}  // namespace quarzel::input
