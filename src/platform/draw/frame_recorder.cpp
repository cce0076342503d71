/*
 * Writes each painting call into one byte buffer as an operation code followed by its raw
 * arguments, and plays a frame back by reading them in the same order. Begin must come first: it
 * opens layer 0, whose bounds the shape calls then grow before they append their bytes. MarkLayer
 * starts the next layer and writes down the state in force, which lets ReplayLayers begin in the
 * middle. Frames and layers are compared byte by byte. A change to what a call writes needs the
 * same change in ReplayRange.
 */
#include "platform/draw/frame_recorder.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstring>
#include <type_traits>

namespace engine {

template <class T>
void FrameRecorder::Put(const T& v) {
  static_assert(std::is_trivially_copyable_v<T>);
  const auto* p = reinterpret_cast<const uint8_t*>(&v);
  bytes_.insert(bytes_.end(), p, p + sizeof(T));
}

// The tracked state goes back to a surface's starting state, and the size is written as the first
// bytes. Layer 0 begins right after them and, unlike later layers, has no mark.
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
  layers_.push_back({0, bytes_.size()});
}

bool FrameRecorder::SameAs(const FrameRecorder& other) const { return bytes_ == other.bytes_; }

// The key is compared on its own because layer 0 has no mark holding it; for later layers the
// starting state lies inside the compared bytes. Lengths are checked before memcmp, so it stays
// within both buffers.
bool FrameRecorder::LayerSameAs(std::size_t i, const FrameRecorder& other, std::size_t j) const {
  // Frames of different sizes never match.
  if (width_ != other.width_ || height_ != other.height_) return false;
  const std::size_t n = LayerBytes(i);
  return layers_[i].key == other.layers_[j].key && n == other.LayerBytes(j) &&
         std::memcmp(bytes_.data() + layers_[i].begin, other.bytes_.data() + other.layers_[j].begin, n) == 0;
}

// A negative width or height is turned round first. All four corners are transformed, since a
// rotation or flip can make any of them the outermost, and two pixels are added on each side: {10,
// 10, 20, 5} under an identity transform gives x 8 to 32 and y 8 to 17. Clips are ignored, so the
// bounds may exceed what shows.
void FrameRecorder::Cover(Rect r, float pad) {
  if (r.w < 0) r.x += r.w, r.w = -r.w;
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  r.x -= pad, r.y -= pad, r.w += 2 * pad, r.h += 2 * pad;
  Layer& l = layers_.back();
  for (Vec2 c : {Vec2{r.x, r.y}, Vec2{r.x + r.w, r.y}, Vec2{r.x, r.y + r.h}, Vec2{r.x + r.w, r.y + r.h}}) {
    const Vec2 p = transform_.Apply(c);
    l.x0 = std::min(l.x0, p.x - 2.0f), l.y0 = std::min(l.y0, p.y - 2.0f);
    l.x1 = std::max(l.x1, p.x + 2.0f), l.y1 = std::max(l.y1, p.y + 2.0f);
  }
}

// Clamping comes before the cast to int, so the 1e30 starting bounds of a layer that paints
// nothing become x0 = width and x1 = 0, which gives the empty box. On an 800 pixel wide surface,
// -3.2 to 10.4 becomes 0 to 11.
FrameRecorder::Box FrameRecorder::LayerBox(std::size_t i) const {
  const Layer& l = layers_[i];
  auto clampTo = [](float v, int hi) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(hi))); };
  const int x0 = clampTo(std::floor(l.x0), width_), y0 = clampTo(std::floor(l.y0), height_);
  const int x1 = clampTo(std::ceil(l.x1), width_), y1 = clampTo(std::ceil(l.y1), height_);
  if (x1 <= x0 || y1 <= y0) return {};
  return {x0, y0, x1 - x0, y1 - y0};
}

// The nested calls go into this same list, so a change inside the picture makes the frames differ.
// For a 30 x 40 `dest` the reach is 25, half its diagonal.
void FrameRecorder::TurnedPicture(uint64_t key, Rect dest, float degrees,
                                  const std::function<void(Painter&)>& paint) {
  // Turned, it may reach as far as the corners' circle around its centre.
  const float reach = std::sqrt(dest.w * dest.w + dest.h * dest.h) * 0.5f;
  Cover({dest.Center().x - reach, dest.Center().y - reach, 2 * reach, 2 * reach});
  PutOp(Op::Turned);
  Put(key);
  Put(dest);
  Put(degrees);
  // The length is known only after painting, so a zero holds its place. Its position is kept as an
  // offset because growing bytes_ may move the buffer.
  const std::size_t lengthAt = bytes_.size();
  Put(uint32_t{0});
  paint(*this);  // painting calls only: the picture's own units are the current ones
  const auto length = static_cast<uint32_t>(bytes_.size() - lengthAt - sizeof(uint32_t));
  std::memcpy(bytes_.data() + lengthAt, &length, sizeof length);
}

