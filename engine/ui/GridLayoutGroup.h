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
    /// With a Flexible constraint: when the children do not all fit the rectangle, the grid is drawn
    /// smaller, each child keeping `_cellSize` and scaled (the group sets its scale), so none is lost
    /// below the edge.
    bool _shrinkToFit = false;
    AQ_FIELDS(_cellSize, _spacing, _constraint, _constraintCount, AQ_OPTIONAL(_shrinkToFit))

public:
    const Vector2& cellSize() const { return _cellSize; }
    void SetCellSize(const Vector2& s) { _cellSize = s; }
    void SetLayout() override;

private:
    /// The largest scale up to 1 at which `count` cells fit `width` x `height`, and the columns it takes.
    std::pair<float, int> FitScale(int count, float width, float height) const;
};

}  // namespace Engine
