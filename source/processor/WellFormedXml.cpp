#include "WellFormedXml.h"

#include <expat.h>

#include <limits>
#include <memory>
#include <type_traits>

namespace WellFormedXml
{
namespace
{
struct Checker
{
    XML_Parser parser = nullptr;
    int depth = 0;
    bool refused = false;

    static Checker& from (void* userData)
    {
        return *static_cast<Checker*> (userData);
    }

    void refuse()
    {
        refused = true;
        XML_StopParser (parser, XML_FALSE);
    }
};

void XMLCALL startElement (void* userData, const XML_Char*, const XML_Char**)
{
    auto& checker = Checker::from (userData);
    if (++checker.depth > maximumDepth)
        checker.refuse();
}

void XMLCALL endElement (void* userData, const XML_Char*)
{
    --Checker::from (userData).depth;
}

// The framework expands entities declared in a DTD recursively and without limit, and none of
// the plug-in's formats has one.
void XMLCALL startDoctype (void* userData, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    Checker::from (userData).refuse();
}

// The framework loops forever on a processing instruction followed by text inside an element.
// The XML declaration is not one.
void XMLCALL processingInstruction (void* userData, const XML_Char*, const XML_Char*)
{
    Checker::from (userData).refuse();
}
} // namespace

bool check (const char* utf8, size_t numBytes)
{
    if (utf8 == nullptr || numBytes == 0 || numBytes > static_cast<size_t> (std::numeric_limits<int>::max()))
        return false;

    // Naming the encoding overrides whatever the text declares: the framework reads only UTF-8.
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype (&XML_ParserFree)> parser (XML_ParserCreate ("UTF-8"), &XML_ParserFree);
    if (parser == nullptr)
        return false;

    Checker checker;
    checker.parser = parser.get();
    XML_SetUserData (parser.get(), &checker);
    XML_SetElementHandler (parser.get(), startElement, endElement);
    XML_SetStartDoctypeDeclHandler (parser.get(), startDoctype);
    XML_SetProcessingInstructionHandler (parser.get(), processingInstruction);
    XML_SetParamEntityParsing (parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    const auto status = XML_Parse (parser.get(), utf8, static_cast<int> (numBytes), XML_TRUE);
    return status == XML_STATUS_OK && ! checker.refused;
}
} // namespace WellFormedXml
