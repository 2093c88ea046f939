// The duplicate rules: when the prompt is shown and what each stored or given
// answer makes of the found appointment.
#include <gtest/gtest.h>

#include "update/DuplicateRules.h"

namespace {

using update::DuplicateAction;

TEST(DuplicateRules, StoredAndGivenAnswersDecideAsTheTableSays)
{
    struct Case {
        qint16 stored;
        int given;  // -1: the prompt is closed without an answer
        bool prompted;
        qint16 standing;  // the answer stored afterwards
        DuplicateAction action;
    };
    const Case cases[] = {
        {0, 0, true, 0, DuplicateAction::Replace},  {2, 0, true, 0, DuplicateAction::Replace},
        {0, 1, true, 1, DuplicateAction::Replace},  {0, 2, true, 2, DuplicateAction::Skip},
        {2, 3, true, 3, DuplicateAction::Skip},     {0, 4, true, 4, DuplicateAction::EndPass},
        {1, 0, false, 1, DuplicateAction::Replace}, {3, 0, false, 3, DuplicateAction::Skip},
        {0, -1, true, 0, DuplicateAction::Replace}, {2, -1, true, 2, DuplicateAction::Skip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", given " << c.given);
        bool prompted = false;
        const update::DuplicateDecision decision =
            update::resolveDuplicate(c.stored, [&]() -> std::optional<qint16> {
                prompted = true;
                if (c.given < 0)
                    return std::nullopt;
                return qint16(c.given);
            });
        EXPECT_EQ(prompted, c.prompted);
        EXPECT_EQ(decision.answer, c.standing);
        EXPECT_EQ(decision.action, c.action);
    }
}

}  // namespace
