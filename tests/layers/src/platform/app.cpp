// The application reaching for a front end that uses it.
#include "platform/app.h"
#include "platform/driver.h"
