/*
 * Makes the five-character names of generated elements from their indices. The last characters
 * count within a group, and the first letter moves on when they start over. An index beyond the
 * available characters makes at() throw instead of giving a name twice.
 */
#include "meshing/names.h"

#include "records/fields.h"

namespace quarzel::meshing {
namespace {

/// How many elements along X, Y and Z share a first letter.
constexpr GridIndex group_size{99, name_digits.size(), name_digits.size()};

// Rounds up: 100 elements along X need 2 groups of 99.
std::size_t groups_along(std::size_t axis, GridIndex counts) {
    return (counts[axis] + group_size[axis] - 1) / group_size[axis];
}

char digit(std::size_t index) {
    return name_digits[index % name_digits.size()];
}

std::string with_number(std::string three_characters, std::size_t number) {
    append_integer(three_characters, static_cast<long long>(number), 2);
    return three_characters;
}

}  // namespace

std::string radial_name(std::size_t ring, std::size_t layer) {
    const std::size_t number = ring + 1;
    // Ring index 99 is number 100, which gives '1' here and " 0" at the end. The last number with
    // a character is 3599.
    const char hundreds = number < 100 ? ' ' : name_digits.at(number / 100 - 1);
    const char group = group_letters.at(layer / name_digits.size());
    return with_number({group, digit(layer), hundreds}, number % 100);
}

bool cartesian_names_suffice(GridIndex counts) {
    return groups_along(0, counts) * groups_along(1, counts) * groups_along(2, counts) <=
           group_letters.size();
}

std::string cartesian_name(GridIndex index, GridIndex counts) {
    std::size_t group = 0;
    for (std::size_t axis = 0; axis < 3; ++axis) {
        // Counts the groups with Z running fastest. In a grid of 100 x 40 x 1, index (99, 0, 0)
        // gives 1, then 2, then 2: letter C, name "C11 1".
        group = group * groups_along(axis, counts) + index[axis] / group_size[axis];
    }
    const auto [i, j, k] = index;
    return with_number({group_letters.at(group), digit(k), digit(j)}, i % group_size[0] + 1);
}

char continuum_identifier(std::size_t continuum) {
    return continuum == 0 ? ' ' : name_digits.at(continuum);
}

std::string continuum_name(std::string primary_name, std::size_t continuum) {
    primary_name.front() = continuum_identifier(continuum);
    return primary_name;
}

}  // namespace quarzel::meshing
