#pragma once

/** Component values of the modelled all-pass sections. */
struct CircuitModel
{
    double fixedResistance;
    double capacitance;
    double variableResistanceMin;
    double variableResistanceMax;
    int stageCount;
};

inline constexpr CircuitModel circuitModel{ 24000.0, 4.7e-8, 1150.0, 20000.0, 4 };
