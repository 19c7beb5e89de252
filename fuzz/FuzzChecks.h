#pragma once

#include "processor/StateElement.h"

#include <cstdlib>

namespace fuzz_checks
{
inline void require (bool condition)
{
    if (! condition)
        std::abort();
}

/** Reads an element the way applyStateXml does and checks every value it would apply. */
inline void readLikeTheProcessor (const juce::XmlElement& element, bool withEditorSize)
{
    if (! StateElement::hasStateTag (element))
        return;

    element.getStringAttribute ("presetName");

    for (auto* key : {"HQ", "Power", "Speed", "Sync", "Vintage", "InputGain", "OutputGain", "Mix"})
    {
        const float v = StateElement::readParameterValue (element, key, 0.5f);
        require (v >= 0.0f && v <= 1.0f);
    }

    if (withEditorSize)
        for (auto* key : {"CurrentWidth", "CurrentHeight"})
            require (StateElement::readEditorDimension (element, key, 700) >= 1);
}
} // namespace fuzz_checks
