// Preset files come from anywhere the user copies them from: reading one must never crash,
// and whatever is read must lie in the range the engine expects.

#include "FuzzChecks.h"

#include "processor/XmlInput.h"

namespace
{
const juce::File& presetFile()
{
    static const juce::TemporaryFile file (".hvp");
    return file.getFile();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    if (! presetFile().replaceWithData (data, size) && size > 0)
        return 0;

    const auto result = XmlInput::readFile (presetFile());
    fuzz_checks::require ((result.element != nullptr) == (result.status == XmlInput::FileStatus::parsed));

    if (result.element != nullptr)
        fuzz_checks::readLikeTheProcessor (*result.element, false);

    return 0;
}
