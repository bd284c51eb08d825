/*
 * Builds an SVG document as text while controls paint themselves into it. BeginControl opens a
 * nested <svg> viewport for each control and raises the depth, and EndControl lowers it and closes
 * the viewport. Each drawing call appends one element, indented by the current depth, in
 * coordinates of the innermost open viewport. Document wraps the body in a root <svg> the size of
 * the canvas and closes any viewports still open. RenderSvg paints one control over a fresh canvas
 * and returns that document.
 */
#include "widgets/SvgCanvas.h"

#include "widgets/Control.h"

namespace widgets {
namespace {

std::string Num(int v) { return std::to_string(v); }

// Underline and strike-out share a single text-decoration attribute: with both set it reads
// "underline line-through", and with strike-out alone it reads "line-through" with no leading
// blank. The colour of the text goes in fill.
std::string FontAttributes(const TFont& font) {
  std::string a = " font-family=\"" + XmlEscaped(font.Face) + "\" font-size=\"" + Num(font.PixelSize) + "\"";
  if ((font.Style & fsBold) != 0) a += " font-weight=\"bold\"";
  if ((font.Style & fsItalic) != 0) a += " font-style=\"italic\"";
  if ((font.Style & (fsUnderline | fsStrikeOut)) != 0) {
    a += " text-decoration=\"";
    if ((font.Style & fsUnderline) != 0) a += "underline";
    if ((font.Style & fsStrikeOut) != 0) a += (font.Style & fsUnderline) != 0 ? " line-through" : "line-through";
    a += "\"";
  }
  return a + " fill=\"" + ColorText(font.Color) + "\"";
}

}  // namespace

// Characters at or above 0x80 pass through unchanged, so UTF-8 text stays intact. For example,
// "a<b" becomes "a&lt;b".
std::string XmlEscaped(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&apos;"; break;
      default:
        // Control characters are not allowed in XML 1.0 text.
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r') out += ' ';
        else out += c;
    }
  }
  return out;
}

TSvgCanvas::TSvgCanvas(int width, int height) : FWidth(width), FHeight(height) {}

// Two blanks per level, plus two for the root element: an element at depth 0 is indented by 2, and
// one inside a single control by 4.
void TSvgCanvas::Indent() { FBody.append(static_cast<std::size_t>(FDepth + 1) * 2, ' '); }

// The offset is relative to the enclosing viewport, and overflow="hidden" cuts off anything
// painted outside the control's width and height. Each call must be matched by an EndControl.
void TSvgCanvas::BeginControl(const TControl& control, TPoint offset) {
  Indent();
  FBody += "<svg x=\"" + Num(offset.X) + "\" y=\"" + Num(offset.Y) + "\" width=\"" + Num(control.Width()) +
           "\" height=\"" + Num(control.Height()) + "\" overflow=\"hidden\" class=\"" +
           XmlEscaped(control.ClassName()) + "\"";
  // Name, caption and read-only are written only when non-empty or set, and enabled only when
  // false, so the common case adds no attributes.
  if (!control.Name().empty()) FBody += " data-name=\"" + XmlEscaped(control.Name()) + "\"";
  if (!control.Caption().empty()) FBody += " data-caption=\"" + XmlEscaped(control.Caption()) + "\"";
  if (!control.Enabled()) FBody += " data-enabled=\"false\"";
  if (control.ReadOnly()) FBody += " data-readonly=\"true\"";
  FBody += ">\n";
  ++FDepth;
}

// At depth 0 an unmatched call writes nothing, so it can never close the root element.
void TSvgCanvas::EndControl() {
  if (FDepth == 0) return;
  --FDepth;
  Indent();
  FBody += "</svg>\n";
}

void TSvgCanvas::FillRect(const TRect& r, TColor fill) {
  Indent();
  FBody += "<rect x=\"" + Num(r.Left) + "\" y=\"" + Num(r.Top) + "\" width=\"" + Num(r.Width) + "\" height=\"" +
           Num(r.Height) + "\" fill=\"" + ColorText(fill) + "\"/>\n";
}

