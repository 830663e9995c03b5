#pragma once
// Short ways to the tables of the resource manager.

#include <memory>
#include <string>
#include <string_view>

#include "data/SettingLoader.h"

namespace og {

class ResourceMgrUtil {
public:
    // The settings; loaded on first use. Throws Res::TableError when the table cannot be
    // loaded, std::logic_error when no runtime can hold the resource manager.
    static std::shared_ptr<const og::SettingLoader> SettingLoader();
    // ResourceMgr::GetCapt: the caption text, "" for an id no caption table holds.
    static std::string GetCapt(std::string_view captId);
};

}  // namespace og
