// The engine's own demo scene ("demo"): interface widgets, pointer input, a rewarded
// advert, a sign-in and bouncing physics, with none of the game. It is what
// `brickspell --scene demo` opens to try a build, and the fixture of the driver's tests.
//
// Objects scripts can reach: Canvas/{Title, CountText, StatusText, ClockText, BounceButton,
// PauseToggle, AdvertButton, SignInButton, InfoButton, NameField, InfoPanel/CloseButton},
// Field/{WallLeft, WallRight, WallTop, WallBottom, Box1, Box2, Box3}, Marker, and the
// balls (objects named and tagged "Ball", behaviour DemoBall). The behaviour DemoController
// (object "Demo") has the fields balls, ballSpeed, maxBalls and elapsed (scaled seconds
// since the scene was built) and the operations AddBall [X Y] and ClearBalls.
//
// Register once at start, before any scene loads. Main thread only.
#pragma once

namespace engine {
class World;
void RegisterDemoScene(World& world, int index);
}  // namespace engine
