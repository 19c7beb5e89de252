#pragma once

#include "OnePoleTpt.h"

/** One all-pass slot: an RC section whose resistance is partly variable. */
struct PhaserStage
{
    float fixedResistance = 0.0f;
    float capacitance = 0.0f;
    float variableResistanceMin = 0.0f;
    float variableResistanceMax = 0.0f;
    OnePoleTpt integrator;
};
