// SPDX-License-Identifier: MIT
#include "web/webgl_draw.h"

#include <cmath>
#include <cstddef>
#include <variant>

#include "game/window_size.h"
#include "render/look_at.h"

namespace kestrune {

namespace {

using shapes::Primitive;

// The fixed-function lighting of one directional light with colour
// material, per vertex: the scene's ambient and the light's ambient times
// the colour, plus the light's diffuse times the colour times the cosine
// of the eye-space normal (as transformed, not made unit length) with the
// light's direction; the alpha that of the colour. No specular part: the
// material's is black.
constexpr char VertexShader[] = R"(
attribute vec3 position;
attribute vec4 colour;
attribute vec3 normal;
uniform mat4 modelView;
uniform mat3 normalMatrix;
uniform mat4 projection;
uniform float pointSize;
uniform vec3 lightDirection;
uniform vec3 ambient;
uniform vec3 diffuse;
varying vec4 lit;
void main() {
  gl_Position = projection * (modelView * vec4(position, 1.0));
  float cosine = max(dot(normalMatrix * normal, lightDirection), 0.0);
  vec3 rgb = colour.rgb * ambient + cosine * colour.rgb * diffuse;
  lit = clamp(vec4(rgb, colour.a), 0.0, 1.0);
  gl_PointSize = pointSize;
}
)";

// GLSL ES gives fragment shaders no default float precision, so one must be declared before the
// varying can be read; the colour is already lit per vertex and is only interpolated here.
constexpr char FragmentShader[] = R"(
precision mediump float;
varying vec4 lit;
void main() { gl_FragColor = lit; }
)";


// The projection: 45 degrees up and down, the picture's aspect in singles,
// near and far planes in drawing units.
constexpr double FieldOfView = 45, NearPlane = 0.1f, FarPlane = 5000;
constexpr float Aspect = float(PictureWidth) / float(PictureHeight);

constexpr double Pi64 = 3.14159265358979323846;

// The shader is handed back without checking how it compiled; the constructor attaches both
// shaders and then links them.
GLuint Compile(GLenum kind, const char* source) {
  const GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  return shader;
}

// Column-major like OpenGL, with element (row r, column c) at M[4 * c + r]. Returns a times b, so
// a point is moved by b first and then by a.
Matrix4 Multiply(const Matrix4& a, const Matrix4& b) {
  Matrix4 product;
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += a.M[4 * k + r] * b.M[4 * c + k];
      product.M[4 * c + r] = sum;
    }
  }
  return product;
}

// Matches the order LoadTerrain stores points in, x outer and y inner: (x, y) = (2, 3) is entry 3
// + 2 * GridPoints. Indices are 16-bit, so the grid must have at most 65536 points for them to
// stay distinct.
GLushort PointIndex(int x, int y) { return static_cast<GLushort>(y + shapes::GridPoints * x); }

}  // namespace

