#pragma once

#include <cstdint>

/** Port indexes of the LV2 plug-in; the Turtle description lists them in the same order. */
namespace Lv2Ports
{
constexpr uint32_t numParameters = 8; // 0 to 7: the parameters in index order, in natural units
constexpr uint32_t latency = 8;
constexpr uint32_t inputLeft = 9;
constexpr uint32_t inputRight = 10;
constexpr uint32_t outputLeft = 11;
constexpr uint32_t outputRight = 12;
constexpr uint32_t control = 13; // atom messages from the user interface
constexpr uint32_t notify = 14;  // atom messages to the user interface
constexpr uint32_t count = 15;
} // namespace Lv2Ports
