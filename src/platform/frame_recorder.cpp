/*
 * Encodes each painting call as a one-byte tag followed by the raw bytes of its arguments, all
 * appended to one byte vector. Begin() puts the pixel size in front, SameAs() compares the
 * vectors, and Replay() walks the bytes to repeat the calls on another surface. The bytes carry no
 * type information, so the Put() calls of a painting method and the Get() calls of its Replay()
 * case must agree in order and type. Transform, opacity and weight are also kept as members, since
 * they can be asked for while recording.
 */
#include "platform/frame_recorder.h"

#include <cassert>
#include <cstring>
#include <type_traits>

namespace engine {

template <class T>
void FrameRecorder::Put(const T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  bytes_.insert(bytes_.end(), p, p + sizeof(T));
}

void FrameRecorder::Begin(RenderSurface& measure) {
  bytes_.clear();
  measure_ = &measure;
  width_ = measure.PixelWidth();
  height_ = measure.PixelHeight();
  transform_ = Affine{};
  opacity_ = 1.0f;
  bold_ = true;
  // The size leads the bytes, so a resized surface makes two frames differ even when their
  // painting calls are identical.
  Put(width_);
  Put(height_);
}

// Equality is bitwise: 0.0f and -0.0f count as different, which costs a needless redraw but never
// hides a change.
bool FrameRecorder::SameAs(const FrameRecorder& other) const { return bytes_ == other.bytes_; }

void FrameRecorder::SetTransform(const Affine& toPixels) {
  transform_ = toPixels;
  PutOp(Op::Transform);
  Put(toPixels);
}
void FrameRecorder::SetOpacity(float alpha) {
  opacity_ = alpha;
  PutOp(Op::Opacity);
  Put(alpha);
}
void FrameRecorder::PushClip(Rect r) {
  PutOp(Op::PushClip);
  Put(r);
}
void FrameRecorder::PopClip() { PutOp(Op::PopClip); }
void FrameRecorder::Clear(Color c) {
  PutOp(Op::Clear);
  Put(c);
}
void FrameRecorder::SetBold(bool bold) {
  bold_ = bold;
  PutOp(Op::Bold);
  Put(bold);
}
void FrameRecorder::Flush() { PutOp(Op::Flush); }

void FrameRecorder::FillRect(Rect r, Color c) {
  PutOp(Op::Rect);
  Put(r);
  Put(c);
}
void FrameRecorder::FillRoundRect(Rect r, float radius, Color c) {
  PutOp(Op::RoundRect);
  Put(r);
  Put(radius);
  Put(c);
}
void FrameRecorder::FillCircle(Vec2 centre, float radius, Color c) {
  PutOp(Op::Circle);
  Put(centre);
  Put(radius);
  Put(c);
}
void FrameRecorder::FillRing(Vec2 centre, float radius, float thickness, Color c) {
  PutOp(Op::Ring);
  Put(centre);
  Put(radius);
  Put(thickness);
  Put(c);
}
void FrameRecorder::FillPolygon(std::span<const Vec2> points, Color c) {
  PutOp(Op::Polygon);
  // The count comes first because Replay() has no other way to find where the points end and the
  // colour begins.
  Put(static_cast<uint32_t>(points.size()));
  for (Vec2 p : points) Put(p);
  Put(c);
}
void FrameRecorder::Line(Vec2 a, Vec2 b, float width, Color c) {
  PutOp(Op::Line);
  Put(a);
  Put(b);
  Put(width);
  Put(c);
}
void FrameRecorder::Text(std::string_view text, Vec2 anchor, float height, Color c, Align align, Color outline) {
  PutOp(Op::Text);
  Put(static_cast<uint32_t>(text.size()));
  // The characters are copied, so the caller's text may go away after the call. "Hi" takes 1 tag
  // byte, 4 length bytes and 2 characters, with no terminator.
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  Put(anchor);
  Put(height);
  Put(c);
  Put(align);
  Put(outline);
}
float FrameRecorder::TextWidth(std::string_view text, float height) {
  // Asked in the recorded transform and weight, as the real surface would be asked.
  if (!measure_) return 0.0f;
  // SetTransform() and SetBold() only record, so the measuring surface learns the current state
  // here.
  measure_->SetTransform(transform_);
  measure_->SetBold(bold_);
  return measure_->TextWidth(text, height);
}

namespace {
// A forward-only cursor over a recording. It refers to the vector without copying it, so the
// vector must stay alive and unchanged while reading.
class Reader {
 public:
  explicit Reader(const std::vector<uint8_t>& b) : b_(b) {}
  template <class T>
  T Get() {
    T v;
    assert(at_ + sizeof(T) <= b_.size());
    // Values are packed without alignment, and a float after a one-byte tag can start at an odd
    // offset; memcpy reads it where a pointer cast would not be valid.
    std::memcpy(&v, b_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return v;
  }
  std::string_view Chars(std::size_t n) {
    std::string_view s(reinterpret_cast<const char*>(b_.data() + at_), n);
    at_ += n;
    return s;
  }
  bool More() const { return at_ < b_.size(); }

 private:
  const std::vector<uint8_t>& b_;
  std::size_t at_ = 0;
};
}  // namespace

// The target must not be this recorder itself, as its calls would append to the bytes being read.
void FrameRecorder::Replay(RenderSurface& t) const {
  Reader in(bytes_);
  in.Get<int>();  // the size the frame was made for
  in.Get<int>();
  // Kept outside the loop so that successive polygons reuse the storage.
  std::vector<Vec2> points;
  while (in.More()) {
    switch (in.Get<Op>()) {
      case Op::Transform: t.SetTransform(in.Get<Affine>()); break;
      case Op::Opacity: t.SetOpacity(in.Get<float>()); break;
      case Op::PushClip: t.PushClip(in.Get<Rect>()); break;
      case Op::PopClip: t.PopClip(); break;
      case Op::Clear: t.Clear(in.Get<Color>()); break;
      case Op::Bold: t.SetBold(in.Get<bool>()); break;
      case Op::Flush: t.Flush(); break;
      case Op::Rect: {
        // Only the last argument is read inside the call. C++ leaves the evaluation order of
        // arguments open, so two Get() calls in one argument list could take each other's bytes.
        const Rect r = in.Get<Rect>();
        t.FillRect(r, in.Get<Color>());
        break;
      }
      case Op::RoundRect: {
        const Rect r = in.Get<Rect>();
        const float radius = in.Get<float>();
        t.FillRoundRect(r, radius, in.Get<Color>());
        break;
      }
      case Op::Circle: {
        const Vec2 c = in.Get<Vec2>();
        const float radius = in.Get<float>();
        t.FillCircle(c, radius, in.Get<Color>());
        break;
      }
      case Op::Ring: {
        const Vec2 c = in.Get<Vec2>();
        const float radius = in.Get<float>();
        const float thickness = in.Get<float>();
        t.FillRing(c, radius, thickness, in.Get<Color>());
        break;
      }
      case Op::Polygon: {
        points.resize(in.Get<uint32_t>());
        for (Vec2& p : points) p = in.Get<Vec2>();
        t.FillPolygon(points, in.Get<Color>());
        break;
      }
      case Op::Line: {
        const Vec2 a = in.Get<Vec2>();
        const Vec2 b = in.Get<Vec2>();
        const float width = in.Get<float>();
        t.Line(a, b, width, in.Get<Color>());
        break;
      }
      case Op::Text: {
        // The view points straight into the recording, not at a copy.
        const std::string_view text = in.Chars(in.Get<uint32_t>());
        const Vec2 anchor = in.Get<Vec2>();
        const float height = in.Get<float>();
        const Color c = in.Get<Color>();
        const Align align = in.Get<Align>();
        t.Text(text, anchor, height, c, align, in.Get<Color>());
        break;
      }
    }
  }
}

}  // namespace engine