WebGl::WebGl() {
  program_ = glCreateProgram();
  glAttachShader(program_, Compile(GL_VERTEX_SHADER, VertexShader));
  glAttachShader(program_, Compile(GL_FRAGMENT_SHADER, FragmentShader));
  // Nothing ever disables attribute 0, so it stays an enabled array between draws. Colour and
  // normal are switched back to constant values after each streamed draw.
  position_ = 0;  // attribute 0 is always an array
  colourIn_ = 1;
  normalIn_ = 2;
  // Locations bound here only take effect at the link below, so these calls must come before
  // glLinkProgram.
  glBindAttribLocation(program_, position_, "position");
  glBindAttribLocation(program_, colourIn_, "colour");
  glBindAttribLocation(program_, normalIn_, "normal");
  glLinkProgram(program_);
  // glUniform acts on the program in use, so the program is made current before any uniform below
  // is set.
  glUseProgram(program_);
  modelViewAt_ = glGetUniformLocation(program_, "modelView");
  normalMatrixAt_ = glGetUniformLocation(program_, "normalMatrix");
  projectionAt_ = glGetUniformLocation(program_, "projection");
  pointSizeAt_ = glGetUniformLocation(program_, "pointSize");
  // Light 0 (render/shapes.h), its direction made unit length as
  // OpenGL's directional lights have it.
  const shapes::Vertex light = shapes::LightDirection;
  // For example, a direction of (0, 3, 4) has length 5 and is sent as (0, 0.6, 0.8).
  const double length = std::sqrt(double(light.X) * light.X + double(light.Y) * light.Y +
                                  double(light.Z) * light.Z);
  glUniform3f(glGetUniformLocation(program_, "lightDirection"), float(light.X / length),
              float(light.Y / length), float(light.Z / length));
  const Rgba a = shapes::LightAmbient, d = shapes::LightDiffuse;
  const float scene = shapes::SceneAmbient;
  // The shader multiplies the colour once by this sum, so the scene's ambient and the light's
  // ambient are added channel by channel here.
  glUniform3f(glGetUniformLocation(program_, "ambient"), scene + a.R, scene + a.G, scene + a.B);
  glUniform3f(glGetUniformLocation(program_, "diffuse"), d.R, d.G, d.B);
  glUniform1f(pointSizeAt_, 1);
  glGenBuffers(1, &stream_);

  // The state OpenGL keeps fixed on the desktop.
  glClearColor(0, 0, 0, 0);
  glEnable(GL_CULL_FACE);
  glFrontFace(GL_CCW);
  glEnable(GL_DEPTH_TEST);
  glClearDepthf(1);
  glDepthFunc(GL_LESS);
  glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);

  // gluPerspective.
  const double half = FieldOfView / 2 * Pi64 / 180;
  const double cotangent = std::cos(half) / std::sin(half);
  const double depth = FarPlane - NearPlane;
  // Column-major. With a 45-degree field the cotangent of 22.5 degrees is about 2.414. Entry 11 is
  // -1, which copies -z into w. Entry 14 is -2 * 0.1 * 5000 / 4999.9, about -0.2.
  projection_.M = {float(cotangent / Aspect), 0, 0, 0, 0, float(cotangent), 0, 0, 0, 0,
                   float(-(FarPlane + NearPlane) / depth), -1, 0, 0,
                   float(-2 * NearPlane * FarPlane / depth), 0};
  glUniformMatrix4fv(projectionAt_, 1, GL_FALSE, projection_.M.data());

  // The unit sphere: stacks from the +z pole down, slices counter-clockwise
  // about z, each quad two triangles wound outwards.
  using shapes::FireballSlices, shapes::FireballStacks;
  auto point = [](int stack, int slice) {
    // Stack 0 gives theta 0, the +z pole, and stack FireballStacks gives the -z pole. Slice
    // FireballSlices gives phi = 2 pi, which closes the ring on slice 0.
    const double theta = Pi64 * stack / FireballStacks;
    const double phi = 2 * Pi64 * slice / FireballSlices;
    const float x = float(std::sin(theta) * std::cos(phi));
    const float y = float(std::sin(theta) * std::sin(phi));
    const float z = float(std::cos(theta));
    // On a unit sphere the normal equals the position. The colour is left zero because Sphere puts
    // the current colour in at draw time.
    return StreamVertex{x, y, z, 0, 0, 0, 0, x, y, z};
  };
  for (int i = 0; i < FireballStacks; ++i) {
    for (int j = 0; j < FireballSlices; ++j) {
      const StreamVertex a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1),
                         d = point(i, j + 1);
      // On the top stack a and d are both the pole, so the second triangle has no area; the same
      // happens to the first triangle on the bottom stack.
      sphere_.insert(sphere_.end(), {a, b, c, a, c, d});
    }
  }
  primitive_.reserve(64);
  // Sphere fills drawn_ with exactly sphere_.size() vertices, so after this no frame's sphere
  // needs to grow it.
  drawn_.reserve(sphere_.size());
}

void WebGl::Begin(Primitive mode) {
  mode_ = mode;
  primitive_.clear();
}

