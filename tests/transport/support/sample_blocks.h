// A small system with something of every kind, and two blocks of it whose values are all different.
#pragma once

#include <vector>

#include "model/units.h"
#include "support/scratch.h"
#include "transport/output/plots/plot_files.h"

namespace quarzel::transport {

// The constructor gives both blocks equal chemical states and flows, so at first they differ only
// in the name, volume and position of their elements. A test may change the public members before
// it asks for the views.
struct SampleBlocks : test::Scratch {
    SampleBlocks() {
        system.species = {{"h2o"}, {"ca+2"}, {"hco3-"}, {"ca(hco3)2(aq)"}};
        system.primary_count = 3;
        // The complex takes one ca+2, primary 1 counted from 0, and two hco3-, primary 2. As a
        // species it follows the three primaries.
        system.complexes = {{.terms = {{1, 1}, {2, 2}}}};
        system.minerals = {{.name = "calcite", .molar_volume = 0.04},
                           {.name = "quartz", .molar_volume = 0.02}};
        // Calcite comes first and is the mineral at equilibrium. Quartz is left over, which is why
        // the rates and areas below hold one value while the indices hold two.
        system.equilibrium_count = 1;
        system.gases = {{.name = "co2(g)"}};
        system.surface_complexes = {{.name = "xoca+"}};
        system.exchanger.cations = {{.primary = 1}};
        options = {.blocks = {1}, .species = {3}, .minerals = {1}};

        // The molal totals agree with the molalities: 0.01 + 0.003 = 0.013 for ca+2 and 0.02 + 2 x
        // 0.003 = 0.026 for hco3-. A change to the complex has to be carried into both. Calcite
        // has gained 0.5 since the start and quartz has lost 0.25.
        states.assign(2, {.molality = {55.5, 0.01, 0.02, 0.003},
                          .total = {60, 0.015, 0.03},
                          .molal_total = {55.5, 0.013, 0.026},
                          .residue = {0, 1e-5, 2e-5},
                          .mineral = {1.5, 19.75},
                          .initial_mineral = {1, 20},
                          .gas_pressure = {80},
                          .sorbed = {4e-4},
                          .exchanged = {5e-3},
                          .inert_fraction = 0.26,
                          .exchange_capacity = 3,
                          .ph = 4.8,
                          .trapped_co2 = 22});
        flows.assign(2, {.pressure = 1e7,
                         .temperature = 75,
                         .liquid_saturation = 0.8,
                         .liquid_density = 1200,
                         .co2_fugacity_coefficient = 0.6});
    }

    OutputSetting setting(int module = 14, int digits = 0) const {
        return {system, options, {.number = module}, digits};
    }

    // Elements, flows and states are matched by position, so a further state needs a further
    // element and flow. The vectors after them are shared by all views.
    std::vector<BlockView> views() const {
        std::vector<BlockView> blocks;
        for (std::size_t n = 0; n < states.size(); ++n) {
            blocks.push_back({elements[n], flows[n], states[n], 0.3, 1e-13, 0.25, indices, rates,
                              areas, coefficients, swollen_volumes});
        }
        return blocks;
    }

    chemistry::ChemicalSystem system;
    chemistry::OutputOptions options;
    std::vector<Element> elements{{.name = "F1  1", .volume = 1, .position = {1, 2, -3}},
                                  {.name = "M1  1", .volume = 3, .position = {5, 2, -3}}};
    std::vector<ElementFlow> flows;
    std::vector<chemistry::BlockState> states;
    std::vector<double> indices{0, -1.25}, rates{3e-9}, areas{45}, coefficients{0.7};
    std::vector<double> swollen_volumes{0.04, 0.03};

    TextBuffer aqueous, solid, gas, index_file, rate_file, area_file, series, run_log;
    // Members are constructed in the order of their declaration, so the printers must stay below
    // the buffers they are given.
    chemistry::PlotPrinters printers{aqueous, solid, gas, &index_file, &rate_file, &area_file};
};

}  // namespace quarzel::transport
