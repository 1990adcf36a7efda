/*
 * Lays out, hit-tests and draws the UI. Rendering, presses and matched releases first run
 * UpdateLayout, so they work on current rectangles. Collect flattens a canvas into its graphics in
 * drawing order, with inherited opacity and blocking; OnRender reads that list forward to build
 * batches, Raycast backward to find the topmost target. PointerDown records one press per finger,
 * and PointerUp takes it back to raise pointer-up and perhaps a click. Root canvases and layout
 * groups are kept sorted between frames and worked out again when change counters move.
 */
#include "engine/ui/UISystem.h"

#include <algorithm>

#include "engine/core/EnabledList.h"
#include "engine/core/Find.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/serialize/AssetDatabase.h"
#include "engine/serialize/Codec.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

static SubsystemRegistrar<UISystem> registrar(FrameOrder::UI);

namespace {

// Climbs from `from` to the nearest object with a usable handler of type H. A disabled Behaviour
// does not count, so the search passes on to its parents; a null start gives null.
template <class H>
GameObject* FindHandler(GameObject* from) {
    for (Transform* t = from ? from->transform() : nullptr; t; t = t->parent()) {
        for (const auto& c : t->gameObject()->components()) {
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (dynamic_cast<H*>(c.get()) && (!b || b->isActiveAndEnabled())) return t->gameObject();
        }
    }
    return nullptr;
}

template <class H, class F>
void Execute(GameObject* target, F&& call) {
    if (!target) return;
    // Handlers may destroy components or change the list being walked, so ids are gathered first
    // and each is looked up again, and its enabled state tested, just before its call.
    std::vector<ObjectId> ids;
    for (const auto& c : target->components())
        if (dynamic_cast<H*>(c.get())) ids.push_back(c->GetInstanceId());
    for (ObjectId id : ids) {
        auto* c = dynamic_cast<Component*>(ObjectTable::Find(id));
        if (!c) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->isActiveAndEnabled()) continue;
        Runtime::Current().Guard(c, "pointer event", [&] { call(*dynamic_cast<H*>(c)); });
    }
}

}  // namespace

UISystem::UISystem(Runtime& runtime) : runtime_(runtime) {
    if (auto* input = runtime.Get<Input>()) input->SetPointerRouter(this);
}

UISystem::~UISystem() {
    // Lets go only if this system is still the router, so one installed since stays in place.
    if (auto* input = runtime_.Get<Input>(); input && input->pointerRouter() == this)
        input->SetPointerRouter(nullptr);
}

UISystem* UISystem::Current() {
    return Runtime::Exists() ? Runtime::Current().Get<UISystem>() : nullptr;
}

void UISystem::ReadSettings() {
    // Set before loading: if the load throws, later calls carry on with the settings already held
    // instead of reading the file again each frame.
    settingsRead_ = true;
    settings_ = UISettings::Load(runtime_);
}

Vector2 UISystem::referenceResolution() const {
    // Loads on first use: the right side of the || runs only while the flag is unset.
    const_cast<UISystem*>(this)->settingsRead_ || (const_cast<UISystem*>(this)->ReadSettings(), true);
    return settings_.referenceResolution;
}

float UISystem::matchWidthOrHeight() const {
    // Called for its side effect of loading the settings.
    referenceResolution();
    return settings_.matchWidthOrHeight;
}

const std::vector<Canvas*>& UISystem::RootCanvases() const {
    // Worked out again only when a canvas came or went or the hierarchy changed (which objects hold a
    // canvas above them, and the order of a walk); callers only iterate it and never call back in
    // meanwhile.
    const uint64_t hierarchy = GameObject::HierarchyChanges(), canvases = EnabledList<Canvas>::Version();
    if (hierarchy == rootsHierarchy_ && canvases == rootsCanvases_) return rootCanvases_;
    rootsHierarchy_ = hierarchy;
    rootsCanvases_ = canvases;
    std::vector<Canvas*>& out = rootCanvases_;
    out.clear();
    for (Canvas* c : EnabledList<Canvas>::Items())
        if (!c->IsDestroying() && c->isRootCanvas() && c->rectTransform()) out.push_back(c);
    // Draw and hit-test order among equal sorting orders is hierarchy order.
    runtime_.scenes().SortInFindOrder(out, [](Canvas* c) { return c->gameObject(); });
    return out;
}