void WebGl::Vertex(float x, float y, float z) {
  // Takes the colour and normal current at the call, so both must be set before the vertex they
  // belong to.
  primitive_.push_back({x, y, z, colour_.R, colour_.G, colour_.B, colour_.A, normal_.X,
                        normal_.Y, normal_.Z});
}

void WebGl::End() {
  const auto count = static_cast<GLsizei>(primitive_.size());
  switch (mode_) {
    case Primitive::Points: Draw(GL_POINTS, primitive_.data(), count); break;
    case Primitive::Lines: Draw(GL_LINES, primitive_.data(), count); break;
    case Primitive::LineLoop: Draw(GL_LINE_LOOP, primitive_.data(), count); break;
    case Primitive::Triangles: Draw(GL_TRIANGLES, primitive_.data(), count); break;
    // A convex polygon is the fan of its first corner.
    case Primitive::TriangleFan:
    case Primitive::Polygon: Draw(GL_TRIANGLE_FAN, primitive_.data(), count); break;
    case Primitive::Quads:
      // Each quad as the triangles (q0, q1, q3) and (q1, q2, q3), as Mesa
      // splits it on the desktop.
      drawn_.clear();
      // Only whole quads are drawn. For 10 vertices, quads start at 0 and 4, vertices 8 and 9 are
      // dropped, and 12 vertices go to Draw.
      for (std::size_t q = 0; q + 3 < primitive_.size(); q += 4) {
        const StreamVertex* v = &primitive_[q];
        drawn_.insert(drawn_.end(), {v[0], v[1], v[3], v[1], v[2], v[3]});
      }
      Draw(GL_TRIANGLES, drawn_.data(), static_cast<GLsizei>(drawn_.size()));
      break;
  }
  // Draw has already uploaded the vertices, so the list can be emptied for the next Begin.
  primitive_.clear();
}

void WebGl::MultiplyBy(const Matrix4& m) { modelView_ = Multiply(modelView_, m); }

// Column 3 of a column-major matrix holds the translation.
void WebGl::Translate(float x, float y, float z) {
  Matrix4 m;
  m.M[12] = x;
  m.M[13] = y;
  m.M[14] = z;
  MultiplyBy(m);
}

void WebGl::Rotate(float degrees, float x, float y, float z) {
  const float length = std::sqrt(x * x + y * y + z * z);
  // An axis of zero length has no direction, so the call leaves the matrix as it is.
  if (length == 0) return;
  x /= length;
  y /= length;
  z /= length;
  const float radians = float(degrees * Pi64 / 180);
  const float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
  Matrix4 m;
  // The axis-angle rotation, column-major. For 90 degrees about z, c = 0, s = 1 and t = 1, so the
  // first column is (0, 1, 0): x turns onto y.
  m.M = {x * x * t + c,     y * x * t + z * s, x * z * t - y * s, 0,
         x * y * t - z * s, y * y * t + c,     y * z * t + x * s, 0,
         x * z * t + y * s, y * z * t - x * s, z * z * t + c,     0,
         0,                 0,                 0,                 1};
  MultiplyBy(m);
}

void WebGl::Scale(float x, float y, float z) {
  Matrix4 m;
  m.M[0] = x;
  m.M[5] = y;
  m.M[10] = z;
  MultiplyBy(m);
}

