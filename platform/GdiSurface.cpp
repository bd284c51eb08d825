/*
 * Implements the drawing surface on Windows as a memory device context with its own 32-bit DIB
 * section. Every drawing call paints through it, and Snapshot reads its memory back pixel by pixel
 * into a TBitmap. The stock DC pen and brush stay selected for the surface's life, so calls only
 * set colours instead of creating GDI objects; Text alone creates a font per call. Elsewhere every
 * member does nothing and CreateMemorySurface answers null.
 */
#include "platform/GdiSurface.h"

#ifdef _WIN32
#include "platform/WideText.h"
#include "platform/WindowsHeaders.h"
#endif

namespace platform {

#ifdef _WIN32

// A memory device context with a 32-bit top-down DIB section selected into it. The
// adjustable stock pen and brush stay selected; each call sets their colours.
struct TGdiSurface::TState {
  HDC Dc = nullptr;
  HBITMAP Bitmap = nullptr;
  // The bitmap the new DC came with; it is selected back before the DIB section is deleted.
  HGDIOBJ PreviousBitmap = nullptr;
  // Points into the DIB section's memory, which Bitmap owns; rows are stride bytes wide, with the
  // top row first.
  const std::uint8_t* Bits = nullptr;
  // Width and Height are clamped to zero or more, while the DIB itself is at least 1x1.
  int Width = 0;
  int Height = 0;

