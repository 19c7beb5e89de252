// The factory presets as LV2 hosts see them, through lilv and the built bundle: each one is
// listed with its name and bank, and choosing one sets the ports and tells the instance, and so
// the editor, which preset it holds.

#include "ExtrasAccess.h"
#include "Lv2Uris.h"
#include "StateHelpers.h"
#include "UridMap.h"

#include <lilv/lilv.h>
#include <lv2/atom/atom.h>
#include <lv2/presets/presets.h>
#include <lv2/state/state.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace testing_support;

namespace
{
// Every audio buffer is allocated with this many frames and every run asks for exactly as many, so
// changing it here keeps the two in step.
constexpr uint32_t blockSize = 256;
// Control ports 0 to 7 are the parameters, and the constructor connects the latency at 8 and audio
// from 9. It is also the size of the ports array, so setPort uses it as its upper bound.
constexpr uint32_t numParameters = 8;

using Node = std::unique_ptr<LilvNode, decltype (&lilv_node_free)>;

/** lilv's view of the built bundle, and of nothing else on the machine. */
struct BundleWorld
{
    // Loads one bundle instead of everything installed, so presets from elsewhere cannot change
    // the counts. If the plug-in's URI is not in the bundle, plugin stays null.
    BundleWorld()
    {
        // The slash at the end matters: lilv takes a bundle as a directory URI and resolves the
        // manifest relative to it.
        const Node bundle (lilv_new_file_uri (world.get(), nullptr, VORTIQ_LV2_BUNDLE "/"), &lilv_node_free);
        lilv_world_load_bundle (world.get(), bundle.get());
        plugin = lilv_plugins_get_by_uri (lilv_world_get_all_plugins (world.get()), uri (VORTIQ_LV2_URI).get());
    }

    // The caller owns the returned node. Used as a temporary, it lives until the end of the full
    // expression, which is long enough for the lilv call it is passed to.
    Node uri (const char* text) const
    {
        return Node (lilv_new_uri (world.get(), text), &lilv_node_free);
    }

    // Looks up the first object stated for this subject and property, or gives a null node when
    // there is none; the null subtype argument leaves the language or datatype out of it.
    Node object (const LilvNode* subject, const char* property) const
    {
        return Node (lilv_world_get (world.get(), subject, uri (property).get(), nullptr), &lilv_node_free);
    }

    // A missing property and an empty literal both come back as "", so a preset without a label
    // simply fails to match a file in findListed.
    std::string text (const LilvNode* subject, const char* property) const
    {
        const auto node = object (subject, property);
        return node != nullptr ? lilv_node_as_string (node.get()) : "";
    }

