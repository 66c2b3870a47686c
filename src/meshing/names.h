// The five-character names of generated elements. Indices count from 0.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quarzel::meshing {

/// An index, or a count, along each of X, Y and Z.
using GridIndex = std::array<std::size_t, 3>;

/// One character of a name counts through these.
inline constexpr std::string_view name_digits = "123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
/// The first character, A to Z, tells apart the groups in which the other characters start over.
inline constexpr std::string_view group_letters = name_digits.substr(9);

inline constexpr std::size_t max_layers = group_letters.size() * name_digits.size();
inline constexpr std::size_t max_continua = name_digits.size();

/// "A1  1" is the innermost ring of the top layer.
std::string radial_name(std::size_t ring, std::size_t layer);

/// Whether every element of a grid of this size has a name of its own.
bool cartesian_names_suffice(GridIndex counts);
/// "A11 1" is the first element: group, Z, Y, X.
std::string cartesian_name(GridIndex index, GridIndex counts);

/// Blank for the fractures, then 2, 3, ... for the matrix shells.
char continuum_identifier(std::size_t continuum);
/// The primary element's name with the identifier in place of its first character.
std::string continuum_name(std::string primary_name, std::size_t continuum);

}  // namespace quarzel::meshing