void WebGl::LookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY,
                   double centerZ) {
  const UpVector up = LookAtUp(eyeX, eyeY, eyeZ, centerX, centerY, centerZ);
  double f[3] = {centerX - eyeX, centerY - eyeY, centerZ - eyeZ};
  const double fl = std::sqrt(f[0] * f[0] + f[1] * f[1] + f[2] * f[2]);
  // If the eye sits on the centre, or (at 277) if the up vector runs along the line of sight,
  // there is no basis to build, and the model-view is left as it is.
  if (fl == 0) return;
  for (double& v : f) v /= fl;
  double s[3] = {f[1] * up.Z - f[2] * up.Y, f[2] * up.X - f[0] * up.Z, f[0] * up.Y - f[1] * up.X};
  const double sl = std::sqrt(s[0] * s[0] + s[1] * s[1] + s[2] * s[2]);
  if (sl == 0) return;
  for (double& v : s) v /= sl;
  const double u[3] = {s[1] * f[2] - s[2] * f[1], s[2] * f[0] - s[0] * f[2],
                       s[0] * f[1] - s[1] * f[0]};
  Matrix4 m;
  // The rows are side, up and the negated forward direction. Written column-major, that means each
  // vector is spread across the columns.
  m.M = {float(s[0]), float(u[0]), float(-f[0]), 0, float(s[1]), float(u[1]), float(-f[1]), 0,
         float(s[2]), float(u[2]), float(-f[2]), 0, 0, 0, 0, 1};
  MultiplyBy(m);
  // The translation multiplies in after the rotation, so points are first moved by -eye and then
  // turned.
  Translate(float(-eyeX), float(-eyeY), float(-eyeZ));
}

void WebGl::Viewport(int width, int height, double pixelRatio) {
  glViewport(0, 0, width, height);
  // Point sizes are in framebuffer pixels, so at a pixel ratio of 2 a point covers 2 by 2 pixels.
  glUniform1f(pointSizeAt_, float(pixelRatio));
}

void WebGl::SetMatrices() {
  glUniformMatrix4fv(modelViewAt_, 1, GL_FALSE, modelView_.M.data());
  // Normals go through the inverse transpose of the upper 3 x 3 of the
  // model-view: its cofactors over its determinant.
  const auto& m = modelView_.M;
  // Reads the column-major matrix by row and column.
  auto a = [&m](int r, int c) { return double(m[4 * c + r]); };
  double cof[3][3];
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 3; ++c) {
      const int r1 = (r + 1) % 3, r2 = (r + 2) % 3, c1 = (c + 1) % 3, c2 = (c + 2) % 3;
      // With cyclic neighbour indices, each 2 x 2 determinant already carries its cofactor sign,
      // so no (-1)^(r+c) term is needed.
      cof[r][c] = a(r1, c1) * a(r2, c2) - a(r1, c2) * a(r2, c1);
    }
  }
  // Expansion along row 0. For a uniform scale by 2, every diagonal cofactor is 4 and det is 8, so
  // the normal matrix is 0.5 times the identity. Normals come out half length, and the shader does
  // not renormalize them.
  const double det = a(0, 0) * cof[0][0] + a(0, 1) * cof[0][1] + a(0, 2) * cof[0][2];
  float normalMatrix[9];
  for (int c = 0; c < 3; ++c) {
    // Cofactors over the determinant form the inverse transpose, stored column-major. A singular
    // matrix gives all zeros, so the cosine term is 0 and only ambient light is left.
    for (int r = 0; r < 3; ++r) normalMatrix[3 * c + r] = det == 0 ? 0 : float(cof[r][c] / det);
  }
  glUniformMatrix3fv(normalMatrixAt_, 1, GL_FALSE, normalMatrix);
}

void WebGl::Draw(GLenum mode, const StreamVertex* vertices, GLsizei count) {
  // An empty primitive issues no GL calls at all.
  if (count == 0) return;
  SetMatrices();
  glBindBuffer(GL_ARRAY_BUFFER, stream_);
  // All streamed draws share one buffer, refilled on every call.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(count * sizeof(StreamVertex)), vertices,
               GL_STREAM_DRAW);
  constexpr auto Stride = GLsizei(sizeof(StreamVertex));
  glVertexAttribPointer(position_, 3, GL_FLOAT, GL_FALSE, Stride,
                        reinterpret_cast<const void*>(offsetof(StreamVertex, X)));
  glVertexAttribPointer(colourIn_, 4, GL_FLOAT, GL_FALSE, Stride,
                        reinterpret_cast<const void*>(offsetof(StreamVertex, R)));
  glVertexAttribPointer(normalIn_, 3, GL_FLOAT, GL_FALSE, Stride,
                        reinterpret_cast<const void*>(offsetof(StreamVertex, NX)));
  glEnableVertexAttribArray(position_);
  glEnableVertexAttribArray(colourIn_);
  glEnableVertexAttribArray(normalIn_);
  glDrawArrays(mode, 0, count);
  // Turning these arrays back off lets the constant colour and normal that DrawTerrain sets with
  // glVertexAttrib take effect.
  glDisableVertexAttribArray(colourIn_);
  glDisableVertexAttribArray(normalIn_);
}

