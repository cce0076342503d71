// Shapes the scene renderer draws for widgets and overlays, and the front end's palette.
// They paint through a Painter in whatever units its transform maps (design units for
// the interface, world units for line renderers). Main thread only; no state.
#pragma once

#include <span>
#include <string_view>

#include "platform/draw/scene_renderer.h"

namespace engine::draw {

inline constexpr Color kBackdrop = Color::RGB(0x1E2640);  // the design area under everything
inline constexpr Color kInk = Color::RGB(0x283049);       // dark text on light panels
inline constexpr Color kAccent = Color::RGB(0x4C7DFF);
inline constexpr Color kGo = Color::RGB(0x34C77B);        // "on", progress
inline constexpr Color kGold = Color::RGB(0xFFC23D);
inline constexpr Color kMuted = Color::RGB(0x9AA3B5);     // placeholders, hints
inline constexpr Color kTrack = Color::RGB(0xCDD3E0);     // switch tracks, borders, empty bars
inline constexpr Color kWhite = Color::RGB(0xFFFFFF);

Color Mix(Color a, Color b, float t);

// A thick segment with round ends, as one convex shape (no overlap, so translucent is fine).
void Capsule(Painter& p, Vec2 a, Vec2 b, float width, Color c);
// A line through `points`; dashed lines are rows of short round-ended dashes.
void Polyline(Painter& p, std::span<const Vec2> points, float width, Color c, bool dashed);
// A switch (wide rectangles) or a check box (squarish ones); `on` eases from 0 to 1.
void ToggleShape(Painter& p, Rect r, float on, bool interactable);
// A slider's track filled up to `fraction` (0..1) and its knob there.
void SliderShape(Painter& p, Rect r, float fraction, bool interactable);
// A text box with its text (or the placeholder) and a blinking caret while focused.
void FieldShape(RenderSurface& s, Rect r, std::string_view text, std::string_view placeholder, bool focused,
                bool interactable, float time);
// The close mark: a cross of two round-ended strokes.
void CloseGlyph(Painter& p, Vec2 centre, float size, float width, Color c);

}  // namespace engine::draw
