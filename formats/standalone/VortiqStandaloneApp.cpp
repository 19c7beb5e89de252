// The framework's standalone application, with its settings file in the user's configuration
// folder as the XDG rules place it, and read through the app's own door.

#include "StandaloneSettingsInput.h"
#include "TerminationSignal.h"

#include <juce_audio_plugin_client/juce_audio_plugin_client.h>
#include <juce_audio_utils/juce_audio_utils.h>

#include <juce_audio_plugin_client/Standalone/juce_StandaloneFilterWindow.h>

namespace
{
std::unique_ptr<juce::PropertiesFile> openSettings (const juce::String& applicationName)
{
    const auto file = StandaloneSettingsInput::configurationFolder().getChildFile (applicationName + ".settings");

    // A file that is still in the way is never handed to the framework: the app then runs with
    // its defaults and remembers nothing.
    if (! StandaloneSettingsInput::makeReadable (file))
        return {};

    auto settings = std::make_unique<juce::PropertiesFile> (file, juce::PropertiesFile::Options());
    StandaloneSettingsInput::removeUnsafeValues (*settings);
    return settings;
}

// A size stored on a larger screen, or kept in a state file, may not fit this one; the editor's
// own limits leave out the title and notification bars, which would then sit above the screen
// with the close button. The editor shrinks, keeping its proportions, until the whole window fits.
void fitOnScreen (juce::StandaloneFilterWindow& window)
{
    const auto* display = juce::Desktop::getInstance().getDisplays().getDisplayForRect (window.getBounds());
    auto* editor = window.getAudioProcessor()->getActiveEditor();

    if (display == nullptr || editor == nullptr)
        return;

    const auto area = display->userArea;
    const auto frameWidth = window.getWidth() - editor->getWidth();
    const auto frameHeight = window.getHeight() - editor->getHeight();
    const auto scale = juce::jmin (1.0,
                                   (area.getWidth() - frameWidth) / (double)editor->getWidth(),
                                   (area.getHeight() - frameHeight) / (double)editor->getHeight());

    if (scale < 1.0)
        editor->setSize (juce::roundToInt (editor->getWidth() * scale), juce::roundToInt (editor->getHeight() * scale));

    window.setBounds (window.getBounds().constrainedWithin (area));
}

class VortiqStandaloneApp : public juce::JUCEApplication
{
public:
    const juce::String getApplicationName() override
    {
        return JucePlugin_Name;
    }

    const juce::String getApplicationVersion() override
    {
        return JucePlugin_VersionString;
    }

    bool moreThanOneInstanceAllowed() override
    {
        return true;
    }

    void initialise (const juce::String&) override
    {
        settings = openSettings (getApplicationName());
        mainWindow = std::make_unique<juce::StandaloneFilterWindow> (getApplicationName(),
                                                                     juce::LookAndFeel::getDefaultLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId),
                                                                     settings.get(),
                                                                     false);
        fitOnScreen (*mainWindow);
        mainWindow->setVisible (true);
        TerminationSignal::quitGracefully();
    }

    // Every way out passes here, Ctrl+C in a terminal and SIGTERM too, so the plug-in's state (with the
    // editor size) is kept however the app was left.
    void shutdown() override
    {
        if (mainWindow != nullptr)
            mainWindow->pluginHolder->savePluginState();

        mainWindow = nullptr;

        if (settings != nullptr)
            settings->saveIfNeeded();
    }

    void systemRequestedQuit() override
    {
        // Menus and dialogs are closed first; they may still hold the window.
        if (juce::ModalComponentManager::getInstance()->cancelAllModalComponents())
            juce::Timer::callAfterDelay (100, []
                                         {
                if (auto* app = juce::JUCEApplicationBase::getInstance())
                    app->systemRequestedQuit(); });
        else
            quit();
    }

private:
    std::unique_ptr<juce::PropertiesFile> settings;
    std::unique_ptr<juce::StandaloneFilterWindow> mainWindow;
};
} // namespace

juce::JUCEApplicationBase* juce_CreateApplication();
juce::JUCEApplicationBase* juce_CreateApplication()
{
    return new VortiqStandaloneApp();
}
