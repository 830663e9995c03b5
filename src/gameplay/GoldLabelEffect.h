#pragma once
// The gold label: sits on the followed object itself and reads "+<gold>" in its own colour.

#include "gameplay/LabelEffect.h"

namespace og {

class GoldLabelEffect final : public LabelEffect {
public:
    // The text becomes "+<value>"; the colour is left as the template has it.
    void SetLabel(const std::string& value, engine::Color color) override;

protected:
    // Hides the text until the label has been placed once.
    void OnAwake() override;
    void OnUpdate() override;
};

}  // namespace og
