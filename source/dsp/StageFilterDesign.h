#pragma once

#include "PhaserStage.h"

/** Coefficient design shared by every filter of the phaser channel. */
namespace StageFilterDesign
{
constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;

/** Highest cut-off any filter may take at processing rate R. */
float frequencyCeiling (double R) noexcept;

/** Pre-warped gain of a fixed one-pole filter at nominal cut-off f, limited to the ceiling. */
float onePoleGain (double R, float f) noexcept;

/** Pole of the 10 ms value smoothers at rate R. */
float smoothingPole (double R) noexcept;

/** Cut-off of a slot for sweep law k, limited to [1 Hz, ceiling]. */
float stageCutoff (const PhaserStage& slot, float k, float ceiling) noexcept;

/** Rational stand-in for tan (x), accurate over the slot's cut-off range. */
float rationalTan (double x) noexcept;

/** The slot's integrator gain for sweep law k at rate R. */
float stageGain (const PhaserStage& slot, float k, double R) noexcept;
} // namespace StageFilterDesign