    // The world owns what plugin points to, and nodes and states made from it must go first. The
    // tests therefore declare their BundleWorld before anything that uses it.
    std::unique_ptr<LilvWorld, decltype (&lilv_world_free)> world{ lilv_world_new(), &lilv_world_free };
    const LilvPlugin* plugin = nullptr;
};

/** A preset as a host lists it. */
struct ListedPreset
{
    std::string uri, label, bank, presetText;
};

// Needs bundle.plugin to have been found. It asks for the presets related to the plug-in, loads
// each one's own data and copies the texts out.
std::vector<ListedPreset> listedPresets (const BundleWorld& bundle)
{
    std::vector<ListedPreset> result;
    LilvNodes* related = lilv_plugin_get_related (bundle.plugin, bundle.uri (LV2_PRESETS__Preset).get());

    LILV_FOREACH (nodes, i, related)
    {
        const auto* preset = lilv_nodes_get (related, i);
        // The manifest only names them; hosts load the rest before they show a label.
        lilv_world_load_resource (bundle.world.get(), preset);

        // The strings are copies, because preset points into the collection freed at the end. Bank
        // and text stay empty unless the preset states them.
        ListedPreset listed{ lilv_node_as_uri (preset), bundle.text (preset, LILV_NS_RDFS "label"), {}, {} };
        // The bank is a resource of its own, so its name takes two steps: preset to bank, then
        // bank to label.
        if (const auto bank = bundle.object (preset, LV2_PRESETS__bank))
            listed.bank = bundle.text (bank.get(), LILV_NS_RDFS "label");
        // The same two steps for the state: its node holds the properties the instance is given,
        // among them the preset's text under presetKey.
        if (const auto state = bundle.object (preset, LV2_STATE__state))
            listed.presetText = bundle.text (state.get(), Lv2Uris::presetKey);
        result.push_back (listed);
    }

    lilv_nodes_free (related);
    return result;
}

// Searches the bank folders below presets too, and sorts because a directory search promises no
// order; failures then come in the same order on each run.
juce::Array<juce::File> presetFiles()
{
    auto files = juce::File (VORTIQ_SOURCE_DIR "/presets").findChildFiles (juce::File::findFiles, true, "*.hvp");
    files.sort();
    return files;
}

// Both name and folder must match, so presets of the same name in two banks stay apart:
// presets/A/B.hvp needs label "B" and bank "A". The result points into the vector and is valid
// only while that is unchanged.
const ListedPreset* findListed (const std::vector<ListedPreset>& listed, const juce::File& file)
{
    for (const auto& preset : listed)
        if (preset.label == file.getFileNameWithoutExtension().toStdString() && preset.bank == file.getParentDirectory().getFileName().toStdString())
            return &preset;
    return nullptr;
}

/** The preset file's parameter values, as the editor's preset menu would load them. */
ParameterValues valuesInFile (const juce::File& file)
{
    // A new processor for each file, so nothing a previous preset set can show up in the expected
    // values.
    VortiqAudioProcessor processor;
    processor.loadPresetFile (file.getFullPathName());
    return valuesOf (processor);
}

/** An instance run as a host runs it: the host owns the port buffers, and lilv applies presets. */
class HostedInstance
{
public:
    // Keeps a reference to the bundle, which must outlive it. When instantiation fails, instance
    // stays null, the rest is skipped and isValid() reports it.
    explicit HostedInstance (const BundleWorld& bundleToUse) :
        bundle (bundleToUse)
    {
        const LV2_Feature mapFeature{ LV2_URID__map, &map.feature };
        const LV2_Feature* features[] = { &mapFeature, nullptr };
        instance = lilv_plugin_instantiate (bundle.plugin, 48000.0, features);
        if (instance == nullptr)
            return;

        // In each port's own units, not normalised to 0 to 1, and in port order. They are filled
        // in before the instance is activated, so it never runs on unset controls.
        const float defaults[numParameters] = { 0.0f, 1.0f, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 100.0f };
        std::copy (std::begin (defaults), std::end (defaults), ports.begin());
        // The instance keeps these addresses, so the host object must stay where it was built for
        // as long as the instance lives.
        for (uint32_t i = 0; i < numParameters; ++i)
            lilv_instance_connect_port (instance, i, &ports[i]);
        lilv_instance_connect_port (instance, 8, &latency);
        for (uint32_t c = 0; c < 4; ++c)
        {
            // The buffer is allocated before its address is handed over; resizing it later would
            // leave the port pointing at freed memory. Channels 0 and 1 are the inputs, 2 and 3
            // the outputs.
            audio[c].assign (blockSize, 0.0f);
            lilv_instance_connect_port (instance, 9 + c, audio[c].data());
        }
        lilv_instance_activate (instance);
    }

    ~HostedInstance()
    {
        if (instance == nullptr)
            return;
        // LV2 requires an activated instance to be deactivated before it is freed.
        lilv_instance_deactivate (instance);
        lilv_instance_free (instance);
    }

    bool isValid() const
    {
        return instance != nullptr;
    }

    // lilv uses two routes here: the properties go to the plug-in's own restore function, and the
    // port values go through setPort into ports, where the instance reads them.
    void applyPreset (const LilvState* state)
    {
        lilv_state_restore (state, instance, setPort, this, 0, nullptr);
    }

    /** One block of a 220 Hz sine; true when the output is finite and not silent. */
    bool runSoundsFine()
    {
        // The phase carries on from call to call, so consecutive blocks join without a jump. One
        // block holds about 1.17 cycles (256 * 220 / 48000).
        for (uint32_t i = 0; i < blockSize; ++i)
            audio[0][i] = audio[1][i] = 0.5f * std::sin (static_cast<float> (phase++) * 2.0f * juce::MathConstants<float>::pi * 220.0f / 48000.0f);
        lilv_instance_run (instance, blockSize);

        float peak = 0.0f;
        for (uint32_t c = 2; c < 4; ++c)
            for (const auto sample : audio[c])
            {
                // Tested before the peak is updated, since std::max (peak, NaN) would return the
                // old peak and hide the bad sample.
                if (! std::isfinite (sample))
                    return false;
                peak = std::max (peak, std::abs (sample));
            }
        return peak > 0.0f;
    }

