// SPDX-License-Identifier: MIT
#pragma once
// The window's fixed size in its own pixels: the picture Picture1 at the
// top, the panel below it, both the window's whole width.

namespace kestrune {

inline constexpr int PictureWidth = 640, PictureHeight = 480;
// The panel covers rows PanelTop to PanelTop + PanelHeight - 1.
inline constexpr int PanelTop = PictureHeight, PanelHeight = 57;
inline constexpr int FormWidth = PictureWidth, FormHeight = PanelTop + PanelHeight;

}  // namespace kestrune
