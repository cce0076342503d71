/*
 * Picks one front end, script before autoplay before the plain first scene, and hands its exit
 * code to Finish.
 */
#include "platform/app/launcher.h"

#include "platform/app/app.h"
#include "platform/app/driver.h"
#include "platform/app/sdl_window.h"
#include "platform/core/world.h"

namespace engine {

int Launch(App& app) {
  if (auto failed = app.Start()) return *failed;
  const int first = app.FirstScene();
  if (first < 0) return 3;
  const AppOptions& o = app.options();
  int rc = 0;
  // A script without headless is ignored: control falls through to autoplay or, with that off, to
  // the window.
  if (o.headless && !o.script.empty()) {
    rc = RunScript(app, o.script);
  } else if (o.autoplay) {
    rc = app.hooks().autoplay ? app.hooks().autoplay(app) : 3;
  } else {
    app.world().LoadSceneNow(first);
    if (app.FatalError().empty()) {
      if (!o.headless) rc = RunWindow(app);
      else if (!o.screenshot.empty()) rc = RunHeadlessScreenshot(app);
      else rc = app.RunHeadlessFrames();
    }
  }
  return app.Finish(rc);
}

}  // namespace engine
