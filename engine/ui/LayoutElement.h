/*
 * Holds a child's layout hints as plain values. LayoutGroup reads the ignore flag when it collects
 * children, and the row and column layout reads the sizes; the setters only store, so a change
 * shows at the next layout run.
 */
#pragma once
#include "engine/core/Behaviour.h"
#include "engine/serialize/Reflection.h"

namespace Engine {

/// Sizes a child of a layout group asks for; -1 leaves a value unset.
class LayoutElement : public Behaviour {
    AQ_COMPONENT(LayoutElement, Behaviour)
    bool _ignoreLayout = false;
    // The row and column layout treats any negative value as unset, and an unset minimum counts as
    // 0.
    float _minWidth = -1, _minHeight = -1;
    float _preferredWidth = -1, _preferredHeight = -1;
    // Weights, not lengths: with 90 units to spare, weights 1 and 2 receive 30 and 60.
    float _flexibleWidth = -1, _flexibleHeight = -1;
    AQ_FIELDS(_ignoreLayout, _minWidth, _minHeight, _preferredWidth, _preferredHeight, _flexibleWidth,
              _flexibleHeight)

public:
    bool ignoreLayout() const { return _ignoreLayout; }
    void SetIgnoreLayout(bool v) { _ignoreLayout = v; }
    float minWidth() const { return _minWidth; }
    void SetMinWidth(float v) { _minWidth = v; }
    float minHeight() const { return _minHeight; }
    void SetMinHeight(float v) { _minHeight = v; }
    float preferredWidth() const { return _preferredWidth; }
    void SetPreferredWidth(float v) { _preferredWidth = v; }
    float preferredHeight() const { return _preferredHeight; }
    void SetPreferredHeight(float v) { _preferredHeight = v; }
    float flexibleWidth() const { return _flexibleWidth; }
    void SetFlexibleWidth(float v) { _flexibleWidth = v; }
    float flexibleHeight() const { return _flexibleHeight; }
    void SetFlexibleHeight(float v) { _flexibleHeight = v; }
};

}  // namespace Engine