void UISystem::UpdateLayout() {
    if (!settingsRead_) ReadSettings();
    // Once every tree has been placed, only what changed since needs placing again; a rectangle made
    // (its parent may have been set without a word to it) places every tree, a canvas switched on its own.
    const bool whole = RectTransform::StructureChanges() != placedStructure_;
    // Each canvas is fitted to the screen before its tree is placed, since child rectangles derive
    // from the root's size.
    for (Canvas* c : RootCanvases()) {
        if (c->renderMode() == RenderMode::ScreenSpaceOverlay)
            c->UpdateScreenFit(settings_.referenceResolution, settings_.matchWidthOrHeight);
        // TakeWholePlacing stands left of the || so that it is called for each canvas, even when
        // `whole` is already true.
        if (c->TakeWholePlacing() || whole)
            c->rectTransform()->Refresh();
        else
            c->rectTransform()->RefreshChanged();
    }
    // Stored before the layout groups run: a rectangle made by a SetLayout raises the count past
    // this value, and the next pass places every tree.
    placedStructure_ = RectTransform::StructureChanges();
    // Parents before children, as a walk of the hierarchy would meet them: sorted again only when a
    // group came or went or the hierarchy changed. Over a copy (a layout may switch groups on or off;
    // the next frame sorts again) in a borrowed member buffer.
    std::vector<LayoutGroup*> groups;
    groups.swap(layoutGroups_);
    const uint64_t hierarchy = GameObject::HierarchyChanges(), enabled = EnabledList<LayoutGroup>::Version();
    if (hierarchy != groupsHierarchy_ || enabled != groupsEnabled_) {
        groupsHierarchy_ = hierarchy;
        groupsEnabled_ = enabled;
        groups.assign(EnabledList<LayoutGroup>::Items().begin(), EnabledList<LayoutGroup>::Items().end());
        runtime_.scenes().SortInFindOrder(groups, [](LayoutGroup* g) { return g->gameObject(); });
    }
    for (LayoutGroup* g : groups)
        if (!g->IsDestroying()) runtime_.Guard(g, "SetLayout", [&] { g->SetLayout(); });
    // Hands the sorted list back, so an unchanged hierarchy can use it next time without sorting.
    layoutGroups_.swap(groups);
}

// Appends the graphics of `g` and its descendants, parents before children, so later entries draw
// on top. Opacity multiplies down the tree: groups of 0.5 inside 0.5 give 0.25, or 0.5 if the
// inner one ignores its parents. An inactive object cuts off its whole subtree.
void UISystem::Collect(GameObject* g, float alpha, bool blocks, std::vector<Entry>& out) const {
    if (!g->activeInHierarchy()) return;
    if (auto* group = g->GetComponent<CanvasGroup>(); group && group->enabled()) {
        if (group->ignoreParentGroups()) {
            alpha = 1;
            blocks = true;
        }
        alpha *= group->alpha();
        // Once a group stops blocking, groups below it cannot turn it on again unless they ignore
        // their parents.
        blocks = blocks && group->blocksRaycasts();
    }
    for (const auto& c : g->components())
        if (auto* gr = dynamic_cast<Graphic*>(c.get()); gr && gr->enabled() && !gr->IsDestroying())
            out.push_back({gr, alpha, blocks});
    for (Transform* t : g->transform()->children()) Collect(t->gameObject(), alpha, blocks, out);
}

// Returns the object of the topmost graphic under a screen point, or null. Only overlay canvases
// take part. Opacity is not tested, so a fully faded graphic still catches presses unless its
// group stops blocking.
GameObject* UISystem::Raycast(const Vector2& point) {
    std::vector<Canvas*> canvases;
    for (Canvas* c : RootCanvases())
        if (c->renderMode() == RenderMode::ScreenSpaceOverlay) canvases.push_back(c);
    // Highest sorting order first; among equals the later one draws on top.
    std::vector<size_t> order(canvases.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    // Sorts indices so that position can settle ties: sorting orders 0, 5, 5 are visited as 2, 1,
    // 0.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (canvases[a]->sortingOrder() != canvases[b]->sortingOrder())
            return canvases[a]->sortingOrder() > canvases[b]->sortingOrder();
        return a > b;
    });
    for (size_t i : order) {
        std::vector<Entry> entries;
        Collect(canvases[i]->gameObject(), 1.0f, true, entries);
        // Backward through the drawing order, so the first match is the one seen on top.
        for (size_t k = entries.size(); k-- > 0;) {
            const Entry& e = entries[k];
            if (!e.graphic->raycastTarget() || !e.blocks) continue;
            RectTransform* rt = e.graphic->rectTransform();
            if (rt && rt->ContainsWorldPoint(point)) return e.graphic->gameObject();
        }
    }
    return nullptr;
}

