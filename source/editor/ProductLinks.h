#pragma once

#include <juce_core/juce_core.h>

/** Where the editor's links lead and what the About panel credits. Kept together, and out of
    the code that uses them, so that a release can point them elsewhere in one place. */
struct ProductLinks
{
    juce::String website = "https://halvane.example";
    juce::String manual = "https://halvane.example/manuals/Vortiq-Manual.pdf";
    juce::String videoChannel = "https://video.halvane.example";
    juce::String socialPage = "https://social.halvane.example/halvane";
    juce::String userGroup = "https://social.halvane.example/groups/halvane-users";
    juce::String userArea = "https://halvane.example/account";
    juce::String productPage = "https://halvane.example/plugins";

    juce::String author = "the Halvane team";
    juce::String webAddress = "halvane.example";
};
