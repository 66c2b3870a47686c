#include "records/range.h"

#include <cmath>

#include "records/printer.h"

namespace quarzel {
namespace {

std::string describe(const Interval& interval) {
    const bool bounded_below = std::isfinite(interval.low);
    const bool bounded_above = std::isfinite(interval.high);
    const std::string low = shortest_text(interval.low);
    const std::string high = shortest_text(interval.high);
    std::string text;
    if (bounded_below && bounded_above) {
        if (interval.low == interval.high) {
            text = low;
        } else if (interval.low_included && interval.high_included) {
            text = "from " + low + " to " + high;
        } else {
            text = (interval.low_included ? low + " or above" : "above " + low) + " and " +
                   (interval.high_included ? high + " or below" : "below " + high);
        }
    } else if (bounded_below) {
        text = interval.low_included ? low + " or above" : "above " + low;
    } else if (bounded_above) {
        text = interval.high_included ? high + " or below" : "below " + high;
    } else {
        text = "a finite number";
    }
    if (!interval.meaning.empty()) text += " (" + std::string(interval.meaning) + ')';
    return text;
}

}  // namespace

std::string Range::describe() const {
    std::string text;
    for (int i = 0; i < count_; ++i) {
        if (i > 0) text += i + 1 == count_ ? ", or " : ", ";
        text += quarzel::describe(intervals_[static_cast<std::size_t>(i)]);
    }
    return text;
}

std::string Range::refusal(double value) const {
    return shortest_text(value) + " is out of range: it must be " + describe();
}

}  // namespace quarzel
