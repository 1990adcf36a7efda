/*
 * Arranges children of one size row by row. SetLayout picks a column count from the constraint,
 * optionally lets FitScale replace it with a smaller grid, aligns the whole block inside the
 * padding and then places each child by its index.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

AQ_REGISTER_COMPONENT(GridLayoutGroup)

std::pair<float, int> GridLayoutGroup::FitScale(int count, float width, float height) const {
    // Tries each column count and keeps the best scale. Ten 100x100 cells without spacing in
    // 300x200 give 0.5 with 3 columns, 0.667 with 4 and 0.6 with 5, so 4 wins. Ties keep the lower
    // count, and a rectangle without room returns 0.
    float best = 0;
    int bestColumns = 1;
    for (int columns = 1; columns <= count; ++columns) {
        int rows = (count + columns - 1) / columns;
        float w = float(columns) * _cellSize.x + float(columns - 1) * _spacing.x;
        float h = float(rows) * _cellSize.y + float(rows - 1) * _spacing.y;
        float scale = std::min({1.0f, w > 0 ? width / w : 1.0f, h > 0 ? height / h : 1.0f});
        if (scale > best + 1e-6f) {
            best = scale;
            bestColumns = columns;
        }
        if (scale >= 1.0f) break;  // the fewest rows at full size
    }
    return {best, bestColumns};
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const std::vector<RectTransform*>& kids = LayoutChildren();
    if (kids.empty()) return;
    Rect r = rt->rect();
    int n = int(kids.size());
    int columns = 1;
    if (_constraint == GridConstraint::FixedColumnCount) {
        columns = std::max(_constraintCount, 1);
    } else if (_constraint == GridConstraint::FixedRowCount) {
        // Rounds up so that no child is left over: 7 children in 2 rows need 4 columns.
        columns = (n + std::max(_constraintCount, 1) - 1) / std::max(_constraintCount, 1);
    } else {
        float width = r.width - _padding.left - _padding.right;
        // The last column has no spacing after it, so one spacing is added to the width: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit from
        // being rounded down.
        columns = std::max(1, int(std::floor((width + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x))));
    }
    columns = std::min(columns, n);
    float scale = 1.0f;
    if (_shrinkToFit && _constraint == GridConstraint::Flexible) {
        auto [fit, fitColumns] =
            FitScale(n, r.width - _padding.left - _padding.right, r.height - _padding.top - _padding.bottom);
        // At 0 there is no room to scale into, and at 1 nothing needs shrinking; both keep the
        // columns chosen above.
        if (fit > 0 && fit < 1.0f) {
            scale = fit;
            columns = fitColumns;
        }
    }
    const Vector2 cell = _cellSize * scale, spacing = _spacing * scale;
    int rows = (n + columns - 1) / columns;
    float blockW = float(columns) * cell.x + float(columns - 1) * spacing.x;
    float blockH = float(rows) * cell.y + float(rows - 1) * spacing.y;
    int column = int(_childAlignment) % 3, row = int(_childAlignment) / 3;
    float left =
        _padding.left + std::max(r.width - _padding.left - _padding.right - blockW, 0.0f) * column * 0.5f;
    float top =
        _padding.top + std::max(r.height - _padding.top - _padding.bottom - blockH, 0.0f) * row * 0.5f;
    for (int i = 0; i < n; ++i) {
        int cx = i % columns, cy = i / columns;
        RectTransform* kid = kids[size_t(i)];
        float x = left + float(cx) * (cell.x + spacing.x), y = top + float(cy) * (cell.y + spacing.y);
        if (_shrinkToFit) {
            // Drawn at `scale` about its pivot: shift the unscaled box so the scaled one lands in its cell.
            const Vector2 pivot = kid->pivot();
            // Example: a 100 wide cell at scale 0.5 with pivot 0.5 moves 25 to the left, so its
            // box spans -25..75 and is drawn at 0..50. The pivot's y counts from the bottom, hence
            // the 1 - pivot.y below.
            x -= _cellSize.x * pivot.x * (1.0f - scale);
            y -= _cellSize.y * (1.0f - pivot.y) * (1.0f - scale);
            if (kid->localScale() != Vector3(scale, scale, 1.0f)) kid->SetLocalScale({scale, scale, 1.0f});
        }
        Place(kid, x, y, _cellSize);
    }
}

}  // namespace Engine
