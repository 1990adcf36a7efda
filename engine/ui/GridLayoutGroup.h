#pragma once
#include "engine/serialize/Enum.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

AQ_ENUM(GridConstraint, int, Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2)

/// Cells of one size in rows from the top-left (inventories).
class GridLayoutGroup : public LayoutGroup {
    AQ_COMPONENT(GridLayoutGroup, LayoutGroup)
    Vector2 _cellSize{100.0f, 100.0f};
    Vector2 _spacing{0.0f, 0.0f};
    GridConstraint _constraint = GridConstraint::Flexible;
    int _constraintCount = 2;
    AQ_FIELDS(_cellSize, _spacing, _constraint, _constraintCount)

public:
    const Vector2& cellSize() const { return _cellSize; }
    void SetCellSize(const Vector2& s) { _cellSize = s; }
    void SetLayout() override;
};

}  // namespace Engine
