#include "Lv2Presets.h"

#include "Lv2Uris.h"

#include <charconv>
#include <iterator>

namespace Lv2Presets
{
namespace
{
const char* const generatedNote = "# Written by vortiq-make-presets from its table of factory presets: regenerate, do not edit.\n";

// "01 Classic" gives "01-classic".
juce::String slug (const juce::String& text)
{
    const auto lowerCase = text.toLowerCase();
    juce::String result;
    bool gap = false;

    for (auto p = lowerCase.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))
        {
            if (gap && result.isNotEmpty())
                result += '-';
            result += c;
            gap = false;
        }
        else
            gap = true;
    }
    return result;
}

juce::String iri (const juce::String& uri)
{
    return "<" + uri + ">";
}

juce::String bankUri (const juce::String& bank)
{
    return juce::String (Lv2Uris::plugin) + "/presets/" + slug (bank);
}

juce::String quoted (const juce::String& text)
{
    juce::String result ("\"");
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();
        if (c == '\n')
            result << "\\n";
        else if (c == '\r')
            result << "\\r";
        else
        {
            if (c == '\\' || c == '"')
                result += '\\';
            result += c;
        }
    }
    return result + "\"";
}

// A long string keeps the file's lines, so the preset reads as its file does. Its carriage
// returns are escaped, so that no tool on the way takes them for line breaks of its own.
juce::String longQuoted (const juce::String& text)
{
    juce::StringArray pieces;
    for (auto p = text.getCharPointer(); ! p.isEmpty();)
        pieces.add (juce::String::charToString (p.getAndAdvance()));

    // Decided from the end: a quote is escaped where it would end the string or run into the
    // next quote, and where an escape follows it, since serd reads an escape right after a
    // plain quote as plain text.
    bool escapeOrQuoteFollows = true;
    for (int i = pieces.size(); --i >= 0;)
    {
        auto& piece = pieces.getReference (i);
        if (piece == "\\")
            piece = "\\\\";
        else if (piece == "\r")
            piece = "\\r";
        else if (piece == "\"" && escapeOrQuoteFollows)
            piece = "\\\"";
        escapeOrQuoteFollows = piece.startsWithChar ('\\') || piece == "\"";
    }
    return "\"\"\"" + pieces.joinIntoString ({}) + "\"\"\"";
}

// The shortest text that reads back as the same float, in Turtle's decimal form.
juce::String decimal (float value)
{
    char text[64];
    const auto end = std::to_chars (std::begin (text), std::end (text), value, std::chars_format::fixed).ptr;
    const juce::String result (text, static_cast<size_t> (end - text));
    return result.containsChar ('.') ? result : result + ".0";
}

juce::String prefixes (const juce::StringArray& names)
{
    const std::pair<const char*, const char*> known[] = {
        { "lv2", "http://lv2plug.in/ns/lv2core#" },
        { "pset", "http://lv2plug.in/ns/ext/presets#" },
        { "rdfs", "http://www.w3.org/2000/01/rdf-schema#" },
        { "state", "http://lv2plug.in/ns/ext/state#" },
    };

    juce::String result;
    for (const auto& [name, uri] : known)
        if (names.contains (name))
            result << "@prefix " << (juce::String (name) + ":").paddedRight (' ', 7) << iri (uri) << " .\n";
    return result;
}
} // namespace

juce::String presetUri (const Preset& preset)
{
    return bankUri (preset.bank) + "/" + slug (preset.name);
}

juce::String presetsFile (const std::vector<Preset>& presets)
{
    auto ttl = prefixes ({ "lv2", "pset", "rdfs", "state" }) + "\n" + generatedNote;

    juce::StringArray banks;
    for (const auto& preset : presets)
        banks.addIfNotAlreadyThere (preset.bank);

    for (const auto& bank : banks)
        ttl << "\n"
            << iri (bankUri (bank)) << "\n"
            << "    a pset:Bank ;\n"
            << "    rdfs:label " << quoted (bank) << " .\n";

    for (const auto& preset : presets)
    {
        ttl << "\n"
            << iri (presetUri (preset)) << "\n"
            << "    a pset:Preset ;\n"
            << "    lv2:appliesTo " << iri (Lv2Uris::plugin) << " ;\n"
            << "    rdfs:label " << quoted (preset.name) << " ;\n"
            << "    pset:bank " << iri (bankUri (preset.bank)) << " ;\n"
            << "    lv2:port ";

        const char* separator = "";
        for (const auto& [symbol, value] : preset.ports)
        {
            ttl << separator << "[\n"
                << "        lv2:symbol " << quoted (symbol) << " ;\n"
                << "        pset:value " << decimal (value) << "\n"
                << "    ]";
            separator = " , ";
        }

        // The preset as its file holds it, for the editor: the ports alone carry no name.
        ttl << " ;\n"
            << "    state:state [\n"
            << "        " << iri (Lv2Uris::presetKey) << " " << longQuoted (preset.presetFileText) << "\n"
            << "    ] .\n";
    }
    return ttl;
}

juce::String manifestEntries (const std::vector<Preset>& presets)
{
    auto ttl = prefixes ({ "lv2", "pset", "rdfs" }) + "\n" + generatedNote;

    for (const auto& preset : presets)
        ttl << "\n"
            << iri (presetUri (preset)) << "\n"
            << "    a pset:Preset ;\n"
            << "    lv2:appliesTo " << iri (Lv2Uris::plugin) << " ;\n"
            << "    rdfs:seeAlso <" << presetsFileName << "> .\n";
    return ttl;
}
} // namespace Lv2Presets
