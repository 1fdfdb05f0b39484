// The terrain and its grid overlay, the two layers drawn every frame.
//
// Each layer is a display list and a static vertex and index buffer. The
// list sets what the layer's 9801 cells share (the colour, and for the grid
// the blending); the buffers hold the cells themselves, drawn by the frame
// right after the list. Giving the colour once instead of once per cell,
// and sending only the cells that can reach the window, makes the layers
// much cheaper on a software rasteriser while every pixel and every depth
// value stays what one glBegin/glEnd per cell produces:
//   - a quad becomes the triangles (q0, q1, q3) and (q1, q2, q3), the split
//     Mesa makes of GL_QUADS (another split, or strips, move depth values
//     and with them the grid lines' depth tests);
//   - a line loop becomes its four segments, in the same order and
//     direction, each shared edge still drawn by both of its cells;
//   - the cells are drawn in the order of the loops, i outer and j inner;
//   - only runs of cells lying wholly outside a frustum enlarged on every
//     side are left out, so nothing that could touch a pixel is.
// The buffers live in the context that compiled them and go with it.

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "render/render.h"

namespace kestrune {

namespace {

constexpr int Points = HeightGrid::Size;  // grid points per side
constexpr int Cells = Points - 1;         // cells per side
// Frustum culling works on runs of RunLength cells of one column (fixed i).
constexpr int RunLength = 11;
constexpr int RunsPerColumn = Cells / RunLength;
static_assert(Cells % RunLength == 0);
constexpr int Runs = Cells * RunsPerColumn;
static_assert(Points * Points <= 0x10000, "16-bit indices");

// How far the culling frustum reaches beyond the real one, in normalised
// device units on every side: 10 pixels across and 7.5 up and down of
// margin for line widths and rounding.
constexpr double CullMargin = 1.0 / 32;

// Vertex of grid point (x, y); the points of one column x lie together, so
// the cells of a run use a short range of vertices.
GLushort VertexOf(int x, int y) { return static_cast<GLushort>(y + Points * x); }

struct Box {
  float Min[3], Max[3];
};

// One layer's buffers and what the frame needs to pick its visible runs.
struct Layer {
  GLuint List = 0;  // the display list drawn with it; 0: nothing compiled
  GLuint VertexBuffer = 0;
  GLuint IndexBuffer = 0;
  GLenum Mode = GL_TRIANGLES;
  int IndicesPerCell = 0;
  std::array<Box, Runs> Bounds{};
  // Scratch of one draw: the merged ranges of visible runs.
  std::array<GLsizei, Runs> Counts{};
  std::array<const void*, Runs> Offsets{};
};

Layer terrainLayer;
Layer gridLayer;

// The cells' corners, as the loops of one glBegin per cell give them:
// (i, j), (i + 1, j), (i + 1, j + 1), (i, j + 1), counter-clockwise from above.
struct CellCorners {
  GLushort Q0, Q1, Q2, Q3;
};
CellCorners CornersOf(int i, int j) {
  return {VertexOf(i, j), VertexOf(i + 1, j), VertexOf(i + 1, j + 1), VertexOf(i, j + 1)};
}

// Fills the layer's buffers from the map, each point's z in drawing units
// given by height(map value), and the per-cell indices, and records the
// bounds of every run.
template <typename Height>
void BuildLayer(Layer& layer, GLuint list, GLenum mode, const HeightGrid& heightMap,
                Height height) {
  std::vector<float> z(Points * Points);
  for (int x = 0; x < Points; ++x) {
    for (int y = 0; y < Points; ++y) z[VertexOf(x, y)] = height(heightMap(x, y));
  }
  std::vector<GLfloat> vertices(3 * Points * Points);
  for (int x = 0; x < Points; ++x) {
    for (int y = 0; y < Points; ++y) {
      GLfloat* v = &vertices[3 * VertexOf(x, y)];
      v[0] = 5.0f * x;
      v[1] = 5.0f * y;
      v[2] = z[VertexOf(x, y)];
    }
  }
  layer.IndicesPerCell = mode == GL_TRIANGLES ? 6 : 8;
  std::vector<GLushort> indices;
  indices.reserve(size_t(Cells) * Cells * layer.IndicesPerCell);
  for (int i = 0; i < Cells; ++i) {
    for (int j = 0; j < Cells; ++j) {
      const auto [q0, q1, q2, q3] = CornersOf(i, j);
      if (mode == GL_TRIANGLES) {
        indices.insert(indices.end(), {q0, q1, q3, q1, q2, q3});
      } else {
        indices.insert(indices.end(), {q0, q1, q1, q2, q2, q3, q3, q0});
      }
    }
  }
  for (int i = 0; i < Cells; ++i) {
    for (int r = 0; r < RunsPerColumn; ++r) {
      const int j0 = r * RunLength, j1 = j0 + RunLength;  // grid rows j0..j1
      Box& box = layer.Bounds[i * RunsPerColumn + r];
      box = {{5.0f * i, 5.0f * j0, z[VertexOf(i, j0)]},
             {5.0f * (i + 1), 5.0f * j1, z[VertexOf(i, j0)]}};
      for (int x = i; x <= i + 1; ++x) {
        for (int y = j0; y <= j1; ++y) {
          box.Min[2] = std::min(box.Min[2], z[VertexOf(x, y)]);
          box.Max[2] = std::max(box.Max[2], z[VertexOf(x, y)]);
        }
      }
    }
  }
  layer.List = list;
  layer.Mode = mode;
  // Names of an earlier context are not this one's to delete.
  glGenBuffers(1, &layer.VertexBuffer);
  glGenBuffers(1, &layer.IndexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, layer.VertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(GLfloat)), vertices.data(),
               GL_STATIC_DRAW);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layer.IndexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(GLushort)),
               indices.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

GLuint NewList() {
  const GLuint id = glGenLists(1);
  glNewList(id, GL_COMPILE);
  return id;
}

// The six planes of the view frustum, each enlarged by CullMargin, as
// (a, b, c, d) with a·x + b·y + c·z + d ≥ 0 on the inside, in drawing units.
struct Frustum {
  double Planes[6][4];
};

Frustum FrustumOf(const GLfloat model[16], const GLfloat projection[16]) {
  // Rows of projection × model-view (both column-major).
  double rows[4][4];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) sum += double(projection[4 * k + r]) * model[4 * c + k];
      rows[r][c] = sum;
    }
  }
  Frustum f;
  for (int axis = 0; axis < 3; ++axis) {
    for (int side = 0; side < 2; ++side) {
      const double sign = side == 0 ? 1 : -1;
      for (int c = 0; c < 4; ++c) {
        f.Planes[2 * axis + side][c] = rows[3][c] * (1 + CullMargin) + sign * rows[axis][c];
      }
    }
  }
  return f;
}

