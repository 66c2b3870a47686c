// How a correlation says that a state is beyond it.
#pragma once

#include <variant>

namespace quarzel::properties {

/// Why the properties of a state cannot be found.
struct Fault {
    enum class Kind {
        not_finite,             // a primary variable
        pressure_range,         // of the module
        temperature_range,      // of the module
        excessive_solid,        // more halite than pore space
        water_vapour_pressure,  // SAT
        brine_vapour_pressure,  // SATB
        liquid_water,           // COWAT
        critical_temperature,   // TCRIT
        co2_partial_pressure,   // NSIN
        co2_beyond_table,       // and too dense for the correlation
    };
    /// Where the search for a CO2 partial pressure began and ended.
    struct Search {
        double target = 0;          // dissolved CO2 mass fraction
        double start_pressure = 0;  // Pa
        double last_pressure = 0;   // Pa
        double last_fraction = 0;
    };

    Kind kind;
    double temperature = 0;  // degrees C
    double salt_fraction = 0;
    Search search{};
};

/// A value, or the fault that kept it from being found.
template <typename T>
class Result {
public:
    Result(const T& value) : content_(value) {}
    Result(const Fault& fault) : content_(fault) {}

    explicit operator bool() const { return std::holds_alternative<T>(content_); }
    const T& operator*() const { return std::get<T>(content_); }
    const T* operator->() const { return &std::get<T>(content_); }
    const Fault& fault() const { return std::get<Fault>(content_); }

private:
    std::variant<T, Fault> content_;
};

}  // namespace quarzel::properties
