#pragma once

#include "DiodeClipperTable.h"

/** The feedback tables of the processing rates in use, each built once per process and read by
    every instance; a table depends on nothing but the rate. */
namespace DiodeClipperTableCache
{
/** The table for processing rate R, built by the first caller at that rate. Takes a lock and may
    allocate: call it at set-up, never on the audio thread. The table lives as long as the process. */
const DiodeClipperTable& forRate (double R);
} // namespace DiodeClipperTableCache
