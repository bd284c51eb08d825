/*
 * Stores, in order, the messages posted through the messages manager's dispatch interface, and
 * hands the manager out through the workspace. A plain add always appends. A parametric add parses
 * its parameter string and may overwrite an earlier message of the same class instead of
 * appending.
 */
#include "hostsim/SimMessages.h"

#include <iterator>

#include "host/ParameterList.h"

bool TSimMessagesManager::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimMessagesManager> table{
      {MessagesManagerId::AddMessage, Op<&TSimMessagesManager::AddMessage>},
      {MessagesManagerId::AddMessageParametric, Op<&TSimMessagesManager::AddMessageParametric>},
      {MessagesManagerId::BeginUpdate, Op<&TSimMessagesManager::BeginUpdate>},
      {MessagesManagerId::EndUpdate, Op<&TSimMessagesManager::EndUpdate>},
  };
  return table.Dispatch(*this, id, params, result, status);
}

void TSimMessagesManager::AddMessage(std::string messageClass, std::string text, std::string source,
                                     std::string document, std::string callBackProcess,
                                     std::string callBackParameters, std::int32_t imageIndex, bool, std::string,
                                     std::string) {
  TSimPanelMessage message;
  // Assigning through the TMessage base fills only the shared fields, so Parameters and Details
  // stay empty for a plain add.
  static_cast<TMessage&>(message) = {std::move(messageClass), std::move(text),    std::move(source),
                                     std::move(document),     std::move(callBackProcess), std::move(callBackParameters),
                                     imageIndex};
  FMessages.push_back(std::move(message));
}

void TSimMessagesManager::AddMessageParametric(std::string parameters, std::string details) {
  TParameterList list;
  list.SetState(parameters);
  TSimPanelMessage message;
  list.GetState_ParameterAsString("Class", message.Class);
  list.GetState_ParameterAsString("Text", message.Text);
  list.GetState_ParameterAsString("Source", message.Source);
  list.GetState_ParameterAsString("Document", message.Document);
  list.GetState_ParameterAsString("CallBackProcess", message.CallBackProcess);
  list.GetState_ParameterAsInteger("ImageIndex", message.ImageIndex);
  bool replaceIfLast = false;
  bool replaceOfClass = false;
  list.GetState_ParameterAsBoolean("ReplaceLastMessageIfSameClass", replaceIfLast);
  list.GetState_ParameterAsBoolean("ReplaceLastMessageOfSameClass", replaceOfClass);
  message.Parameters = std::move(parameters);
  message.Details = std::move(details);
  auto replaced = FMessages.end();
  // The last-message rule is tried first, and the search rule runs only if it does not apply. With
  // classes [A, B] and a new A that carries both flags, the last message is B, so the search
  // replaces the A at index 0.
  if (replaceIfLast && !FMessages.empty() && FMessages.back().Class == message.Class) {
    replaced = FMessages.end() - 1;
  } else if (replaceOfClass) {
    // Walks from the newest message back, so the latest message of the class is the one replaced.
    // std::prev(it.base()) turns the reverse iterator into the forward one naming the same
    // element. Classes compare case-sensitively.
    for (auto it = FMessages.rbegin(); it != FMessages.rend(); ++it)
      if (it->Class == message.Class) {
        replaced = std::prev(it.base());
        break;
      }
  }
  // Without a match the message is appended, so a replacing flag on a new class just adds it.
  if (replaced != FMessages.end())
    *replaced = std::move(message);
  else
    FMessages.push_back(std::move(message));
}

bool TSimMessagesWorkspace::DispatchOwn(DISPID id, DISPPARAMS* params, VARIANT* result, HRESULT& status) {
  static const TDispatchTable<TSimMessagesWorkspace> table{
      {MessagesWorkspaceId::MessagesManager, Op<&TSimMessagesWorkspace::MessagesManager>},
  };
  return table.Dispatch(*this, id, params, result, status);
}