    // Hands the blob straight to the plug-in's state interface, without lilv, as a host does when
    // it loads a project. The result is whether the plug-in reported success.
    bool restoreHostState (const juce::MemoryBlock& blob)
    {
        struct Stored
        {
            LV2_URID key, type;
            const juce::MemoryBlock& blob;
        } stored{ mapped (Lv2Uris::stateKey), mapped (LV2_ATOM__Chunk), blob };

        // LV2 takes plain function pointers, so the lambda captures nothing and reaches the blob
        // through the handle.
        const auto retrieve = [] (LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type, uint32_t* flags) -> const void*
        {
            const auto& s = *static_cast<const Stored*> (handle);
            // A null answer is how LV2 says that a property was not stored.
            if (key != s.key)
                return nullptr;
            *size = s.blob.getSize();
            *type = s.type;
            *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
            // This points into the caller's blob, which outlives the restore call, so no copy is
            // needed.
            return s.blob.getData();
        };
        return stateInterface()->restore (lilv_instance_get_handle (instance), retrieve, &stored, 0, nullptr) == LV2_STATE_SUCCESS;
    }

    // The counterpart of restoreHostState. The block stays empty if the plug-in stores nothing
    // under stateKey.
    juce::MemoryBlock saveHostState()
    {
        struct Stored
        {
            LV2_URID key;
            juce::MemoryBlock blob;
        } stored{ mapped (Lv2Uris::stateKey), {} };

        const auto store = [] (LV2_State_Handle handle, uint32_t key, const void* value, size_t size, uint32_t, uint32_t) -> LV2_State_Status
        {
            // The value is copied, because the plug-in's pointer is only good during this call.
            // Other keys are accepted but dropped.
            auto& s = *static_cast<Stored*> (handle);
            if (key == s.key)
                s.blob.replaceAll (value, size);
            return LV2_STATE_SUCCESS;
        };
        stateInterface()->save (lilv_instance_get_handle (instance), store, &stored, 0, nullptr);
        return stored.blob;
    }

    // Null when the blob does not hold JUCE's binary XML, so the tests assert on it before reading
    // attributes.
    std::unique_ptr<juce::XmlElement> savedElement()
    {
        const auto blob = saveHostState();
        return juce::AudioProcessor::getXmlFromBinary (blob.getData(), static_cast<int> (blob.getSize()));
    }

    /** What a user interface opened now would show. */
    UiExtras extras() const
    {
        const auto* access = static_cast<const ExtrasAccess*> (lilv_instance_get_extension_data (instance, Lv2Uris::extrasAccess));
        return access->read (lilv_instance_get_handle (instance));
    }

    // Instance and lilv states must share this one map; with different maps the same URI could get
    // different numbers and the keys would not match.
    UridMap map;
    std::array<float, numParameters> ports{};

private:
    LV2_URID mapped (const char* uri)
    {
        return map.feature.map (map.feature.handle, uri);
    }

    const LV2_State_Interface* stateInterface() const
    {
        return static_cast<const LV2_State_Interface*> (lilv_instance_get_extension_data (instance, LV2_STATE__interface));
    }

    // Port values reach the host as lilv read them from the Turtle, which for a decimal is a
    // double; hosts take float and double alike.
    static void setPort (const char* symbol, void* userData, const void* value, uint32_t size, uint32_t type)
    {
        // lilv calls this as a plain C callback, so the object comes back through userData.
        auto& self = *static_cast<HostedInstance*> (userData);
        const Node symbolNode (lilv_new_string (self.bundle.world.get(), symbol), &lilv_node_free);
        const auto* port = lilv_plugin_get_port_by_symbol (self.bundle.plugin, symbolNode.get());
        if (port == nullptr)
            return;

        const auto index = lilv_port_get_index (self.bundle.plugin, port);
        // Ports from 8 on are latency and audio, and an index there would write past the end of
        // ports.
        if (index >= numParameters)
            return;

        // Size is checked along with type before the pointer is read; a value of another type
        // leaves the port as it was.
        if (type == self.mapped (LV2_ATOM__Double) && size == sizeof (double))
            self.ports[index] = static_cast<float> (*static_cast<const double*> (value));
        else if (type == self.mapped (LV2_ATOM__Float) && size == sizeof (float))
            self.ports[index] = *static_cast<const float*> (value);
    }

