// SPDX-License-Identifier: MIT
// The OpenGL state fixed at start-up, the projection and the light.

#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <cstdint>

#include "game/window_size.h"
#include "render/render.h"
#include "render/shapes.h"

namespace kestrune {

namespace {

// Viewport coordinates: nearest integer, halves to even.
GLint NearestInt(float value) { return static_cast<GLint>(std::nearbyint(double(value))); }

}  // namespace

void FixGLState() {
  glClearColor(0, 0, 0, 0);
  glShadeModel(GL_SMOOTH);
  glEnable(GL_CULL_FACE);  // back faces, the default
  glFrontFace(GL_CCW);
  glEnable(GL_DEPTH_TEST);
  glClearDepth(1.0);
  glDepthFunc(GL_LESS);
  glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
  // Default mode, front and back ambient and diffuse: every glColor sets the material.
  glEnable(GL_COLOR_MATERIAL);
}

void InitGL(float left, float top, float width, float height, float fieldOfView, float nearPlane,
            float farPlane) {
  glViewport(NearestInt(left), NearestInt(top), NearestInt(width), NearestInt(height));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  const float aspect = width / height;  // single precision: 1.3333334 for the picture
  gluPerspective(fieldOfView, aspect, nearPlane, farPlane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ScaleViewport(int width, int height, double pixelRatio) {
  glViewport(0, 0, static_cast<GLint>(std::lround(width * pixelRatio)),
             static_cast<GLint>(std::lround(height * pixelRatio)));
  glLineWidth(static_cast<GLfloat>(pixelRatio));
  glPointSize(static_cast<GLfloat>(pixelRatio));
}

void SetLight(float posX, float posY, float posZ, int16_t ambientFlag, float ambientR,
              float ambientG, float ambientB, float ambientA, int16_t diffuseFlag, float diffuseR,
              float diffuseG, float diffuseB, float diffuseA, int16_t specularFlag,
              float specularR, float specularG, float specularB, float specularA,
              int16_t spotFlag, float spotExponent, float spotX, float spotY, float spotZ,
              float spotCutoff, float constantAttenuation, float linearAttenuation,
              float quadraticAttenuation) {
  // w stays 0: light 0 is always directional.
  const GLfloat position[4] = {posX, posY, posZ, 0};
  const GLfloat ambient[4] = {ambientR, ambientG, ambientB, ambientA};
  const GLfloat diffuse[4] = {diffuseR, diffuseG, diffuseB, diffuseA};
  const GLfloat specular[4] = {specularR, specularG, specularB, specularA};
  const GLfloat spotDirection[3] = {spotX, spotY, spotZ};

  glEnable(GL_LIGHTING);
  // Only exactly -1 switches a part on; any other flag leaves it at OpenGL's value.
  if (ambientFlag == TrueFlag) glLightfv(GL_LIGHT0, GL_AMBIENT, ambient);
  if (diffuseFlag == TrueFlag) glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
  if (specularFlag == TrueFlag) glLightfv(GL_LIGHT0, GL_SPECULAR, specular);
  if (spotFlag == TrueFlag) {
    glLightfv(GL_LIGHT0, GL_SPOT_EXPONENT, &spotExponent);
    glLightfv(GL_LIGHT0, GL_SPOT_DIRECTION, spotDirection);
    glLightfv(GL_LIGHT0, GL_SPOT_CUTOFF, &spotCutoff);
  }
  glLightfv(GL_LIGHT0, GL_CONSTANT_ATTENUATION, &constantAttenuation);
  glLightfv(GL_LIGHT0, GL_LINEAR_ATTENUATION, &linearAttenuation);
  glLightfv(GL_LIGHT0, GL_QUADRATIC_ATTENUATION, &quadraticAttenuation);
  glLightfv(GL_LIGHT0, GL_POSITION, position);
}

void EnableLighting() {
  glEnable(GL_LIGHTING);
}

void EnableLight0() {
  glEnable(GL_LIGHT0);
}

void StartUpGLState() {
  constexpr float FieldOfView = 45;                   // degrees, vertical
  constexpr float NearPlane = 0.1f, FarPlane = 5000;  // drawing units
  FixGLState();
  InitGL(0, 0, PictureWidth, PictureHeight, FieldOfView, NearPlane, FarPlane);
  glLoadIdentity();
  glBlendFunc(GL_SRC_ALPHA, GL_DST_ALPHA);
  // Light 0 (render/shapes.h): no spot.
  using shapes::LightAmbient, shapes::LightDiffuse, shapes::LightDirection;
  SetLight(LightDirection.X, LightDirection.Y, LightDirection.Z, TrueFlag, LightAmbient.R,
           LightAmbient.G, LightAmbient.B, LightAmbient.A, TrueFlag, LightDiffuse.R,
           LightDiffuse.G, LightDiffuse.B, LightDiffuse.A, FalseFlag, 0, 0, 0, 0, FalseFlag, 0, 0,
           0, 0, 0, 0.1f, 0, 0);
  EnableLighting();
  EnableLight0();
}

}  // namespace kestrune
