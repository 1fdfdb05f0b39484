// SPDX-License-Identifier: MIT
#pragma once
// The frame's drawing in the browser, with WebGL 1: the shapes of
// render/shapes.h made as OpenGL 1.1 makes them on the desktop. One light
// and colour material, lit per vertex in a shader as the fixed-function
// pipeline lights: ambient and diffuse, the current normal carried from
// one shape to the next and transformed without being made unit length
// again, the lit alpha that of the colour. The matrices are OpenGL's,
// kept in singles and changed by the same calls in the same order.
//
// The terrain and the grid lie in static buffers; everything else is
// issued as OpenGL's immediate mode would, primitive by primitive, into a
// buffer streamed each time.

#include <GLES2/gl2.h>

#include <array>
#include <vector>

#include "game/drawing.h"
#include "math/records.h"
#include "render/shapes.h"

namespace kestrune {

// A 4 x 4 matrix of singles, column-major as OpenGL keeps it.
struct Matrix4 {
  std::array<float, 16> M{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// The immediate mode and the fixed-function state the shapes need, on the
// WebGL context current when it is made.
class WebGl {
 public:
  WebGl();
  WebGl(const WebGl&) = delete;
  WebGl& operator=(const WebGl&) = delete;

  // The shapes' calls (render/shapes.h).
  void Colour(float r, float g, float b, float a) { colour_ = {r, g, b, a}; }
  void Normal(float x, float y, float z) { normal_ = {x, y, z}; }
  void Begin(shapes::Primitive mode);
  void Vertex(float x, float y, float z);
  void End();
  void Translate(float x, float y, float z);
  void Rotate(float degrees, float x, float y, float z);
  void Scale(float x, float y, float z);

  // The view and the projection.
  void LoadIdentity() { modelView_ = Matrix4{}; }
  void LookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY,
              double centerZ);
  // The drawing buffer's size in device pixels: the viewport, and points
  // as wide as a window pixel.
  void Viewport(int width, int height, double pixelRatio);

  // Start-up: the heights' two layers into their buffers.
  void LoadTerrain(const HeightGrid& heightMap);
  // Blending off, the terrain; while gridShown, the grid blended over it.
  void DrawTerrain(bool gridShown);
  // A sphere around the origin with the normals of a unit sphere, which
  // leaves the current normal as it was.
  void Sphere(double radius);
  void Clear();
  void EnableBlend();

 private:
  struct StreamVertex {
    float X, Y, Z;
    float R, G, B, A;
    float NX, NY, NZ;
  };
  // Draws vertices as triangles, lines or points with the current matrix.
  void Draw(GLenum mode, const StreamVertex* vertices, GLsizei count);
  void SetMatrices();
  void MultiplyBy(const Matrix4& m);

  GLuint program_ = 0;
  GLint position_ = 0, colourIn_ = 0, normalIn_ = 0;
  GLint modelViewAt_ = 0, normalMatrixAt_ = 0, projectionAt_ = 0, pointSizeAt_ = 0;
  GLuint stream_ = 0;
  GLuint terrainVertices_ = 0, terrainIndices_ = 0, gridVertices_ = 0, gridIndices_ = 0;
  GLsizei terrainCount_ = 0, gridCount_ = 0;

  Matrix4 modelView_;
  Matrix4 projection_;
  Rgba colour_{1, 1, 1, 1};
  Point3 normal_{0, 0, 1};
  shapes::Primitive mode_ = shapes::Primitive::Points;
  std::vector<StreamVertex> primitive_;  // the vertices since Begin
  std::vector<StreamVertex> drawn_;      // as the primitive is drawn
  std::vector<StreamVertex> sphere_;     // triangles of the unit sphere
};

// The frame's drawing calls on WebGl.
class WebGlFrameDraw final : public FrameDraw {
 public:
  explicit WebGlFrameDraw(WebGl& gl) : gl_(gl) {}

  void Draw(const DrawCall& c) override;

 private:
  void Render(const call::BeginFrame&);
  void Render(const call::LookAt& c);
  void Render(const call::DrawTerrain& c);
  void Render(const call::DrawHull& c);
  void Render(const call::DrawEnemyMarker& c);
  void Render(const call::EnableBlend&);
  void Render(const call::DrawMarkerShell& c);
  void Render(const call::DrawTrailLine& c);
  void Render(const call::DrawArrowShell& c);
  void Render(const call::DrawTrailTube& c);
  void Render(const call::DrawFireball& c);
  void Render(const call::Present&) {}  // the browser shows what the frame drew

  WebGl& gl_;
};

}  // namespace kestrune
