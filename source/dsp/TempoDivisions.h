#pragma once

/** Note divisions offered by tempo sync, longest first; lengths in quarter notes. */
namespace TempoDivisions
{
constexpr int count = 27;

constexpr const char* names = "32x|16x|8x|7x|6x|5x|4x|3x|2x|1/1d|1/1|1/2d|1/2|1/1t|1/4d|1/2t|1/4|1/8d|1/4t|1/8|1/16d|1/8t|1/16|1/32d|1/16t|1/32|1/32t";

// The triplets are the short decimals the sweep was tuned with, not exact thirds.
constexpr float beats[count] = { 128.0f, 64.0f, 32.0f, 28.0f, 24.0f, 20.0f, 16.0f, 12.0f, 8.0f,
                                 6.0f, 4.0f, 3.0f, 2.0f, 1.666f, 1.5f, 1.333f, 1.0f, 0.75f,
                                 0.666f, 0.5f, 0.375f, 0.333f, 0.25f, 0.1875f, 0.1666f, 0.125f, 0.08333f };
} // namespace TempoDivisions
