// The 42 terms of the residual Helmholtz energy of CO2, with the symbols of Span and Wagner (1996).
// Delta is the density over the critical one, and tau the critical temperature over the actual one.
#pragma once

#include <array>

namespace quarzel::co2tab {

/// n delta^d tau^t, times exp(-delta^c) unless c is 0.
struct RegularTerm {
    double n;
    int d;
    double t;
    int c;
};

inline constexpr std::array<RegularTerm, 34> regular_terms{{
    {0.388568232032, 1, 0, 0},      {2.93854759427, 1, 0.75, 0},    {-5.5867188535, 1, 1, 0},
    {-0.767531995925, 1, 2, 0},     {0.317290055804, 2, 0.75, 0},   {0.548033158978, 2, 2, 0},
    {0.122794112203, 3, 0.75, 0},   {2.16589615432, 1, 1.5, 1},     {1.58417351097, 2, 1.5, 1},
    {-0.231327054055, 4, 2.5, 1},   {0.0581169164314, 5, 0, 1},     {-0.553691372054, 5, 1.5, 1},
    {0.489466159094, 5, 2, 1},      {-0.0242757398435, 6, 0, 1},    {0.0624947905017, 6, 1, 1},
    {-0.121758602252, 6, 2, 1},     {-0.370556852701, 1, 3, 2},     {-0.0167758797004, 1, 6, 2},
    {-0.11960736638, 4, 3, 2},      {-0.0456193625088, 4, 6, 2},    {0.0356127892703, 4, 8, 2},
    {-0.00744277271321, 7, 6, 2},   {-0.00173957049024, 8, 0, 2},   {-0.0218101212895, 2, 7, 3},
    {0.0243321665592, 3, 12, 3},    {-0.0374401334235, 3, 16, 3},   {0.143387157569, 5, 22, 4},
    {-0.134919690833, 5, 24, 4},    {-0.0231512250535, 6, 16, 4},   {0.0123631254929, 7, 24, 4},
    {0.00210583219729, 8, 8, 4},    {-0.000339585190264, 10, 2, 4}, {0.00559936517716, 4, 28, 5},
    {-0.000303351180556, 8, 14, 6},
}};

/// n delta^d tau^t exp(-alpha (delta - epsilon)^2 - beta (tau - gamma)^2).
struct GaussianTerm {
    double n;
    int d, t;
    double alpha, beta, gamma, epsilon;
};

inline constexpr std::array<GaussianTerm, 5> gaussian_terms{{
    {-213.654886883, 2, 1, 25, 325, 1.16, 1},
    {26641.5691493, 2, 0, 25, 300, 1.19, 1},
    {-24027.2122046, 2, 1, 25, 300, 1.19, 1},
    {-283.41603424, 3, 3, 15, 275, 1.25, 1},
    {212.472844002, 3, 3, 20, 275, 1.22, 1},
}};

/// n distance^b delta exp(-C s - D (tau - 1)^2), with s = (delta - 1)^2 and the distance from the
/// critical point (1 - tau + A s^(1 / (2 beta)))^2 + B s^a.
struct CriticalTerm {
    double n, beta, a, b, big_a, big_b, big_c, big_d;
};

inline constexpr std::array<CriticalTerm, 3> critical_terms{{
    {-0.666422765408, 0.3, 3.5, 0.875, 0.7, 0.3, 10, 275},
    {0.726086323499, 0.3, 3.5, 0.925, 0.7, 0.3, 10, 275},
    {0.0550686686128, 0.3, 3, 0.875, 0.7, 1, 12.5, 275},
}};

}  // namespace quarzel::co2tab
