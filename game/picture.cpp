// SPDX-License-Identifier: MIT
#include "game/picture.h"

#include <type_traits>

namespace kestrune {

void FireballKeeper::DrawFireball(Point3 at, double radius) {
  if (count_ == Capacity) {
    first_ = (first_ + 1) % Capacity;  // the oldest makes room
    --count_;
  }
  kept_[(first_ + count_) % Capacity] = {at, radius};
  ++count_;
}

void FireballKeeper::DrawInto(FrameDraw& draw) {
  for (int i = 0; i < count_; ++i) {
    const Fireball& f = kept_[(first_ + i) % Capacity];
    draw.DrawFireball(f.At, f.Radius);
  }
  first_ = 0;
  count_ = 0;
}

bool PictureRecorder::DrawAgain() {
  if (!anyShown_) return false;
  Show(pictures_[shown_]);
  return true;
}

void PictureRecorder::BeginFrame() {
  pictures_[1 - shown_].Count = 0;
  Keep(BeginFrameCall{});
}

void PictureRecorder::LookAt(double eyeX, double eyeY, double eyeZ, double centerX,
                             double centerY, double centerZ) {
  Keep(LookAtCall{eyeX, eyeY, eyeZ, centerX, centerY, centerZ});
}

void PictureRecorder::DrawTerrain(bool gridShown) { Keep(TerrainCall{gridShown}); }

void PictureRecorder::DrawHull(Point3 at, float angleDeg) { Keep(HullCall{at, angleDeg}); }

void PictureRecorder::DrawEnemyMarker(Point3 point, const HealthBar& bar) {
  Keep(EnemyMarkerCall{point, bar});
}

void PictureRecorder::EnableBlend() { Keep(EnableBlendCall{}); }

void PictureRecorder::DrawMarkerShell(Point3 at) { Keep(MarkerShellCall{at}); }

void PictureRecorder::DrawTrailLine(Point3 from, Point3 to, float alpha) {
  Keep(TrailLineCall{from, to, alpha});
}

void PictureRecorder::DrawArrowShell(ShellModel model, Point3 at, float yawDeg, float pitchDeg) {
  Keep(ArrowShellCall{model, at, yawDeg, pitchDeg});
}

void PictureRecorder::DrawTrailTube(const TrailTube& tube) { Keep(TrailTubeCall{tube}); }

void PictureRecorder::DrawFireball(Point3 at, double radius) { Keep(FireballCall{at, radius}); }

void PictureRecorder::Present() {
  kept_.DrawInto(*this);
  shown_ = 1 - shown_;
  anyShown_ = true;
  Show(pictures_[shown_]);
}

void PictureRecorder::Keep(const Call& call) {
  Picture& recording = pictures_[1 - shown_];
  if (recording.Count < Capacity) recording.Calls[recording.Count++] = call;
}

void PictureRecorder::Draw(const Call& call, FrameDraw& draw) {
  std::visit(
      [&draw](const auto& c) {
        using Kind = std::remove_cvref_t<decltype(c)>;
        if constexpr (std::is_same_v<Kind, BeginFrameCall>) {
          draw.BeginFrame();
        } else if constexpr (std::is_same_v<Kind, LookAtCall>) {
          draw.LookAt(c.EyeX, c.EyeY, c.EyeZ, c.CenterX, c.CenterY, c.CenterZ);
        } else if constexpr (std::is_same_v<Kind, TerrainCall>) {
          draw.DrawTerrain(c.GridShown);
        } else if constexpr (std::is_same_v<Kind, HullCall>) {
          draw.DrawHull(c.At, c.AngleDeg);
        } else if constexpr (std::is_same_v<Kind, EnemyMarkerCall>) {
          draw.DrawEnemyMarker(c.Point, c.Bar);
        } else if constexpr (std::is_same_v<Kind, EnableBlendCall>) {
          draw.EnableBlend();
        } else if constexpr (std::is_same_v<Kind, MarkerShellCall>) {
          draw.DrawMarkerShell(c.At);
        } else if constexpr (std::is_same_v<Kind, TrailLineCall>) {
          draw.DrawTrailLine(c.From, c.To, c.Alpha);
        } else if constexpr (std::is_same_v<Kind, ArrowShellCall>) {
          draw.DrawArrowShell(c.Model, c.At, c.YawDeg, c.PitchDeg);
        } else if constexpr (std::is_same_v<Kind, TrailTubeCall>) {
          draw.DrawTrailTube(c.Tube);
        } else {
          static_assert(std::is_same_v<Kind, FireballCall>);
          draw.DrawFireball(c.At, c.Radius);
        }
      },
      call);
}

void PictureRecorder::Show(const Picture& picture) {
  for (int i = 0; i < picture.Count; ++i) Draw(picture.Calls[i], screen_);
  screen_.Present();
}

}  // namespace kestrune
