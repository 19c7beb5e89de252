#pragma once

#include <lv2/urid/urid.h>

#include <map>
#include <string>

/** The URID map a host hands to plug-ins and user interfaces: one number per URI, from 1. */
class UridMap
{
public:
    UridMap()
    {
        feature.handle = this;
        feature.map = [] (LV2_URID_Map_Handle handle, const char* uri)
        {
            auto& known = static_cast<UridMap*> (handle)->ids;
            return known.emplace (uri, static_cast<LV2_URID> (known.size() + 1)).first->second;
        };
    }

    UridMap (const UridMap&) = delete;
    UridMap& operator= (const UridMap&) = delete;

    LV2_URID_Map feature{};

private:
    std::map<std::string, LV2_URID> ids;
};
