/*
 * Creates the title picture and loads its image in two separate steps, so a caller can place an
 * empty picture first and fill it later.
 */
#include "ui/pages/TitleLogo.h"

#include "data/ResourceMgr.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/UiTexture.h"
#include "ui/UiLayout.h"
#include "util/CommonUtil.h"

namespace og {

namespace {
constexpr engine::Vec2 kTitleSize{800.0f, 360.0f};  // the logo's own shape
constexpr engine::Vec2 kTitlePos{0.0f, 160.0f};
}  // namespace

engine::UiTexture& TitleLogo(engine::Runtime& rt, engine::SceneObject& parent, int depth) {
    engine::SceneObject& obj = UiLayout::Node(rt, parent, "TitleLogo", kTitlePos);
    auto& logo = obj.AddComponent<engine::UiTexture>();
    logo.SetSize(kTitleSize);
    logo.SetDepth(depth);
    return logo;
}

void ShowTitleLogo(engine::UiTexture& logo) {
    // Without a resource manager the picture is left as it is, and no image is loaded.
    if (ResourceMgr* res = ResourceMgr::Instance()) CommonUtil::LoadImg(logo, res->imgLoader()->GetPath("title_logo"));
}

}  // namespace og
