// Sinks, sources and wells, with their tables.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "records/error.h"

namespace quarzel {

/// Rates and enthalpies against time. Without rows, the source is constant.
struct RateTable {
    std::vector<double> times;       // GTTIME, s
    std::vector<double> rates;       // GTRATE
    std::vector<double> enthalpies;  // GTENTH, J/kg; empty without the enthalpy flag
};

/// A factor on the heat conductivity of the source's element against time (GTFAC).
struct ConductivityTable {
    std::vector<double> times;  // s
    std::vector<double> factors;
};

/// Flowing bottomhole pressure against a well's rate and enthalpy (WFLO, WFLOV).
struct WellboreTable {
    std::vector<double> rates;       // kg/s
    std::vector<double> enthalpies;  // J/kg
    std::vector<double> pressures;   // Pa; all enthalpies of the first rate, then of the second ...
    std::string file_name;
};

/// One item of GENER: a sink, a source or one layer of a well.
struct Source {
    enum class Kind {  // IGTYPE
        mass,          // one component, or the element's fluid when produced without a flag
        heat,
        deliverability,     // a well against a bottomhole pressure
        wellhead_pressure,  // a well against a wellbore table
        volume,             // "VOL."
    };

    std::string element_name;            // GELEM, five characters
    std::string name;                    // GSOURCE, five characters
    std::optional<std::size_t> element;  // IGELEM; none when the name is not in the mesh
    Kind kind = Kind::mass;
    std::size_t component = 0;       // of a mass source
    bool enthalpy_flag = false;      // the fifth character of the type is not blank
    int row_count = 0;               // NGTAB as written: table rows, or the layers of a well
    double rate = 0;                 // GRATE, kg/s or W; negative for production
    double enthalpy = 0;             // GENTH, J/kg
    double productivity_index = 0;   // PI, m3
    double bottomhole_pressure = 0;  // PWB, Pa
    double layer_thickness = 0;      // GDELZ, m
    RateTable table;
    ConductivityTable conductivity;
    std::shared_ptr<const WellboreTable> wellbore;
    Location where;
};

}  // namespace quarzel
