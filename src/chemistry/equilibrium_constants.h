// What the reactions take from the temperature.
#pragma once

#include <vector>

#include "chemistry/chemical_system.h"

namespace quarzel::chemistry {

/// log10 K of a reaction at a temperature in degrees C (FAK).
double log_k_at(const LogKFit& fit, double temperature);

/// The precipitation threshold, in log10 units, at a temperature in degrees C.
double threshold_at(const Threshold& threshold, double temperature);

/// log10 K of every reaction and the thresholds of the minerals, at one temperature (ASSIGN).
struct EquilibriumConstants {
    explicit EquilibriumConstants(const ChemicalSystem& system);

    /// The fits are held to the range of the database; the thresholds are not.
    void evaluate(const ChemicalSystem& system, double temperature);

    std::vector<double> complexes;          // xlks
    std::vector<double> minerals;           // xlkm, then xlkk
    std::vector<double> gases;              // xlkg
    std::vector<double> surface_complexes;  // xlka
    std::vector<double> thresholds;         // sithrt, then sithkt
};

}  // namespace quarzel::chemistry
