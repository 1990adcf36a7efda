#pragma once
#include <string>

#include "engine/platform/ClientOverride.h"

namespace Engine {

/// An install-attribution event, made from the service's token for it.
class AttributionEvent {
public:
    explicit AttributionEvent(std::string token) : token_(std::move(token)) {}
    const std::string& token() const { return token_; }

private:
    std::string token_;
};

/// The install-attribution service as the game sees it.
class IAttributionClient {
public:
    virtual ~IAttributionClient() = default;
    /// Takes the event; the caller never waits on the network.
    virtual void TrackEvent(const AttributionEvent& event) = 0;

    /// The running engine's client (TelemetryServices), or the newest override.
    static IAttributionClient& Current();
    using Override = ClientOverride<IAttributionClient>;
};

}  // namespace Engine