    const BundleWorld& bundle;
    LilvInstance* instance = nullptr;
    float latency = 0.0f;
    std::array<std::vector<float>, 4> audio;
    long phase = 0;
};

/** A project's own state, far from every factory preset, with the editor grown, the "*" on and
    the host's tempo followed. */
juce::MemoryBlock projectState()
{
    VortiqAudioProcessor project;
    setValues (project, distinctValues);
    project.presetName = "My Sound";
    // The tests look for this size again after a preset is chosen, so the numbers here and there
    // belong together.
    project.editorWidth = 1050;
    project.editorHeight = 810;
    project.settings->presetModified = true;
    project.followHostTempo = true;
    return snapshot (project);
}

std::string nameIn (const UiExtras& extras)
{
    return extras.presetName.data();
}
} // namespace

TEST (Lv2FactoryPresets, HostsListEveryPresetFileByItsNameAndBank)
{
    const BundleWorld bundle;
    // Fatal, because listedPresets goes on to use the plug-in pointer.
    ASSERT_NE (bundle.plugin, nullptr);
    const auto listed = listedPresets (bundle);
    const auto files = presetFiles();

    // Without this, an empty folder and an empty list would agree at 0 and the test would check
    // nothing.
    ASSERT_FALSE (files.isEmpty());
    EXPECT_EQ (listed.size(), static_cast<size_t> (files.size())) << "one LV2 preset per preset file, and no other";

    std::set<std::string> uris;
    for (const auto& file : files)
    {
        const auto* preset = findListed (listed, file);
        ASSERT_NE (preset, nullptr) << file.getFullPathName() << " is not listed under its name and folder";
        // The insert fails on a URI seen before. With equal counts and a distinct URI for each
        // file, files and presets pair up one to one.
        EXPECT_TRUE (uris.insert (preset->uri).second) << preset->uri;
        // The editor learns the preset from the same text the preset file holds.
        EXPECT_EQ (preset->presetText, file.loadFileAsString().toStdString()) << preset->label;
    }
}

TEST (Lv2FactoryPresets, ChoosingOneSetsItsValuesAndNamesItToTheEditor)
{
    const BundleWorld bundle;
    HostedInstance host (bundle);
    ASSERT_TRUE (host.isValid());
    const auto listed = listedPresets (bundle);
    // Never plays or loads anything; it only supplies each parameter's index, name and range.
    const VortiqAudioProcessor reference;
    const auto& parameters = reference.getParameters();

    for (const auto& file : presetFiles())
    {
        const auto* preset = findListed (listed, file);
        ASSERT_NE (preset, nullptr) << file.getFileName();
        SCOPED_TRACE (preset->label);

        // Starting again from the project state makes each preset replace a foreign name, mark and
        // set of values, rather than those of the preset before it.
        ASSERT_TRUE (host.restoreHostState (projectState()));
        ASSERT_TRUE (host.runSoundsFine());

        const auto uri = bundle.uri (preset->uri.c_str());
        const std::unique_ptr<LilvState, decltype (&lilv_state_free)> state (lilv_state_new_from_world (bundle.world.get(), &host.map.feature, uri.get()), &lilv_state_free);
        ASSERT_NE (state, nullptr);
        EXPECT_EQ (std::string (lilv_state_get_label (state.get())), preset->label);
        host.applyPreset (state.get());

        // What the instance took from the preset's text, then from the ports the host set: both
        // agree exactly with the preset file.
        const auto expected = valuesInFile (file);
        // The first pass reads the state before any run, the second after one block, when the port
        // values have been through the instance as well.
        for (const bool portsTakenIn : { false, true })
        {
            if (portsTakenIn)
            {
                EXPECT_TRUE (host.runSoundsFine());
            }

            const auto element = host.savedElement();
            ASSERT_NE (element, nullptr);
            for (auto* p : parameters)
            {
                const auto& parameter = *static_cast<const HV_NewFloatParameter*> (p);
                // One index serves for the port, the expected value and the parameter, so the
                // parameter order must match the port order.
                const auto i = static_cast<size_t> (parameter.getParameterIndex());
                const auto key = parameter.getName (64).removeCharacters (" ");
                // Ports hold plain units while the expected values are normalised, so the range
                // converts first. The comparison is exact, with no tolerance for rounding.
                EXPECT_EQ (parameter.range.convertTo0to1 (host.ports[i]), expected[i]) << "port " << parameter.paramID;
                EXPECT_EQ (static_cast<float> (element->getDoubleAttribute (key)), expected[i]) << key << (portsTakenIn ? " after a run" : " before a run");
            }
            EXPECT_EQ (element->getStringAttribute ("presetName").toStdString(), preset->label);
            EXPECT_EQ (element->getIntAttribute ("presetModified"), 0);
            EXPECT_EQ (element->getIntAttribute ("CurrentWidth"), 1050) << "a preset leaves the editor's size alone";
            EXPECT_EQ (element->getIntAttribute ("CurrentHeight"), 810);
            EXPECT_EQ (element->getIntAttribute ("followHostTempo"), 1) << "presets do not carry the option";
        }

        // The same facts by the other route, the one an editor opening now would use instead of
        // the saved state.
        const auto extras = host.extras();
        EXPECT_EQ (nameIn (extras), preset->label);
        EXPECT_FALSE (extras.presetModified);
        EXPECT_EQ (extras.editorWidth, 1050);
        EXPECT_EQ (extras.editorHeight, 810);
        EXPECT_TRUE (extras.followHostTempo);
    }
}

