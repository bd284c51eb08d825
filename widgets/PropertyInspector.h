// TPropertyInspector: a two-column list of named values — captions on the left of a divider,
// values on the right — grouped under category rows, with an in-place editor for the focused row.
//
// Rows form a tree owned by the inspector. A row is a text row, a spin row (an integer between
// a minimum and a maximum) or a pick row (a drop-down list of items); a text row may be marked
// as a category, drawn as a shaded band. Each row carries a caption, its value text, a hint,
// a read-only state, a tag for the program's own use and a change handler.
//
// Editing follows a person's steps: focus a row (SelectRow), begin the edit (BeginEdit asks
// OnEditing first; a read-only row or a refusal means no edit), type or choose (SetEditText,
// ChooseItem: the row's change handler runs and reads EditText()), post the editor (PostEditor:
// the row's value becomes the editor's text). Leaving the row posts the editor too.
//
//   auto& inspector = parent.Add<widgets::TPropertyInspector>("Inspector");
//   TInspectorRow& general = inspector.AddRow(nullptr, TInspectorRowKind::Text, "General");
//   general.Category = true;
//   TInspectorRow& rate = inspector.AddRow(&general, TInspectorRowKind::Pick, "Rate");
//   rate.Items = {"3", "6", "9"};
//   rate.OnChange = [&](TInspectorRow& row) { use(inspector.EditText()); };
//   inspector.Automate("set", "Rate=6");
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "widgets/Control.h"

namespace widgets {

enum class TInspectorRowKind { Text, Spin, Pick };

class TInspectorRow {
 public:
  TInspectorRow(TInspectorRow* parent, TInspectorRowKind kind, std::string caption)
      : Kind(kind), Caption(std::move(caption)), FParent(parent) {}
  TInspectorRow(const TInspectorRow&) = delete;
  TInspectorRow& operator=(const TInspectorRow&) = delete;

  TInspectorRow* Parent() const { return FParent; }
  const std::vector<std::unique_ptr<TInspectorRow>>& Children() const { return FChildren; }
  bool HasChildren() const { return !FChildren.empty(); }
  int Level() const;

  TInspectorRowKind Kind;
  std::string Caption;
  std::string Value;
  std::string Hint;
  bool Category = false;
  bool ReadOnly = false;
  bool Expanded = false;
  // Spin rows: the bounds; equal bounds mean no limit.
  long long MinValue = 0;
  long long MaxValue = 0;
  // Pick rows: the items; with ItemsOnly the text cannot be deleted or typed, only chosen.
  std::vector<std::string> Items;
  bool ItemsOnly = false;
  void* Tag = nullptr;
  std::function<void(TInspectorRow&)> OnChange;

 private:
  friend class TPropertyInspector;
  TInspectorRow* FParent;
  std::vector<std::unique_ptr<TInspectorRow>> FChildren;
};

class TPropertyInspector : public TControl {
 public:
  TPropertyInspector(TControl* parent, std::string name);
  ~TPropertyInspector() override;
  std::string_view ClassName() const override { return "TPropertyInspector"; }

  // ---- Rows ----
  // Adds a row under `parent` (none: at the top level), after its last child.
  TInspectorRow& AddRow(TInspectorRow* parent, TInspectorRowKind kind, std::string caption);
  // Removes every row (the editor closes without posting).
  void Clear();
  const std::vector<std::unique_ptr<TInspectorRow>>& Rows() const { return FRows; }
  // The first row with this caption in tree order (exact, else without regard to case).
  TInspectorRow* FindRow(std::string_view caption) const;
  // Expands every row with all its children.
  void FullExpand();
  // The rows a person sees, top to bottom: top-level rows and the children of expanded rows.
  std::vector<TInspectorRow*> VisibleRows() const;

  // Changes between BeginUpdate and EndUpdate repaint once, at the end.
  void BeginUpdate() { ++FUpdateCount; }
  void EndUpdate();
  bool Updating() const { return FUpdateCount > 0; }

  // ---- Look ----
  int DividerPos() const { return FDividerPos; }
  void SetDividerPos(int pos) { FDividerPos = pos; Invalidate(); }
  TColor GridLineColor() const { return FGridLineColor; }
  void SetGridLineColor(TColor color) { FGridLineColor = color; Invalidate(); }
  TColor CategoryColor() const { return FCategoryColor; }
  void SetCategoryColor(TColor color) { FCategoryColor = color; Invalidate(); }
  static constexpr int kRowHeight = 17;
  static constexpr int kIndent = 14;
  static constexpr int kScrollBarWidth = 16;
  // The first visible row drawn at the top (scrolling).
  int TopIndex() const { return FTopIndex; }
  void SetTopIndex(int index);

  // The fonts a row's caption and value are drawn with, after the drawing handlers.
  TFont CaptionFont(const TInspectorRow& row) const;
  TFont ValueFont(const TInspectorRow& row) const;

  // ---- Focus and editing ----
  TInspectorRow* FocusedRow() const { return FFocusedRow; }
  // Focuses a row (a person clicking it): the editor of the row left is posted and closed.
  void SelectRow(TInspectorRow* row);
  // Opens the editor on the focused row; false when there is none, it is a category, it is
  // read-only or OnEditing refuses.
  bool BeginEdit();
  bool Editing() const { return FEditing; }
  // The text in the focused row's editor (the row's value when no edit is open).
  const std::string& EditText() const;
  // A person types `text` into the open editor; the row's change handler runs. Throws
  // std::logic_error without an open editor and std::invalid_argument for text the row does
  // not take (a pick row whose items are the only choices, a spin row given no number).
  void SetEditText(std::string_view text);
  // A person picks an item of a pick row (the item's text, compared without regard to case).
  void ChooseItem(std::string_view item);
  // Commits the editor's text to the row's value; the editor stays open.
  void PostEditor();
  // Posts and closes the editor.
  void EndEdit();
  // Closes the editor without posting.
  void CancelEdit();

  // "set CAPTION=VALUE": focuses the row, begins the edit (std::invalid_argument when refused
  // or read-only), types or chooses the value and posts it; "select CAPTION" focuses the row.
  bool Automate(std::string_view verb, std::string_view argument) override;
  // One line: the focused row and every visible row with its value and how it is drawn, as
  // rows=[category "C"; row "Caption"="Value" bold silver read-only; ...].
  std::string DescribeState() const override;

  std::function<void(const TInspectorRow&, TFont&)> OnDrawCaption;
  std::function<void(const TInspectorRow&, TFont&)> OnDrawValue;
  std::function<void(const TInspectorRow&, bool& allow)> OnEditing;

 protected:
  void PaintSelf(TCanvas& canvas) override;
  void DoMouseDown(TMouseButton button, unsigned shift, int x, int y) override;
  void DoKeyDown(int& key, unsigned shift) override;

 private:
  TInspectorRow* RowAt(int y) const;
  int VisibleRowCapacity() const;
  void MakeVisible(const TInspectorRow* row);
  void RunChange();
  void PaintRow(TCanvas& canvas, const TInspectorRow& row, int top, int width);
  void PaintScrollBar(TCanvas& canvas, int rowCount);
  bool Owns(const TInspectorRow* row) const;

  std::vector<std::unique_ptr<TInspectorRow>> FRows;
  int FUpdateCount = 0;
  int FDividerPos = 120;
  TColor FGridLineColor = colors::BtnFace;
  TColor FCategoryColor = Rgb(228, 228, 228);
  int FTopIndex = 0;
  TInspectorRow* FFocusedRow = nullptr;
  bool FEditing = false;
  std::string FEditText;
};

}  // namespace widgets
