/*
 * Forwards to the resource manager, sparing callers the instance lookup.
 */
#include "data/ResourceMgrUtil.h"

#include <stdexcept>

#include "data/ResourceMgr.h"

namespace og {

std::shared_ptr<const og::SettingLoader> ResourceMgrUtil::SettingLoader() {
    ResourceMgr* mgr = ResourceMgr::Instance();
    // Without a manager this throws, whereas GetCapt answers with "".
    if (mgr == nullptr) throw std::logic_error("no resource manager: no runtime is running");
    return mgr->settingLoader();
}

std::string ResourceMgrUtil::GetCapt(std::string_view captId) { return ResourceMgr::GetCapt(captId); }

}  // namespace og
