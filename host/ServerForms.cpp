#include "host/ServerForms.h"

#include "platform/MessagePump.h"

TFormWithHelp::TFormWithHelp(std::string name) : widgets::TForm(std::move(name)) {}

TServerDialog::TServerDialog(std::string name, bool sizeable) : TFormWithHelp(std::move(name)), FSizeableDialog(sizeable) {
  SetFormBorderStyle(widgets::TFormBorderStyle::Dialog);
  SetColor(widgets::colors::BtnFace);
}

int TServerDialog::ShowModal() { return widgets::TForm::ShowModal([] { platform::ProcessMessages(); }); }
