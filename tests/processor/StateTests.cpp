#include "ProcessorFixture.h"

#include <gtest/gtest.h>

TEST (State, RoundTripOnAFreshInstance)
{
    VortiqAudioProcessor source;
    const float values[] = { 1.0f, 0.0f, 0.8f, 1.0f, 1.0f, 0.25f, 0.75f, 0.4f };
    for (auto* p : source.getParameters())
        p->setValueNotifyingHost (values[p->getParameterIndex()]);
    source.presetName = "Night Drive";
    source.editorWidth = 1050;
    source.editorHeight = 810;

    juce::MemoryBlock blob;
    source.getStateInformation (blob);

    VortiqAudioProcessor restored;
    restored.setStateInformation (blob.getData(), static_cast<int> (blob.getSize()));

    for (auto* p : restored.getParameters())
        EXPECT_EQ (p->getValue(), values[p->getParameterIndex()]) << p->getName (64);
    EXPECT_EQ (restored.presetName, "Night Drive");
    EXPECT_EQ (restored.editorWidth, 1050);
    EXPECT_EQ (restored.editorHeight, 810);

    juce::MemoryBlock again;
    restored.getStateInformation (again);
    EXPECT_EQ (again, blob);
}

TEST (State, BlobLayout)
{
    VortiqAudioProcessor processor;
    juce::MemoryBlock blob;
    processor.getStateInformation (blob);

    const auto* bytes = static_cast<const unsigned char*> (blob.getData());
    ASSERT_GT (blob.getSize(), 9u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes), 0x21324356u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (bytes + 4), blob.getSize() - 9);
    EXPECT_EQ (bytes[blob.getSize() - 1], 0);

    const auto text = juce::String::fromUTF8 (reinterpret_cast<const char*> (bytes + 8));
    EXPECT_TRUE (text.startsWith ("<?xml"));
    EXPECT_TRUE (text.contains ("<Vortiq_Preset presetName=\"\" majorVersion=\"1\" minorVersion=\"0\" revisionVersion=\"0\" HQ=\"0.0\" Power=\"1.0\" Speed=\"0.5\""));
    EXPECT_TRUE (text.contains ("CurrentWidth=\"700\" CurrentHeight=\"540\""));
}

TEST (State, StoredValuesAreKeptInRange)
{
    const struct
    {
        const char* attribute;
        float expected;
    } cases[] = { { "Speed=\"1.7\"", 1.0f }, { "Speed=\"-3\"", 0.0f }, { "Speed=\"0.3\"", 0.3f } };

    for (const auto& c : cases)
    {
        VortiqAudioProcessor processor;
        const auto xml = juce::parseXML (juce::String ("<Vortiq_Preset ") + c.attribute + "/>");
        processor.applyStateXml (*xml);
        EXPECT_FLOAT_EQ (processor.speedParam->getValue(), c.expected) << c.attribute;
    }
}