TEST (Lv2FactoryPresets, AMalformedPresetLeavesTheInstanceAsItWas)
{
    const BundleWorld bundle;
    HostedInstance host (bundle);
    ASSERT_TRUE (host.isValid());

    // What a preset file on disk might hold under the preset key instead of a preset.
    const struct
    {
        const char* name;
        // Each value is a complete Turtle literal with its own quotes and escapes, since it is
        // spliced in as it stands. That is how 42 arrives as a number and the last one as binary
        // data.
        const char* value;
    } cases[] = {
        { "not XML", "\"not a preset\"" },
        { "empty", "\"\"" },
        { "cut short", "\"<?xml version=\\\"1.0\\\"?><Vortiq_Preset presetName=\\\"Cut\\\" Speed=\\\"0.\"" },
        { "another element", "\"<Settings presetName=\\\"Other\\\" Speed=\\\"0.1\\\"/>\"" },
        { "undefined entity", "\"<Vortiq_Preset presetName=\\\"&nbsp;\\\" Speed=\\\"0.1\\\"/>\"" },
        { "a number", "42" },
        { "a chunk", "\"PFZvcnRpcV9QcmVzZXQgU3BlZWQ9IjAuMSIvPg==\"^^<http://www.w3.org/2001/XMLSchema#base64Binary>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        ASSERT_TRUE (host.restoreHostState (projectState()));
        // Running first lets the instance take in the project state, so that the snapshots below
        // are of a settled instance.
        ASSERT_TRUE (host.runSoundsFine());
        const auto before = host.saveHostState();
        const auto extrasBefore = host.extras();
        const auto portsBefore = host.ports;

        // The preset states no port values, only the one property, so any change in the ports
        // would come from the bad text.
        const auto turtle = std::string ("@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                                         "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                                         "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
                                         "<urn:vortiq:hostile> a pset:Preset ; lv2:appliesTo <" VORTIQ_LV2_URI "> ;\n"
                                         "    state:state [ <") +
                            Lv2Uris::presetKey + "> " + c.value + " ] .\n";
        const std::unique_ptr<LilvState, decltype (&lilv_state_free)> state (lilv_state_new_from_string (bundle.world.get(), &host.map.feature, turtle.c_str()), &lilv_state_free);
        // The Turtle around the value has to parse, otherwise the instance would never be given
        // the bad text.
        ASSERT_NE (state, nullptr);
        host.applyPreset (state.get());

        // Another block before comparing, so a change that only takes effect in a run would be
        // seen too.
        EXPECT_TRUE (host.runSoundsFine());
        EXPECT_EQ (host.saveHostState(), before);
        EXPECT_TRUE (host.extras() == extrasBefore);
        EXPECT_EQ (host.ports, portsBefore);
    }
}
