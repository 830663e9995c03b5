#pragma once
// The pool of floating labels, one free list per label template. Labels are made on demand
// under the UI camera of the scene's UI root and reused; the lists are emptied at every
// game-scene set-up, when the old scene's labels are gone.

#include <map>
#include <string>
#include <string_view>

#include "engine/core/Fifo.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class Runtime;
class Transform;
class UiRoot;
}  // namespace engine

namespace og {

class IUiCtrl;
class LabelEffect;

class LabelEffectMgr {
public:
    // The label templates "Prefabs/Ui/Etc/DamageUi" and "Prefabs/Ui/Etc/GoldUi".
    static void RegisterTemplates(engine::Runtime& runtime);

    // Empties the free lists; new labels go under the UI camera of `uiCtrl`'s UI root.
    void Init(IUiCtrl* uiCtrl);
    // Shows a label of the template over `ownerTf`: a free one, or a new one from
    // "Prefabs/Ui/Etc/<templateName>". Nothing appears (an error is logged) when the
    // template does not exist.
    void ShowLabelEffect(std::string_view templateName, const std::string& value, engine::Transform* ownerTf,
                         engine::Color color);
    // Puts a label back on its template's free list.
    void ReleaseEffect(LabelEffect& effect);

    // Free labels of a template, for checks.
    size_t FreeCount(std::string_view templateName) const;

private:
    LabelEffect* Create(const std::string& templateName);

    std::map<std::string, engine::Fifo<engine::Ref<LabelEffect>>, std::less<>> _freeLabelEffecTbl;
    engine::Ref<engine::UiRoot> _uiRoot;
};

}  // namespace og
