#pragma once
// The OpenGL side of the game: the fixed state, the projection, the light,
// the display lists and the frame's drawing. Everything here runs on the
// thread whose OpenGL context is current; the window system (the context,
// its pixel format and the buffer swap) belongs to the window in app/.

#include <GL/gl.h>
#include <GL/glext.h>

#include <array>
#include <cstdint>
#include <optional>

#include "game/ports.h"
#include "game/state.h"
#include "render/look_at.h"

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

// Light 0, with the flag arguments -1 for on; see the start-up call.
void SetLight(float posX, float posY, float posZ, int16_t ambientFlag, float ambientR,
              float ambientG, float ambientB, float ambientA, int16_t diffuseFlag, float diffuseR,
              float diffuseG, float diffuseB, float diffuseA, int16_t specularFlag,
              float specularR, float specularG, float specularB, float specularA,
              int16_t spotFlag, float spotExponent, float spotX, float spotY, float spotZ,
              float spotCutoff, float constantAttenuation, float linearAttenuation,
              float quadraticAttenuation);
void EnableLighting();
void EnableLight0();

// The display lists of the models, each compiled with GL_COMPILE; the id
// returned is glGenLists'. The terrain's and the grid's are TerrainLayers'.
uint32_t CompileHullList();
uint32_t CompileMarkerList();
uint32_t CompileArrowList();
uint32_t CompileRedArrowList();

// The terrain's and the grid's display lists, and, where the context has
// buffer objects and multi-draw (OpenGL 1.5, or their extensions), the
// static buffers their 99 x 99 cells are drawn from, culled to the view;
// without them each list holds its cells, one glBegin per cell, which
// draws the same picture. Both belong to the context that compiled them:
// Release before it goes.
class TerrainLayers {
 public:
  // Best: buffers where the context has them. Cells: one glBegin per cell.
  enum class Drawing { Best, Cells };
  explicit TerrainLayers(Drawing drawing = Drawing::Best) : drawing_(drawing) {}
  TerrainLayers(const TerrainLayers&) = delete;
  TerrainLayers& operator=(const TerrainLayers&) = delete;

  // The first compile reads what the current context offers. Compiling a
  // layer again releases its earlier buffers.
  uint32_t CompileTerrainList(const HeightGrid& heightMap);
  uint32_t CompileGridList(const HeightGrid& heightMap);
  // The frame's terrain step: blending off, the terrain, and while
  // gridShown the blended grid overlay.
  void Draw(const DisplayLists& lists, bool gridShown);
  bool DrawsFromBuffers() const { return calls_.has_value(); }
  // Deletes the buffers (the lists go with DeleteLists and the context).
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
  // One layer's list, its buffers and what the frame needs to pick its
  // visible runs.
  struct Layer {
    GLuint List = 0;  // 0: nothing compiled
    GLuint VertexBuffer = 0;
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
  static std::optional<BufferCalls> BufferCallsOfContext();
  static Frustum FrustumOf(const GLfloat model[16], const GLfloat projection[16]);
  static bool Outside(const Frustum& f, const Box& box);

  template <typename Height>
  uint32_t Compile(Layer& layer, GLenum cellMode, const GLfloat colour[4], bool blended,
                   const HeightGrid& heightMap, Height height);
  template <typename Height>
  void BuildLayer(Layer& layer, GLenum mode, const HeightGrid& heightMap, Height height);
  void DrawLayer(Layer& layer, const Frustum& frustum);
  void ReleaseLayer(Layer& layer);

  Drawing drawing_;
  bool checked_ = false;
  std::optional<BufferCalls> calls_;
  Layer terrain_, grid_;
};

// Shutdown's deletions: TerrainList, MarkerList, ArrowList, RedArrowList;
// the grid and hull lists go with the context.
void DeleteLists(const DisplayLists& lists);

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

// The frame's drawing with OpenGL 1.1 and the lists above.
class GlFrameDraw final : public FrameDraw {
 public:
  GlFrameDraw(const DisplayLists& lists, SwapTarget& swap,
              TerrainLayers::Drawing drawing = TerrainLayers::Drawing::Best)
      : lists_(lists), swap_(swap), layers_(drawing) {}
  TerrainLayers& Layers() { return layers_; }

  // Draws one frame of a copy of the game, with the grid on and the six
  // shells in the air (PutShellsInTheAir), into the back buffer, finished
  // and not shown. A software rasteriser builds its code for each
  // combination of state the first time it draws it, tens of milliseconds
  // each: done once before the ticks start, no picture of the game waits
  // for it (the first, the first shells', the first explosion's, the
  // grid's). The game is left as it was: the copy cannot end, and the next
  // frame sets every control of the panel anew. random is used up.
  void WarmUp(const Form1State& game, Panel& panel, Host& host, UniformSource& random);
  void BeginFrame() override;
  void LookAt(double eyeX, double eyeY, double eyeZ, double centerX, double centerY,
              double centerZ) override;
  void DrawTerrain(bool gridShown) override;
  void DrawHull(Point3 at, float angleDeg) override;
  void DrawEnemyMarker(Point3 point, const HealthBar& bar) override;
  void EnableBlend() override;
  void DrawMarkerShell(Point3 at) override;
  void DrawTrailLine(Point3 from, Point3 to, float alpha) override;
  void DrawArrowShell(ShellModel model, Point3 at, float yawDeg, float pitchDeg) override;
  void DrawTrailTube(const TrailTube& tube) override;
  void DrawFireball(Point3 at, double radius) override;
  void Present() override;

 private:
  const DisplayLists& lists_;
  SwapTarget& swap_;
  bool warmingUp_ = false;
  TerrainLayers layers_;
};

}  // namespace kestrune
