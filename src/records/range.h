// What a numeric input field may hold. Each reader declares the range of a field beside the code
// that reads it, and the refusal is worded here, the same for every field.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>

namespace quarzel {

/// One stretch of the number line, each end in it or not. `meaning` says what a value there
/// stands for, where a field gives several stretches meanings of their own ("a molality").
struct Interval {
    double low = -std::numeric_limits<double>::infinity();
    double high = std::numeric_limits<double>::infinity();
    bool low_included = true;
    bool high_included = true;
    std::string_view meaning;

    constexpr bool holds(double value) const {
        const bool above_low = low_included ? value >= low : value > low;
        const bool below_high = high_included ? value <= high : value < high;
        return above_low && below_high;
    }
};

/// What a numeric field may hold: one interval, or a few with a meaning each (a negative salt
/// variable is a molality, one from 10 to 11 a solid saturation). A value that is not finite is
/// never in range.
class Range {
public:
    static constexpr int most_intervals = 4;

    constexpr Range(std::initializer_list<Interval> intervals) {
        for (const Interval& interval : intervals) {
            if (count_ < most_intervals) intervals_[count_++] = interval;
        }
    }

    /// Any finite number.
    static constexpr Range any() { return {Interval{}}; }
    static constexpr Range at_least(double low) { return {Interval{.low = low}}; }
    static constexpr Range above(double low) {
        return {Interval{.low = low, .low_included = false}};
    }
    static constexpr Range below(double high) {
        return {Interval{.high = high, .high_included = false}};
    }
    /// From `low` to `high`, both included.
    static constexpr Range from_to(double low, double high) {
        return {Interval{.low = low, .high = high}};
    }
    /// From 0 to 1.
    static constexpr Range fraction() { return from_to(0, 1); }
    /// The whole numbers from `low` to `high` are read as integers; the range is the same.
    static constexpr Range whole(int low, int high) { return from_to(low, high); }

    constexpr bool holds(double value) const {
        // NaN fails every comparison, and the infinities lie outside every finite end.
        if (!(value - value == 0)) return false;
        for (int i = 0; i < count_; ++i) {
            if (intervals_[static_cast<std::size_t>(i)].holds(value)) return true;
        }
        return false;
    }

    /// "0 or above"; "from 0 to 1 (a mass fraction), or from 10 to 11 (10 plus the saturation)".
    std::string describe() const;
    /// `-0.5 is out of range: it must be 0 or above`.
    std::string refusal(double value) const;

private:
    std::array<Interval, most_intervals> intervals_{};
    int count_ = 0;
};

}  // namespace quarzel
