#pragma once

namespace Game::Map {

/// Marks surfaces that projectiles bounce off.
class IBounceable {
public:
    virtual ~IBounceable() = default;
};

}  // namespace Game::Map
