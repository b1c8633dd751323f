#include "app/render_decision.h"

RenderDecision DecideRender(const RenderAttempt& a) {
    RenderDecision skip{false, a.firstUpdateDone};
    if (a.renderRunning || a.saveSeriesRunning)
        return skip;
    // While our own screen saver shows the latest image, renders go on.
    if (a.fullScreenApp && !a.screenSaverRunning)
        return skip;
    // A disabled window does not use up its first attempt.
    if (a.disabled)
        return skip;
    if (!a.firstUpdateDone) {
        skip.firstUpdateDone = true;
        if (a.noBootUpdate)
            return skip;
    }
    return {true, true};
}
