// The plug-in's own forms as the host shows them: forms with help, forms that a server view or
// panel embeds, and modal dialogs.
#pragma once

#include <string>

#include "widgets/Form.h"

// A form whose F1 key and help requests go to the host's help.
class TFormWithHelp : public widgets::TForm {
 public:
  explicit TFormWithHelp(std::string name);
  std::string_view ClassName() const override { return "TFormWithHelp"; }

  bool FIgnoreWhatsThis = false;
  bool FHandleHelp = true;
};

// A modal dialog owned by the host's main window. ShowModal pumps the host's message loop until
// a result is set; the person's actions arrive through the pump.
class TServerDialog : public TFormWithHelp {
 public:
  explicit TServerDialog(std::string name, bool sizeable = false);
  std::string_view ClassName() const override { return "TServerDialog"; }

  int ShowModal();

  bool FSizeableDialog = false;
};
