#pragma once

namespace engine {

// The compositor's view of the immediate-mode GUI: the last repaint's elements, in drawing
// order, over everything the cameras and the UI canvases drew into the screen's pixels. Boxes
// and buttons fill their rect with their style's fill, textures are tinted by the GUI colour,
// and text is laid out by the engine's text model in the style's size, alignment and wrapping
// and drawn with the glyph rasteriser, each character in its rich-text colour. A disabled
// element draws at half its alpha. Nothing happens while the compositor is off.
class GuiComposite {
 public:
  // Called by the GUI driver after each frame's passes.
  static void DrawLastRepaint();
};

}  // namespace engine
