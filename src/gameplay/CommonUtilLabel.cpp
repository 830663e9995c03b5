/*
 * Passes a damage label on to the label manager found through PlayServices, and shows nothing when
 * either the services or that manager is missing.
 */
#include "gameplay/LabelEffectMgr.h"
#include "gameplay/PlayServices.h"
#include "util/CommonUtil.h"

namespace og {

void CommonUtil::AddDamageLabelEffect(std::string_view labelTemplateName, const std::string& text,
                                      engine::Transform* ownerTf, engine::Color color) {
    const PlayServices* mgr = PlayServices::Find();
    if (!mgr) return;
    if (LabelEffectMgr* labels = mgr->labelEffectMgr())
        labels->ShowLabelEffect(labelTemplateName, text, ownerTf, color);
}

}  // namespace og
