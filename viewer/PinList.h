// TPinList: the pins panel's tree list. Its state line is followed by one line per row shown, so
// that a test or quillhost reading the panel's state sees the pins, their numbers, values and
// live-update state, and the catalogue columns.
#pragma once

#include <string>

#include "widgets/TreeList.h"

class TPinList : public widgets::TTreeList {
 public:
  // The columns, in the order they are made.
  enum TColumn {
    colPinName,
    colPinDirection,
    colPinType,
    colIOBank,
    colIOPin,
    colVREFPin,
    colClockPin,
    colConfigPin,
    colEnableLiveUpdate,
    colValue,
    colPinNumber,
    colPortName,
    colPortDirection,
    colIOStandard,
    colSlewRate,
    colDriveStrength,
    kColumnCount
  };

  TPinList(widgets::TControl* parent, std::string name);
  std::string_view ClassName() const override { return "TPinList"; }

  // One row as its state line shows it.
  static std::string DescribeRow(const widgets::TTreeListNode& node);
  std::string DescribeState() const override;
};
