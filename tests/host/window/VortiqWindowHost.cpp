// A small VST3 host with a real window, for tests that drive the plug-in's editor with real
// input events. It plays noise through the plug-in while it runs and takes commands, one per
// line, on its standard input:
//   open | close     create or delete the editor (the plug-in instance lives on)
//   params           print "PARAMS ID=value ..." with the host's view of every parameter
//   size             print "SIZE width height" of the editor
//   follow           print "FOLLOW 0" or "FOLLOW 1": "Follow host tempo" as the plug-in saves it
//   quit
// Every command is answered with a line, so a driving script can wait for it.

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <csignal>
#include <iostream>
#include <string>
#include <thread>

namespace
{
class HostWindow : public juce::Component
{
public:
    explicit HostWindow (juce::AudioPluginInstance& p) :
        plugin (p)
    {
        setName ("Vortiq Test Host");
        setOpaque (true);
    }

    ~HostWindow() override
    {
        closeEditor();
    }

    void openEditor()
    {
        if (editor != nullptr)
            return;

        editor.reset (plugin.createEditorIfNeeded());
        addAndMakeVisible (*editor);
        setSize (editor->getWidth(), editor->getHeight());
    }

    void closeEditor()
    {
        if (editor != nullptr)
            plugin.editorBeingDeleted (editor.get());
        editor.reset();
    }

    juce::String editorSize() const
    {
        return editor != nullptr ? juce::String (editor->getWidth()) + " " + juce::String (editor->getHeight()) : "none";
    }

    void childBoundsChanged (juce::Component* child) override
    {
        if (child == editor.get())
            setSize (child->getWidth(), child->getHeight());
    }

    void paint (juce::Graphics& g) override
    {
        g.fillAll (juce::Colours::black);
    }

private:
    juce::AudioPluginInstance& plugin;
    std::unique_ptr<juce::AudioProcessorEditor> editor;
};

/** Feeds the plug-in blocks of noise at about the pace of a 48 kHz stream. */
class AudioLoop : public juce::Thread
{
public:
    explicit AudioLoop (juce::AudioPluginInstance& p) :
        juce::Thread ("audio"), plugin (p)
    {
    }

    void run() override
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        juce::Random random (1);

        while (! threadShouldExit())
        {
            for (int ch = 0; ch < 2; ++ch)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (ch, i, random.nextFloat() * 0.2f - 0.1f);

            plugin.processBlock (buffer, midi);
            wait (10);
        }
    }

private:
    juce::AudioPluginInstance& plugin;
};

std::unique_ptr<juce::AudioPluginInstance> loadPlugin (const juce::String& bundle)
{
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> types;
    format.findAllTypesForFile (types, bundle);

    if (types.isEmpty())
        return {};

    juce::String error;
    return format.createInstanceFromDescription (*types[0], 48000.0, 512, error);
}

juce::String parameterLine (juce::AudioPluginInstance& plugin)
{
    juce::String line ("PARAMS");

    for (auto* parameter : plugin.getParameters())
        line << " " << parameter->getName (64).removeCharacters (" ") << "=" << juce::String (parameter->getValue(), 4);

    return line;
}

// The plug-in's own state travels base64-encoded inside the state the VST3 hosting keeps.
juce::String followLine (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock hostState, component;
    plugin.getStateInformation (hostState);
    const auto hostXml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), static_cast<int> (hostState.getSize()));
    const auto* componentElement = hostXml != nullptr ? hostXml->getChildByName ("IComponent") : nullptr;
    if (componentElement == nullptr || ! component.fromBase64Encoding (componentElement->getAllSubText()))
        return "FOLLOW unknown";

    const auto element = juce::AudioProcessor::getXmlFromBinary (component.getData(), static_cast<int> (component.getSize()));
    return element != nullptr ? "FOLLOW " + element->getStringAttribute ("followHostTempo", "missing") : "FOLLOW unknown";
}

void answer (const juce::String& line)
{
    std::cout << line << std::endl;
}
} // namespace

int main (int argc, char* argv[])
{
    if (argc < 2)
    {
        std::cerr << "usage: vortiq-window-host BUNDLE.vst3" << std::endl;
        return 2;
    }

#ifdef SIGPIPE
    std::signal (SIGPIPE, SIG_IGN);
#endif
    juce::ScopedJuceInitialiser_GUI gui;
    auto plugin = loadPlugin (argv[1]);

    if (plugin == nullptr)
    {
        std::cerr << "cannot load " << argv[1] << std::endl;
        return 1;
    }

    plugin->enableAllBuses();
    plugin->setRateAndBufferSizeDetails (48000.0, 512);
    plugin->prepareToPlay (48000.0, 512);

    auto window = std::make_unique<HostWindow> (*plugin);
    window->openEditor();
    window->setTopLeftPosition (0, 0);
    window->addToDesktop (0);
    window->setVisible (true);

    AudioLoop audio (*plugin);
    audio.startThread();

    std::thread commands ([&]
                          {
        std::string text;

        while (std::getline (std::cin, text))
        {
            const auto command = juce::String (text).trim();
            juce::MessageManager::callAsync ([&, command] {
                if (command == "open")
                    window->openEditor(), answer ("OK open");
                else if (command == "close")
                    window->closeEditor(), answer ("OK close");
                else if (command == "params")
                    answer (parameterLine (*plugin));
                else if (command == "size")
                    answer ("SIZE " + window->editorSize());
                else if (command == "follow")
                    answer (followLine (*plugin));
                else if (command == "quit")
                    juce::MessageManager::getInstance()->stopDispatchLoop();
                else
                    answer ("ERROR " + command);
            });

            if (command == "quit")
                return;
        }

        juce::MessageManager::callAsync ([] { juce::MessageManager::getInstance()->stopDispatchLoop(); }); });

    juce::MessageManager::getInstance()->runDispatchLoop();
    commands.join();
    audio.stopThread (2000);
    window.reset();
    plugin->releaseResources();
    plugin.reset();
    return 0;
}