  // Releases in reverse order of creation; a state left half-built by a failed CreateMemorySurface
  // frees whatever was made.
  ~TState() {
    if (Dc != nullptr && PreviousBitmap != nullptr) SelectObject(Dc, PreviousBitmap);
    if (Bitmap != nullptr) DeleteObject(Bitmap);
    if (Dc != nullptr) DeleteDC(Dc);
  }
};

namespace {

RECT Rect(int left, int top, int width, int height) { return RECT{left, top, left + width, top + height}; }

// Setting the colour on the DC and handing back the stock DC_BRUSH means no brush is ever created
// or freed.
HBRUSH AdjustableBrush(HDC dc, TColorRef color) {
  SetDCBrushColor(dc, color);
  return static_cast<HBRUSH>(GetStockObject(DC_BRUSH));
}

void UsePenAndBrush(HDC dc, TColorRef outline, TColorRef fill) {
  SetDCPenColor(dc, outline);
  SetDCBrushColor(dc, fill);
}

HFONT CreateFontOf(const TGdiFont& font) {
  const std::wstring face = Wide(font.Face);
  // A negative height asks for that character height rather than the cell height.
  return CreateFontW(-font.PixelSize, 0, 0, 0, font.Bold ? FW_BOLD : FW_NORMAL, font.Italic ? TRUE : FALSE,
                     font.Underline ? TRUE : FALSE, font.StrikeOut ? TRUE : FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, face.c_str());
}

UINT TextFormat(TGdiHorzAlign horz, TGdiVertAlign vert) {
  // DT_VCENTER and DT_BOTTOM work only together with DT_SINGLELINE; DT_NOPREFIX keeps '&' from
  // marking an underlined letter.
  UINT format = DT_SINGLELINE | DT_NOPREFIX;
  format |= horz == TGdiHorzAlign::Center ? DT_CENTER : horz == TGdiHorzAlign::Right ? DT_RIGHT : DT_LEFT;
  format |= vert == TGdiVertAlign::Center ? DT_VCENTER : vert == TGdiVertAlign::Bottom ? DT_BOTTOM : DT_TOP;
  return format;
}

}  // namespace

std::unique_ptr<TGdiSurface> TGdiSurface::CreateMemorySurface(int width, int height) {
  auto state = std::make_unique<TState>();
  // Non-positive sizes are clamped to zero, while the DIB is still made 1x1, so Snapshot then
  // copies an empty bitmap.
  state->Width = width > 0 ? width : 0;
  state->Height = height > 0 ? height : 0;
  state->Dc = CreateCompatibleDC(nullptr);
  // An early return destroys state, whose destructor frees the DC already made.
  if (state->Dc == nullptr) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = state->Width > 0 ? state->Width : 1;
  info.bmiHeader.biHeight = -(state->Height > 0 ? state->Height : 1);  // rows top to bottom
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  state->Bitmap = CreateDIBSection(state->Dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (state->Bitmap == nullptr) return nullptr;
  state->Bits = static_cast<const std::uint8_t*>(bits);
  state->PreviousBitmap = SelectObject(state->Dc, state->Bitmap);
  // Stock objects are never deleted and are not remembered; the destructor restores only the
  // bitmap.
  SelectObject(state->Dc, GetStockObject(DC_PEN));
  SelectObject(state->Dc, GetStockObject(DC_BRUSH));
  // Transparent background mode keeps text from painting a box behind its glyphs.
  SetBkMode(state->Dc, TRANSPARENT);
  return std::unique_ptr<TGdiSurface>(new TGdiSurface(std::move(state)));
}

void TGdiSurface::Save() { SaveDC(FState->Dc); }
void TGdiSurface::Restore() { RestoreDC(FState->Dc, -1); }
// Moving the viewport origin shifts all later drawing and clipping by (dx, dy) device pixels; Save
// and Restore bring the old origin back.
void TGdiSurface::MoveOrigin(int dx, int dy) { OffsetViewportOrgEx(FState->Dc, dx, dy, nullptr); }
void TGdiSurface::IntersectClip(int left, int top, int width, int height) {
  IntersectClipRect(FState->Dc, left, top, left + width, top + height);
}

void TGdiSurface::FillRect(int left, int top, int width, int height, TColorRef fill) {
  const RECT r = Rect(left, top, width, height);
  ::FillRect(FState->Dc, &r, AdjustableBrush(FState->Dc, fill));
}

void TGdiSurface::FrameRect(int left, int top, int width, int height, TColorRef outline) {
  const RECT r = Rect(left, top, width, height);
  ::FrameRect(FState->Dc, &r, AdjustableBrush(FState->Dc, outline));
}

void TGdiSurface::Line(TGdiPoint from, TGdiPoint to, TColorRef color) {
  SetDCPenColor(FState->Dc, color);
  MoveToEx(FState->Dc, from.X, from.Y, nullptr);
  LineTo(FState->Dc, to.X, to.Y);
  // E.g. a line from (0,0) to (3,0) paints x 0 to 2 with LineTo and x 3 with SetPixelV.
  SetPixelV(FState->Dc, to.X, to.Y, color);  // LineTo leaves out the last point
}

void TGdiSurface::Ellipse(int left, int top, int width, int height, TColorRef fill, TColorRef outline) {
  UsePenAndBrush(FState->Dc, outline, fill);
  ::Ellipse(FState->Dc, left, top, left + width, top + height);
}

void TGdiSurface::Polygon(const std::vector<TGdiPoint>& points, TColorRef fill, TColorRef outline) {
  // With no points nothing is drawn.
  if (points.empty()) return;
  std::vector<POINT> corners;
  corners.reserve(points.size());
  for (const TGdiPoint& p : points) corners.push_back(POINT{p.X, p.Y});
  UsePenAndBrush(FState->Dc, outline, fill);
  ::Polygon(FState->Dc, corners.data(), static_cast<int>(corners.size()));
}

void TGdiSurface::Text(int left, int top, int width, int height, std::string_view text, const TGdiFont& font,
                       TGdiHorzAlign horz, TGdiVertAlign vert) {
  if (text.empty()) return;
  // The font lives for this call only; the previous font is selected back before the created one
  // is deleted.
  const HFONT created = CreateFontOf(font);
  const HGDIOBJ previous = SelectObject(FState->Dc, created);
  SetTextColor(FState->Dc, font.Color);
  std::wstring wide = Wide(text);
  RECT box = Rect(left, top, width, height);
  // Without DT_NOCLIP the text is clipped to the box.
  DrawTextW(FState->Dc, wide.data(), static_cast<int>(wide.size()), &box, TextFormat(horz, vert));
  SelectObject(FState->Dc, previous);
  DeleteObject(created);
}

TBitmap TGdiSurface::Snapshot() const {
  // Batched GDI calls are flushed first, so the DIB memory holds everything drawn before it is
  // read directly.
  GdiFlush();
  TBitmap bitmap(FState->Width, FState->Height);
  // The stride uses the DIB's real width, at least 1; 32-bit rows need no padding.
  const std::size_t stride = static_cast<std::size_t>(FState->Width > 0 ? FState->Width : 1) * 4;
  for (int y = 0; y < FState->Height; ++y) {
    const std::uint8_t* row = FState->Bits + stride * static_cast<std::size_t>(y);
    for (int x = 0; x < FState->Width; ++x) {
      const std::uint8_t* pixel = row + static_cast<std::size_t>(x) * 4;  // blue, green, red, unused
      // The bytes are reordered into red, green, blue.
      bitmap.SetPixel(x, y, TRgb{pixel[2], pixel[1], pixel[0]});
    }
  }
  return bitmap;
}

#else

// No device contexts here: no surface is ever made, so the members below are never reached.
struct TGdiSurface::TState {};

std::unique_ptr<TGdiSurface> TGdiSurface::CreateMemorySurface(int, int) { return nullptr; }
void TGdiSurface::Save() {}
void TGdiSurface::Restore() {}
void TGdiSurface::MoveOrigin(int, int) {}
void TGdiSurface::IntersectClip(int, int, int, int) {}
void TGdiSurface::FillRect(int, int, int, int, TColorRef) {}
void TGdiSurface::FrameRect(int, int, int, int, TColorRef) {}
void TGdiSurface::Line(TGdiPoint, TGdiPoint, TColorRef) {}
void TGdiSurface::Ellipse(int, int, int, int, TColorRef, TColorRef) {}
void TGdiSurface::Polygon(const std::vector<TGdiPoint>&, TColorRef, TColorRef) {}
void TGdiSurface::Text(int, int, int, int, std::string_view, const TGdiFont&, TGdiHorzAlign, TGdiVertAlign) {}
TBitmap TGdiSurface::Snapshot() const { return {}; }

#endif

TGdiSurface::TGdiSurface(std::unique_ptr<TState> state) : FState(std::move(state)) {}
TGdiSurface::~TGdiSurface() = default;

}  // namespace platform
