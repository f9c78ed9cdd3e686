#pragma once

namespace ostrada {

/// Gives the running application a stand-in for each outside service, and starts the loopback server for the servers
/// that the settings do not name. Each is also the `Singleton` of its own class, which is how a test makes it fail.
void ProvideOutsideServices();

}  // namespace ostrada
