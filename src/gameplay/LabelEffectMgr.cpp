/*
 * Supplies floating labels and takes them back. RegisterTemplates tells the runtime how to build
 * each kind, ShowLabelEffect reuses a free label or has Create make one, and the tween built into
 * the label ends in EndPos, which calls ReleaseEffect. The template name links these steps: it
 * gives the path to instantiate and the key of the free list. Init must run for each scene, since
 * it finds the UI root whose camera new labels use.
 */
#include "gameplay/LabelEffectMgr.h"

#include <nlohmann/json.hpp>

#include "base/ConstHelper.h"
#include "base/IUiCtrl.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/trace/Trace.h"
#include "engine/ui/Label.h"
#include "engine/ui/TweenVector.h"
#include "engine/ui/UiRoot.h"
#include "gameplay/GoldLabelEffect.h"
#include "gameplay/LabelEffect.h"

namespace og {

namespace {
// A label rises this far (UI points) over this long before it goes back to the pool.
constexpr engine::Vec3 kRise{0.0f, 80.0f, 0.0f};
constexpr float kRiseSeconds = 0.8f;

// DamageUi becomes "Prefabs/Ui/Etc/DamageUi". The path constant must contain "{0}", because
// replace throws when find returns npos.
std::string TemplatePath(std::string_view templateName) {
    std::string path(ConstHelper::kUiPfPath);
    path.replace(path.find("{0}"), 3, templateName);
    return path;
}

// A label template: the effect on the root, the text and its rising tween on a child.
template <class Effect>
engine::SceneObject& BuildLabel(engine::Runtime& rt, std::string_view name, float fontSize, engine::Color color) {
    engine::SceneObject& root = rt.CreateObject(std::string(name));
    auto& effect = root.AddComponent<Effect>();
    // The tween moves this child while LabelEffect moves the root, so the rise adds to the
    // following instead of fighting it.
    engine::SceneObject& child = rt.CreateObject("Label", &root.transform());
    auto& text = child.AddComponent<engine::Label>();
    text.SetFontSize(fontSize);
    text.SetAlignment(engine::Label::Alignment::Center);
    text.SetEffect(engine::TextEffect::Outline);
    text.SetColor(color);
    text.SetDepth(10);
    auto& tween = child.AddComponent<engine::TweenPosition>();
    tween.SetTo(kRise);
    tween.SetDuration(kRiseSeconds);
    tween.SetMethod(engine::Tweener::Method::EaseOut);
    // The callback holds a reference rather than a pointer, so a label destroyed before its tween
    // ends is skipped.
    tween.onFinished.Add([ref = engine::Ref<LabelEffect>(&effect)] {
        if (LabelEffect* label = ref.Get()) label->EndPos();
    });
    effect.SetParts(&text, &tween);
    return root;
}
}  // namespace

void LabelEffectMgr::RegisterTemplates(engine::Runtime& runtime) {
    runtime.RegisterTemplate(
        TemplatePath(ConstHelper::DamageUiPfName), [](engine::Runtime& rt) -> engine::SceneObject& {
            return BuildLabel<LabelEffect>(rt, ConstHelper::DamageUiPfName, 36.0f, engine::Color::White());
        });
    runtime.RegisterTemplate(TemplatePath(ConstHelper::kGoldUiPfName), [](engine::Runtime& rt) -> engine::SceneObject& {
        return BuildLabel<GoldLabelEffect>(rt, ConstHelper::kGoldUiPfName, 40.0f, {1.0f, 0.84f, 0.2f, 1.0f});
    });
}

void LabelEffectMgr::Init(IUiCtrl* uiCtrl) {
    _freeLabelEffecTbl.clear();
    // Inactive children are searched too. Without a UI root new labels get no camera: a plain
    // label is then never placed, while a gold one still follows its object.
    _uiRoot = uiCtrl ? uiCtrl->gameObject().GetComponentInChildren<engine::UiRoot>(true) : nullptr;
}

void LabelEffectMgr::ShowLabelEffect(std::string_view templateName, const std::string& value,
                                     engine::Transform* ownerTf, engine::Color color) {
    auto list = _freeLabelEffecTbl.find(templateName);
    // The map compares string views directly, so a key string is built only the first time a
    // template is used.
    if (list == _freeLabelEffecTbl.end()) list = _freeLabelEffecTbl.try_emplace(std::string(templateName)).first;
    // Labels of an unloaded scene read as null: skip them.
    LabelEffect* label = nullptr;
    while (!label && !list->second.empty()) {
        label = list->second.TakeFront().Get();
    }
    if (!label) label = Create(list->first);
    if (!label) return;
    if (engine::Trace::enabled()) engine::Trace::Emit("label", {{"template", list->first}, {"text", value}});
    label->SetEffect(*this, ownerTf, value, color);
}

// Goes by the name Create stored in the label; the list is made if Init has emptied the table
// since.
void LabelEffectMgr::ReleaseEffect(LabelEffect& effect) { _freeLabelEffecTbl[effect.pfName()].emplace_back(&effect); }

size_t LabelEffectMgr::FreeCount(std::string_view templateName) const {
    const auto list = _freeLabelEffecTbl.find(templateName);
    return list == _freeLabelEffecTbl.end() ? 0 : list->second.size();
}

LabelEffect* LabelEffectMgr::Create(const std::string& templateName) {
    engine::Runtime* runtime = engine::Runtime::Current();
    if (!runtime) return nullptr;
    // One build around the instantiation, so the label knows its camera before it wakes.
    engine::Runtime::BuildScope build(*runtime);
    engine::SceneObject* object = runtime->Instantiate(TemplatePath(templateName));
    if (!object) return nullptr;
    auto* label = object->GetComponent<LabelEffect>();
    if (!label) {
        engine::Log::Error("Label template " + templateName + " has no LabelEffect");
        // The instance is useless without the component, so it is destroyed rather than left in
        // the scene.
        runtime->Destroy(*object);
        return nullptr;
    }
    label->SetPfName(templateName);
    if (engine::UiRoot* root = _uiRoot.Get()) label->SetUiCamera(&root->camera());
    return label;
}

}  // namespace og
