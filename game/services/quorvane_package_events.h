#pragma once

#include <any>

namespace game::QuorvanePackage {

/// What the service hub broadcasts.
enum class QuorvanePackageEvents {
    CloudPlatformInitialised = 0,     ///< argument: bool, the platform is ready
    GameServicesUserStateChange = 1,  ///< argument: bool, the player is signed in
    GdprDialogueResolved = 2,         ///< no argument: the consent is known and the ads are set up
    CountryTierResolved = 3,          ///< no argument: the country lookup has finished
};

/// The value an event carries: a bool for the first two events, empty for the others.
using QpEventArgument = std::any;

}  // namespace game::QuorvanePackage
