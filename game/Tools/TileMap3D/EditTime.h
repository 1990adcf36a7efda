#pragma once

namespace Tools::TileMap3D {

/// Marks the stretch in which the level tools build a map: components that behave differently in
/// play (a rule tile removes its placeholder when it wakes) leave things as they are meanwhile.
class EditTime {
public:
    static bool Active() { return depth_ > 0; }
    class Scope {
    public:
        Scope() { ++depth_; }
        ~Scope() { --depth_; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };

private:
    static inline int depth_ = 0;
};

}  // namespace Tools::TileMap3D
