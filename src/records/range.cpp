/*
 * Words a numeric range for error messages. The local describe words a single interval, and
 * Range::describe joins neighbours that leave out just one point, words each result and links them
 * with commas and "or". Range::refusal puts the refused value in front.
 */
#include "records/range.h"

#include <cmath>
#include <vector>

#include "records/printer.h"

namespace quarzel {
namespace {

// An infinite end is not mentioned, whether it is marked as included or not, and the meaning
// follows in parentheses.
std::string describe(const Interval& interval) {
    const bool bounded_below = std::isfinite(interval.low);
    const bool bounded_above = std::isfinite(interval.high);
    const std::string low = shortest_text(interval.low);
    const std::string high = shortest_text(interval.high);
    std::string text;
    if (bounded_below && bounded_above && interval.low == interval.high) {
        text = low;  // one value alone
    } else if (bounded_below && bounded_above) {
        if (interval.low_included && interval.high_included) {
            text = "from " + low + " to " + high;
        } else {
            // Reached when at least one end is excluded: an interval that holds 1 but not 0
            // becomes "above 0 and 1 or below".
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

/// Two stretches without meanings that leave out only the point between them, as a
/// coefficient that may be anything but 0.
bool leave_out_one_point(const Interval& first, const Interval& second) {
    return first.high == second.low && !first.high_included && !second.low_included &&
           first.meaning.empty() && second.meaning.empty();
}

}  // namespace

std::string Range::describe() const {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < static_cast<std::size_t>(count_); ++i) {
        Interval joined = intervals_[i];
        std::string left_out;
        // Each interval joined here moves i on, so the outer loop does not word it again. The
        // shared end must be noted before joined.high is overwritten. From -1 up to 0 and from 0
        // up to 1, with 0 excluded in both, become "from -1 to 1, but not 0". Only neighbours in
        // the array are compared, so the order in which the intervals were given matters.
        for (; i + 1 < static_cast<std::size_t>(count_) &&
               leave_out_one_point(joined, intervals_[i + 1]);
             ++i) {
            left_out += (left_out.empty() ? "" : " or ") + shortest_text(joined.high);
            joined.high = intervals_[i + 1].high;
            joined.high_included = intervals_[i + 1].high_included;
        }
        const bool unbounded = !std::isfinite(joined.low) && !std::isfinite(joined.high);
        if (left_out.empty()) {
            // The namespace is needed because the member describe hides the function for one
            // interval.
            parts.push_back(quarzel::describe(joined));
        } else if (unbounded && joined.meaning.empty()) {
            parts.push_back("any number but " + left_out);
        } else {
            parts.push_back(quarzel::describe(joined) + ", but not " + left_out);
        }
    }
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Two parts give "a, or b" and three give "a, b, or c".
        if (i > 0) text += i + 1 == parts.size() ? ", or " : ", ";
        text += parts[i];
    }
    return text;
}

// Does not test the value, so the caller must have found it outside the range.
std::string Range::refusal(double value) const {
    return shortest_text(value) + " is out of range: it must be " + describe();
}

}  // namespace quarzel
