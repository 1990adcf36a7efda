#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/serialize/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

AQ_REGISTER_COMPONENT(GridLayoutGroup)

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
        columns = (n + std::max(_constraintCount, 1) - 1) / std::max(_constraintCount, 1);
    } else {
        float width = r.width - _padding.left - _padding.right;
        columns = std::max(1, int(std::floor((width + _spacing.x + 0.001f) / (_cellSize.x + _spacing.x))));
    }
    columns = std::min(columns, n);
    int rows = (n + columns - 1) / columns;
    float blockW = float(columns) * _cellSize.x + float(columns - 1) * _spacing.x;
    float blockH = float(rows) * _cellSize.y + float(rows - 1) * _spacing.y;
    int column = int(_childAlignment) % 3, row = int(_childAlignment) / 3;
    float left =
        _padding.left + std::max(r.width - _padding.left - _padding.right - blockW, 0.0f) * column * 0.5f;
    float top =
        _padding.top + std::max(r.height - _padding.top - _padding.bottom - blockH, 0.0f) * row * 0.5f;
    for (int i = 0; i < n; ++i) {
        int cx = i % columns, cy = i / columns;
        Place(kids[size_t(i)], left + float(cx) * (_cellSize.x + _spacing.x),
              top + float(cy) * (_cellSize.y + _spacing.y), _cellSize);
    }
}

}  // namespace Engine
