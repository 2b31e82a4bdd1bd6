#pragma once

namespace game {

/// A service the service manager starts when it is created.
class IService {
public:
    virtual ~IService() = default;

    virtual void Initialize() = 0;
};

}  // namespace game
