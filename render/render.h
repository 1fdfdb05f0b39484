#pragma once
// The OpenGL side of the game: the fixed state, the projection, the light,
// the display lists and the frame's drawing. Everything here runs on the
// thread whose OpenGL context is current; the window system (the context,
// its pixel format and the buffer swap) belongs to the window in app/.

#include <cstdint>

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

// The six display lists, each compiled with GL_COMPILE; the id returned is
// glGenLists'. The terrain's and the grid's lists hold what their 99 × 99
// cells share (colour, blending); the cells themselves go into static
// buffers of the current context, which GlFrameDraw::DrawTerrain draws
// after calling the list. Compile them once per context.
uint32_t CompileTerrainList(const HeightGrid& heightMap);
uint32_t CompileGridList(const HeightGrid& heightMap);
uint32_t CompileHullList();
uint32_t CompileMarkerList();
uint32_t CompileArrowList();
uint32_t CompileRedArrowList();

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
  GlFrameDraw(const DisplayLists& lists, SwapTarget& swap) : lists_(lists), swap_(swap) {}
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
};

}  // namespace kestrune
