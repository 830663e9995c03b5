/*
 * Supplies the four row colours of the gradient, from the bottom or left edge to the top or right
 * one, already multiplied by the tint.
 */
#include "effects/UICustomSprite.h"

#include "engine/ui/UiAtlas.h"

namespace og {

namespace {
engine::Color Lerp(engine::Color from, engine::Color to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
            from.a + (to.a - from.a) * t};
}
}  // namespace

void UICustomSprite::RowColors(engine::Color tint, std::array<engine::Color, 4>& rows, bool& horizontal) const {
    horizontal = mGradientType == GradientType::Horizontally;
    const engine::UiSpriteData* data = spriteData();
    const bool sliced = type() != Type::Simple && data && data->hasBorder();
    if (!sliced) {
        // With no border to respect, the colours come in equal pairs, so the whole blend lies
        // between the second and third rows.
        rows = {_gradientBottom, _gradientBottom, _gradientTop, _gradientTop};
    } else {
        // The bottom and top borders serve both directions.
        const float size = horizontal ? width() : height();
        const float bottomShare = size > 0.0f ? data->borderBottom / size : 0.0f;
        const float topShare = size > 0.0f ? data->borderTop / size : 0.0f;
        // At height 100 with a bottom border of 20 and a top border of 10, the inner rows stand
        // 20% and 90% of the way from the bottom colour to the top one.
        rows = {_gradientBottom, Lerp(_gradientBottom, _gradientTop, bottomShare),
                Lerp(_gradientTop, _gradientBottom, topShare), _gradientTop};
    }
    for (engine::Color& row : rows) row = engine::Multiply(row, tint);
}

}  // namespace og
