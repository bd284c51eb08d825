// TSvgCanvas: the canvas that writes SVG. Each control becomes a nested <svg> viewport at its
// position and size (so its painting is clipped to it) carrying class="<ClassName>",
// data-name="<Name>" and, when it has one, data-caption; disabled controls carry
// data-enabled="false". Texts are <text> elements, so tests read a picture by structure.
//
//   widgets::TSvgCanvas canvas(form.Width(), form.Height());
//   form.PaintTo(canvas);
//   std::string svg = canvas.Document();
#pragma once

#include <string>
#include <vector>

#include "widgets/Canvas.h"

namespace widgets {

class TSvgCanvas : public TCanvas {
 public:
  TSvgCanvas(int width, int height);

  void BeginControl(const TControl& control, TPoint offset) override;
  void EndControl() override;
  void FillRect(const TRect& r, TColor fill) override;
  void FrameRect(const TRect& r, TColor outline) override;
  void Line(TPoint from, TPoint to, TColor color) override;
  void Ellipse(const TRect& r, TColor fill, TColor outline) override;
  void Polygon(const std::vector<TPoint>& points, TColor fill, TColor outline) override;
  void Text(const TRect& box, std::string_view text, const TFont& font, THorzAlign horz, TVertAlign vert) override;

  // The whole document (closes any group still open).
  std::string Document() const;

 private:
  void Indent();

  int FWidth;
  int FHeight;
  std::string FBody;
  int FDepth = 0;
};

// The picture of `control` and its subtree as an SVG document.
std::string RenderSvg(TControl& control);

// `text` with &, <, >, " and ' written as XML entities.
std::string XmlEscaped(std::string_view text);

}  // namespace widgets
