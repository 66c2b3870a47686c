// The reaction sources that the flow still owes the chemistry.
//
// The chemistry of a step releases amounts (kg per m3 of medium over the step, not rates), and the
// flow takes them up in the step that it converges next, whatever that step's length. A flow step
// that is repeated or cut has its take-up undone, so the ledger keeps everything that no complete
// step has taken up until one does.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "model/flow_field.h"

namespace quarzel::transport {

class SourceLedger {
public:
    explicit SourceLedger(std::size_t blocks) : owed_(blocks), due_(blocks) {}

    /// What the flow takes up in the step that it converges next, by element: all that no complete
    /// step has taken up. The span stays valid for the life of the ledger.
    std::span<const ReactionSource> due() const { return due_; }

    /// The flow of an unfinished step is to be repeated: the repeat takes up what the step's
    /// chemistry has released so far, besides what was owed already.
    void repeat_with(std::span<const ReactionSource> released);
    /// A step is complete. Its flow took up `due()`; what its chemistry released beyond that is
    /// owed to the next step.
    void settle(std::span<const ReactionSource> released);
    /// A step is abandoned: nothing of it was taken up.
    void reopen() { due_ = owed_; }

private:
    std::vector<ReactionSource> owed_;  // released, and taken up by no complete step
    std::vector<ReactionSource> due_;   // what the flow of the step takes up
};

}  // namespace quarzel::transport
