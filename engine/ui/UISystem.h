#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Runtime.h"
#include "engine/input/Finger.h"
#include "engine/ui/UIMesh.h"
#include "engine/ui/UISettings.h"

namespace Engine {

class Canvas;
class GameObject;
class Graphic;
class LayoutGroup;

/// The UI's frame work: fits screen canvases to the screen and runs the layout groups (after
/// LateUpdate, and before any hit-test), answers the input module about fingers (hit-testing and
/// pointer events: down, then up before click), and hands the canvases' quads to the renderer.
///
/// Hit-testing looks at screen canvases from the highest sorting order down and, inside one, from
/// the last drawn widget back: the first enabled raycast-target graphic under the point wins, unless
/// a canvas group above it does not block raycasts. A finger that hits one belongs to the UI.
class UISystem : public Subsystem, public IPointerRouter {
public:
    explicit UISystem(Runtime& runtime);
    ~UISystem() override;
    static UISystem* Current();

    void OnPostLateUpdate() override { UpdateLayout(); }
    void OnRender() override;

    bool PointerDown(const Finger& finger) override;
    void PointerMove(const Finger& finger) override;
    void PointerUp(const Finger& finger) override;

    /// Fits canvases and places layout groups' children now.
    void UpdateLayout();
    /// The widget a press at this screen pixel would land on; null when none.
    GameObject* Raycast(const Vector2& screenPoint);

    Vector2 referenceResolution() const;
    float matchWidthOrHeight() const;

private:
    mutable std::vector<Canvas*> rootCanvases_;
    std::vector<LayoutGroup*> layoutGroups_;  // the enabled groups in hierarchy order
    // What the two lists were worked out from (GameObject::HierarchyChanges, EnabledList versions).
    mutable uint64_t rootsHierarchy_ = ~uint64_t(0), rootsCanvases_ = ~uint64_t(0);
    uint64_t groupsHierarchy_ = ~uint64_t(0), groupsEnabled_ = ~uint64_t(0);
    uint64_t placedStructure_ = ~uint64_t(0);  // RectTransform::StructureChanges() at the last placing
    struct Press {
        int finger;
        ObjectId pressed;  // object that got the pointer-down (or would get the click)
        ObjectId click;    // object whose click handler the press started on
        Vector2 pressPosition;
        GameObject* raycast;
    };
    struct Entry {
        Graphic* graphic;
        float alpha;
        bool blocks;
    };
    void ReadSettings();
    const std::vector<Canvas*>& RootCanvases() const;
    void Collect(GameObject* g, float alpha, bool blocks, std::vector<Entry>& out) const;

    Runtime& runtime_;
    std::vector<Entry> entries_;  // OnRender's buffers
    UIMesh mesh_;
    std::vector<Press> presses_;
    bool settingsRead_ = false;
    UISettings settings_;
};

}  // namespace Engine
