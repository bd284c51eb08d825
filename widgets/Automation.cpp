/*
 * Lets an outside driver act on a form through text commands and read its state back. A published
 * form window carries ActOnForm as its action callback; it runs RunFormCommand and hands any
 * answer text to the caller's sink. Commands render the form as SVG or a bitmap file, describe the
 * control tree, or close the form. Any other command names a control and a verb, with an optional
 * argument, for that control to carry out. The argument helpers parse numbers, X,Y points and "#"
 * item numbers for controls to use.
 */
#include "widgets/Automation.h"

#include <climits>
#include <exception>
#include <stdexcept>

#include "platform/DesktopWindows.h"
#include "platform/Text.h"
#include "widgets/Form.h"
#include "widgets/GdiCanvas.h"
#include "widgets/SvgCanvas.h"

namespace widgets {
namespace {

void DescribeInto(const TControl& control, int depth, std::string& out) {
  // Two spaces per depth, one control per line, each parent before its children.
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  out += control.DescribeState();
  out += '\n';
  for (const TControl* child : control.Children()) DescribeInto(*child, depth + 1, out);
}

int ActOnForm(void* windowContext, const char* command, platform::TDesktopSinkFn sink, void* sinkContext) {
  std::string answer;
  int status = 0;
  try {
    // A null command is treated as empty, which ends in the "no action given" error.
    answer = RunFormCommand(*static_cast<TForm*>(windowContext), command != nullptr ? command : "");
  } catch (const std::exception& e) {
    answer = e.what();
    status = 1;
  } catch (...) {
    answer = "the action failed";
    status = 1;
  }
  // A success with no text (bmp, close, control actions) sends nothing to the sink.
  if (sink != nullptr && !answer.empty()) sink(sinkContext, answer.data(), answer.size());
  return status;
}

void WriteBitmap(TForm& form, const std::string& file) {
  const std::optional<platform::TBitmap> picture = RenderBitmap(form);
  // No bitmap means GDI is missing. Both failures become exceptions, which ActOnForm reports with
  // status 1.
  if (!picture) throw std::runtime_error("this system has no GDI to paint a bitmap with");
  if (!platform::SaveBitmapFile(*picture, file)) throw std::runtime_error("cannot write " + file);
}

}  // namespace

int NumberArgument(std::string_view argument, std::string_view what) {
  // Surrounding spaces are trimmed, and the parsed value is range-checked against int before
  // narrowing.
  const auto value = text::ParseInt(text::Trim(argument));
  if (!value || *value < INT_MIN || *value > INT_MAX)
    throw std::invalid_argument("not " + std::string(what) + ": " + std::string(argument));
  return static_cast<int>(*value);
}

std::pair<int, int> PointArgument(std::string_view argument) {
  const std::size_t comma = argument.find(',');
  if (comma == std::string_view::npos) throw std::invalid_argument("expected X,Y: " + std::string(argument));
  try {
    // Each half is parsed on its own, so "10, 20" works. A bad half reports the whole argument.
    return {NumberArgument(argument.substr(0, comma), "X"), NumberArgument(argument.substr(comma + 1), "Y")};
  } catch (const std::invalid_argument&) {
    throw std::invalid_argument("expected X,Y: " + std::string(argument));
  }
}

std::optional<int> ItemNumberArgument(std::string_view argument) {
  // "#3" gives 3. Text without a leading "#", or just "#", gives no value, while "#x" throws.
  if (argument.size() < 2 || argument[0] != '#') return std::nullopt;
  return NumberArgument(argument.substr(1), "an item number");
}

std::string DescribeTree(const TControl& control) {
  std::string out;
  DescribeInto(control, 0, out);
  return out;
}

std::string RunFormCommand(TForm& form, std::string_view command) {
  if (command == "svg") return RenderSvg(form);
  if (command == "state") return DescribeTree(form);
  // Everything after "bmp " is the file name, spaces included.
  if (command.substr(0, 4) == "bmp ") {
    WriteBitmap(form, std::string(command.substr(4)));
    return {};
  }
  if (command == "close") {
    form.Close();
    return {};
  }
  // "Button1 click" gives name Button1, verb click and an empty argument. "Edit1 type a b" gives
  // verb type and argument "a b".
  const std::size_t space = command.find(' ');
  if (space == std::string_view::npos) throw std::invalid_argument("no action given for " + std::string(command));
  const std::string_view name = command.substr(0, space);
  std::string_view rest = command.substr(space + 1);
  const std::size_t verbEnd = rest.find(' ');
  const std::string_view verb = rest.substr(0, verbEnd);
  const std::string_view argument = verbEnd == std::string_view::npos ? std::string_view{} : rest.substr(verbEnd + 1);
  TControl* control = form.FindControl(name);
  if (control == nullptr) throw std::invalid_argument("the form has no control " + std::string(name));
  // The control must be showing and effectively enabled before it is asked. A false result from
  // Automate means it does not take the verb.
  if (!control->Showing()) throw std::runtime_error(std::string(name) + " is not showing");
  if (!control->EffectivelyEnabled()) throw std::runtime_error(std::string(name) + " is disabled");
  if (!control->Automate(verb, argument))
    throw std::invalid_argument(std::string(control->ClassName()) + " " + std::string(name) + " does not take \"" +
                                std::string(verb) + "\"");
  return {};
}

void PublishFormWindow(TForm& form) {
  // The form is the context handed back to ActOnForm, so it must outlive its publication until
  // WithdrawFormWindow.
  platform::DesktopWindowShown(form.Handle(), form.Caption(), form.Modal(), &ActOnForm, &form);
}

void WithdrawFormWindow(TForm& form) {
  if (form.HandleAllocated()) platform::DesktopWindowHidden(form.Handle());
}

}  // namespace widgets
