// The application reaching for a front end that uses it.
#include "platform/app/app.h"
#include "platform/app/driver.h"
