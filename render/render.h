// SPDX-License-Identifier: MIT
#pragma once
// The OpenGL side of the game: the fixed state, the projection, the light,
// the OpenGL objects (display lists and buffers) and the frame's drawing,
// with OpenGL 1.1, GLU and freeglut only. Everything here runs on the
// thread whose OpenGL context is current. The window system belongs to the
// window in app/: the context, its pixel format, the buffer swap and the
// lookup of OpenGL's later entry points, which it hands in.

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstdint>
#include <optional>

#include "game/drawing.h"
#include "math/records.h"

namespace kestrune {

// The OpenGL state that never changes: clear colour, smooth shading, back
// faces culled (counter-clockwise fronts), depth test, colour material.
void FixGLState();

// Viewport and perspective projection (field of view in degrees, aspect
// width / height in single precision), model-view identity, buffers cleared.
void InitGL(float left, float top, float width, float height, float fieldOfView, float nearPlane,
            float farPlane);

// The viewport over the whole drawing surface of a window laid out at
// width x height of its own pixels and shown at pixelRatio device pixels
// each, lines and points as wide: at every display scale the picture fills
// the surface and looks the same (at 1, InitGL's viewport and OpenGL's
// first widths).
void ScaleViewport(int width, int height, double pixelRatio);

// Light 0, with the flag arguments -1 for on; see StartUpGLState.
void SetLight(float posX, float posY, float posZ, int16_t ambientFlag, float ambientR,
              float ambientG, float ambientB, float ambientA, int16_t diffuseFlag, float diffuseR,
              float diffuseG, float diffuseB, float diffuseA, int16_t specularFlag,
              float specularR, float specularG, float specularB, float specularA,
              int16_t spotFlag, float spotExponent, float spotX, float spotY, float spotZ,
              float spotCutoff, float constantAttenuation, float linearAttenuation,
              float quadraticAttenuation);
void EnableLighting();
void EnableLight0();

// The OpenGL state start-up sets before anything is drawn: the fixed state,
// the picture's viewport and projection, the blend function and light 0.
void StartUpGLState();

// An entry point of the current context by name, null when it has none:
// the window system's lookup, handed in by the window.
using GlProc = void (*)();
using GlProcResolver = GlProc (*)(const char* name);

// Display list ids, as glGenLists returned them (0 until compiled).
struct DisplayLists {
  uint32_t TerrainList = 0;
  uint32_t MarkerList = 0;
  uint32_t ArrowList = 0;
  uint32_t RedArrowList = 0;
  uint32_t GridList = 0;
  uint32_t HullList = 0;
  friend bool operator==(const DisplayLists&, const DisplayLists&) = default;
};

// Every OpenGL object of the game, compiled in the current context, kept
// and released here and nowhere else: the six display lists and, where the
// context has buffer objects and multi-draw (OpenGL 1.5, or their
// extensions), the static buffers the terrain's and the grid's 99 x 99
// cells are drawn from, culled to the view. Without them those two lists
// hold their cells, one glBegin per cell, which draws the same picture.
// The compiles write the list ids, the drawing reads them. Compiling a
// list again deletes the one it replaces, with its buffers. Everything
// belongs to the context it was compiled in: Release before that goes.
class GlObjects {
 public:
  // Best: buffers where the context has them. Cells: one glBegin per cell.
  enum class Drawing { Best, Cells };
  explicit GlObjects(GlProcResolver resolve, Drawing drawing = Drawing::Best)
      : resolve_(resolve), drawing_(drawing) {}
  GlObjects(const GlObjects&) = delete;
  GlObjects& operator=(const GlObjects&) = delete;

  const DisplayLists& Lists() const { return lists_; }
  // Each compiles its list with GL_COMPILE. The first compile of the
  // terrain or the grid reads what the current context offers.
  void CompileTerrainList(const HeightGrid& heightMap);
  void CompileGridList(const HeightGrid& heightMap);
  void CompileHullList();
  void CompileMarkerList();
  void CompileArrowList();
  void CompileRedArrowList();
  // Every list of the game, in the order above.
  void CompileAll(const HeightGrid& heightMap);