void WebGl::LoadTerrain(const HeightGrid& heightMap) {
  using shapes::GridCells, shapes::GridPoints;
  std::vector<float> terrain, grid;
  for (int x = 0; x < GridPoints; ++x) {
    for (int y = 0; y < GridPoints; ++y) {
      const float h = heightMap(x, y);
      // Both layers share x and y, which are scaled by DrawScale. Only the height differs, as
      // given by TerrainZ and GridZ.
      terrain.insert(terrain.end(), {DrawScale * x, DrawScale * y, shapes::TerrainZ(h)});
      grid.insert(grid.end(), {DrawScale * x, DrawScale * y, shapes::GridZ(h)});
    }
  }
  std::vector<GLushort> triangles, lines;
  for (int i = 0; i < GridCells; ++i) {
    for (int j = 0; j < GridCells; ++j) {
      GLushort q[4];
      for (int k = 0; k < 4; ++k) {
        // The corners come from shapes::CornerOffsets; the triangle split and edge order below
        // assume they run in order around the cell.
        q[k] = PointIndex(i + shapes::CornerOffsets[k][0], j + shapes::CornerOffsets[k][1]);
      }
      // The same split End uses for quads: (q0, q1, q3) and (q1, q2, q3).
      triangles.insert(triangles.end(), {q[0], q[1], q[3], q[1], q[2], q[3]});
      // Each cell gives its four edges, so an edge shared by two cells is drawn twice.
      lines.insert(lines.end(), {q[0], q[1], q[1], q[2], q[2], q[3], q[3], q[0]});
    }
  }
  auto upload = [](GLenum target, GLuint& buffer, const void* data, std::size_t bytes) {
    // A buffer is created only on the first load; later loads refill the same one.
    if (buffer == 0) glGenBuffers(1, &buffer);
    glBindBuffer(target, buffer);
    glBufferData(target, GLsizeiptr(bytes), data, GL_STATIC_DRAW);
  };
  upload(GL_ARRAY_BUFFER, terrainVertices_, terrain.data(), terrain.size() * sizeof(float));
  upload(GL_ARRAY_BUFFER, gridVertices_, grid.data(), grid.size() * sizeof(float));
  upload(GL_ELEMENT_ARRAY_BUFFER, terrainIndices_, triangles.data(),
         triangles.size() * sizeof(GLushort));
  upload(GL_ELEMENT_ARRAY_BUFFER, gridIndices_, lines.data(), lines.size() * sizeof(GLushort));
  // Counts are index counts, not point counts: six per cell for the triangles and eight per cell
  // for the lines.
  terrainCount_ = static_cast<GLsizei>(triangles.size());
  gridCount_ = static_cast<GLsizei>(lines.size());
}

