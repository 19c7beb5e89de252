#pragma once

#include "HV_NewsFeedComponent.h"
#include "HV_NewsfeedProcessor.h"

namespace halvane
{
/** What the editor's timer does for the bell on every tick: hands the finished news list over
    once, and writes the read marks once the menu has been seen. A new editor starts with a
    new hand-over, so it delivers and marks again. */
struct NewsHandOver
{
    void step (HV_NewsfeedProcessor& feed, HV_NewsFeedComponent& bell);

    bool newsListDelivered = false;
    bool newsReadMarksWritten = false;
};
} // namespace halvane
