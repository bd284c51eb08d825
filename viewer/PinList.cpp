/*
 * Builds the pins list's state text: the base tree list's state, then one line per displayed row.
 * Each row line is indented by its tree level and gives the pin name, then eleven labelled, quoted
 * column values.
 */
#include "viewer/PinList.h"

#include "widgets/StdCtrls.h"

TPinList::TPinList(widgets::TControl* parent, std::string name) : widgets::TTreeList(parent, std::move(name)) {}

std::string TPinList::DescribeRow(const widgets::TTreeListNode& node) {
  using widgets::QuotedState;
  // The indent is two spaces per level, so a node at level 2 starts with four spaces. The pin name
  // comes first, unlabelled.
  std::string line = std::string(static_cast<std::size_t>(node.Level()) * 2, ' ') + QuotedState(node.Value(colPinName));
  line += " number=" + QuotedState(node.Value(colPinNumber));
  line += " value=" + QuotedState(node.Value(colValue));
  line += " live=" + QuotedState(node.Value(colEnableLiveUpdate));
  line += " direction=" + QuotedState(node.Value(colPinDirection));
  line += " type=" + QuotedState(node.Value(colPinType));
  line += " bank=" + QuotedState(node.Value(colIOBank));
  line += " io=" + QuotedState(node.Value(colIOPin));
  line += " vref=" + QuotedState(node.Value(colVREFPin));
  line += " clock=" + QuotedState(node.Value(colClockPin));
  line += " config=" + QuotedState(node.Value(colConfigPin));
  line += " port=" + QuotedState(node.Value(colPortName));
  return line;
}

std::string TPinList::DescribeState() const {
  std::string state = widgets::TTreeList::DescribeState();
  const int rows = RowCount();
  // Rows are numbered from 0 in display order, as RowNode gives them. A list with no rows leaves
  // the base state unchanged.
  for (int row = 0; row < rows; ++row) state += "\n  | row " + std::to_string(row) + ": " + DescribeRow(RowNode(row));
  return state;
}
