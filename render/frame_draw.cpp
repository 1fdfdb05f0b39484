// SPDX-License-Identifier: MIT
// The camera and the frame's drawing. The simulation hands over every
// number already in drawing units and rounded; here they only become calls,
// the shapes and placements of render/shapes.h as OpenGL's own.

#include <GL/gl.h>
#include <GL/glu.h>
#include <GL/glut.h>

#include <variant>

#include "render/gl_calls.h"
#include "render/look_at.h"
#include "render/render.h"
#include "render/shapes.h"

namespace kestrune {

void LookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY,
            double centerZ) {
  const UpVector up = LookAtUp(eyeX, eyeY, eyeZ, centerX, centerY, centerZ);
  gluLookAt(eyeX, eyeY, eyeZ, centerX, centerY, centerZ, up.X, up.Y, up.Z);
}

void GlFrameDraw::Draw(const DrawCall& c) {
  std::visit([this](const auto& k) { Render(k); }, c);
}

void GlFrameDraw::Render(const call::BeginFrame&) {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
}

void GlFrameDraw::Render(const call::LookAt& c) {
  LookAt(c.EyeX, c.EyeY, c.EyeZ, c.CenterX, c.CenterY, c.CenterZ);
}

void GlFrameDraw::Render(const call::DrawTerrain& c) { objects_.DrawTerrain(c.GridShown); }

void GlFrameDraw::Render(const call::DrawHull& c) {
  GlCalls gl;
  shapes::AtHull(gl, c.At, c.AngleDeg, [this] { glCallList(objects_.Lists().HullList); });
}

void GlFrameDraw::Render(const call::DrawEnemyMarker& c) {
  GlCalls gl;
  shapes::EnemyMarker(gl, c.Point, c.Bar);
}

void GlFrameDraw::Render(const call::EnableBlend&) {
  // Deliberately left on: everything drawn after it in this frame is blended,
  // until the next frame's terrain switches it off.
  glEnable(GL_BLEND);
}

void GlFrameDraw::Render(const call::DrawMarkerShell& c) {
  const Rgba colour = shapes::MarkerShellColour;
  glColor4f(colour.R, colour.G, colour.B, colour.A);
  GlCalls gl;
  shapes::AtPoint(gl, c.At, [this] { glCallList(objects_.Lists().MarkerList); });
}

void GlFrameDraw::Render(const call::DrawTrailLine& c) {
  GlCalls gl;
  shapes::TrailLine(gl, c.From, c.To, c.Alpha);
}

void GlFrameDraw::Render(const call::DrawArrowShell& c) {
  const DisplayLists& lists = objects_.Lists();
  const GLuint list = c.Model == ShellModel::RedArrow ? lists.RedArrowList : lists.ArrowList;
  GlCalls gl;
  shapes::AtArrow(gl, c.At, c.YawDeg, c.PitchDeg, [list] { glCallList(list); });
}

void GlFrameDraw::Render(const call::DrawTrailTube& c) {
  GlCalls gl;
  shapes::TrailTubeShape(gl, c.Tube);
}

void GlFrameDraw::Render(const call::DrawFireball& c) {
  const Rgba colour = shapes::FireballColour;
  glColor4f(colour.R, colour.G, colour.B, colour.A);
  GlCalls gl;
  shapes::AtPoint(gl, c.At, [&c] {
    glutSolidSphere(c.Radius, shapes::FireballSlices, shapes::FireballStacks);
  });
}

void GlFrameDraw::Render(const call::Present&) { swap_.SwapBuffers(); }

void FinishWithoutShowing::SwapBuffers() { glFinish(); }

}  // namespace kestrune
