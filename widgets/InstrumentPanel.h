// TInstrumentBackground: the panel an instrument of the host's rack sits on, drawn as a rack
// panel — a face in the style's colours between two rack ears with screws — with the
// instrument's title at the top left and, at the top right, the JTAG id of its device, the
// index of the JTAG port and the name of the core.
#pragma once

#include <string>

#include "widgets/Control.h"

namespace widgets {

enum class TInstrumentStyle { DarkGray, LightGray, Blue };

class TInstrumentBackground : public TControl {
 public:
  TInstrumentBackground(TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TInstrumentBackground"; }

  const std::string& Title() const { return FTitle; }
  void SetTitle(std::string title);
  TInstrumentStyle Style() const { return FStyle; }
  void SetStyle(TInstrumentStyle style);
  // The JTAG index of the device (-1: none yet).
  int JtagId() const { return FJtagId; }
  void SetJtagId(int id);
  // The index of the device's JTAG port among the host's ports (-1: none).
  int PortId() const { return FPortId; }
  void SetPortId(int id);
  const std::string& CoreName() const { return FCoreName; }
  void SetCoreName(std::string name);

  // The width of each rack ear at the sides.
  static constexpr int EarWidth = 20;
  // The line of device facts as drawn ("JTAG ID: 0  Port: 1  Core: ...").
  std::string InfoText() const;

  std::string DescribeState() const override;

 protected:
  void PaintSelf(TCanvas& canvas) override;

 private:
  void PaintEar(TCanvas& canvas, int left);

  std::string FTitle;
  TInstrumentStyle FStyle = TInstrumentStyle::DarkGray;
  int FJtagId = -1;
  int FPortId = -1;
  std::string FCoreName;
};

}  // namespace widgets
