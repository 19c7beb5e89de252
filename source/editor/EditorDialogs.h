#pragma once

#include "components/DialogSeam.h"

#include <functional>

/** The native dialogs and system hand-offs of the editor, behind one seam so that tests can
    answer them. Every dialog is asynchronous: a plug-in must not run a modal loop inside its
    host's message loop. */
class EditorDialogs : public halvane::DialogSeam
{
public:
    virtual ~EditorDialogs() = default;

    /** Asks where to save; calls back with the chosen file, or juce::File() when cancelled. */
    virtual void chooseFileToSave (const juce::String& title, const juce::File& start, const juce::String& patterns, std::function<void (const juce::File&)> onChosen) = 0;

    /** An OK/Cancel question; calls back with true for OK. */
    virtual void askOkCancel (const juce::String& title, const juce::String& message, std::function<void (bool)> onAnswer) = 0;

    virtual void openInBrowser (const juce::URL&) = 0;
    virtual void revealInFileBrowser (const juce::File&) = 0;

    /** The product's dialogs: JUCE's native file chooser and message boxes. */
    static std::unique_ptr<EditorDialogs> createNative();
};
