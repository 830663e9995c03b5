#pragma once
// A sprite with a two-colour gradient, bottom to top or left to right, that respects a sliced
// sprite's border: the border rows take the gradient at the border's share of the size, so
// the middle stretch carries the blend and the edges keep their colour.

#include "engine/ui/UiSprite.h"

namespace og {

class UICustomSprite final : public engine::UiSprite {
public:
    enum class GradientType { Vertically = 0, Horizontally = 1 };

    GradientType mGradientType = GradientType::Vertically;

    engine::Color gradientTop() const { return _gradientTop; }
    void SetGradientTop(engine::Color color) { _gradientTop = color; }
    engine::Color gradientBottom() const { return _gradientBottom; }
    void SetGradientBottom(engine::Color color) { _gradientBottom = color; }

protected:
    void RowColors(engine::Color tint, std::array<engine::Color, 4>& rows, bool& horizontal) const override;

private:
    engine::Color _gradientTop = engine::Color::White();
    engine::Color _gradientBottom = engine::Color::White();
};

}  // namespace og
