// Conversions between the units of the input, the output and the correlations.
#pragma once

namespace quarzel {

inline constexpr double zero_celsius = 273.15;  // K
inline constexpr double pascals_per_bar = 1e5;
inline constexpr double litres_per_cubic_metre = 1000;
inline constexpr double seconds_per_day = 86400;
inline constexpr double seconds_per_year = 365.25 * seconds_per_day;

constexpr double kelvin(double celsius) {
    return celsius + zero_celsius;
}

}  // namespace quarzel
