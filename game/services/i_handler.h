#pragma once

#include <any>
#include <functional>

namespace game::QuorvanePackage {

/// A service the hub sets up in phases. Every phase is optional and does nothing by default;
/// `actionComplete` may be empty and takes one value when the handler reports completion.
class IHandler {
public:
    using ActionComplete = std::function<void(const std::any& result)>;

    virtual ~IHandler() = default;

    virtual void PreInitialise(ActionComplete actionComplete) { (void)actionComplete; }
    virtual void Initialise(ActionComplete actionComplete) { (void)actionComplete; }
    virtual void PostInitialise(ActionComplete actionComplete) { (void)actionComplete; }
    /// Called by the hub once per frame.
    virtual void PeriodicUpdate() {}
};

}  // namespace game::QuorvanePackage
