#include "flow/balances.h"

#include <cstddef>

namespace quarzel::flow {
namespace {

constexpr double boundary_specific_heat = 10000;  // J/(kg K)

Balance balance_of(const Conditions& now, std::size_t element) {
    const FluidProperties& fluid = now.fluids[element].base;
    const Rock& rock = now.model.rock_of(element);
    const double volume = now.model.mesh.elements[element].volume;
    const double pressure = now.state.primary[element][variable::pressure];

    Balance balance;
    for (std::size_t p = 0; p < phase::count; ++p) {
        const PhaseProperties& phase = fluid.phases[p];
        balance.volume[p] = now.state.medium.porosity[element] * volume * phase.saturation;
        balance.mass[p] = balance.volume[p] * phase.density;
        for (std::size_t k = 0; k < component::count; ++k) {
            balance.stock[p][k] = balance.mass[p] * phase.mass_fraction[k];
        }
        if (phase.saturation > 0) {
            balance.stock[p][equation::heat] =
                balance.mass[p] * phase.enthalpy - pressure * balance.volume[p];
        }
    }
    balance.rock_heat =
        (1 - rock.porosity) * volume * rock.grain_density * rock.specific_heat * fluid.temperature;
    return balance;
}

}  // namespace

Balance& Balance::operator+=(const Balance& other) {
    for (std::size_t p = 0; p < phase::count; ++p) {
        volume[p] += other.volume[p];
        mass[p] += other.mass[p];
        for (std::size_t l = 0; l < equation::count; ++l) stock[p][l] += other.stock[p][l];
    }
    rock_heat += other.rock_heat;
    return *this;
}

ByEquation<double> Balance::total() const {
    ByEquation<double> sum{};
    for (const ByEquation<double>& of_phase : stock) {
        for (std::size_t l = 0; l < equation::count; ++l) sum[l] += of_phase[l];
    }
    sum[equation::heat] += rock_heat;
    return sum;
}

std::vector<Balance> balances_by_rock(const Conditions& now) {
    std::vector<Balance> balances(now.model.rocks.size());
    for (std::size_t n = 0; n < now.model.mesh.active_count; ++n) {
        if (now.model.rock_of(n).specific_heat >= boundary_specific_heat) continue;
        balances[now.model.mesh.elements[n].rock] += balance_of(now, n);
    }
    return balances;
}

}  // namespace quarzel::flow
