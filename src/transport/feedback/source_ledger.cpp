/*
 * Balances the amounts owed against those due, element by element.
 */
#include "transport/feedback/source_ledger.h"

namespace quarzel::transport {

void SourceLedger::repeat_with(std::span<const ReactionSource> released) {
    for (std::size_t n = 0; n < owed_.size(); ++n) due_[n] = owed_[n] + released[n];
}

void SourceLedger::settle(std::span<const ReactionSource> released) {
    // With 5 owed, 2 released before a repeat and 3 in all, due is 7 and 5 + 3 - 7 = 1 stays owed.
    for (std::size_t n = 0; n < owed_.size(); ++n) owed_[n] = owed_[n] + released[n] - due_[n];
    due_ = owed_;
}

}  // namespace quarzel::transport
