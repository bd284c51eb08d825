/*
 * Makes a callback reachable by the host. The dispatch table routes the handler DISPID to
 * HandleNotification. Create registers the new handler with the host client when there is one and
 * marks it, and the destructor unregisters only a marked handler.
 */
#include "host/NotificationHandler.h"

#include "host/HostClient.h"
#include "platform/Text.h"

const TDispatchTable<TAbstractNotificationHandler>& TAbstractNotificationHandler::DispatchTable() {
  static const TDispatchTable<TAbstractNotificationHandler> table{
      {NotificationHandlerId::HandleNotification, Op<&TAbstractNotificationHandler::HandleNotification>},
  };
  return table;
}

std::unique_ptr<TNotificationHandler> TNotificationHandler::Create(TCallback callback) {
  std::unique_ptr<TNotificationHandler> handler(NewUncounted<TNotificationHandler>(std::move(callback)));
  const TClient client = HostClient();
  if (client.Assigned()) {
    client.RegisterNotificationHandler(TComPtr<IDispatch>(handler->AsDispatch()));
    handler->FRegistered = true;
  }
  return handler;
}

TNotificationHandler::~TNotificationHandler() {
  if (!FRegistered) return;
  try {
    HostClient().UnregisterNotificationHandler(TComPtr<IDispatch>(AsDispatch()));
  } catch (...) {
    // The host may already be gone; nothing is left to undo then.
  }
}

void TNotificationHandler::HandleNotification(TComPtr<IDispatch> notification) {
  // An empty callback drops the notification.
  if (FHandler) FHandler(std::move(notification));
}