void WebGl::DrawTerrain(bool gridShown) {
  // Blending left on by the previous frame's trails ends here: the terrain is opaque.
  glDisable(GL_BLEND);
  SetMatrices();
  auto layer = [this](GLuint vertices, GLuint indices, GLenum mode, GLsizei count, Rgba colour) {
    // The layer colour is stored in colour_ as well, so it remains the current colour after the
    // terrain is drawn.
    colour_ = colour;
    glVertexAttrib4f(colourIn_, colour.R, colour.G, colour.B, colour.A);
    glVertexAttrib3f(normalIn_, normal_.X, normal_.Y, normal_.Z);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    // Stride 0 means tightly packed: three floats per point, as LoadTerrain wrote them.
    glVertexAttribPointer(position_, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(position_);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glDrawElements(mode, count, GL_UNSIGNED_SHORT, nullptr);
  };
  layer(terrainVertices_, terrainIndices_, GL_TRIANGLES, terrainCount_, shapes::TerrainColour);
  if (gridShown) {
    glEnable(GL_BLEND);
    // Set again here, matching the function the constructor chose.
    glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
    layer(gridVertices_, gridIndices_, GL_LINES, gridCount_, shapes::GridColour);
    glDisable(GL_BLEND);
  }
}

void WebGl::Sphere(double radius) {
  drawn_.clear();
  const auto r = static_cast<float>(radius);
  // Each stored normal is a unit-sphere point, so scaling it by the radius gives the position. The
  // normal itself is kept.
  for (const StreamVertex& v : sphere_) {
    drawn_.push_back(
        {v.NX * r, v.NY * r, v.NZ * r, colour_.R, colour_.G, colour_.B, colour_.A, v.NX, v.NY,
         v.NZ});
  }
  Draw(GL_TRIANGLES, drawn_.data(), static_cast<GLsizei>(drawn_.size()));
}

void WebGl::Clear() { glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void WebGl::EnableBlend() { glEnable(GL_BLEND); }

void WebGlFrameDraw::Draw(const DrawCall& c) {
  // Each alternative of DrawCall needs a matching Render overload for this to compile.
  std::visit([this](const auto& k) { Render(k); }, c);
}

void WebGlFrameDraw::Render(const call::BeginFrame&) {
  gl_.Clear();
  // Starts each frame's model-view afresh, so the LookAt that follows is not applied on top of the
  // previous frame's.
  gl_.LoadIdentity();
}

void WebGlFrameDraw::Render(const call::LookAt& c) {
  gl_.LookAt(c.EyeX, c.EyeY, c.EyeZ, c.CenterX, c.CenterY, c.CenterZ);
}

void WebGlFrameDraw::Render(const call::DrawTerrain& c) { gl_.DrawTerrain(c.GridShown); }

void WebGlFrameDraw::Render(const call::DrawHull& c) {
  shapes::AtHull(gl_, c.At, c.AngleDeg, [this] { shapes::Hull(gl_); });
}

void WebGlFrameDraw::Render(const call::DrawEnemyMarker& c) {
  shapes::EnemyMarker(gl_, c.Point, c.Bar);
}

void WebGlFrameDraw::Render(const call::EnableBlend&) {
  // Deliberately left on: everything drawn after it in this frame is blended,
  // until the next frame's terrain switches it off.
  gl_.EnableBlend();
}

void WebGlFrameDraw::Render(const call::DrawMarkerShell& c) {
  const Rgba colour = shapes::MarkerShellColour;
  // The shell colour is set before the shape is drawn, so vertices made without a colour of their
  // own take it.
  gl_.Colour(colour.R, colour.G, colour.B, colour.A);
  shapes::AtPoint(gl_, c.At, [this] { shapes::Marker(gl_); });
}

void WebGlFrameDraw::Render(const call::DrawTrailLine& c) {
  shapes::TrailLine(gl_, c.From, c.To, c.Alpha);
}

void WebGlFrameDraw::Render(const call::DrawArrowShell& c) {
  // The model is copied into the lambda so the choice is made when AtArrow calls it.
  shapes::AtArrow(gl_, c.At, c.YawDeg, c.PitchDeg, [this, model = c.Model] {
    if (model == ShellModel::RedArrow) {
      shapes::RedArrow(gl_);
    } else {
      shapes::Arrow(gl_);
    }
  });
}

void WebGlFrameDraw::Render(const call::DrawTrailTube& c) { shapes::TrailTubeShape(gl_, c.Tube); }

void WebGlFrameDraw::Render(const call::DrawFireball& c) {
  const Rgba colour = shapes::FireballColour;
  // Sphere reads colour_, so the fireball colour must be set before it is called.
  gl_.Colour(colour.R, colour.G, colour.B, colour.A);
  shapes::AtPoint(gl_, c.At, [this, radius = c.Radius] { gl_.Sphere(radius); });
}

}  // namespace kestrune
