/*
 * Records what the plug-in shows on the status bar: non-negative codes set pane text, and negative
 * codes drive a stack of nested progress runs.
 */
#include "hostsim/SimGUIManager.h"

#include "host/HostManagers.h"

bool TSimGUIManager::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimGUIManager> table{
      {GUIManagerId::StatusBar, Op<&TSimGUIManager::StatusBar>},
      {GUIManagerId::ShowPanel, Op<&TSimGUIManager::ShowPanel>},
      {GUIManagerId::SetPanelSize, Op<&TSimGUIManager::SetPanelSize>},
      {GUIManagerId::IsShortcutKey, Op<&TSimGUIManager::IsShortcutKey>},
      {GUIManagerId::Shortcut, Op<&TSimGUIManager::RunShortcut>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

void TSimGUIManager::StatusBar(std::int32_t code, std::string text) {
  if (code >= 0) {
    FPanes[code] = std::move(text);
    return;
  }
  switch (code) {
    case status_bar_code::kProgressBegin:
      FRuns.emplace_back();
      // The open stack holds indices, not pointers, since emplace_back may move the runs.
      FOpen.push_back(FRuns.size() - 1);
      break;
    case status_bar_code::kProgressCaption:
      // Caption, step and end touch the innermost open run and are ignored when none is open.
      if (TSimProgress* top = Top()) top->Caption = std::move(text);
      break;
    case status_bar_code::kProgressStep:
      if (TSimProgress* top = Top()) ++top->Steps;
      break;
    case status_bar_code::kProgressEnd:
      if (TSimProgress* top = Top()) top->Ended = true;
      break;
    case status_bar_code::kProgressFinish:
      if (TSimProgress* top = Top()) {
        top->Finished = true;
        // Finishing pops the run, so begin, begin, finish leaves two runs with the first still
        // open.
        FOpen.pop_back();
      }
      break;
    default: break;
  }
}

bool TSimGUIManager::PanelVisible(const std::string& panel) const {
  const auto it = FPanels.find(panel);
  // An unseen panel counts as hidden.
  return it != FPanels.end() && it->second;
}