// The layer's begin is taken before the mark is written, so the mark belongs to it. ReplayLayers
// and ReplayRange read these fields in this order and must change with it.
void FrameRecorder::MarkLayer(uint64_t key) {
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
// clips_ keeps the transform beside the rectangle because a later mark has to restore the clip
// under the transform it was pushed with, not the current one.
void FrameRecorder::PushClip(Rect r) {
  clips_.push_back({transform_, r});
  PutOp(Op::PushClip);
  Put(r);
}
// A pop with nothing pushed is still recorded, and lowers the count ReplayRange returns.
void FrameRecorder::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  PutOp(Op::PopClip);
}
void FrameRecorder::Clear(Color c) {
  Layer& l = layers_.back();
  l.x0 = l.y0 = 0.0f;
  l.x1 = static_cast<float>(width_), l.y1 = static_cast<float>(height_);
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
  Cover(r);
  PutOp(Op::Rect);
  Put(r);
  Put(c);
}
void FrameRecorder::FillRoundRect(Rect r, float radius, Color c) {
  Cover(r);
  PutOp(Op::RoundRect);
  Put(r);
  Put(radius);
  Put(c);
}
void FrameRecorder::FillCircle(Vec2 centre, float radius, Color c) {
  Cover({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
  PutOp(Op::Circle);
  Put(centre);
  Put(radius);
  Put(c);
}
void FrameRecorder::FillRing(Vec2 centre, float radius, float thickness, Color c) {
  Cover({centre.x - radius, centre.y - radius, 2 * radius, 2 * radius});
  PutOp(Op::Ring);
  Put(centre);
  Put(radius);
  Put(thickness);
  Put(c);
}
// An empty polygon adds nothing to the bounds but is still recorded, with a count of 0.
void FrameRecorder::FillPolygon(std::span<const Vec2> points, Color c) {
  if (!points.empty()) {
    Vec2 lo = points[0], hi = points[0];
    for (Vec2 p : points) lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)}, hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    Cover({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
  }
  PutOp(Op::Polygon);
  Put(static_cast<uint32_t>(points.size()));
  for (Vec2 p : points) Put(p);
  Put(c);
}
void FrameRecorder::Line(Vec2 a, Vec2 b, float width, Color c) {
  Cover({std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)}, width);
  PutOp(Op::Line);
  Put(a);
  Put(b);
  Put(width);
  Put(c);
}
void FrameRecorder::Text(std::string_view text, Vec2 anchor, float height, Color c, Align align, Color outline) {
  // No letter is wider than its height: the longest line's characters, either side of the
  // anchor whatever the alignment, and every line's pitch above and below.
  std::size_t longest = 0, chars = 0, lines = 1;
  for (unsigned char ch : text) {
    // A UTF-8 continuation byte (10xxxxxx) is not counted, so an accented letter of two bytes is
    // one character.
    if (ch == '\n') ++lines, chars = 0;
    else if ((ch & 0xC0) != 0x80) longest = std::max(longest, ++chars);
  }
  // For "ab\nc" at height 10, longest is 2 and lines is 2, so w = 24 and h = 28: the box runs 24
  // units left and right of the anchor and 28 up and down.
  const float w = static_cast<float>(longest) * height * 1.1f + height * 0.2f;
  const float h = (static_cast<float>(lines) * 1.15f + 0.5f) * height;
  Cover({anchor.x - w, anchor.y - h, 2 * w, 2 * h});
  PutOp(Op::Text);
  Put(static_cast<uint32_t>(text.size()));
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
  measure_->SetTransform(transform_);
  measure_->SetBold(bold_);
  return measure_->TextWidth(text, height);
}

namespace {
// A cursor over the recorded bytes. Values are copied out with memcpy because the one-byte codes
// leave them unaligned. It only refers to the buffer, so nothing may be recorded while it reads.
class Reader {
 public:
  Reader(const std::vector<uint8_t>& b, std::size_t from, std::size_t to) : b_(b), at_(from), end_(to) {}
  template <class T>
  T Get() {
    T v;
    assert(at_ + sizeof(T) <= end_);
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
  std::size_t At() const { return at_; }
  void Skip(std::size_t n) { at_ += n; }

 private:
  const std::vector<uint8_t>& b_;
  std::size_t at_ = 0, end_ = 0;
};
}  // namespace

void FrameRecorder::Replay(RenderSurface& t) const {
  ReplayRange(t, 2 * sizeof(int), bytes_.size());  // after the size the frame was made for
}

// With `first` at 0 no state is restored: layer 0 starts as the target's new frame does.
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
    // Each clip is pushed under its own transform; the layer's own transform is set after the last
    // one.
    for (uint32_t c = 0; c < clips; ++c) {
      const Clip clip = in.Get<Clip>();
      t.SetTransform(clip.transform);
      t.PushClip(clip.rect);
      ++open;
    }
    t.SetTransform(transform);
    t.SetOpacity(opacity);
    t.SetBold(bold);
    // Steps over the mark just read; the sum has to match the fields MarkLayer writes.
    from += sizeof(Op) + sizeof(uint64_t) + sizeof(Affine) + sizeof(float) + sizeof(bool) + sizeof(uint32_t) +
            clips * sizeof(Clip);
  }
  // The count can fall as well: a layer that starts under two clips and pops one gets -1 back,
  // leaving one to pop here.
  open += ReplayRange(t, from, LayerEnd(last));
  for (; open > 0; --open) t.PopClip();
}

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
      case Op::Turned: {
        const uint64_t key = in.Get<uint64_t>();
        const Rect dest = in.Get<Rect>();
        const float degrees = in.Get<float>();
        const uint32_t length = in.Get<uint32_t>();
        const std::size_t from = in.At();
        // The nested calls are offered to the target as a callback and skipped here, so they are
        // played only if it calls back with a RenderSurface. The callback captures locals by
        // reference and must not be kept after the call.
        t.TurnedPicture(key, dest, degrees, [&](Painter& p) {
          if (auto* surface = dynamic_cast<RenderSurface*>(&p)) ReplayRange(*surface, from, from + length);
        });
        in.Skip(length);
        break;
      }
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
        // Read into a local first, since C++ leaves the order of evaluating call arguments open;
        // only one Get may stand inside the painting call.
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
