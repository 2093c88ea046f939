// The home-country pass: one all-day appointment per holiday of the home
// country, with the duplicate prompt, the progress per record and the cancel test.
#pragma once

#include "update/RunContext.h"

namespace update {

// Runs over the home query that dtaDates holds, its first record current.
// Ends at the last record or at a Cancel answer in the prompt (Finished), or
// when the user confirmed Cancel in the progress window (CancelRequested).
PassEnd runHomePass(RunContext& run, int recordTotal);

}  // namespace update
