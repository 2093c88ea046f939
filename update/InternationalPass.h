// The international pass: the holidays of the chosen international countries,
// one combined all-day appointment per date whose subject joins the date's
// descriptions and whose RTF body lists each description with its countries.
// It ends the run: the progress window is unloaded whichever way it ends.
#pragma once

#include "update/RunContext.h"

namespace update {

PassEnd runInternationalPass(RunContext& run);

}  // namespace update
