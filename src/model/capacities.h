// The largest problem that the program accepts. Each limit has its message.
#pragma once

#include <cstddef>

namespace quarzel::capacity {

inline constexpr std::size_t elements = 8000;  // MNEL
inline constexpr std::size_t rocks = 100;
inline constexpr std::size_t connections = 20000;        // MNCON
inline constexpr std::size_t sources = 500;              // MNOGN
inline constexpr std::size_t source_table_rows = 25000;  // MGTAB

}  // namespace quarzel::capacity
