// The duplicate rules: when the prompt is shown and what each stored or given
// answer makes of the found appointment.
#include <gtest/gtest.h>

#include "update/DuplicateRules.h"

namespace {

using update::DuplicateAnswer;
using update::DuplicateAction;

constexpr auto Yes = DuplicateAnswer::Yes;
constexpr auto YesToAll = DuplicateAnswer::YesToAll;
constexpr auto No = DuplicateAnswer::No;
constexpr auto NoToAll = DuplicateAnswer::NoToAll;
constexpr auto Cancel = DuplicateAnswer::Cancel;

TEST(DuplicateRules, StoredAndGivenAnswersDecideAsTheTableSays)
{
    struct Case {
        DuplicateAnswer stored;
        std::optional<DuplicateAnswer> given;  // none: the prompt is closed without an answer
        bool prompted;
        DuplicateAnswer standing;  // the answer stored afterwards
        DuplicateAction action;
    };
    const Case cases[] = {
        {Yes, Yes, true, Yes, DuplicateAction::Replace},
        {No, Yes, true, Yes, DuplicateAction::Replace},
        {Yes, YesToAll, true, YesToAll, DuplicateAction::Replace},
        {Yes, No, true, No, DuplicateAction::Skip},
        {No, NoToAll, true, NoToAll, DuplicateAction::Skip},
        {Yes, Cancel, true, Cancel, DuplicateAction::EndPass},
        {YesToAll, Yes, false, YesToAll, DuplicateAction::Replace},
        {NoToAll, Yes, false, NoToAll, DuplicateAction::Skip},
        {Yes, std::nullopt, true, Yes, DuplicateAction::Replace},
        {No, std::nullopt, true, No, DuplicateAction::Skip},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stored " << int(c.stored) << ", given "
                                        << (c.given ? int(*c.given) : -1));
        bool prompted = false;
        const update::DuplicateDecision decision =
            update::resolveDuplicate(c.stored, [&] {
                prompted = true;
                return c.given;
            });
        EXPECT_EQ(prompted, c.prompted);
        EXPECT_EQ(decision.answer, c.standing);
        EXPECT_EQ(decision.action, c.action);
    }
}

}  // namespace
