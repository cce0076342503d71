#include "platform/driver.h"

namespace engine {
int RunScript(App&, const std::string&) { return 2; }  // placeholder
}  // namespace engine
