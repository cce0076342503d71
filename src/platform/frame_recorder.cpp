/*
 * Packs painting calls into one byte buffer and turns them back into calls on a real surface. A
 * call appends an operation byte and then its values, and ReplayRange reads them in that same
 * order, so a change to what is written needs the same change where it is read. MarkLayer cuts the
 * buffer into layers that can be compared and replayed on their own, because a mark holds the
 * state it starts under. Transform, opacity, weight and open clips are tracked beside the buffer
 * to fill those marks.
 */
#include "platform/frame_recorder.h"

#include <cassert>
#include <cstring>
#include <type_traits>

namespace engine {

template <class T>
void FrameRecorder::Put(const T& v) {
  // Raw bytes are copied in and later copied out, which is valid for trivially copyable types; a
  // pointer would be stored as an address, without what it points to.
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
  clips_.clear();
  layers_.clear();
  Put(width_);
  Put(height_);
  // Layer 0 starts just past the two size values and has no mark: its starting state is the fixed
  // one set above.
  layers_.push_back({0, bytes_.size()});
}

bool FrameRecorder::SameAs(const FrameRecorder& other) const { return bytes_ == other.bytes_; }

bool FrameRecorder::LayerSameAs(std::size_t i, const FrameRecorder& other, std::size_t j) const {
  // Frames of different sizes never match.
  if (width_ != other.width_ || height_ != other.height_) return false;
  // Layers are compared from their own beginnings, so equal ones match even when earlier layers
  // put them at different offsets.
  const std::size_t n = LayerBytes(i);
  return layers_[i].key == other.layers_[j].key && n == other.LayerBytes(j) &&
         std::memcmp(bytes_.data() + layers_[i].begin, other.bytes_.data() + other.layers_[j].begin, n) == 0;
}

void FrameRecorder::MarkLayer(uint64_t key) {
  // The start is taken before the mark is written, so the mark belongs to the layer and
  // LayerSameAs compares the starting state along with the calls.
  layers_.push_back({key, bytes_.size()});
  PutOp(Op::Layer);
  Put(key);
  // The state it starts under, so that equal bytes mean equal pixels.
  Put(transform_);
  Put(opacity_);
  Put(bold_);
  Put(static_cast<uint32_t>(clips_.size()));
  for (const Clip& c : clips_) Put(c);
}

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
  // The transform is kept with the rectangle because it may change before a later mark, and the
  // clip must be restored under the one it was pushed with.
  clips_.push_back({transform_, r});
  PutOp(Op::PushClip);
  Put(r);
}
void FrameRecorder::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  PutOp(Op::PopClip);
}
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
  // The length goes first so that the reader knows where the characters end, whatever bytes they
  // hold.
  Put(static_cast<uint32_t>(text.size()));
  bytes_.insert(bytes_.end(), text.begin(), text.end());
  Put(anchor);
  Put(height);
  Put(c);
  Put(align);
  Put(outline);
}
// Adds nothing to the buffer: a width affects the frame only through what the caller then paints.
float FrameRecorder::TextWidth(std::string_view text, float height) {
  // Asked in the recorded transform and weight, as the real surface would be asked.
  if (!measure_) return 0.0f;
  measure_->SetTransform(transform_);
  measure_->SetBold(bold_);
  return measure_->TextWidth(text, height);
}

namespace {
class Reader {
 public:
  Reader(const std::vector<uint8_t>& b, std::size_t from, std::size_t to) : b_(b), at_(from), end_(to) {}
  template <class T>
  T Get() {
    T v;
    assert(at_ + sizeof(T) <= end_);
    // Values are packed without alignment, some after text of any length, so they are copied out
    // rather than read through a cast pointer.
    std::memcpy(&v, b_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return v;
  }
  std::string_view Chars(std::size_t n) {
    std::string_view s(reinterpret_cast<const char*>(b_.data() + at_), n);
    at_ += n;
    return s;
  }
  bool More() const { return at_ < end_; }

 private:
  const std::vector<uint8_t>& b_;
  std::size_t at_ = 0, end_ = 0;
};
}  // namespace

void FrameRecorder::Replay(RenderSurface& t) const {
  ReplayRange(t, 2 * sizeof(int), bytes_.size());  // after the size the frame was made for
}

void FrameRecorder::ReplayLayers(RenderSurface& t, std::size_t first, std::size_t last) const {
  assert(first <= last && last < layers_.size());
  if (last >= layers_.size()) return;
  int open = 0;
  std::size_t from = layers_[first].begin;
  if (first > 0) {
    // The state the layer starts under, from its mark.
    Reader in(bytes_, from, LayerEnd(first));
    in.Get<Op>();
    in.Get<uint64_t>();
    const Affine transform = in.Get<Affine>();
    const float opacity = in.Get<float>();
    const bool bold = in.Get<bool>();
    const uint32_t clips = in.Get<uint32_t>();
    for (uint32_t c = 0; c < clips; ++c) {
      const Clip clip = in.Get<Clip>();
      t.SetTransform(clip.transform);
      t.PushClip(clip.rect);
      ++open;
    }
    // Set after the clips, because restoring those leaves the last clip's transform in force.
    t.SetTransform(transform);
    t.SetOpacity(opacity);
    t.SetBold(bold);
    // Steps over the mark just read, so that replay starts at the layer's first call. The sizes
    // are added field by field because the fields are stored without padding between them.
    from += sizeof(Op) + sizeof(uint64_t) + sizeof(Affine) + sizeof(float) + sizeof(bool) + sizeof(uint32_t) +
            clips * sizeof(Clip);
  }
  open += ReplayRange(t, from, LayerEnd(last));
  // Closes the clips still open. If two were restored and the run pops one more than it pushes,
  // open is 2 - 1 = 1 and one pop remains.
  for (; open > 0; --open) t.PopClip();
}

// Returns pushes minus pops, which is negative when the range closes clips opened before it.
int FrameRecorder::ReplayRange(RenderSurface& t, std::size_t from, std::size_t to) const {
  Reader in(bytes_, from, to);
  std::vector<Vec2> points;
  int open = 0;
  while (in.More()) {
    switch (in.Get<Op>()) {
      case Op::Transform: t.SetTransform(in.Get<Affine>()); break;
      case Op::Opacity: t.SetOpacity(in.Get<float>()); break;
      case Op::PushClip: t.PushClip(in.Get<Rect>()), ++open; break;
      case Op::PopClip: t.PopClip(), --open; break;
      case Op::Layer: {
        // Within a run the state is already the one the mark wrote down.
        in.Get<uint64_t>();
        in.Get<Affine>();
        in.Get<float>();
        in.Get<bool>();
        const uint32_t clips = in.Get<uint32_t>();
        for (uint32_t c = 0; c < clips; ++c) in.Get<Clip>();
        break;
      }
      case Op::Clear: t.Clear(in.Get<Color>()); break;
      case Op::Bold: t.SetBold(in.Get<bool>()); break;
      case Op::Flush: t.Flush(); break;
      case Op::Rect: {
        // Read into a local first: C++ does not fix the order in which arguments are evaluated, so
        // two reads within one call could come out swapped.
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
  return open;
}

}  // namespace engine
