// Counts every heap allocation made while the processor runs its audio callback.

#include "ProcessorFixture.h"
#include "SongTransport.h"
#include "TestSignals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

namespace
{
// Gates the count, because the replaced operators below serve the whole test program, including
// setup and the test framework. Both variables are atomic since other threads may allocate at the
// same time.
std::atomic<bool> counting{ false };
std::atomic<int> allocations{ 0 };

// Asks malloc for at least one byte, since malloc (0) may return null while operator new must
// return a valid pointer or throw.
void* allocate (std::size_t size)
{
    if (counting.load (std::memory_order_relaxed))
        allocations.fetch_add (1, std::memory_order_relaxed);

    if (void* p = std::malloc (size == 0 ? 1 : size))
        return p;
    throw std::bad_alloc();
}

/** Counts allocations while it lives. */
struct AllocationCounter
{
    AllocationCounter()
    {
        // The count is reset before counting is switched on; the other way round, an allocation in
        // between would be lost.
        allocations = 0;
        counting = true;
    }
    ~AllocationCounter()
    {
        counting = false;
    }
    int count() const
    {
        return allocations.load();
    }
};
} // namespace

void* operator new (std::size_t size)
{
    return allocate (size);
}
void* operator new[] (std::size_t size)
{
    return allocate (size);
}
// The memory comes from malloc, so every form of delete replaced here has to hand it to free.
void operator delete (void* p) noexcept
{
    std::free (p);
}
void operator delete[] (void* p) noexcept
{
    std::free (p);
}
void operator delete (void* p, std::size_t) noexcept
{
    std::free (p);
}
void operator delete[] (void* p, std::size_t) noexcept
{
    std::free (p);
}

TEST (RealtimeSafety, AudioCallbackNeverAllocates)
{
    const struct
    {
        const char* name;
        int numChannels;
    } layouts[] = { { "stereo", 2 }, { "mono", 1 } };

    for (const auto& layout : layouts)
    {
        auto processor = testing_support::makePreparedProcessor (48000.0, 512, layout.numChannels);
        // Following a playing host's tempo, so the play head is read every block.
        testing_support::TestPlayHead song;
        song.bpm = 97.0;
        processor->setPlayHead (&song);
        processor->followHostTempo = true;
        processor->syncParam->setValue (1.0f);
        // Four times the prepared block size of 512, so that the over-long block fits.
        juce::AudioBuffer<float> buffer (layout.numChannels, 2048);
        juce::MidiBuffer midi;
        juce::Random random (3);
        auto& parameters = processor->getParameters();

        // Created after all the setup, whose allocations are allowed; from here to the end of the
        // loop none are.
        AllocationCounter counter;

        // Shorter, changing and over-long blocks, with automation and HQ switches between them.
        const int sizes[] = { 512, 17, 1, 300, 64, 2048, 511, 512 };
        for (int round = 0; round < 40; ++round)
        {
            const int n = sizes[round % 8];
            testing_support::fillNoise (buffer, round);
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), layout.numChannels, 0, n);

            // Asks for the opposite of the engine's present mode, so that switches in both
            // directions come up.
            if (round % 5 == 0)
                processor->hqParam->setValue (processor->hqActive ? 0.0f : 1.0f);
            // Indices 2 to 7: Power stays as it is and HQ is switched only by the line above.
            parameters[2 + random.nextInt (6)]->setValue (random.nextFloat());
            if (round % 7 == 0)
                song.bpm = 60.0 + round;

            processor->processBlock (view, midi);
            song.advance (n, 48000.0);
        }

        EXPECT_EQ (counter.count(), 0) << layout.name;
    }
}
