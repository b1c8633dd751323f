#include "app/save_series_claim.h"

namespace {

int g_claims = 0; // the claims held; only the GUI thread counts them

} // namespace

SaveSeriesClaim::SaveSeriesClaim() {
    ++g_claims;
}

SaveSeriesClaim::~SaveSeriesClaim() {
    --g_claims;
}

bool SaveSeriesRuns() {
    return g_claims > 0;
}
