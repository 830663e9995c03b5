/*
 * Places a gold label straight at the followed object's position, without the base class's raise
 * and camera conversion. The text stays disabled from waking until the first placement, so it is
 * not seen at a stale spot.
 */
#include "gameplay/GoldLabelEffect.h"

#include "base/ConstHelper.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"

namespace og {

namespace {
// Only the first "{0}" is replaced; a format without one comes back unchanged.
std::string FormatFirst(std::string_view format, const std::string& value) {
    std::string text(format);
    if (const size_t at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, value);
    return text;
}
}  // namespace

void GoldLabelEffect::OnAwake() {
    if (engine::Label* text = label()) text->SetEnabled(false);
}

void GoldLabelEffect::OnUpdate() {
    if (const engine::Transform* followed = ownerTf()) transform().SetPosition(followed->position());
    if (engine::Label* text = label(); text && !text->enabled()) text->SetEnabled(true);
}

void GoldLabelEffect::SetLabel(const std::string& value, engine::Color /*color*/) {
    if (engine::Label* text = label()) text->SetText(FormatFirst(ConstHelper::kPlusValue, value));
}

}  // namespace og
