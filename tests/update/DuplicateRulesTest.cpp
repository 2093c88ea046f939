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
        DuplicateAction action;
    };
    const Case cases[] = {
        {0, 0, true, DuplicateAction::Replace},  {2, 0, true, DuplicateAction::Replace},
        {0, 1, true, DuplicateAction::Replace},  {0, 2, true, DuplicateAction::Skip},
        {2, 3, true, DuplicateAction::Skip},     {0, 4, true, DuplicateAction::EndPass},
        {1, 0, false, DuplicateAction::Replace}, {3, 0, false, DuplicateAction::Skip},
        {0, -1, true, DuplicateAction::Replace}, {2, -1, true, DuplicateAction::Skip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << c.stored << ", given " << c.given);
        qint16 answer = c.stored;
        bool prompted = false;
        const DuplicateAction action = update::resolveDuplicate(answer, [&] {
            prompted = true;
            if (c.given >= 0)
                answer = qint16(c.given);
        });
        EXPECT_EQ(prompted, c.prompted);
        EXPECT_EQ(action, c.action);
    }
}

}  // namespace
