// A person's actions on a form, given as text: what the desktop runs when a test or quillhost
// acts on one of the plug-in's windows.
//
//   "NAME VERB [ARGUMENT]"  runs TControl::Automate(VERB, ARGUMENT) on the control NAME of the
//                           form (the form's own name acts on the form); the control must be
//                           showing and enabled, as for a person
//   "close"                 closes the form as its close box does
//   "svg"                   answers the form's picture (RenderSvg)
//   "bmp FILE"              writes the form's picture painted with GDI (RenderBitmap) to the BMP
//                           file FILE (Windows only)
//   "state"                 answers one DescribeState line per control, indented by depth
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <string_view>

namespace widgets {

class TControl;
class TForm;

// Arguments of the actions. Each throws std::invalid_argument naming what it expected.
// A whole number ("12", blanks around it allowed); `what` says what it stands for.
int NumberArgument(std::string_view argument, std::string_view what);
// "X,Y" in pixels.
std::pair<int, int> PointArgument(std::string_view argument);
// An item named by its number, "#N"; none for any other text (an item named by its text).
std::optional<int> ItemNumberArgument(std::string_view argument);

// Runs one command; answers its text (empty for an action). Throws std::invalid_argument for
// an unknown control or verb, std::runtime_error for a control a person cannot act on now.
std::string RunFormCommand(TForm& form, std::string_view command);

// The state lines of `control`'s subtree.
std::string DescribeTree(const TControl& control);

// Registers a showing form with the hosting desktop (or updates it), or withdraws it.
void PublishFormWindow(TForm& form);
void WithdrawFormWindow(TForm& form);

}  // namespace widgets
