// A host hands setStateInformation any bytes at all: unwrapping and reading them must never
// crash, and whatever is read must lie in the range the engine expects.

#include "FuzzChecks.h"

#include "processor/XmlInput.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (size > static_cast<size_t> (std::numeric_limits<int>::max()))
        return 0;

    if (const auto element = XmlInput::unwrapStateBlob (data, static_cast<int> (size)))
        fuzz_checks::readLikeTheProcessor (*element, true);

    return 0;
}