// True when the whole box lies outside one of the planes. A matrix of
// NaNs gives false: the run is drawn.
bool Outside(const Frustum& f, const Box& box) {
  for (const auto& p : f.Planes) {
    // The corner farthest inside this plane.
    double d = p[3];
    for (int a = 0; a < 3; ++a) d += p[a] * (p[a] >= 0 ? box.Max[a] : box.Min[a]);
    if (d < 0) return true;
  }
  return false;
}

// Draws the layer's visible runs in cell order with one multi-draw,
// runs next to each other merged into one range. The vertex array and the
// buffer bindings are left off afterwards (GLUT's spheres use client-side
// arrays); no colour or normal array is used, so the current colour and
// normal stay as they are.
void DrawLayer(Layer& layer, const Frustum& frustum) {
  const GLsizei runIndices = RunLength * layer.IndicesPerCell;
  GLsizei ranges = 0;
  for (int run = 0; run < Runs; ++run) {
    if (Outside(frustum, layer.Bounds[run])) continue;
    const auto offset = reinterpret_cast<const void*>(size_t(run) * runIndices * sizeof(GLushort));
    if (ranges > 0 && static_cast<const char*>(layer.Offsets[ranges - 1]) +
                              layer.Counts[ranges - 1] * sizeof(GLushort) ==
                          offset) {
      layer.Counts[ranges - 1] += runIndices;
    } else {
      layer.Offsets[ranges] = offset;
      layer.Counts[ranges] = runIndices;
      ++ranges;
    }
  }
  if (ranges == 0) return;
  glBindBuffer(GL_ARRAY_BUFFER, layer.VertexBuffer);
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
  glEnableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layer.IndexBuffer);
  glMultiDrawElements(layer.Mode, layer.Counts.data(), GL_UNSIGNED_SHORT, layer.Offsets.data(),
                      ranges);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace

uint32_t CompileTerrainList(const HeightGrid& heightMap) {
  const GLuint id = NewList();
  glColor4f(Of255(60), Of255(80), Of255(10), Of255(100));
  glEndList();
  BuildLayer(terrainLayer, id, GL_TRIANGLES, heightMap, [](float h) { return 5 * h; });
  return id;
}

uint32_t CompileGridList(const HeightGrid& heightMap) {
  const GLuint id = NewList();
  // Blending stays on after the list; the frame switches it off.
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
  glColor4f(1, 1, 1, 1);
  glEndList();
  // 0.1 above the surface, so the lines win the depth test.
  BuildLayer(gridLayer, id, GL_LINES, heightMap,
             [](float h) { return static_cast<float>(5.0 * h + 0.1); });
  return id;
}

void GlFrameDraw::DrawTerrain(bool gridShown) {
  // Blending left on by the previous frame's trails ends here: the terrain is opaque.
  glDisable(GL_BLEND);
  const bool terrainOurs = terrainLayer.List != 0 && terrainLayer.List == lists_.TerrainList;
  const bool gridOurs = gridLayer.List != 0 && gridLayer.List == lists_.GridList;
  GLfloat modelView[16], projection[16];
  glGetFloatv(GL_MODELVIEW_MATRIX, modelView);
  glGetFloatv(GL_PROJECTION_MATRIX, projection);
  const Frustum frustum = FrustumOf(modelView, projection);
  glCallList(lists_.TerrainList);
  if (terrainOurs) DrawLayer(terrainLayer, frustum);
  if (gridShown) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
    glCallList(lists_.GridList);
    if (gridOurs) DrawLayer(gridLayer, frustum);
    glDisable(GL_BLEND);
  }
}

}  // namespace kestrune