void TSvgCanvas::FrameRect(const TRect& r, TColor outline) {
  // For example, {10,20,5,4} gives x=10.5, y=20.5, width=4, height=3, and the stroke covers pixels
  // 10..14 across and 20..23 down. A rectangle with no width or no height writes nothing.
  if (r.Width <= 0 || r.Height <= 0) return;
  Indent();
  // A one-pixel frame inside the rectangle: the stroke runs along the pixel centres.
  FBody += "<rect x=\"" + Num(r.Left) + ".5\" y=\"" + Num(r.Top) + ".5\" width=\"" + Num(r.Width - 1) +
           "\" height=\"" + Num(r.Height - 1) + "\" fill=\"none\" stroke=\"" + ColorText(outline) + "\"/>\n";
}

// Both ends are moved to pixel centres, as in FrameRect. For example, (2,4)-(6,4) gives x1=2.5,
// y1=4.5, x2=6.5, y2=4.5.
void TSvgCanvas::Line(TPoint from, TPoint to, TColor color) {
  Indent();
  FBody += "<line x1=\"" + Num(from.X) + ".5\" y1=\"" + Num(from.Y) + ".5\" x2=\"" + Num(to.X) + ".5\" y2=\"" +
           Num(to.Y) + ".5\" stroke=\"" + ColorText(color) + "\"/>\n";
}

void TSvgCanvas::Ellipse(const TRect& r, TColor fill, TColor outline) {
  Indent();
  // The ellipse is inscribed in the rectangle and written with std::to_string's six decimals; for
  // example, {0,0,9,9} gives cx=4.500000 and rx=4.500000.
  const double rx = r.Width / 2.0;
  const double ry = r.Height / 2.0;
  FBody += "<ellipse cx=\"" + std::to_string(r.Left + rx) + "\" cy=\"" + std::to_string(r.Top + ry) + "\" rx=\"" +
           std::to_string(rx) + "\" ry=\"" + std::to_string(ry) + "\" fill=\"" + ColorText(fill) + "\" stroke=\"" +
           ColorText(outline) + "\"/>\n";
}

void TSvgCanvas::Polygon(const std::vector<TPoint>& points, TColor fill, TColor outline) {
  // An empty point list writes nothing.
  if (points.empty()) return;
  Indent();
  FBody += "<polygon points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i != 0) FBody += ' ';
    FBody += Num(points[i].X) + "," + Num(points[i].Y);
  }
  FBody += "\" fill=\"" + ColorText(fill) + "\" stroke=\"" + ColorText(outline) + "\"/>\n";
}

void TSvgCanvas::Text(const TRect& box, std::string_view text, const TFont& font, THorzAlign horz, TVertAlign vert) {
  if (text.empty()) return;
  int x = box.Left;
  const char* anchor = "start";
  if (horz == THorzAlign::Center) {
    x = box.Left + box.Width / 2;
    anchor = "middle";
  } else if (horz == THorzAlign::Right) {
    x = box.Right();
    anchor = "end";
  }
  // Baseline: the font's ascent (about 0.8 em) below the top of the line.
  const int lineHeight = TextHeight(font);
  int top = box.Top;
  // A box lower than TextHeight puts the top of the line above the box.
  if (vert == TVertAlign::Center) top = box.Top + (box.Height - lineHeight) / 2;
  else if (vert == TVertAlign::Bottom) top = box.Bottom() - lineHeight;
  // For example, lineHeight 16 and PixelSize 13 give (16 + 7) / 2 + 1 = 12, so the baseline sits
  // 12 pixels below the top.
  const int baseline = top + (lineHeight + font.PixelSize * 6 / 10) / 2 + 1;
  Indent();
  FBody += "<text x=\"" + Num(x) + "\" y=\"" + Num(baseline) + "\" text-anchor=\"" + anchor + "\"" +
           FontAttributes(font) + " xml:space=\"preserve\">" + XmlEscaped(text) + "</text>\n";
}

// The viewBox matches the size, so one unit is one pixel. The canvas is left unchanged, so this
// can be called repeatedly.
std::string TSvgCanvas::Document() const {
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    Num(FWidth) + "\" height=\"" + Num(FHeight) + "\" viewBox=\"0 0 " + Num(FWidth) + " " +
                    Num(FHeight) + "\">\n";
  doc += FBody;
  for (int d = FDepth; d > 0; --d) doc += std::string(static_cast<std::size_t>(d) * 2, ' ') + "</svg>\n";
  doc += "</svg>\n";
  return doc;
}

std::string RenderSvg(TControl& control) {
  // The canvas takes the control's own size, so the picture is exactly that control and its
  // subtree.
  TSvgCanvas canvas(control.Width(), control.Height());
  control.PaintTo(canvas);
  return canvas.Document();
}

}  // namespace widgets
