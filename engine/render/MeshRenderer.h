#pragma once
#include <memory>
#include <vector>

#include "engine/core/IColored.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace Engine {

class MeshFilter;

/// Draws the mesh of the MeshFilter on the same object with its materials (one per sub-mesh; the
/// last repeats). `material()` gives this renderer its own copy to change; `sharedMaterial()` is the
/// authored one. Its colour (IColored) is the first material's colour.
class MeshRenderer : public Renderer, public IColored {
    AQ_COMPONENT(MeshRenderer, Renderer)
    std::vector<std::shared_ptr<const Material>> _materials;
    AQ_FIELDS(_materials)

public:
    /// The material drawn for sub-mesh `index`: this renderer's copy if it made one, else the shared
    /// one; a plain white material when none is set.
    const Material& DrawnMaterial(int index) const;
    int materialCount() const { return int(_materials.size()); }
    /// The MeshFilter on its object; null when there is none. Remembered while it lives (the renderer
    /// asks every frame).
    MeshFilter* filter() const;

    /// This renderer's own copy of the first material (made on first use).
    Material* material();
    std::shared_ptr<const Material> sharedMaterial() const;
    /// Swaps the first material (drops this renderer's copy of it).
    void SetSharedMaterial(std::shared_ptr<const Material> material);
    const std::vector<std::shared_ptr<const Material>>& sharedMaterials() const { return _materials; }
    void SetSharedMaterials(std::vector<std::shared_ptr<const Material>> materials);

    Color GetColor() const override;
    void SetColor(const Color& color) override;

    // The renderer finds the enabled ones in EnabledList<MeshRenderer>.
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Material>> instances_;
    std::shared_ptr<Material> spare_;  // the first material's last copy, refilled by the next material()
    mutable Ref<MeshFilter> filter_;
};

}  // namespace Engine
