#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "flow/conditions.h"
#include "flow/connections/advection.h"
#include "flow/connections/diffusion.h"
#include "flow/connections/flux_sets.h"
#include "flow/connections/interface.h"
#include "flow/linear_system.h"
#include "model/flow_field.h"

namespace quarzel::flow {

/// The connection stage of the assembly: everything that flows between elements.
class ConnectionTerms {
public:
    ConnectionTerms(const FlowModel& model, const Variant& variant);

    /// Adds the flows to the system, and records those of the working state in the field.
    void add_to(LinearSystem& system, const Conditions& now, FlowField& field);

    void set_minimum_liquid_saturation(double saturation) {
        minimum_liquid_saturation_ = saturation;
    }

    const std::vector<Interface>& interfaces() const { return interfaces_; }
    FluxRules rules(const Conditions& now) const;
    /// By connection; empty without diffusion (NB = 6).
    std::span<const DiffusiveFlows> diffusive_flows() const { return diffusive_flows_; }
    /// Whether vapour has diffused against gas, which takes the properties of steam.
    bool has_used_steam() const { return has_used_steam_; }

private:
    struct Pass;

    void find_mobile_phases(const Conditions& now);
    /// Flattened, so that the flux sets and what they share can stay in registers.
    template <std::size_t Equations>
    [[gnu::flatten]] void add_all(LinearSystem& system, const Pass& pass);
    template <std::size_t Phase, std::size_t Equations>
    void add_advection(FluxSets<Equations>& fluxes, const Pass& pass, const Interface& face) const;
    template <std::size_t Equations>
    void add_diffusion(FluxSets<Equations>& fluxes, const Pass& pass, const Interface& face);
    template <std::size_t Equations>
    static void add_to_balances(LinearSystem& system, const FluxSets<Equations>& fluxes,
                                const Pass& pass, const Interface& face);
    void record_area_factors(const Pass& pass, const Interface& face,
                             const Advection& advection) const;

    Variant variant_;
    std::vector<Interface> interfaces_;
    bool has_active_fractures_;
    bool has_used_steam_ = false;
    double minimum_liquid_saturation_ = 0;
    std::vector<double> conductivity_factors_;
    std::vector<ByPhase<bool>> mobile_;  // in any parameter set of the element
    std::vector<DiffusiveFlows> diffusive_flows_;
};

}  // namespace quarzel::flow
