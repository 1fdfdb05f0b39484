#pragma once
// Start-up's OpenGL steps that the window runs between the projection and
// the light, and GLUT for the fireballs.

namespace kestrune {

// Model-view back to the identity, and the blend function of every blended
// drawing: source alpha, destination alpha.
void ResetModelViewAndBlendFunc();

// GLUT, whose glutSolidSphere draws the fireballs: glutSolidSphere ends the
// program unless glutInit ran first. Needs an X display with GLX.
void InitGlut();

}  // namespace kestrune