// Returns true when the press lands on a raycast target, even if nothing there handles it.
bool UISystem::PointerDown(const Finger& finger) {
    UpdateLayout();
    GameObject* hit = Raycast(finger.screenPosition);
    if (!hit) return false;
    PointerEventData data{finger.index, finger.screenPosition, finger.screenPosition, hit};
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // A press left over from the same finger is dropped, keeping at most one per finger.
    presses_.erase(std::remove_if(presses_.begin(), presses_.end(),
                                  [&](const Press& p) { return p.finger == finger.index; }),
                   presses_.end());
    // Pointer-up later starts from the object that took the press or, without a down handler, from
    // the one that would take the click.
    GameObject* pressed = down ? down : click;
    // Recorded before the handlers run, and by instance id, because the objects may be gone by the
    // time of the release.
    presses_.push_back({finger.index, pressed ? pressed->GetInstanceId() : ObjectId{},
                        click ? click->GetInstanceId() : ObjectId{}, finger.screenPosition, hit});
    Execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    return true;
}

// Nothing to track: a click depends only on where the finger comes up, so sliding off a widget and
// back still clicks it.
void UISystem::PointerMove(const Finger&) {}

void UISystem::PointerUp(const Finger& finger) {
    auto it = std::find_if(presses_.begin(), presses_.end(),
                           [&](const Press& p) { return p.finger == finger.index; });
    // The press did not begin on the UI, so its release is ignored.
    if (it == presses_.end()) return;
    // Copied and removed before any handler runs, so the handlers cannot invalidate it by changing
    // the list.
    Press press = *it;
    presses_.erase(it);
    UpdateLayout();
    PointerEventData data{finger.index, finger.screenPosition, press.pressPosition, nullptr};
    if (auto* pressed = dynamic_cast<GameObject*>(ObjectTable::Find(press.pressed))) {
        data.pointerPressRaycast = pressed;
        // Searched from the pressed object and not from the release point, so a widget hears the
        // release even when the finger has slid off it.
        Execute<IPointerUpHandler>(FindHandler<IPointerUpHandler>(pressed),
                                   [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    }
    GameObject* clickStart = dynamic_cast<GameObject*>(ObjectTable::Find(press.click));
    if (!clickStart) return;
    // The ray is cast after the pointer-up handlers, so a widget they hid no longer gets the
    // click. Handler objects are compared, not graphics: pressing a button's label and releasing
    // on its icon still counts.
    GameObject* clickNow = FindHandler<IPointerClickHandler>(Raycast(finger.screenPosition));
    if (clickNow == clickStart)
        Execute<IPointerClickHandler>(clickNow, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
}

void UISystem::OnRender() {
    if (!ImmediateDraw::Enabled()) return;
    UpdateLayout();
    // Tints go on before the quads are built, so they show in this frame.
    for (Button* b : EnabledList<Button>::Items())
        if (!b->IsDestroying()) b->ApplyTint();
    for (Canvas* canvas : RootCanvases()) {
        entries_.clear();
        Collect(canvas->gameObject(), 1.0f, true, entries_);
        bool world = canvas->renderMode() == RenderMode::WorldSpace;
        // One batch per run of widgets with the same texture.
        DrawBatch* batch = nullptr;
        for (const Entry& e : entries_) {
            // Fully transparent graphics are skipped before they spend time on a mesh.
            if (e.alpha <= 0) continue;
            mesh_.vertices.clear();
            // The mesh is shared by all graphics and most need not set a texture; without the
            // reset, a raw image's texture would carry over to the next widget.
            mesh_.texture = nullptr;
            runtime_.Guard(e.graphic, "Populate", [&] { e.graphic->Populate(mesh_); });
            if (mesh_.vertices.empty()) continue;
            // A new batch starts only where the texture changes, which keeps the drawing order:
            // atlas, atlas, raw image, atlas makes three batches.
            if (!batch || (mesh_.texture != batch->texture && !batch->vertices.empty())) {
                batch = ImmediateDraw::Batch();
                if (!batch) return;
                batch->space = world ? DrawBatch::Space::World : DrawBatch::Space::Screen;
                batch->sortingOrder = canvas->sortingOrder();
                batch->anchor = canvas->transform()->position();
            }
            batch->texture = mesh_.texture;
            const Matrix4& m = e.graphic->transform()->localToWorldMatrix();
            for (const UIMesh::Vertex& v : mesh_.vertices) {
                Color c = v.color;
                // Group opacity is applied here, so a graphic's Populate need not know about the
                // groups above it.
                c.a *= e.alpha;
                Vector3 p(m * Vector4(v.position, 0.0f, 1.0f));
                // Screen canvases are flat: depth left by a rotated or shifted widget is dropped,
                // and order alone decides what covers what.
                if (!world) p.z = 0;
                batch->vertices.push_back({p, v.uv, PackColor(c), v.sdf});
            }
        }
    }
}

}  // namespace Engine
