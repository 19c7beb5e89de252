#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

/** The host's window that holds the user interface. Some hosts resize it when the user drags
    their frame without telling the user interface (they never call its resize interface), so
    the user interface looks at its size. */
class HostWindow
{
public:
    explicit HostWindow (void* parentWindow);
    ~HostWindow();

    /** The window's size now; nothing when it cannot be read. */
    std::optional<juce::Point<int>> size() const;

private:
    void* display = nullptr;
    unsigned long window = 0;

    JUCE_DECLARE_NON_COPYABLE (HostWindow)
};
