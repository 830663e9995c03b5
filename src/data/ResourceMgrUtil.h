#pragma once
// Short ways to the tables of the resource manager.

#include <memory>

#include "data/SettingLoader.h"

namespace og {

class ResourceMgrUtil {
public:
    // The settings; loaded on first use. Throws Res::TableError when the table cannot be
    // loaded, std::logic_error when no runtime can hold the resource manager.
    static std::shared_ptr<const og::SettingLoader> SettingLoader();
};

}  // namespace og
