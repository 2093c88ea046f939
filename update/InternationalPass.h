// The international pass: the holidays of the chosen international countries,
// one combined all-day appointment per date whose subject joins the date's
// descriptions and whose RTF body lists each description with its countries.
// Its end is the end of what the run writes; the progress window stays until
// the calendar has confirmed it.
#pragma once

#include "update/RunContext.h"

namespace update {

PassEnd runInternationalPass(RunContext& run);

}  // namespace update