  // The frame's terrain step: blending off, the terrain, and while
  // gridShown the blended grid overlay.
  void DrawTerrain(bool gridShown);
  bool DrawsFromBuffers() const { return calls_.has_value(); }
  // Deletes every list and buffer; the ids go back to 0.
  void Release();

 private:
  // Frustum culling works on runs of 11 cells of one column (fixed i).
  static constexpr int Runs = 99 * 9;
  struct Box {
    float Min[3], Max[3];
  };
  // The six planes of the view frustum, each enlarged by a margin, as
  // (a, b, c, d) with a·x + b·y + c·z + d ≥ 0 on the inside, in drawing units.
  struct Frustum {
    double Planes[6][4];
  };
  // The buffers of the terrain's or the grid's cells and what the frame
  // needs to pick its visible runs.
  struct Layer {
    GLuint VertexBuffer = 0;  // 0: the cells are in the list
    GLuint IndexBuffer = 0;
    GLenum Mode = GL_TRIANGLES;
    int IndicesPerCell = 0;
    std::array<Box, Runs> Bounds{};
    // Scratch of one draw: the merged ranges of visible runs.
    std::array<GLsizei, Runs> Counts{};
    std::array<const void*, Runs> Offsets{};
  };
  // The entry points of buffer objects and multi-draw.
  struct BufferCalls {
    PFNGLGENBUFFERSPROC GenBuffers;
    PFNGLDELETEBUFFERSPROC DeleteBuffers;
    PFNGLBINDBUFFERPROC BindBuffer;
    PFNGLBUFFERDATAPROC BufferData;
    PFNGLMULTIDRAWELEMENTSPROC MultiDrawElements;
  };
  // None unless the version or the extensions promise them and every entry
  // point is there.
  std::optional<BufferCalls> BufferCallsOfContext() const;
  static Frustum FrustumOf(const GLfloat model[16], const GLfloat projection[16]);
  static bool Outside(const Frustum& f, const Box& box);
  // Opens a new list in place of the one id names (deleted, if any).
  static void NewList(uint32_t& id);

  template <typename Height>
  void Compile(Layer& layer, uint32_t& list, GLenum cellMode, const GLfloat colour[4],
               bool blended, const HeightGrid& heightMap, Height height);
  template <typename Height>
  void BuildLayer(Layer& layer, GLenum mode, const HeightGrid& heightMap, Height height);
  bool HasBuffers(const Layer& layer) const { return calls_ && layer.VertexBuffer != 0; }
  void DrawLayer(Layer& layer, const Frustum& frustum);
  void ReleaseBuffers(Layer& layer);

  DisplayLists lists_;
  GlProcResolver resolve_;
  Drawing drawing_;
  bool checked_ = false;
  std::optional<BufferCalls> calls_;
  Layer terrain_, grid_;
};

// Multiplies the current matrix by the view from eye to centre.
void LookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY,
            double centerZ);

// Shows the finished back buffer: the window's buffer swap.
class SwapTarget {
 public:
  virtual void SwapBuffers() = 0;

 protected:
  ~SwapTarget() = default;
};

// A picture finished in the back buffer and never shown: glFinish in place
// of the swap.
class FinishWithoutShowing final : public SwapTarget {
 public:
  void SwapBuffers() override;
};

// The frame's drawing with OpenGL 1.1 and the objects above: each call
// becomes its OpenGL commands.
class GlFrameDraw final : public FrameDraw {
 public:
  GlFrameDraw(GlObjects& objects, SwapTarget& swap) : objects_(objects), swap_(swap) {}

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
  void Render(const call::Present&);

  GlObjects& objects_;
  SwapTarget& swap_;
};

}  // namespace kestrune
